// «Ввод функции» by clicking: the truth table and the Karnaugh map under the lines, driven by
// mouse clicks and keys on their cells, the lines read back after each; the map's places
// against the Gray code worked out here; the pages of 7 and 8 variables.
#include "FunctionText.h"
#include "ValueViews.h"
#include "Windows.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <map>
#include <set>

using namespace vcl;
using method::Value;
using zvltest::Child;
using zvltest::Choose;

class EntryClickTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;

    // Opens the dialog through its tool button and works it while it runs.
    static void WithDialog(const std::function<void(QDialog*)>& work) { zvltest::WithFunctionDialog(work, true); }
    static QLineEdit* Line(QDialog* d) { return Child<QLineEdit>(d, "Function"); }
    static QLineEdit* DontCares(QDialog* d) { return Child<QLineEdit>(d, "DontCares"); }
    static entry::TEntryViews* Views(QDialog* d) { return Child<entry::TEntryViews>(d, "EntryViews"); }
    static entry::TTruthTableView* Table(QDialog* d) { return Child<entry::TTruthTableView>(d, "TruthTable"); }
    static entry::TKarnaughEntryView* Map(QDialog* d) { return Child<entry::TKarnaughEntryView>(d, "KarnaughMap"); }
    static void ShowTab(QDialog* d, int tab)
    {
        auto* tabs = Child<QTabWidget>(d, "EntryTabs");
        tabs->setCurrentIndex(tab);
        QVERIFY(tabs->currentWidget()->isVisible());
    }
    // Empty lines in the form given, for n variables.
    static void Start(QDialog* d, const char* form, int n)
    {
        QTest::mouseClick(Child<QRadioButton>(d, form), Qt::LeftButton);
        Child<QSpinBox>(d, "Variables")->setValue(n);
        Line(d)->clear();
        DontCares(d)->clear();
    }
    // A click on the cell of a set, where the view shows it.
    static void ClickCell(entry::TValueCells* view, uint32_t set)
    {
        const QRect r = view->CellRect(set);
        QVERIFY2(!r.isEmpty(), qPrintable(QString("set %1 not shown").arg(set)));
        QTest::mouseClick(view, Qt::LeftButton, {}, r.center());
    }
    // Tab from the dialog's last button until the view has the focus, as a user would.
    static void TabInto(QDialog* d, QWidget* view)
    {
        Child<QPushButton>(d, "Cancel")->setFocus();
        QVERIFY(Child<QPushButton>(d, "Cancel")->hasFocus());
        for (int tabs = 0; !view->hasFocus() && tabs < 12; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(view->hasFocus());
    }
    // The lines as one text: "ones | don't-cares".
    static QString Lines(QDialog* d) { return Line(d)->text() + " | " + DontCares(d)->text(); }
    static std::vector<Value> ViewValues(entry::TValueCells* view)
    {
        std::vector<Value> v;
        for (uint32_t s = 0; s < (1u << view->Vars()); ++s)
            v.push_back(view->ValueAt(s));
        return v;
    }
    static std::vector<Value> ValuesOf(int n, const std::vector<uint32_t>& ones, const std::vector<uint32_t>& dc)
    {
        std::vector<Value> v(size_t(1) << n, Value::Zero);
        for (uint32_t s : ones)
            v[s] = Value::One;
        for (uint32_t s : dc)
            v[s] = Value::DontCare;
        return v;
    }

private slots:
    void init()
    {
        windows.Open();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Handle()));
    }
    void cleanup() { windows.Close(); }

    // A cell goes 0 → 1 → – → 0 by clicks, in either view; the lines are rewritten each time
    // in the form chosen (a formula gives way to set numbers); the other view follows.
    void clicksCycleAndRewriteTheLines_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("texts");  // after each of the three clicks on set 5
        QTest::newRow("set numbers, table") << "SetNumbers" << 0 << QStringList{"5 | ", " | 5", " | "};
        QTest::newRow("set numbers, map") << "SetNumbers" << 1 << QStringList{"5 | ", " | 5", " | "};
        QTest::newRow("column, table") << "TruthColumn" << 0 << QStringList{"00000100 | ", "00000-00 | ", "00000000 | "};
        QTest::newRow("column, map") << "TruthColumn" << 1 << QStringList{"00000100 | ", "00000-00 | ", "00000000 | "};
        QTest::newRow("formula, map") << "Formula" << 1 << QStringList{"5 | ", " | 5", " | "};
    }
    void clicksCycleAndRewriteTheLines()
    {
        QFETCH(QString, form);
        QFETCH(int, tab);
        QFETCH(QStringList, texts);
        WithDialog([&](QDialog* d) {
            Start(d, qPrintable(form), 3);
            if (form == "TruthColumn")
                Line(d)->setText("00000000");
            ShowTab(d, tab);
            entry::TValueCells* view = tab == 0 ? static_cast<entry::TValueCells*>(Table(d)) : Map(d);
            entry::TValueCells* other = tab == 0 ? static_cast<entry::TValueCells*>(Map(d)) : Table(d);
            const Value cycle[] = {Value::One, Value::DontCare, Value::Zero};
            for (int i = 0; i < 3; ++i) {
                ClickCell(view, 5);
                QCOMPARE(Lines(d), texts[i]);
                QCOMPARE(view->ValueAt(5), cycle[i]);
                QCOMPARE(other->ValueAt(5), cycle[i]);
                QVERIFY(Views(d)->Matching());
                QVERIFY(!view->MarkShown());  // the mouse: no focus mark
                for (uint32_t s = 0; s < 8; ++s)
                    if (s != 5)
                        QCOMPARE(view->ValueAt(s), Value::Zero);
            }
            if (form == "Formula")
                QVERIFY(Child<QRadioButton>(d, "SetNumbers")->isChecked());
            // Three cells: the lines in the program's notation, a range, don't-cares apart.
            for (uint32_t s : {0u, 1u, 2u, 7u, 7u})
                ClickCell(view, s);
            QCOMPARE(Lines(d), form == "TruthColumn" ? QString("11100000 | ").replace(7, 1, "-") : QString("0–2 | 7"));
            const method::FunctionReading r =
                form == "TruthColumn" ? method::ReadTruthColumn(3, Line(d)->text().toStdString())
                                      : method::ReadSetNumbers(3, Line(d)->text().toStdString(), DontCares(d)->text().toStdString());
            QVERIFY(r.ok);
            QCOMPARE(r.function.ones, (std::vector<uint32_t>{0, 1, 2}));
            QCOMPARE(r.function.dontCares, (std::vector<uint32_t>{7}));
            QCOMPARE(Child<QPushButton>(d, "Ok")->text(), QString("Решить"));
        });
    }

    // Typing updates the views; a text that does not read leaves them as they were, marked,
    // with the reader's message; a click then starts from what they show.
    void typingUpdatesTheViews()
    {
        WithDialog([](QDialog* d) {
            Start(d, "SetNumbers", 4);
            QTest::keyClicks(Line(d), "1, 3, 8-10");
            QTest::keyClicks(DontCares(d), "15");
            const std::vector<Value> read = ValuesOf(4, {1, 3, 8, 9, 10}, {15});
            QCOMPARE(ViewValues(Table(d)), read);
            QCOMPARE(ViewValues(Map(d)), read);
            QVERIFY(Views(d)->Matching());
            QCOMPARE(Child<QLabel>(d, "ViewsNote")->text(), QString());

            QTest::keyClicks(Line(d), ", 16");
            const method::FunctionReading wrong = method::ReadSetNumbers(4, "1, 3, 8-10, 16", "15");
            QVERIFY(!wrong.ok);
            QVERIFY(!Views(d)->Matching());
            QVERIFY(!Child<QLabel>(d, "ViewsNote")->text().isEmpty());
            QCOMPARE(ViewValues(Table(d)), read);
            QVERIFY(Child<QLabel>(d, "Message")->text().remove(QChar(0x200B)).remove(QChar(0x2060)).replace(QChar(0xA0), ' ')
                        .contains(QString::fromStdString(wrong.message)));
            QVERIFY(!Child<QPushButton>(d, "Ok")->isEnabled());
            // More variables make it read: the views follow the number of variables.
            Child<QSpinBox>(d, "Variables")->setValue(5);
            QVERIFY(Views(d)->Matching());
            QCOMPARE(Table(d)->Vars(), 5);
            QCOMPARE(ViewValues(Map(d)), ValuesOf(5, {1, 3, 8, 9, 10, 16}, {15}));
            Child<QSpinBox>(d, "Variables")->setValue(4);
            QVERIFY(!Views(d)->Matching());
            QCOMPARE(Table(d)->Vars(), 5);  // as they were
            // A click on a cell of the marked views: their function with it, in the lines.
            ClickCell(Table(d), 0);
            QVERIFY(Views(d)->Matching());
            QCOMPARE(Child<QSpinBox>(d, "Variables")->value(), 5);
            QCOMPARE(Lines(d), QString("0, 1, 3, 8–10, 16 | 15"));
            // A truth column typed; blank lines are the constant 0.
            QTest::mouseClick(Child<QRadioButton>(d, "TruthColumn"), Qt::LeftButton);
            Child<QSpinBox>(d, "Variables")->setValue(2);
            Line(d)->setText("1-0");
            QVERIFY(!Views(d)->Matching());
            QTest::keyClicks(Line(d), "1");
            QCOMPARE(ViewValues(Map(d)), ValuesOf(2, {0, 3}, {1}));
            Line(d)->clear();
            QVERIFY(Views(d)->Matching());
            QCOMPARE(ViewValues(Table(d)), ValuesOf(2, {}, {}));
        });
    }

    // The map's cells stand where the Gray code puts them: worked out here from the layout
    // documented in Karnaugh.h (x1…xk the sub-map, then the rows, the last ones the columns;
    // 5: x1 = 0 | x1 = 1 side by side; 6: x1x2 = 00, 01 above 10, 11), checked against the
    // cells' places on screen, and a click on each cell enters its set.
    void mapCellsFollowTheGrayCode()
    {
        WithDialog([](QDialog* d) {
            ShowTab(d, 1);
            for (int n = 2; n <= 6; ++n) {
                Start(d, "SetNumbers", n);
                entry::TKarnaughEntryView* map = Map(d);
                QCOMPARE(map->Vars(), n);
                const int k = n == 5 ? 1 : n == 6 ? 2 : 0, rowVars = (n - k) / 2, colVars = n - k - rowVars;
                auto grayIndex = [](uint32_t code) {
                    for (uint32_t i = 0;; ++i)
                        if ((i ^ (i >> 1)) == code)
                            return int(i);
                };
                // Expected place in the whole map: (row, column) of cells.
                std::map<uint32_t, std::pair<int, int>> expected;
                for (uint32_t s = 0; s < (1u << n); ++s) {
                    const uint32_t sub = s >> (n - k), row = (s >> colVars) & ((1u << rowVars) - 1),
                                   col = s & ((1u << colVars) - 1);
                    const int subRow = k == 2 ? int(sub >> 1) : 0, subCol = k == 2 ? int(sub & 1) : int(sub);
                    expected[s] = {subRow * (1 << rowVars) + grayIndex(row), subCol * (1 << colVars) + grayIndex(col)};
                }
                // The places on screen: the rank of each cell's left and top among all.
                std::set<int> lefts, tops;
                for (uint32_t s = 0; s < (1u << n); ++s) {
                    const QRect r = map->CellRect(s);
                    QVERIFY(!r.isEmpty());
                    QVERIFY(map->rect().contains(r));
                    lefts.insert(r.left());
                    tops.insert(r.top());
                }
                QCOMPARE(int(tops.size()), (k == 2 ? 2 : 1) << rowVars);
                QCOMPARE(int(lefts.size()), (k >= 1 ? 2 : 1) << colVars);
                for (uint32_t s = 0; s < (1u << n); ++s) {
                    const QRect r = map->CellRect(s);
                    const int row = int(std::distance(tops.begin(), tops.find(r.top())));
                    const int col = int(std::distance(lefts.begin(), lefts.find(r.left())));
                    QCOMPARE(std::make_pair(row, col), expected[s]);
                    QCOMPARE(map->SetAt(r.center()), int(s));
                }
                // A click on each cell enters exactly its set.
                for (uint32_t s = 0; s < (1u << n); s += n == 6 ? 5 : 1) {
                    Line(d)->clear();
                    ClickCell(map, s);
                    QCOMPARE(Line(d)->text(), QString::number(s));
                }
                // The arrows walk the cells in the same places.
                Line(d)->clear();
                TabInto(d, map);
                QVERIFY(map->MarkShown());
                QTest::keyClick(map, Qt::Key_Home);
                QTest::keyClick(map, Qt::Key_PageUp);
                std::pair<int, int> at{0, 0};
                const std::pair<int, int> steps[] = {{0, 1}, {1, 0}, {0, 1}, {1, 0}, {0, -1}};
                const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};
                const int rows = int(tops.size()), cols = int(lefts.size());
                for (int i = 0; i < 5; ++i) {
                    QTest::keyClick(map, keys[i]);
                    at = {std::clamp(at.first + steps[i].first, 0, rows - 1), std::clamp(at.second + steps[i].second, 0, cols - 1)};
                    QCOMPARE(expected[map->Cursor()], at);
                }
                QTest::keyClick(map, Qt::Key_1);
                QCOMPARE(Line(d)->text(), QString::number(map->Cursor()));
            }
        });
    }

    // From the keyboard: Tab shows the mark, the arrows move it, Space and Enter go on to
    // the next value, 0, 1 and - set it; a click hides the mark; Escape still closes.
    void keyboardOnTheCells()
    {
        WithDialog([](QDialog* d) {
            Start(d, "SetNumbers", 4);
            ShowTab(d, 0);
            entry::TTruthTableView* table = Table(d);
            QVERIFY(!table->MarkShown());
            TabInto(d, table);
            QVERIFY(table->MarkShown());
            QCOMPARE(table->Cursor(), 0u);
            struct Step {
                Qt::Key key;
                uint32_t cursor;
                QString lines;
            };
            const Step steps[] = {
                {Qt::Key_Space, 0, "0 | "},       {Qt::Key_Down, 1, "0 | "},      {Qt::Key_Return, 1, "0, 1 | "},
                {Qt::Key_Enter, 1, "0 | 1"},      {Qt::Key_Space, 1, "0 | "},     {Qt::Key_Up, 0, "0 | "},
                {Qt::Key_Up, 0, "0 | "},          {Qt::Key_End, 15, "0 | "},      {Qt::Key_Minus, 15, "0 | 15"},
                {Qt::Key_1, 15, "0, 15 | "},      {Qt::Key_Down, 15, "0, 15 | "}, {Qt::Key_Home, 0, "0, 15 | "},
                {Qt::Key_0, 0, "15 | "},          {Qt::Key_Right, 0, "15 | "},    {Qt::Key_PageDown, 15, "15 | "},
                {Qt::Key_X, 15, " | 15"},
            };
            for (const Step& s : steps) {
                QTest::keyClick(table, s.key);
                QCOMPARE(table->Cursor(), s.cursor);
                QCOMPARE(Lines(d), s.lines);
                QVERIFY(table->MarkShown());
                QVERIFY(d->isVisible());  // Enter does not press OK here
            }
            // The map has its own mark; a click hides it; the values are the same.
            ShowTab(d, 1);
            entry::TKarnaughEntryView* map = Map(d);
            TabInto(d, map);
            QVERIFY(map->MarkShown());
            QVERIFY(!table->MarkShown());
            QCOMPARE(map->ValueAt(15), Value::DontCare);
            ClickCell(map, 6);
            QVERIFY(!map->MarkShown());
            QVERIFY(map->hasFocus());
            QCOMPARE(Lines(d), QString("6 | 15"));
            QTest::keyClick(map, Qt::Key_Space);
            QVERIFY(map->MarkShown());
            QCOMPARE(Lines(d), QString(" | 6, 15"));
            QTest::keyClick(map, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        });
    }

    // 7 and 8 variables: the table in pages of 64 sets, turned by the buttons and by the
    // keyboard; every set on exactly one page; no map.
    void pagesForSevenAndEight_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("7") << 7;
        QTest::newRow("8") << 8;
    }
    void pagesForSevenAndEight()
    {
        QFETCH(int, n);
        WithDialog([n](QDialog* d) {
            Start(d, "SetNumbers", n);
            ShowTab(d, 0);
            entry::TTruthTableView* table = Table(d);
            auto* next = Child<QToolButton>(d, "NextPage");
            auto* previous = Child<QToolButton>(d, "PreviousPage");
            auto* label = Child<QLabel>(d, "PageLabel");
            const int sets = 1 << n, pages = sets / 64;
            QCOMPARE(table->Pages(), pages);
            QVERIFY(next->isVisible());
            QVERIFY(!previous->isEnabled());
            std::vector<int> pageOf(sets, -1);
            for (int p = 0; p < pages; ++p) {
                QCOMPARE(table->Page(), p);
                QCOMPARE(label->text(), QString("Наборы %1–%2 из %3").arg(64 * p).arg(64 * p + 63).arg(sets));
                for (int s = 0; s < sets; ++s)
                    if (!table->CellRect(uint32_t(s)).isEmpty()) {
                        QCOMPARE(pageOf[s], -1);
                        pageOf[s] = p;
                        QVERIFY(table->rect().contains(table->CellRect(uint32_t(s))));
                    }
                // The first and the last set of the page, clicked.
                ClickCell(table, uint32_t(64 * p));
                ClickCell(table, uint32_t(64 * p + 63));
                QCOMPARE(next->isEnabled(), p + 1 < pages);
                if (p + 1 < pages)
                    QTest::mouseClick(next, Qt::LeftButton);
            }
            for (int s = 0; s < sets; ++s)
                QCOMPARE(pageOf[s], s / 64);
            QString expected;
            for (int p = 0; p < pages; ++p)
                expected += QString("%1%2, %3").arg(p ? ", " : "").arg(64 * p).arg(64 * p + 63);
            QCOMPARE(Line(d)->text(), expected);
            // The keyboard turns the pages.
            QTest::mouseClick(previous, Qt::LeftButton);
            QCOMPARE(table->Page(), pages - 2);
            table->setFocus(Qt::TabFocusReason);
            QTest::keyClick(table, Qt::Key_Home);
            QCOMPARE(table->Page(), 0);
            for (int i = 0; i < 63; ++i)
                QTest::keyClick(table, Qt::Key_Down);
            QCOMPARE(table->Page(), 0);
            QTest::keyClick(table, Qt::Key_Down);
            QCOMPARE(table->Cursor(), 64u);
            QCOMPARE(table->Page(), 1);
            QTest::keyClick(table, Qt::Key_End);
            QCOMPARE(table->Page(), pages - 1);
            QTest::keyClick(table, Qt::Key_PageUp);
            QCOMPARE(table->Cursor(), uint32_t(sets - 1 - 64));
            QCOMPARE(table->Page(), pages - 2);
            QTest::keyClick(table, Qt::Key_Left);
            QCOMPARE(table->Cursor(), uint32_t(sets - 1 - 64 - 16));
            // Typed sets show on their pages.
            Line(d)->setText(QString::number(sets - 2));
            QCOMPARE(table->ValueAt(uint32_t(sets - 2)), Value::One);
            QCOMPARE(table->ValueAt(0), Value::Zero);
            // The map: a note instead.
            ShowTab(d, 1);
            QVERIFY(Child<QLabel>(d, "NoMap")->isVisible());
            QVERIFY(!Map(d)->isVisible());
            // Back to 6 (with a text that reads): one page, the bar hidden, the map back.
            Child<QSpinBox>(d, "Variables")->setValue(6);
            QVERIFY(!Views(d)->Matching());
            QVERIFY(!Map(d)->isVisible());
            Line(d)->setText("63");
            QVERIFY(Views(d)->Matching());
            QVERIFY(Map(d)->isVisible());
            ShowTab(d, 0);
            QCOMPARE(table->Pages(), 1);
            QVERIFY(!next->isVisible());
            for (int s = 0; s < 64; ++s)
                QVERIFY(!table->CellRect(uint32_t(s)).isEmpty());
        });
    }

    // A function clicked into the views goes into the grid by OK as a typed one does; the
    // dialog keeps its size whatever the number of variables.
    void clickedFunctionFillsTheGrid()
    {
        Choose(Form1->ComboBoxKolPer, 5);
        WithDialog([](QDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            Start(d, "SetNumbers", 3);
            const QSize size = d->size();
            for (uint32_t s : {6u, 1u, 3u})
                ClickCell(Map(d), s);
            QCOMPARE(Line(d)->text(), QString("1, 3, 6"));
            for (int n = 2; n <= 8; ++n) {
                Child<QSpinBox>(d, "Variables")->setValue(n);
                QApplication::processEvents();
                QCOMPARE(d->size(), size);
            }
            Child<QSpinBox>(d, "Variables")->setValue(3);
            QCOMPARE(Child<QPushButton>(d, "Ok")->text(), QString("ОК"));
            QTest::mouseClick(Child<QPushButton>(d, "Ok"), Qt::LeftButton);
        });
        QCOMPARE(int(KolKon), 3);
        QCOMPARE(int(KolPer), 3);
        std::vector<uint32_t> values;
        for (int r = 0; r < KolKon; ++r)
            values.push_back(SdnfTerms[r].Value);
        QCOMPARE(values, (std::vector<uint32_t>{1, 3, 6}));
    }
};

ZVL_WINDOW_TEST_MAIN(EntryClickTest)

#include "EntryClickTest.moc"
