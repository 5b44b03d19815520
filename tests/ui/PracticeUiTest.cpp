// Practice in «Ход решения» and the learner's own loops on the map: the switch and what it
// covers, remembered in the program's settings; loops drawn by real mouse presses, moves and
// releases on the map (across its edges, with Shift, refused ones, taken away), judged, and
// handed to «Проверка».
#include "CheckTab.h"
#include "FileDialogs.h"
#include "KarnaughTab.h"
#include "KarnaughView.h"
#include "LoopPanel.h"
#include "MapGroups.h"
#include "PracticeMode.h"
#include "SolutionWindow.h"
#include "Text.h"
#include "Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

using namespace method;
using zvltest::Child;

namespace {

// 0, 2, 8, 10 at the corners; 5, 7, 13, 15 in the middle; 14; 1 a don't-care.
const Function Homework{4, {0, 2, 5, 7, 8, 10, 13, 14, 15}, {1}};

QPoint Centre(const QRectF& r) { return r.center().toPoint(); }

}  // namespace

class PracticeUiTest : public QObject {
    Q_OBJECT

private:
    TSolutionWindow* window = nullptr;

    QCheckBox* Switch() const { return Child<QCheckBox>(window, "PracticeMode"); }
    QTabWidget* Tabs() const { return Child<QTabWidget>(window, "Tabs"); }
    TKarnaughTab* Map() const { return Child<TKarnaughTab>(window, "KarnaughTab"); }
    TKarnaughView* View() const { return Child<TKarnaughView>(window, "KarnaughMap"); }
    TLoopPanel* Panel() const { return Child<TLoopPanel>(window, "LoopPanel"); }
    QLabel* LoopStatus() const { return Child<QLabel>(window, "LoopStatus"); }
    QWidget* SummaryCover() const { return Child<QWidget>(window, "SummaryCover"); }
    QWidget* Cover(int view) const
    {
        return Child<QTextBrowser>(window, qPrintable(QString("View%1").arg(view)))->findChild<QWidget*>("StepCover");
    }
    // Shown with its tab (a tab not chosen hides its view and all in it).
    bool Covered(int view) const { return !Cover(view)->isHidden(); }

