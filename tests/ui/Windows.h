// The program's two windows made as the entry point makes them, for the window tests; an
// error the application would show in its box is collected instead.
#pragma once

#include "ErrorBox.h"
#include "UnitInfo.h"
#include "UnitZVL.h"

#include <QComboBox>
#include <QStringList>
#include <QtTest>

namespace zvltest {

class Windows {
public:
    QStringList errors;

    void Open()
    {
        errors.clear();
        app_ = new vcl::TApplication;
        app_->SetTitle("Мак-Класки");
        CaughtErrorBox = [this](const QString& m) { errors << m; };
        app_->CreateForm(Form1);
        app_->CreateForm(FormInfo);
        Form1->Show();
    }
    // Closes the main window, destroys both, and fails the test if an error was shown.
    void Close()
    {
        if (Form1)
            Form1->Close();
        delete app_;
        app_ = nullptr;
        CaughtErrorBox = nullptr;
        Form1 = nullptr;
        FormInfo = nullptr;
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
    }

private:
    vcl::TApplication* app_ = nullptr;
};

// Chooses a count in a selector as a user's choice does.
inline void Choose(vcl::TComboBox* box, int value)
{
    box->Box()->setCurrentIndex(box->Items().indexOf(QString::number(value)));
}

// The child of `parent` named `name`; a missing one ends the test program, naming it.
template <class T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", name);
    return child;
}

}  // namespace zvltest

// The test program: the fonts, the application object and the pictures, as at start-up.
#define ZVL_WINDOW_TEST_MAIN(TestClass)                      \
    int main(int argc, char** argv)                          \
    {                                                        \
        vcl::InstallFontSubstitutes();                       \
        vcl::TQtApplication qt(argc, argv);                  \
        InitResources();                                     \
        TestClass t;                                         \
        return QTest::qExec(&t, argc, argv);                 \
    }
