// «Свойства функции» in «Ход решения» and the dialog «Полнота системы функций» from «Ввод
// функции», worked by clicks and keys: the tab after the designed ones shows the report's
// section as the text has it, Ctrl+C there copies the whole solution, and the dialog's Post
// table follows the lines typed, a line that does not read named with its position.
#include "CompletenessDialog.h"
#include "SolutionWindow.h"
#include "Windows.h"

#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTextBrowser>
#include <QtTest>

#include <functional>

using zvltest::Child;

class PropertiesUiTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;

    // Opens the dialog through its tool button and works it while it runs.
    static void WithDialog(const std::function<void(QDialog*)>& work) { zvltest::WithFunctionDialog(work); }
    // Types the function into the dialog in the form named ("SetNumbers", "Formula").
    static void Type(QDialog* d, const char* form, int vars, const QString& text)
    {
        Child<QSpinBox>(d, "Variables")->setValue(vars);
        QTest::mouseClick(Child<QRadioButton>(d, form), Qt::LeftButton);
        QLineEdit* line = Child<QLineEdit>(d, "Function");
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }

    // Typed as key events, a character at a time (Cyrillic, ↑ and → too).
    static void Keys(QWidget* w, const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

private slots:
    void init()
    {
        windows.Open();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Handle()));
    }
    void cleanup() { windows.Close(); }

    // «Решить» on a function with don't-cares; the last tab shows the section.
    void tabShowsTheSection()
    {
        WithDialog([](QDialog* d) {
            Type(d, "SetNumbers", 4, "1, 3, 5");
            QTest::keyClicks(Child<QLineEdit>(d, "DontCares"), "7");
            QTest::mouseClick(Child<QPushButton>(d, "Ok"), Qt::LeftButton);
        });
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        auto* tabs = Child<QTabWidget>(SolutionWindow, "Tabs");
        int check = 0;  // after the designed tabs, the last of which is «Проверка»
        while (check < tabs->count() && tabs->tabText(check) != "Проверка")
            ++check;
        int properties = check;
        while (properties < tabs->count() && tabs->tabText(properties) != "Свойства функции")
            ++properties;
        QVERIFY(properties < tabs->count());
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(properties).center());
        auto* view = Child<QTextBrowser>(SolutionWindow, "PropertiesView");
        QCOMPARE(tabs->currentWidget(), view);
        const QString shown = view->toPlainText();
        // The ones 1, 3, 5 (7 made 0).
        for (const char* line : {"Свойства функции", "Полином Жегалкина (метод треугольника)", "T0: да",
                                 "T1: нет — f(1,…,1) = 0", "Двойственная функция f*: единицы ",
                                 "эти свойства требуют полной таблицы"})
            QVERIFY2(shown.contains(QString::fromUtf8(line)), line);
        // The window's notation: x with its index below.
        QVERIFY(shown.contains(QString("Полином Жегалкина: x") + QChar(0x2084)));
        // The triangle's first row: the values on the sets 0–15 (1, 3, 5 ones, 7 taken as 0).
        QVERIFY(view->document()->toRawText().contains(QString("0 1 0 1 0 1 0 0 0 0 0 0 0 0 0 0").replace(' ', QChar(0xA0))));

        // Ctrl+C on the tab without a selection: the whole solution, the section at its end.
        QGuiApplication::clipboard()->clear();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.startsWith("Функция от 4 переменных\n"));
        QVERIFY(text.contains("\nПолином Жегалкина: x4 ⊕ x1·x4 ⊕ x2·x3·x4 ⊕ x1·x2·x3·x4\n"));
        QVERIFY(text.contains("\nT1: нет — f(1,…,1) = 0\n"));
        QVERIFY(text.indexOf("Минимальная КНФ:") < text.indexOf("Свойства функции:"));
    }

    // «Полнота системы…» opens the dialog with the function typed on its first line; the lines
    // typed after it make Post's table; a bad line is named, the table greyed till it reads.
    void completenessFromTheEntryDialog()
    {
        WithDialog([](QDialog* d) {
            Type(d, "Formula", 2, "x1 -> x2");
            QTest::mouseClick(Child<QPushButton>(d, "Completeness"), Qt::LeftButton);
            auto* c = Child<TCompletenessDialog>(d, "CompletenessDialog");
            QVERIFY(c->isVisible());
            auto* lines = Child<QPlainTextEdit>(c, "Functions");
            auto* message = Child<QLabel>(c, "Message");
            auto* table = Child<QTextBrowser>(c, "PostTable");
            QCOMPARE(lines->toPlainText(), QString("2: x1 → x2\n"));
            QVERIFY(table->toPlainText().contains("Система не полна: все функции лежат в классе T1"));
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, QPoint(lines->viewport()->width() - 4, lines->viewport()->height() - 4));
            Keys(lines, "2: константа 0");
            QVERIFY(table->isEnabled());
            QCOMPARE(message->text(), QString("Функций: 2."));
            QString post = table->toPlainText();
            QVERIFY2(post.contains("Система полна"), qPrintable(post));
            QVERIFY(post.contains("Базис (наименьшая полная подсистема): f1, f2"));
            // The table's rows: f1 = x1 → x2 leaves T0, S, M, L; f2 = 0 leaves T1 and S.
            QVERIFY(post.contains(QString("f1\n–\n+\n–\n–\n–\nx") + QChar(0x2081)));
            QVERIFY(post.contains("f2\n+\n–\n–\n+\n+\n2: константа 0"));

            QTest::keyClick(lines, Qt::Key_Return);
            Keys(lines, "3: 0, 9");
            QCOMPARE(message->text(), QString("Строка 3, позиция 7: номер 9 вне диапазона 0–7 для 3 переменных\n"
                                              "Таблица ниже — для строк, прочитанных до этой правки."));
            QVERIFY(!table->isEnabled());
            // The last set that read stays, greyed: "3: 0, " on the way read as the set 0.
            QVERIFY2(table->toPlainText().contains("f3\n–\n–\n–\n–\n–\n3: 0"), qPrintable(table->toPlainText()));
            QTest::keyClick(lines, Qt::Key_Backspace);
            Keys(lines, "7");
            QVERIFY(table->isEnabled());
            post = table->toPlainText();
            QVERIFY(post.contains("Базис (наименьшая полная подсистема): f1, f2"));
            QVERIFY(post.contains("f3\n–\n+\n–\n–\n–\n3: 0, 7"));

            // ↑ alone is complete: a line of its own, the others gone.
            lines->selectAll();
            Keys(lines, "(x1 ↑ x2)");
            QVERIFY(table->toPlainText().contains("Базис (наименьшая полная подсистема): f1"));
            QTest::mouseClick(Child<QPushButton>(c, "Close"), Qt::LeftButton);
            QVERIFY(!c->isVisible());
            QTest::mouseClick(Child<QPushButton>(d, "Cancel"), Qt::LeftButton);
        });
    }

    // The lines as the dialog reads them: blank lines skipped, the error's line and position.
    void linesReadAsTheReaderReadsThem()
    {
        const struct {
            QString lines;
            bool ok;
            QString error;
            size_t functions;
        } cases[] = {
            {"x1 -> x2\n\n  \n2: 0", true, "", 2},
            {"", false, "Введите функции системы", 0},
            {"x1\nx1 ⊕", false, "Строка 2, позиция 5: формула оборвалась", 0},
            {"4: 1; d: 1", false, "Строка 1, позиция 1: набор 1 указан", 0},
            {"3: 1110-111\n(x1 ↓ x2)", true, "", 2},
        };
        for (const auto& c : cases) {
            std::vector<method::Function> functions;
            std::vector<std::string> texts;
            QString error;
            QCOMPARE(TCompletenessDialog::ReadLines(c.lines, functions, texts, error), c.ok);
            if (c.ok)
                QCOMPARE(functions.size(), c.functions);
            else
                QVERIFY2(error.startsWith(c.error), qPrintable(c.lines + ": " + error));
        }
    }
};

ZVL_WINDOW_TEST_MAIN(PropertiesUiTest)
#include "PropertiesUiTest.moc"
