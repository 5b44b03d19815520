// The window "Ход решения" through the main window's controls: the button's state, the
// window following the results, copy and save.
#include "SolutionWindow.h"
#include "Windows.h"

#include <QClipboard>
#include <QLabel>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using namespace vcl;
using zvltest::Choose;

class SolutionUiTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;
    QStringList& errors = windows.errors;

    static void Click(TToolButton* b) { QTest::mouseClick(b->Button(), Qt::LeftButton); }

private slots:
    void init()
    {
        windows.Open();
    }
    void cleanup()
    {
        windows.Close();
        QVERIFY(!SolutionWindow);  // it went with the main window
    }

    void buttonAndWindowFollowTheResults()
    {
        TToolButton* button = Form1->ToolButtonSolution;
        QCOMPARE(button->Left(), 552);
        QCOMPARE(button->Button()->toolTip(), QString("Ход решения"));
        QVERIFY(!button->Enabled());
        Form1->EnterFunction(3, {0, 1, 2, 5, 6, 7});
        QVERIFY(!button->Enabled());
        Click(Form1->ToolButtonMin);
        QVERIFY(button->Enabled());
        Click(button);
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        QCOMPARE(SolutionWindow->windowTitle(), QString("Ход решения"));
        QVERIFY(Form1->Enabled());  // not modal
        QVERIFY(SolutionWindow->PlainText().contains("Минимальная ДНФ: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2\n"));
        // The tabs are filled as they are first shown.
        QVERIFY(SolutionWindow->Views[0]->toPlainText().contains("Исходная СДНФ"));
        QVERIFY(SolutionWindow->Views[2]->toPlainText().isEmpty());
        SolutionWindow->Tabs->setCurrentIndex(2);
        QVERIFY(SolutionWindow->Views[2]->toPlainText().contains("Импликантная таблица"));
        SolutionWindow->Tabs->setCurrentIndex(3);
        QVERIFY(SolutionWindow->Views[3]->toPlainText().contains("Минимальная ДНФ"));
        QVERIFY(SolutionWindow->Summary->text().contains("тупиковая ДНФ №1"));

        // A size change releases the results: the window closes, the button is disabled.
        Choose(Form1->ComboBoxKolKon, 3);
        QVERIFY(!SolutionWindow->isVisible());
        QVERIFY(SolutionWindow->PlainText().isEmpty());
        QVERIFY(!button->Enabled());
        // Opened again after the next minimisation: the new solution.
        Form1->EnterFunction(2, {0, 1, 2, 3});
        Click(Form1->ToolButtonMin);
        Click(button);
        QVERIFY(SolutionWindow->isVisible());
        QVERIFY(SolutionWindow->PlainText().contains("Минимальная ДНФ: 1\n"));
        Click(Form1->ToolButtonNew);
        QVERIFY(!SolutionWindow->isVisible());
        QVERIFY(!button->Enabled());
    }

    void copyAndSave()
    {
        Form1->EnterFunction(3, {0, 1, 2, 5, 6, 7});
        Click(Form1->ToolButtonMin);
        Click(Form1->ToolButtonSolution);
        TSolutionWindow* w = SolutionWindow;
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(w->CopyButton, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), w->PlainText());
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
        // Ctrl+C with nothing selected copies the whole solution too.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w->Views[0], Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w->PlainText());
        // With a selection, Ctrl+C copies the selection.
        w->Views[0]->selectAll();
        QTest::keyClick(w->Views[0], Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w->Views[0]->textCursor().selection().toPlainText());
        QVERIFY(QGuiApplication::clipboard()->text() != w->PlainText());

        QStringList shown;
        w->ShowError = [&](const QString& m) { shown << m; };
        QTemporaryDir dir;
        QVERIFY(w->SaveTo(dir.filePath("ход.html")));
        QFile html(dir.filePath("ход.html"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(html.readAll()).contains("Импликантная таблица"));
        QVERIFY(w->SaveTo(dir.filePath("ход.pdf")));
        QFile pdf(dir.filePath("ход.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");
        QVERIFY(shown.isEmpty());
        // A file that cannot be written: said so, nothing else changes.
        QVERIFY(!w->SaveTo(dir.filePath("нет/такой/папки.html")));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].startsWith("Не удалось записать файл"));
        QVERIFY(!w->SaveTo(dir.filePath("нет/такой/папки.pdf")));
        QCOMPARE(shown.size(), 2);
        QVERIFY(w->isVisible());
        QCOMPARE(int(TupCount), 4);
    }
};

ZVL_WINDOW_TEST_MAIN(SolutionUiTest)

#include "SolutionUiTest.moc"
