// Entering a function in the dialog «Ввод функции» (into the grid, or «Решить» for «Ход
// решения»), the keyboard on the input grid, the shortcuts, and what assistive technology reads.
#include "FunctionText.h"
#include "GridKeyboard.h"
#include "SolutionWindow.h"
#include "Windows.h"

#include <QAccessible>
#include <QClipboard>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace vcl;
using zvltest::Child;
using zvltest::Choose;

class EntryTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;
    // Refers into windows and therefore stands after it: members are initialised in the order of
    // their declaration.
    QStringList& errors = windows.errors;

    // The function entered by clicks, as the user would.
    static void Click(int per, const std::vector<uint32_t>& values)
    {
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        Choose(Form1->ComboBoxKolKon, int(values.size()));
        Choose(Form1->ComboBoxKolPer, per);
        for (size_t r = 0; r < values.size(); ++r)
            for (int c = 0; c < per; ++c)
                if (!((values[r] >> (per - 1 - c)) & 1))
                    QTest::mouseClick(Form1->PanelSDNF->Handle(), Qt::LeftButton, {},
                                      SdnfLabs[r][c]->Letter->BoundsRect().center());
    }
    struct Snapshot {
        int kon, per;
        std::vector<uint32_t> values;
        QStringList bars;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Take()
    {
        Snapshot s{KolKon, KolPer, {}, {}};
        for (int r = 0; r < KolKon; ++r) {
            s.values.push_back(SdnfTerms[r].Value);
            QString row;
            for (int c = 0; c < KolPer; ++c)
                row += SdnfLabs[r][c]->BarLabel->Caption() == "_" ? "!" : "x";
            s.bars << row;
        }
        return s;
    }
    // Opens the dialog through its tool button and works it while it runs.
    static void WithDialog(const std::function<void(QDialog*)>& work) { zvltest::WithFunctionDialog(work); }
    static QPushButton* Ok(QDialog* d) { return Child<QPushButton>(d, "Ok"); }
    // The message as read: without the label's invisible break and no-break marks.
    static QString Message(QDialog* d)
    {
        return Child<QLabel>(d, "Message")->text().remove(QChar(0x200B)).remove(QChar(0x2060)).replace(QChar(0xA0), ' ');
    }
    // Whether a widget shows red text.
    static bool HasReddish(QWidget* w)
    {
        const QImage image = w->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 120 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    }
    static void Key(QWidget* w, int key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(w, Qt::Key(key), m); }

private slots:
    void init()
    {
        windows.Open();
        // Events and focus need a window that is really shown, so no test starts before the
        // exposure.
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Handle()));
    }
    void cleanup()
    {
        windows.Close();
    }

    // The dialog's function goes into the grid exactly as clicks would put it there, from
    // input or result mode; a truth column too; Cancel changes nothing.
    void okFillsTheGridAsClicksWould()
    {
        const std::vector<uint32_t> values{0, 1, 2, 5, 6, 7};
        Click(3, values);
        const Snapshot byClicks = Take();
        // In result mode the dialog also has to bring the window back to input, which the checks
        // after the comparison cover.
        for (bool resultMode : {false, true}) {
            // Start elsewhere: 4 × 5, in input or result mode.
            Click(5, {1, 2, 3, 4});
            if (resultMode)
                QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
            WithDialog([](QDialog* d) {
                Child<QSpinBox>(d, "Variables")->setValue(3);
                QLineEdit* line = Child<QLineEdit>(d, "Function");
                line->selectAll();
                // What is typed so far is already a complete function, so OK is enabled before the
                // range is finished.
                QTest::keyClicks(line, "0, 1, 2, 5");
                QVERIFY(Ok(d)->isEnabled());
                // Completes the text to "0, 1, 2, 5–7", which stands for the six values clicked
                // above. The en dash has to be accepted like the hyphen.
                line->insert("–7");  // the dash, as pasted
                QCOMPARE(Message(d), QString());
                QCOMPARE(Ok(d)->text(), QString("ОК"));
                QTest::mouseClick(Ok(d), Qt::LeftButton);
            });
            QCOMPARE(Take(), byClicks);
            QCOMPARE(Form1->ComboBoxKolKon->Text(), QString("6"));
            QCOMPARE(Form1->ComboBoxKolPer->Text(), QString("3"));
            // The window is ready for input again: minimising is allowed, the result frame is
            // hidden and no primes of the earlier run remain.
            QVERIFY(Form1->ToolButtonMin->Enabled());
            QVERIFY(!Form1->PanelFrame->Visible());
            QCOMPARE(int(PrimeCount), 0);
        }
        // A truth column; an error keeps OK disabled while typing; Return accepts.
        WithDialog([](QDialog* d) {
            // Two variables need 2^2 = 4 characters. "101" is one short and names both counts in
            // the message; the fourth character makes it valid.
            Child<QSpinBox>(d, "Variables")->setValue(2);
            QTest::mouseClick(Child<QRadioButton>(d, "TruthColumn"), Qt::LeftButton);
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            line->clear();
            QTest::keyClicks(line, "101");
            QVERIFY(!Ok(d)->isEnabled());
            QCOMPARE(Message(d), QString("Столбец для 2 переменных — 4 знаков, а введено 3"));
            QTest::keyClicks(line, "1");
            QVERIFY(Ok(d)->isEnabled());
            QTest::keyClick(line, Qt::Key_Return);
        });
        QCOMPARE(int(KolKon), 3);
        QCOMPARE(int(KolPer), 2);
        // The column 1011 has its ones at positions 0, 2 and 3, counted from zero.
        QCOMPARE(Take().values, (std::vector<uint32_t>{0, 2, 3}));
        const Snapshot before = Take();
        // The text typed here would be a valid function, so an unchanged grid shows that Cancel
        // discards it.
        WithDialog([](QDialog* d) {
            QTest::keyClicks(Child<QLineEdit>(d, "Function"), "0, 1");
            QTest::mouseClick(Child<QPushButton>(d, "Cancel"), Qt::LeftButton);
        });
        QCOMPARE(Take(), before);
    }

    // A function the grid cannot take: the dialog says why, its button reads «Решить», and
    // the click opens «Ход решения» for it with the main window as it was.
    void solveOpensTheSolutionWindow_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("column");
        QTest::addColumn<QString>("ones");
        QTest::addColumn<QString>("dontCares");
        QTest::addColumn<QString>("why");
        QTest::newRow("don't-cares") << 4 << false << "0, 2, 5-7" << "10-15" << "есть безразличные наборы";
        QTest::newRow("column with don't-cares") << 3 << true << "1-0- 01-1" << "" << "есть безразличные наборы";
        QTest::newRow("21 sets") << 5 << false << "0-20" << "" << "больше 20 наборов";
        QTest::newRow("constant 0") << 3 << true << "00000000" << "" << "функция — константа";
        QTest::newRow("one set") << 3 << false << "5" << "" << "меньше 2 наборов";
    }
    void solveOpensTheSolutionWindow()
    {
        QFETCH(int, n);
        QFETCH(bool, column);
        QFETCH(QString, ones);
        QFETCH(QString, dontCares);
        QFETCH(QString, why);
        Click(3, {1, 2, 3});
        const Snapshot before = Take();
        WithDialog([&](QDialog* d) {
            Child<QSpinBox>(d, "Variables")->setValue(n);
            QTest::mouseClick(Child<QRadioButton>(d, column ? "TruthColumn" : "SetNumbers"), Qt::LeftButton);
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            line->selectAll();
            QTest::keyClicks(line, ones);
            QTest::keyClicks(Child<QLineEdit>(d, "DontCares"), dontCares);
            QCOMPARE(Message(d),
                     "В сетку не войдёт: " + why + ". «Решить» откроет «Ход решения».");
            QCOMPARE(Ok(d)->text(), QString("Решить"));
            QTest::mouseClick(Ok(d), Qt::LeftButton);
        });
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        // «Копировать» gives the solution's text.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(SolutionWindow->findChild<QPushButton*>("CopyButton"), Qt::LeftButton);
        QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(Take(), before);
        QVERIFY(Form1->ToolButtonMin->Enabled());
    }

    // Switching the form converts what is typed when it reads, and leaves it when not.
    void switchingTheFormConverts()
    {
        WithDialog([](QDialog* d) {
            QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
            Child<QSpinBox>(d, "Variables")->setValue(3);
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            QLineEdit* dontCares = Child<QLineEdit>(d, "DontCares");
            dontCares->clear();
            line->selectAll();
            QTest::keyClicks(line, "7, 0 1 5-6");
            QTest::keyClicks(dontCares, "2");
            QTest::mouseClick(Child<QRadioButton>(d, "TruthColumn"), Qt::LeftButton);
            QCOMPARE(line->text(), QString("11-00111"));
            QCOMPARE(dontCares->text(), QString());
            QVERIFY(!dontCares->isEnabled());
            line->setText("1-00 0-11");
            QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
            QCOMPARE(line->text(), QString("0, 6, 7"));
            QCOMPARE(dontCares->text(), QString("1, 5"));
            QVERIFY(dontCares->isEnabled());
            // Not readable: stays as typed, the error says why.
            line->setText("0, 1, 9");
            QTest::mouseClick(Child<QRadioButton>(d, "TruthColumn"), Qt::LeftButton);
            QCOMPARE(line->text(), QString("0, 1, 9"));
            QVERIFY(!Ok(d)->isEnabled());
            d->reject();
        });
    }

    // A formula: the message shows how it was read; switching converts it to set numbers and
    // back (as the perfect DNF); an error names the place, typing leaves the cursor where it
    // is and Return selects the place; OK puts the formula's ones into the grid.
    void formulaReadsConvertsAndShowsItsError()
    {
        // The ones of x1x2 ∨ ¬x3, the formula that is finally accepted: x3 = 0 gives 0, 2, 4 and
        // 6, and x1x2 adds 7.
        Click(3, {0, 2, 4, 6, 7});
        const Snapshot byClicks = Take();
        // Moves the grid to another function and size, so that the final match can come only from
        // the dialog's OK.
        Click(4, {1, 2});
        WithDialog([](QDialog* d) {
            Child<QSpinBox>(d, "Variables")->setValue(3);
            QTest::mouseClick(Child<QRadioButton>(d, "Formula"), Qt::LeftButton);
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            QLineEdit* dontCares = Child<QLineEdit>(d, "DontCares");
            QVERIFY(!dontCares->isEnabled());
            line->clear();
            QVERIFY(Message(d).contains("Порядок действий: отрицание, конъюнкция, ⊕, ∨, →, ↔"));
            // The ASCII signs are shown back as → and ⊕. The implication fails only for sets 4 and
            // 5, and the sum with x3 is then 1 for 0, 2, 5 and 6.
            QTest::keyClicks(line, "(x1 -> x2) ^ x3");
            QCOMPARE(Message(d), QString("Прочитано: (x1 → x2) ⊕ x3"));
            QVERIFY(Ok(d)->isEnabled());
            QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
            QCOMPARE(line->text(), QString("0, 2, 5, 6"));
            QTest::mouseClick(Child<QRadioButton>(d, "Formula"), Qt::LeftButton);
            // One conjunction for each set, in the order of the numbers: 0 is 000, 2 is 010, 5 is
            // 101 and 6 is 110.
            QCOMPARE(line->text(), QString("¬x1·¬x2·¬x3 ∨ ¬x1·x2·¬x3 ∨ x1·¬x2·x3 ∨ x1·x2·¬x3"));
            QCOMPARE(Message(d), QString("Прочитано: (¬x1 · ¬x2 · ¬x3) ∨ (¬x1 · x2 · ¬x3) ∨ (x1 · ¬x2 · x3) ∨ (x1 · x2 · ¬x3)"));
            QVERIFY(Ok(d)->isEnabled());

            line->selectAll();
            // The message counts positions from 1 and the line edit from 0: the second plus is
            // position 6 and selection start 5.
            QTest::keyClicks(line, "x1 + + x2");
            QCOMPARE(Message(d), QString("Позиция 6: после «x1 +» ожидается переменная, 0, 1 или «(», а не «+»"));
            QVERIFY(!Ok(d)->isEnabled());
            QVERIFY(HasReddish(Child<QLabel>(d, "Message")));
            QVERIFY(!line->hasSelectedText());  // typing is never overwritten
            // Return on an unreadable formula does not close the dialog; it selects the place of
            // the error, which typing alone must not do.
            QTest::keyClick(line, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(line->selectedText(), QString("+"));
            QCOMPARE(line->selectionStart(), 5);
            // An index above the number of variables; more variables make it read.
            line->setText("x1x2 ∨ x4'");
            QVERIFY(Message(d).startsWith("Позиция 8: переменной x4 нет: у функции 3 переменные"));
            Child<QSpinBox>(d, "Variables")->setValue(4);
            QCOMPARE(Message(d), QString("Прочитано: (x1 · x2) ∨ ¬x4"));
            // Changing the number of variables, unlike typing, selects the faulty place, so the
            // next keys replace x4 and leave the apostrophe after it.
            Child<QSpinBox>(d, "Variables")->setValue(3);
            QCOMPARE(line->selectedText(), QString("x4"));
            QTest::keyClicks(line, "x3");
            QCOMPARE(line->text(), QString("x1x2 ∨ x3'"));
            QCOMPARE(Ok(d)->text(), QString("ОК"));
            QTest::mouseClick(Ok(d), Qt::LeftButton);
        });
        QCOMPARE(Take(), byClicks);
        // Opened again, the dialog shows the formula as it was typed.
        WithDialog([](QDialog* d) {
            QVERIFY(Child<QRadioButton>(d, "Formula")->isChecked());
            QCOMPARE(Child<QLineEdit>(d, "Function")->text(), QString("x1x2 ∨ x3'"));
            d->reject();
        });
    }

    // A formula in letters reads as in x1…xn, and the message says which xi each letter is;
    // in x1…xn it says nothing of names. Typed key by key, each case into a fresh line.
    void formulaInLettersSaysTheNames()
    {
        struct Case {
            int vars;
            const char* typed;
            QString message;
        };
        const Case cases[] = {
            {3, "(a -> b) ^ c", "Переменные: a = x1, b = x2, c = x3\nПрочитано: (x1 → x2) ⊕ x3"},
            {3, "(A -> B) ^ C", "Переменные: A = x1, B = x2, C = x3\nПрочитано: (x1 → x2) ⊕ x3"},
            {4, "xy + z'w", "Переменные: x = x1, y = x2, z = x3, w = x4\nПрочитано: (x1 · x2) ∨ (¬x3 · x4)"},
            {2, "a", "Переменные: a = x1, b = x2\nПрочитано: x1"},
            {3, "(x1 -> x2) ^ x3", "Прочитано: (x1 → x2) ⊕ x3"},
        };
        for (const Case& c : cases) {
            Click(4, {1, 2});
            WithDialog([&](QDialog* d) {
                Child<QSpinBox>(d, "Variables")->setValue(c.vars);
                QTest::mouseClick(Child<QRadioButton>(d, "Formula"), Qt::LeftButton);
                QLineEdit* line = Child<QLineEdit>(d, "Function");
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Delete);
                QTest::keyClicks(line, c.typed);
                QCOMPARE(Message(d), c.message);
                QVERIFY(Ok(d)->isEnabled());
                QVERIFY(!HasReddish(Child<QLabel>(d, "Message")));
                // The same function as in x1…xn: the set numbers it converts to.
                QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
                QVERIFY(!Message(d).contains("Переменные"));
                d->reject();
            });
        }
        // Converted back and forth, the letters give the same sets as the indexed names.
        QString lettered, indexed;
        for (auto [typed, into] : {std::pair{"(a -> b) ^ c", &lettered}, std::pair{"(x1 -> x2) ^ x3", &indexed}}) {
            WithDialog([&](QDialog* d) {
                Child<QSpinBox>(d, "Variables")->setValue(3);
                QTest::mouseClick(Child<QRadioButton>(d, "Formula"), Qt::LeftButton);
                QLineEdit* line = Child<QLineEdit>(d, "Function");
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Delete);
                QTest::keyClicks(line, typed);
                QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
                *into = line->text();
                d->reject();
            });
        }
        QCOMPARE(lettered, QString("0, 2, 5, 6"));
        QCOMPARE(lettered, indexed);
    }

    // The empty dialog shows its example as a hint, in the ordinary colour, until the first
    // edit; the example never wraps inside.
    void hintBeforeTheFirstEdit()
    {
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        WithDialog([](QDialog* d) {
            QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
            // Emptied from code rather than by keys; the message must still count as a hint and
            // not as an error.
            Child<QLineEdit>(d, "Function")->clear();
            Child<QLineEdit>(d, "DontCares")->clear();
            QLabel* message = Child<QLabel>(d, "Message");
            QVERIFY(message->text().startsWith("Введите номера наборов"));
            QVERIFY(!HasReddish(message));
            QVERIFY(!Ok(d)->isEnabled());
            // The example stays on one line at any width the label may take.
            const QString text = message->text();
            const int exampleStart = int(text.indexOf(QRegularExpression("0,\\W*1,\\W*2,")));
            QVERIFY(exampleStart > 0);
            // Starts at the width of the example itself plus two pixels, since in anything
            // narrower it could not stay on one line.
            for (int width = message->fontMetrics().horizontalAdvance(text.mid(exampleStart)) + 2; width < 700;
                 width += 7) {
                QTextLayout layout(text, message->font());
                QTextOption option;
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                // Lays the text out with the label's font and word wrap, then compares the line of
                // the example's first character with that of the last character of the text.
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                    line.setLineWidth(width);
                layout.endLayout();
                QCOMPARE(layout.lineForTextPosition(exampleStart).lineNumber(),
                         layout.lineForTextPosition(int(text.size()) - 1).lineNumber());
            }
            // Typed and erased: now an error, in red.
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            // The field ends up as empty as before and the wording is the same, but it has now
            // been edited, so the colour must change.
            QTest::keyClicks(line, "1");
            QTest::keyClick(line, Qt::Key_Backspace);
            QVERIFY(message->text().startsWith("Введите номера наборов"));
            QVERIFY(HasReddish(message));
            d->reject();
        });
    }

    // The example in the field and in the hint is a function of the variables chosen.
    void exampleFitsTheVariables()
    {
        WithDialog([](QDialog* d) {
            QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
            auto* function = Child<QLineEdit>(d, "Function");
            function->clear();
            Child<QLineEdit>(d, "DontCares")->clear();
            QSpinBox* variables = Child<QSpinBox>(d, "Variables");
            // The upper bound on set numbers grows with n, so an example suited to many variables
            // could be out of range for few.
            for (int n = variables->minimum(); n <= variables->maximum(); ++n) {
                variables->setValue(n);
                const QString hint = Message(d);
                // The 9 is the length of the word and its space. If the word is absent, the check
                // on the next line fails before the cut text is used.
                const QString example = hint.mid(hint.indexOf("например ") + 9);
                QVERIFY2(hint.contains("например "), qPrintable(hint));
                // Both examples go through the same reader as typed set numbers, with no
                // don't-cares.
                for (const QString& shown : {function->placeholderText(), example}) {
                    const method::FunctionReading r = method::ReadSetNumbers(n, shown.toStdString(), "");
                    QVERIFY2(r.ok, qPrintable(QString("%1 variables: «%2»: %3").arg(n).arg(shown, r.message.c_str())));
                }
                // A wrong item names an example that fits as well.
                QTest::keyClicks(function, "1, zz");
                const QString wrong = Message(d);
                const QString fix = wrong.mid(wrong.indexOf("например ") + 9);
                QVERIFY2(method::ReadSetNumbers(n, fix.toStdString(), "").ok, qPrintable(wrong));
                function->clear();
            }
            d->reject();
        });
    }

    // Ctrl+O opens the dialog with the grid's function in entry order, or for a fresh grid
    // with the function entered last.
    void ctrlOPrefills()
    {
        // Out of order and with 3 given twice, so that sorting or merging the sets while filling
        // the dialog would show.
        Click(3, {7, 0, 3, 4, 5, 3});
        QString seen;
        auto open = [&seen](const std::function<void(QDialog*)>& work) {
            // Shortcuts go to the active window, and a dialog or the solution window may have been
            // active before.
            Form1->Handle()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1->Handle()));
            bool opened = false;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(d);
                opened = true;
                // Recorded before the work changes anything: the number of variables, the form,
                // the function and the don't-cares, separated by bars.
                seen = QString("%1|%2|%3|%4")
                           .arg(Child<QSpinBox>(d, "Variables")->value())
                           .arg(Child<QRadioButton>(d, "TruthColumn")->isChecked() ? "column" : "numbers")
                           .arg(Child<QLineEdit>(d, "Function")->text())
                           .arg(Child<QLineEdit>(d, "DontCares")->text());
                work(d);
            });
            QTest::keyClick(Form1->Handle(), Qt::Key_O, Qt::ControlModifier);
            QVERIFY(opened);
        };
        open([](QDialog* d) {
            QCOMPARE(Message(d),
                     QString("Набор 3 указан повторно: повторы войдут в СДНФ как отдельные конъюнкции"));
            // One set fixed: 6 for the last 3.
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            // The pattern is tied to the end of the text, so the 3 that begins "3–5" stays and
            // only the repeated one becomes 6.
            line->setText(line->text().replace(QRegularExpression("3$"), "6"));
            QTest::mouseClick(Ok(d), Qt::LeftButton);
        });
        // Neighbours that follow each other by one, 3, 4 and 5, are joined into a range; the order
        // and the second 3 are kept.
        QCOMPARE(seen, QString("3|numbers|7, 0, 3–5, 3|"));
        QCOMPARE(Take().values, (std::vector<uint32_t>{7, 0, 3, 4, 5, 6}));
        // A function for «Ход решения», then a fresh grid: the dialog opens with it as typed.
        open([](QDialog* d) {
            Child<QSpinBox>(d, "Variables")->setValue(4);
            QTest::mouseClick(Child<QRadioButton>(d, "TruthColumn"), Qt::LeftButton);
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            // Sixteen characters for four variables once the spaces are left out. The don't-cares
            // keep it from the grid, so OK opens the solution window instead.
            line->setText("0110 1001 ---- 0000");
            QTest::mouseClick(Ok(d), Qt::LeftButton);
        });
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        Form1->Handle()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1->Handle()));
        // Leaves the fresh grid of two conjunctions, the state in which the dialog prefers the
        // function entered last. Its text comes back with its spaces.
        QTest::keyClick(Form1->Handle(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(int(KolKon), 2);
        open([](QDialog* d) { d->reject(); });
        QCOMPARE(seen, QString("4|column|0110 1001 ---- 0000|"));
        // The grid's function again once it is not the fresh grid.
        Click(2, {0, 3});
        open([](QDialog* d) { d->reject(); });
        QCOMPARE(seen, QString("2|numbers|0, 3|"));
    }

    // Whatever is typed or pasted, the dialog keeps its width, inside the screen; a long
    // item is quoted shortened.
    void keepsItsSize()
    {
        WithDialog([](QDialog* d) {
            // The size is taken as the reference only after the dialog is on the screen, when its
            // first layout is done.
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const QSize initial = d->size();
            const int screen = d->screen()->availableGeometry().width();
            QVERIFY(d->frameGeometry().width() <= screen);
            QTest::mouseClick(Child<QRadioButton>(d, "SetNumbers"), Qt::LeftButton);
            Child<QSpinBox>(d, "Variables")->setValue(8);
            QLineEdit* line = Child<QLineEdit>(d, "Function");
            line->clear();
            QString column;
            for (int i = 0; i < 256; ++i)
                column += QChar(i % 3 ? '1' : '0');
            // Valid as a truth column of eight variables, but read here as one number of 256
            // digits: out of range, and too long to quote in full.
            QTest::keyClicks(line, column);
            // Layout changes may be waiting in the event queue; they have to run before the size
            // is compared.
            QApplication::processEvents();
            QVERIFY(Message(d).contains("вне диапазона 0–255"));
            QVERIFY(Message(d).contains("…"));
            QCOMPARE(d->size(), initial);
            // A paste of 100 kB, then the line cleared: still the same size, still answering.
            QString paste;
            while (paste.size() < 100000)
                paste += "Lorem-ipsum_dolor;sit,amet 0123456789-9876543210 ";
            QApplication::clipboard()->setText(paste);
            line->clear();
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
            // A QLineEdit holds 32767 characters by default and cuts the rest, so the check asks
            // for a long text and not for the whole paste.
            QVERIFY(line->text().size() > 10000);
            QApplication::processEvents();
            QVERIFY(Message(d).startsWith("Непонятная запись"));
            QCOMPARE(d->size(), initial);
            QVERIFY(d->frameGeometry().width() <= screen);
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(line, Qt::Key_Delete);
            QCOMPARE(line->text(), QString());
            QApplication::processEvents();
            QCOMPARE(d->size(), initial);
            // After the oversized text, ordinary input must still be read and enable OK.
            QTest::keyClicks(line, "0, 1");
            QVERIFY(Ok(d)->isEnabled());
            d->reject();
        });
    }

    void keyboardOnTheGrid()
    {
        // Twenty rows are more than the input area shows at once, which the scrolling below needs.
        // The value 7 has no zero bit, so no letter is clicked.
        Click(3, std::vector<uint32_t>(20, 7));
        QWidget* panel = Form1->PanelSDNF->Handle();
        // Focus is given as the Tab key would give it, and the mark of the current cell must then
        // be visible.
        panel->setFocus(Qt::TabFocusReason);
        QVERIFY(panel->hasFocus());
        TGridKeyboard* k = Form1->GridKeyboard;
        QWidget* focusMark = panel->findChild<QWidget*>("gridFocusMark");
        QVERIFY(focusMark && focusMark->isVisible());
        Key(panel, Qt::Key_Right);
        Key(panel, Qt::Key_Right);
        Key(panel, Qt::Key_Right);  // stays at the last letter
        QCOMPARE(k->Col(), 2);
        Key(panel, Qt::Key_Home);
        QCOMPARE(k->Col(), 0);
        Key(panel, Qt::Key_Down);
        Key(panel, Qt::Key_Space);
        // Column 0 is x1, the bit of weight 4, so 7 becomes 3; Return on the same cell turns it
        // back.
        QCOMPARE(SdnfTerms[1].Value, 3u);  // x1 of row 2 negated, as a click does
        Key(panel, Qt::Key_Return);
        QCOMPARE(SdnfTerms[1].Value, 7u);
        // To the last row: the input area scrolls it into view.
        Key(panel, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(k->Row(), 19);
        QCOMPARE(k->Col(), 2);
        TScrollBox* box = Form1->ScrollBoxSDNF;
        QVERIFY(box->VertPosition() > 0);
        const QRect mark = focusMark->geometry();
        // The mark lies in the panel's coordinates and the scroll position is its offset there, so
        // the visible strip runs from VertPosition over the height of the box.
        QVERIFY(mark.top() >= box->VertPosition() && mark.bottom() <= box->VertPosition() + box->Height());
        Key(panel, Qt::Key_Space);
        // The last letter is the lowest bit: 7 becomes 6.
        QCOMPARE(SdnfTerms[19].Value, 6u);
        Key(panel, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(box->VertPosition(), 0);
        // Result mode: no toggle from the keyboard.
        QTest::keyClick(Form1->Handle(), Qt::Key_F9);
        QVERIFY(!Form1->ToolButtonMin->Enabled());
        // The key is sent to the scroll box around the panel. Ctrl+Home had moved to row 0, so a
        // toggle would show in the first term.
        Form1->ScrollBoxSDNF->Handle()->setFocus();
        Key(Form1->ScrollBoxSDNF->Handle(), Qt::Key_Space);
        QCOMPARE(SdnfTerms[0].Value, 7u);
        QVERIFY(!focusMark->isVisible());
    }

    void shortcuts()
    {
        Click(3, {1, 2, 3});
        QTest::keyClick(Form1->Handle(), Qt::Key_F9);
        // Sets 1, 2 and 3 give the primes ¬x1x3 and ¬x1x2, and both are needed, so there is one
        // dead-end DNF.
        QCOMPARE(int(TupCount), 1);
        QTest::keyClick(Form1->Handle(), Qt::Key_F9);  // disabled in result mode: nothing
        QCOMPARE(int(TupCount), 1);
        QTest::keyClick(Form1->Handle(), Qt::Key_F1);
        QVERIFY(FormInfo->Handle()->isVisible());
        QVERIFY(!Form1->Enabled());
        // Sent straight to the disabled window, the key must have no effect: three conjunctions
        // remain until the information window is closed.
        QTest::keyClick(Form1->Handle(), Qt::Key_N, Qt::ControlModifier);  // the main window is disabled
        QCOMPARE(int(KolKon), 3);
        FormInfo->Close();
        QTest::keyClick(Form1->Handle(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(int(KolKon), 2);
        QVERIFY(Form1->ToolButtonMin->Enabled());
        WithDialog([](QDialog* d) { d->reject(); });  // the tool button
        Form1->Handle()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1->Handle()));
        bool opened = false;
        QTimer::singleShot(0, [&] {
            // No assertion here: if no dialog is active, opened stays false and the check after
            // the key press fails.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        QTest::keyClick(Form1->Handle(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(opened);
        // The hints stay; assistive technology reads them as the buttons' names.
        QCOMPARE(Form1->ToolButtonEnter->Button()->toolTip(), QString("Ввести функцию"));
        QCOMPARE(Form1->ToolButtonEnter->Left(), 591);
        for (TToolButton* b : {Form1->ToolButtonNew, Form1->ToolButtonInf, Form1->ToolButtonMin,
                               Form1->ToolButtonSolution, Form1->ToolButtonEnter})
            QCOMPARE(QAccessible::queryAccessibleInterface(b->Button())->text(QAccessible::Name), b->Hint);
    }

    void accessibleTreeOfCase5()
    {
        Click(3, {0, 1, 2, 5, 6, 7});
        QAccessibleInterface* input = QAccessible::queryAccessibleInterface(Form1->PanelSDNF->Handle());
        QVERIFY(input);
        QCOMPARE(input->text(QAccessible::Name), QString("СДНФ"));
        QCOMPARE(input->childCount(), 6);
        // Children follow the order of entry: the fourth row is set 5, 101, read with its middle
        // variable negated.
        QCOMPARE(input->child(3)->text(QAccessible::Name), QString("x1 и не x2 и x3"));
        QAccessibleInterface* cell = input->child(3)->child(1);
        QCOMPARE(cell->text(QAccessible::Name), QString("не x2"));
        QCOMPARE(cell->role(), QAccessible::CheckBox);
        // A letter of the input is exposed as a check box, and checked means negated.
        QVERIFY(cell->state().checked);
        // Walks the tree back up as well: the index and the parent must agree with the path taken
        // down.
        QCOMPARE(input->indexOfChild(input->child(3)), 3);
        QCOMPARE(cell->parent(), input->child(3));

        QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
        QAccessibleInterface* sokr = QAccessible::queryAccessibleInterface(Form1->GroupBoxSokrDNF->Handle());
        QCOMPARE(sokr->text(QAccessible::Name), QString("Сокращенная ДНФ"));
        QStringList primes;
        for (int i = 0; i < sokr->childCount(); ++i)
            primes << sokr->child(i)->text(QAccessible::Name);
        // Each of the six primes joins two neighbouring sets: 0 and 1, 0 and 2, 1 and 5, 2 and 6,
        // 5 and 7, 6 and 7, in the order in which they are displayed.
        QCOMPARE(primes, QStringList({"не x1 и не x2", "не x1 и не x3", "не x2 и x3", "x2 и не x3", "x1 и x3",
                                      "x1 и x2"}));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(TupBoxes[0]->Handle());
        QCOMPARE(box->text(QAccessible::Name), QString("Тупиковая ДНФ №1"));
        QCOMPARE(box->childCount(), 3);
        QCOMPARE(box->child(0)->text(QAccessible::Name), QString("не x1 и не x3"));
        // Results cannot be toggled, so their letters are plain text and not check boxes.
        QCOMPARE(box->child(0)->child(0)->role(), QAccessible::StaticText);
        // Released with the results: the rows are gone, nothing dangles.
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        // The interface obtained before the release is asked again: it must count the rows that
        // exist now and not keep pointers to the freed ones.
        QCOMPARE(sokr->childCount(), 0);
        QCOMPARE(input->childCount(), 2);
        QCOMPARE(input->child(0)->text(QAccessible::Name), QString("x1 и x2"));
    }

    void constantOneIsReadAsOne()
    {
        // All four sets of two variables merge into one prime without literals; its name must be
        // "1", not an empty text.
        Click(2, {0, 1, 2, 3});
        QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
        QAccessibleInterface* sokr = QAccessible::queryAccessibleInterface(Form1->GroupBoxSokrDNF->Handle());
        QCOMPARE(sokr->childCount(), 1);
        QCOMPARE(sokr->child(0)->text(QAccessible::Name), QString("1"));
    }
};

ZVL_WINDOW_TEST_MAIN(EntryTest)

#include "EntryTest.moc"
