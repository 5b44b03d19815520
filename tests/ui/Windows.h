// The program's two windows made as the entry point makes them, for the window tests; an
// error the application would show in its box is collected instead.
#pragma once

#include "ErrorBox.h"
#include "PasteGuard.h"
#include "UnitInfo.h"
#include "UnitZVL.h"

#include <QComboBox>
#include <QDialog>
#include <QToolButton>
#include <QStringList>
#include <QtTest>

#include <functional>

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

// Opens «Ввод функции» through its tool button and works it while it runs; `keyboard`: the
// dialog made the active window first (the keyboard goes to the active window only). The
// dialogs a check that failed inside left open are closed, so that the test ends.
inline void WithFunctionDialog(const std::function<void(QDialog*)>& work, bool keyboard = false)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->objectName(), QString("FunctionDialog"));
        ran = true;
        if (keyboard) {
            d->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == d);
        }
        work(d);
        for (auto* open : d->findChildren<QDialog*>())
            open->reject();
        if (d->isVisible())
            d->reject();
    });
    QTest::mouseClick(Form1->ToolButtonEnter->Button(), Qt::LeftButton);
    QVERIFY(ran);
}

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
        InstallPasteGuard();                                 \
        InitResources();                                     \
        TestClass t;                                         \
        return QTest::qExec(&t, argc, argv);                 \
    }