    void Open(const Function& f)
    {
        window = new TSolutionWindow(nullptr);
        window->ShowSolution(f, nullptr, nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void Close()
    {
        delete window;
        window = nullptr;
    }
    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

    // A drag on the map from the centre of one cell to a point, as the mouse gives it: the
    // press, moves on the way, the release.
    void Drag(uint32_t from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        const QPoint start = Centre(View()->CellRect(from));
        QTest::mousePress(View(), Qt::LeftButton, keys, start);
        QTest::mouseMove(View(), (start + to) / 2);
        QTest::mouseMove(View(), to);
        QTest::mouseRelease(View(), Qt::LeftButton, keys, to);
    }
    void Drag(uint32_t from, uint32_t to, Qt::KeyboardModifiers keys = {})
    {
        Drag(from, Centre(View()->CellRect(to)), keys);
    }
    // A point `cells` cells beyond a cell, across the map's edge if so.
    QPoint Beyond(uint32_t set, int right, int down) const
    {
        const QRectF r = View()->CellRect(set);
        return Centre(r.translated(right * r.width(), down * r.height()));
    }
    std::vector<std::vector<uint32_t>> LoopSets() const
    {
        std::vector<std::vector<uint32_t>> sets;
        for (const Term& t : Panel()->Loops())
            sets.push_back(CoveredSets(t, window->findChild<TKarnaughView*>("KarnaughMap")->Scene().layout.vars));
        return sets;
    }
    void StartDrawing()
    {
        Tabs()->setCurrentWidget(Map());
        QCoreApplication::processEvents();
        Click(Child<QCheckBox>(window, "DrawLoops"));
        QVERIFY(Panel()->Drawing());
    }

private slots:
    // Each test starts as a first run does: practice off.
    void init() { ProgramSettings().remove(TPracticeMode::SettingsKey); }
    void cleanup() { Close(); }

    // Off (the first run): nothing covered, the map with the minimal form's groups. On: the
    // summary, every step of both sides covered, the map without groups; each step shown on
    // its own, all at once; a new function covers them again. The switch is in the program's
    // settings file and a new window opens as it was left.
    void practiceCoversUntilShownAndIsRemembered()
    {
        Open(Homework);
        QVERIFY(!Switch()->isChecked());
        QVERIFY(!SummaryCover()->isVisibleTo(window));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!Covered(i));
        Solution s = Solve(Homework);
        QCOMPARE(View()->Scene().groups.size(), s.dnf.minimum.size());

        Click(Switch());
        QVERIFY(Switch()->isChecked());
        QVERIFY(SummaryCover()->isVisibleTo(window));
        for (int i = 0; i < 5; ++i)
            QVERIFY(Covered(i));
        QCOMPARE(Cover(0)->geometry(), Cover(0)->parentWidget()->rect());
        QVERIFY(Cover(1)->findChild<QLabel*>("StepCoverText")->text().contains("«Склеивание»"));
        QVERIFY(View()->Scene().groups.empty());
        QVERIFY(View()->Scene().wrong.Empty());  // the function alone: nothing crossed out
        QCOMPARE(Map()->findChild<QListWidget*>("KarnaughLegend")->item(0)->text(), QString("Группы скрыты: тренировка"));
        {
            QSettings file(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("ZVL/zvl.conf"), QSettings::IniFormat);
            QCOMPARE(file.value(TPracticeMode::SettingsKey).toBool(), true);
        }

        // One step: only its cover goes, of this side only.
        Tabs()->setCurrentIndex(1);
        Click(Child<QPushButton>(Cover(1), "ShowStep"));
        QVERIFY(!Covered(1));
        QVERIFY(Covered(0) && Covered(2) && SummaryCover()->isVisibleTo(window));
        Click(Child<QRadioButton>(window, "CnfButton"));
        QVERIFY(Covered(1));
        QVERIFY(Cover(0)->findChild<QLabel*>("StepCoverText")->text().contains("«Исходная СКНФ»"));
        Click(Child<QRadioButton>(window, "DnfButton"));
        QVERIFY(!Covered(1));
        // The summary, then everything.
        Click(Child<QPushButton>(SummaryCover(), "ShowSummary"));
        QVERIFY(!SummaryCover()->isVisibleTo(window));
        Click(Child<QPushButton>(Cover(3), "ShowAll"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!Covered(i));
        QCOMPARE(View()->Scene().groups.size(), s.dnf.minimum.size());
        // A new function: covered again.
        window->ShowSolution({3, {1, 3, 5}, {}}, nullptr, nullptr);
        QVERIFY(SummaryCover()->isVisibleTo(window) && Covered(0) && Covered(4));
        QVERIFY(View()->Scene().groups.empty());
        Close();

        // Remembered: a new window (as on the next run) opens covered; off again, it is not.
        Open(Homework);
        QVERIFY(Switch()->isChecked());
        QVERIFY(SummaryCover()->isVisibleTo(window) && Covered(2));
        QVERIFY(View()->Scene().groups.empty());
        // The map's own «Показать группы».
        Tabs()->setCurrentWidget(Map());
        Click(Child<QPushButton>(window, "ShowMapGroups"));
        QCOMPARE(View()->Scene().groups.size(), s.dnf.minimum.size());
        QVERIFY(Covered(2));
        Click(Switch());
        QVERIFY(!SummaryCover()->isVisibleTo(window) && !Covered(2));
        Close();
        Open(Homework);
        QVERIFY(!Switch()->isChecked());
        QVERIFY(!Child<QPushButton>(window, "ShowMapGroups")->isVisibleTo(window));
    }

    // The tabs after the steps' views that write an answer out — «Схема» (the minimal form's
    // circuit) and «Свойства функции» — are covered as the steps are, and shown by their button.
    void practiceCoversTheCircuitAndTheProperties()
    {
        Open(Homework);
        Click(Switch());
        const auto PageCover = [this](const QString& title) -> QWidget* {
            for (int t = 0; t < Tabs()->count(); ++t)
                if (Tabs()->tabText(t).remove('&') == title)
                    return Tabs()->widget(t)->findChild<QWidget*>("StepCover", Qt::FindDirectChildrenOnly);
            return nullptr;
        };
        for (const QString& title : {QString("Схема"), QString("Свойства функции")}) {
            QWidget* cover = PageCover(title);
            QVERIFY2(cover, qPrintable(title));
            Tabs()->setCurrentWidget(cover->parentWidget());
            QVERIFY2(cover->isVisible(), qPrintable(title));
            QCOMPARE(cover->geometry(), cover->parentWidget()->rect());
            QVERIFY(cover->findChild<QLabel*>("StepCoverText")->text().contains("«" + title + "»"));
            Click(Child<QPushButton>(cover, "ShowStep"));
            QVERIFY2(cover->isHidden(), qPrintable(title));
            QVERIFY(Covered(0));
        }
        window->ShowSolution({3, {1, 3, 5}, {}}, nullptr, nullptr);
        QVERIFY(!PageCover("Схема")->isHidden() && !PageCover("Свойства функции")->isHidden());
        Click(Child<QPushButton>(PageCover("Схема"), "ShowAll"));
        QVERIFY(PageCover("Схема")->isHidden() && PageCover("Свойства функции")->isHidden() && !Covered(0));
        Click(Switch());
        QVERIFY(PageCover("Схема")->isHidden());
    }

    // Loops drawn with the mouse on the real map: a rectangle, across the edge, at the four
    // corners, a single cell, refused shapes (the loops stay as they were), and a loop taken
    // away with the right button; each loop's judgement in the panel.
    void loopsDrawnByDragging()
    {
        Open(Homework);
        StartDrawing();
        struct Case {
            const char* what;
            uint32_t from;
            int right, down;  // the pointer's end, in cells from the start cell
            Qt::KeyboardModifiers keys;
            std::vector<uint32_t> loop;  // empty: refused
            const char* said;
        } cases[] = {
            {"a square", 5, 1, 1, {}, {5, 7, 13, 15}, "Группа 1: x2·x4."},
            {"across the left edge", 0, -1, 0, {}, {0, 2}, "Группа 2: ¬x1·¬x2·¬x4."},
            {"the four corners", 0, -1, -1, {}, {0, 2, 8, 10}, "Группа 3: ¬x2·¬x4."},
            {"three in a row", 8, 2, 0, {}, {}, "Группа не принята: прямоугольник 1 × 3"},
            {"a single cell", 14, 0, 0, {}, {14}, "Группа 4: x1·x2·x3·¬x4."},
            {"13 added to 14", 13, 0, 0, Qt::ShiftModifier, {}, "Группа не принята: клетки не образуют прямоугольник"},
        };
        std::vector<std::vector<uint32_t>> drawn;
        for (const Case& c : cases) {
            Drag(c.from, Beyond(c.from, c.right, c.down), c.keys);
            if (!c.loop.empty())
                drawn.push_back(c.loop);
            QCOMPARE(LoopSets(), drawn);
            QVERIFY2(LoopStatus()->text().startsWith(c.said), qPrintable(QString(c.what) + ": " + LoopStatus()->text()));
        }
        // The map shows them, each judged; the single cell 14 can grow, the corners are right.
        QCOMPARE(View()->Scene().groups.size(), drawn.size());
        const QString verdict = Child<QTextBrowser>(window, "LoopVerdict")->toPlainText();
        QVERIFY2(verdict.contains("Группа 4 (x₁x₂x₃x\u0305₄, 1 клетка): её можно увеличить до "), qPrintable(verdict));
        QVERIFY2(verdict.contains("Группа 2 (x\u0305₁x\u0305₂x\u0305₄, 2 клетки): её можно увеличить до x\u0305₂x\u0305₄"),
                 qPrintable(verdict));
        QVERIFY2(verdict.contains("лишняя — все её единицы есть в группе 3"), qPrintable(verdict));
        QVERIFY(Map()->findChild<QListWidget*>("KarnaughLegend")->item(2)->text().endsWith("✓"));

        // While the button is held, the panel says what the cells are.
        const QPoint start = Centre(View()->CellRect(12));
        QTest::mousePress(View(), Qt::LeftButton, {}, start);
        QTest::mouseMove(View(), Beyond(12, 2, 0));
        QVERIFY2(LoopStatus()->text().startsWith("Клетки 12, 13, 15 — не группа: прямоугольник 1 × 3"),
                 qPrintable(LoopStatus()->text()));
        QTest::mouseMove(View(), Beyond(12, 1, 0));
        QVERIFY2(LoopStatus()->text().startsWith("Клетки 12, 13 — группа x1·x2·¬x3"), qPrintable(LoopStatus()->text()));
        QTest::mouseRelease(View(), Qt::LeftButton, {}, Beyond(12, 1, 0));
        drawn.push_back({12, 13});
        QCOMPARE(LoopSets(), drawn);
        QVERIFY(Child<QTextBrowser>(window, "LoopVerdict")->toPlainText().contains("берёт нуль — набор 12"));
        QVERIFY(View()->Scene().Wrong(12));

        // The right button on cell 13 takes away the last loop holding it.
        QTest::mouseClick(View(), Qt::RightButton, {}, Centre(View()->CellRect(13)));
        drawn.pop_back();
        QCOMPARE(LoopSets(), drawn);
        // The keyboard moves the mark as before.
        View()->setFocus(Qt::TabFocusReason);
        const int before = View()->CursorSet();
        QTest::keyClick(View(), Qt::Key_Right);
        QVERIFY(View()->CursorSet() != before);
        QVERIFY(View()->KeyboardInUse());

        // Drawing off: the minimal form again; on: the loops are still there.
        Click(Child<QCheckBox>(window, "DrawLoops"));
        QCOMPARE(View()->Scene().groups.size(), Solve(Homework).dnf.minimum.size());
        QVERIFY(Map()->findChild<QComboBox*>("KarnaughForm")->isEnabled());
        Click(Child<QCheckBox>(window, "DrawLoops"));
        QCOMPARE(LoopSets(), drawn);
    }

    // The keyboard draws as the mouse does, from the marked cell: Space, the arrows (past the
    // edge too), Space; Shift+Space adds to the last loop; Escape drops; Delete takes away.
    void loopsDrawnWithTheKeyboard()
    {
        Open(Homework);
        StartDrawing();
        View()->setFocus(Qt::TabFocusReason);  // the mark on the first cell, set 0
        QCOMPARE(View()->CursorSet(), 0);
        QTest::keyClick(View(), Qt::Key_Space);
        QTest::keyClick(View(), Qt::Key_Left);  // past the left edge: set 2
        QCOMPARE(View()->CursorSet(), 2);
        QVERIFY2(LoopStatus()->text().startsWith("Клетки 0, 2 — группа"), qPrintable(LoopStatus()->text()));
        QTest::keyClick(View(), Qt::Key_Space);
        QCOMPARE(LoopSets(), (std::vector<std::vector<uint32_t>>{{0, 2}}));
        // The same columns in the bottom row added: the corners.
        QTest::keyClick(View(), Qt::Key_Up);  // the plain arrows move the mark as ever: row 00 is the top
        QCOMPARE(View()->CursorSet(), 2);
        QTest::keyClick(View(), Qt::Key_End, Qt::ControlModifier);  // the last cell: set 10
        QCOMPARE(View()->CursorSet(), 10);
        QTest::keyClick(View(), Qt::Key_Space, Qt::ShiftModifier);
        QTest::keyClick(View(), Qt::Key_Right);  // past the right edge: 8
        QTest::keyClick(View(), Qt::Key_Return);
        QCOMPARE(LoopSets(), (std::vector<std::vector<uint32_t>>{{0, 2, 8, 10}}));
        // Dropped: nothing changes.
        QTest::keyClick(View(), Qt::Key_Space);
        QTest::keyClick(View(), Qt::Key_Up);
        QTest::keyClick(View(), Qt::Key_Escape);
        QCOMPARE(LoopSets(), (std::vector<std::vector<uint32_t>>{{0, 2, 8, 10}}));
        QVERIFY(!LoopStatus()->text().startsWith("Клетки"));
        // Delete on a cell of it.
        QCOMPARE(View()->CursorSet(), 12);  // the Escape left the mark where the loop reached
        QTest::keyClick(View(), Qt::Key_Down);
        QCOMPARE(View()->CursorSet(), 8);
        QTest::keyClick(View(), Qt::Key_Delete);
        QVERIFY(LoopSets().empty());
    }

    // On 5 variables: across the two sub-maps without Shift the cells are no group; the same
    // cells on the second sub-map added with Shift make one.
    void shiftAddsTheSameCellsOnAnotherSubMap()
    {
        Open({5, {1, 3, 17, 19, 6}, {}});
        StartDrawing();
        // Sets 1 and 3 are x1 = 0, x2x3 = 00, x4x5 = 01 and 11; 17 and 19 the same with x1 = 1.
        Drag(1, 3u);
        QCOMPARE(LoopSets(), (std::vector<std::vector<uint32_t>>{{1, 3}}));
        Drag(3, 17u);  // on to the next sub-map: 3, 2 | 16, 17 in the picture
        QVERIFY2(LoopStatus()->text().contains("клетки стоят на разных местах"), qPrintable(LoopStatus()->text()));
        QCOMPARE(LoopSets().size(), size_t(1));
        Drag(17, 19u, Qt::ShiftModifier);
        QCOMPARE(LoopSets(), (std::vector<std::vector<uint32_t>>{{1, 3, 17, 19}}));
        QVERIFY2(Child<QTextBrowser>(window, "LoopVerdict")->toPlainText().contains("Группа 1 (x\u0305₂x\u0305₃x₅, 4 клетки)"),
                 qPrintable(Child<QTextBrowser>(window, "LoopVerdict")->toPlainText()));
        // Past the right edge of the second sub-map: on from its own left edge.
        Drag(18, Beyond(18, 1, 0));
        QCOMPARE(LoopSets().back(), (std::vector<uint32_t>{16, 18}));
    }

    // «В проверку»: the loops as an answer in the line of «Проверка», checked there; a CNF's
    // loops are of zeros, with clauses.
    void loopsHandedToTheCheck()
    {
        Open(Homework);
        StartDrawing();
        Drag(5, Beyond(5, 1, 1));    // x2x4
        Drag(0, Beyond(0, -1, -1));  // ¬x2¬x4
        Drag(14, Beyond(14, 0, 0));  // x1x2x3¬x4: can grow to x1x2x3
        Click(Child<QPushButton>(window, "LoopsToCheck"));
        auto* check = Child<TCheckTab>(window, "CheckTab");
        QCOMPARE(Tabs()->currentWidget(), static_cast<QWidget*>(check));
        const QString answer = Child<QLineEdit>(check, "AnswerLine")->text();
        QCOMPARE(answer, QString::fromStdString(LoopsAnswerText(4, Side::Dnf, Panel()->Loops())));
        QCOMPARE(answer, QString("x2·x4 ∨ ¬x2·¬x4 ∨ x1·x2·x3·¬x4"));
        const QString said = Child<QTextBrowser>(check, "Verdict")->toPlainText();
        QVERIFY2(said.startsWith("Не простая импликанта"), qPrintable(said));
        // The map still shows the loops.
        Tabs()->setCurrentWidget(Map());
        QCOMPARE(View()->Scene().groups.size(), size_t(3));

        // The CNF: groups of zeros. 3 and 11 (x2 = 0, x3x4 = 11) are zeros.
        Click(Child<QRadioButton>(window, "CnfButton"));
        QVERIFY(Panel()->Loops().empty());
        Drag(3, Beyond(3, 0, -1));  // up past the top edge: on from the bottom row
        QCOMPARE(LoopSets(), (std::vector<std::vector<uint32_t>>{{3, 11}}));
        QCOMPARE(View()->Scene().side, Side::Cnf);
        Click(Child<QPushButton>(window, "LoopsToCheck"));
        QCOMPARE(Child<QLineEdit>(check, "AnswerLine")->text(), QString("(x2 ∨ ¬x3 ∨ ¬x4)"));
        // Back on the DNF the DNF's loops are kept.
        Click(Child<QRadioButton>(window, "DnfButton"));
        QCOMPARE(Panel()->Loops().size(), size_t(3));
    }
};

QTEST_MAIN(PracticeUiTest)
#include "PracticeUiTest.moc"
