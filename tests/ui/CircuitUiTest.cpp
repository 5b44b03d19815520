// The tab «Схема» of «Ход решения» through the main window and real events: the tab opened by a
// click, the options chosen with the keyboard and the mouse, the netlist the steps show read
// back and simulated on every set against the function, the zoom by its buttons and by
// Ctrl+wheel, «Сохранить…» through the program's save dialog writing the SVG.
#include "CircuitTab.h"
#include "SolutionWindow.h"
#include "WhenShown.h"
#include "Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <set>

using namespace vcl;
using zvltest::Child;

namespace {

// The netlist as the steps show it: «Э1 = И-НЕ(x2)» lines, «f = …» and the summary line.
struct Netlist {
    // Parallel to inputs: entry k of both belongs to the gate on the k-th matching line. The
    // number after Э is not kept, so the lines have to come in the order Э1, Э2, Э3.
    QStringList kinds;
    std::vector<QStringList> inputs;
    QString output;
    QString summary;
};

Netlist ReadNetlist(const QString& text)
{
    Netlist n;
    // Anchored at both ends, so prose that merely mentions a gate is passed over. The bracket
    // after the kind makes И fail on «И-НЕ(» and lets the longer name match.
    const QRegularExpression gate("^\\s*Э(\\d+) = (И|ИЛИ|НЕ|И-НЕ|ИЛИ-НЕ)\\((.*)\\)$");
    // The output is a single token, so a formula with spaces after «f = » is not taken for it.
    const QRegularExpression out("^\\s*f = (\\S+)$"), summary("^Элементов: \\d+, входов: \\d+$");
    for (const QString& line : text.split('\n')) {
        if (const auto m = gate.match(line); m.hasMatch()) {
            n.kinds << m.captured(2);
            n.inputs.push_back(m.captured(3).split(", "));
        } else if (const auto o = out.match(line); o.hasMatch()) {
            n.output = o.captured(1);
        } else if (summary.match(line).hasMatch()) {
            n.summary = line;
        }
    }
    // Text without a netlist gives empty fields and no error here; CheckShown rejects an empty
    // list of gates.
    return n;
}

// The netlist's value on `set`, or -1 when it reads something that is not there.
int Simulate(const Netlist& n, int vars, uint32_t set)
{
    // Values of the gates worked out so far. A gate that reads itself or a later one finds no
    // entry and yields -1, so the netlist must list each gate after those it reads.
    std::vector<int> g;
    auto value = [&](const QString& s) -> int {
        if (s == "0" || s == "1")
            return s == "1";
        const bool neg = s.startsWith("¬");
        const QString name = neg ? s.mid(1) : s;
        if (name.startsWith("x")) {
            // toInt gives 0 for text that is not a number, and the range check below turns that
            // down as well.
            const int i = name.mid(1).toInt();
            if (i < 1 || i > vars)
                return -1;
            // x1 is the highest bit: with 4 variables, set 10 is 1010, so x1 = 1, x2 = 0, x3 = 1,
            // x4 = 0.
            const int v = (set >> (vars - i)) & 1;
            return neg ? 1 - v : v;
        }
        if (name.startsWith("Э")) {
            const int k = name.mid(1).toInt();
            return k >= 1 && size_t(k) <= g.size() ? g[size_t(k - 1)] : -1;
        }
        return -1;
    };
    for (size_t k = 0; k < n.inputs.size(); ++k) {
        // The starting values are neutral for AND and OR, so one pass over the inputs serves every
        // kind of gate.
        bool all = true, any = false;
        for (const QString& s : n.inputs[k]) {
            const int v = value(s);
            if (v < 0)
                return -1;
            all = all && v;
            any = any || v;
        }
        const QString& kind = n.kinds[int(k)];
        // The last branch serves both НЕ and И-НЕ, since with one input a NAND is a plain
        // negation. Inputs 1 and 0 leave all false and any true: И gives 0, ИЛИ 1, ИЛИ-НЕ 0, И-НЕ
        // 1.
        g.push_back(kind == "И" ? all : kind == "ИЛИ" ? any : kind == "ИЛИ-НЕ" ? !any : !all);
    }
    // Resolved by the same rules as a gate's input, so f may also be a variable or a constant; an
    // output that was not found is empty and gives -1.
    return value(n.output);
}

}  // namespace

// Each test starts from OpenTab, which enters the same function and brings the tab to the front.
// The options test then reads the shown text back through ReadNetlist and Simulate, so the circuit
// is judged by what it computes and not by an expected listing.
class CircuitUiTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;
    const int vars = 4;
    // The first eight sets are those where x2 equals x4; 3 (0011) is the exception and needs a
    // third term, such as ¬x1¬x2x3, which covers 2 and 3.
    const std::vector<uint32_t> ones{0, 2, 5, 7, 8, 10, 13, 15, 3};

    // Looked up by name on each call, so no pointer outlives the windows that are closed after
    // each test.
    static TCircuitTab* Tab() { return Child<TCircuitTab>(SolutionWindow, "CircuitTab"); }
    static QTextBrowser* Steps() { return Child<QTextBrowser>(Tab(), "CircuitSteps"); }

    void OpenTab()
    {
        Form1->EnterFunction(vars, ones);
        QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
        QTest::mouseClick(Form1->ToolButtonSolution->Button(), Qt::LeftButton);
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        // Keyboard focus takes effect only in the active window, and the tests set focus before
        // they send keys.
        QApplication::setActiveWindow(SolutionWindow);
        auto* tabs = Child<QTabWidget>(SolutionWindow, "Tabs");
        // indexOf gives -1 for a widget that is not a tab; the text at -1 is empty, so the
        // comparison below fails.
        const int index = tabs->indexOf(Tab());
        QCOMPARE(tabs->tabText(index), QString("Схема"));
        // If no such tab exists, check stops at count(), which is not below index, and the test
        // fails.
        int check = 0;  // after the designed tabs, the last of which is «Проверка»
        while (check < tabs->count() && tabs->tabText(check) != "Проверка")
            ++check;
        QVERIFY(check < index);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        QCOMPARE(tabs->currentWidget(), Tab());
    }

    // The steps shown: a netlist of the basis, within the limit, ¬x only when given, right on
    // every set, counted by the summary line and the status under the tab.
    void CheckShown(const QString& basis, int fanIn, bool inverted, const QString& what)
    {
        const QString text = Steps()->toPlainText();
        const Netlist n = ReadNetlist(text);
        QVERIFY2(!n.kinds.isEmpty(), qPrintable(what + "\n" + text));
        int inputs = 0;
        for (int k = 0; k < n.kinds.size(); ++k) {
            const QString& kind = n.kinds[k];
            // A NAND or NOR basis admits its own gate alone, even for a negation; any other basis
            // text means the mixed И, ИЛИ, НЕ.
            if (basis == "И-НЕ")
                QCOMPARE(kind, QString("И-НЕ"));
            else if (basis == "ИЛИ-НЕ")
                QCOMPARE(kind, QString("ИЛИ-НЕ"));
            else
                QVERIFY2(kind == "И" || kind == "ИЛИ" || kind == "НЕ", qPrintable(what));
            // A limit of 0 means none is set.
            if (fanIn > 0)
                QVERIFY2(n.inputs[size_t(k)].size() <= fanIn, qPrintable(what));
            // With inverted set, ¬x is allowed but not required.
            for (const QString& s : n.inputs[size_t(k)])
                QVERIFY2(inverted || !s.startsWith("¬"), qPrintable(what + ": " + s));
            // Counts connections, not distinct signals: x1 feeding two gates adds 2.
            inputs += int(n.inputs[size_t(k)].size());
        }
        const QString summary = QString("Элементов: %1, входов: %2").arg(n.kinds.size()).arg(inputs);
        QCOMPARE(n.summary, summary);
        QCOMPARE(Child<QLabel>(Tab(), "CircuitStatus")->text(), summary);
        const std::set<uint32_t> one(ones.begin(), ones.end());
        // All 16 sets are tried. A -1 from Simulate matches neither 0 nor 1, so a broken reference
        // fails here too.
        for (uint32_t s = 0; s < (1u << vars); ++s)
            QVERIFY2(Simulate(n, vars, s) == int(one.count(s)), qPrintable(what + QString(": set %1").arg(s)));
        // The picture: a rectangle a gate.
        QCOMPARE(Tab()->Shown().gates.size(), size_t(n.kinds.size()));
    }

private slots:
    // Qt Test calls init before and cleanup after every test, so options and zoom changed by one
    // do not reach the next.
    void init() { windows.Open(); }
    void cleanup() { windows.Close(); }

    // Every basis, both forms, a fan-in and the negated inputs, each chosen as a user does.
    void optionsThroughEvents()
    {
        OpenTab();
        auto* basis = Child<QComboBox>(Tab(), "CircuitBasis");
        auto* form = Child<QComboBox>(Tab(), "CircuitForm");
        auto* fanIn = Child<QComboBox>(Tab(), "CircuitFanIn");
        auto* inverted = Child<QCheckBox>(Tab(), "CircuitInverted");
        // Checked before any option is touched, which pins the defaults: И-НЕ, the DNF, no limit
        // and no negated inputs.
        QVERIFY(Steps()->toPlainText().contains("Схема в базисе И-НЕ из минимальной ДНФ"));
        QVERIFY(Steps()->toPlainText().contains("Двойное отрицание"));
        CheckShown("И-НЕ", 0, false, "at first");

        // Seven of the 36 combinations, with every basis met in both forms. The rows run in one
        // window, each starting from the choices the row before left.
        const struct {
            int basis;  // 0 И, ИЛИ, НЕ; 1 И-НЕ; 2 ИЛИ-НЕ
            int form;   // 0 the minimal DNF, 1 the minimal CNF
            int fanIn;  // the box's row: 0 none, 1 two, 2 three
            bool inverted;
        } rows[] = {
            {0, 0, 0, false}, {0, 1, 1, true}, {1, 1, 1, false}, {2, 1, 0, false},
            {2, 0, 2, true},  {1, 0, 1, true}, {2, 1, 1, false},
        };
        const char* const bases[] = {"И, ИЛИ, НЕ", "И-НЕ", "ИЛИ-НЕ"};
        const char* const forms[] = {"ДНФ", "КНФ"};
        for (const auto& r : rows) {
            QSignalSpy shown(Tab(), &TCircuitTab::CircuitShown);
            // Steps from the current row in either direction: going from row 0 to row 2 takes two
            // Downs, and going back two Ups.
            auto choose = [](QComboBox* box, int index) {
                box->setFocus();
                while (box->currentIndex() < index)
                    QTest::keyClick(box, Qt::Key_Down);
                while (box->currentIndex() > index)
                    QTest::keyClick(box, Qt::Key_Up);
            };
            choose(basis, r.basis);
            choose(form, r.form);
            choose(fanIn, r.fanIn);
            // A click toggles, so it is sent only when the state differs. It aims at the left
            // edge, where the box is drawn, because the centre of a wide widget may lie outside
            // the part that reacts.
            if (inverted->isChecked() != r.inverted)
                QTest::mouseClick(inverted, Qt::LeftButton, {}, QPoint(6, inverted->height() / 2));
            QCOMPARE(inverted->isChecked(), r.inverted);
            const QString what = QString("%1 из %2, fan-in %3%4")
                                     .arg(bases[r.basis], forms[r.form], fanIn->currentText(), r.inverted ? ", ¬x" : "");
            // The heading has to be checked apart from the netlist: circuits from the DNF and from
            // the CNF compute the same function, so simulation cannot tell which form was used.
            QVERIFY2(Steps()->toPlainText().contains(QString("Схема в базисе %1 из минимальной %2").arg(bases[r.basis], forms[r.form])),
                     qPrintable(what));
            // The limit comes from the row's data, not its number: row 1 stands for a limit of
            // two.
            CheckShown(bases[r.basis] == QString("И, ИЛИ, НЕ") ? "И" : bases[r.basis], fanIn->currentData().toInt(),
                       r.inverted, what);
        }
    }

    // The zoom: the buttons and Ctrl+wheel change it, the wheel alone scrolls.
    void zoom()
    {
        OpenTab();
        auto* view = Child<TCircuitView>(Tab(), "CircuitView");
        auto* label = Child<QLabel>(Tab(), "CircuitZoom");
        const QSize at100 = view->size();
        QCOMPARE(label->text(), QString("100 %"));
        QTest::mouseClick(Child<QPushButton>(Tab(), "CircuitZoomIn"), Qt::LeftButton);
        QCOMPARE(label->text(), QString("125 %"));
        QVERIFY(view->width() > at100.width() && view->height() > at100.height());
        // Built by hand to carry the modifiers; a delta of 120 is one notch of an ordinary wheel.
        auto wheel = [&](Qt::KeyboardModifiers modifiers, int delta) {
            const QPointF at(view->width() / 2.0, view->height() / 2.0);
            QWheelEvent e(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &e);
        };
        wheel(Qt::ControlModifier, 120);
        // Each step multiplies by 1.25: 100, 125, then 156.25, shown as 156.
        QCOMPARE(label->text(), QString("156 %"));
        wheel(Qt::NoModifier, -120);
        QCOMPARE(label->text(), QString("156 %"));
        wheel(Qt::ControlModifier, -120);
        QCOMPARE(label->text(), QString("125 %"));
        // The keys, from the steps beside the picture.
        Steps()->setFocus();
        QTest::keyClick(Steps(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(label->text(), QString("156 %"));
        QTest::keyClick(Steps(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(label->text(), QString("125 %"));
        QTest::mouseClick(Child<QPushButton>(Tab(), "CircuitZoomOut"), Qt::LeftButton);
        QCOMPARE(label->text(), QString("100 %"));
        // As many steps down as up have been made, so the picture must be back at its exact first
        // size.
        QCOMPARE(view->size(), at100);
        // Twenty steps down from 100 would end near 1 %, so the 25 % expected below is the lower
        // limit.
        for (int i = 0; i < 20; ++i)
            QTest::mouseClick(Child<QPushButton>(Tab(), "CircuitZoomOut"), Qt::LeftButton);
        QCOMPARE(label->text(), QString("25 %"));
    }

    // «Сохранить…»: the save dialog, the name typed without a suffix, the SVG written whole.
    void saveThroughTheDialog()
    {
        OpenTab();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString typed = dir.filePath("схема-4");
        QSignalSpy saved(Tab(), &TCircuitTab::Saved);
        // Set up before the click, because the statement right after the click already expects the
        // dialog to have been answered.
        zvltest::WhenShown<QFileDialog> answer([&](QFileDialog* d) { zvltest::TypeFileName(d, typed); });
        QTest::mouseClick(Child<QPushButton>(Tab(), "CircuitSave"), Qt::LeftButton);
        QVERIFY(answer.Answered());
        QCOMPARE(saved.count(), 1);
        // The signal carries the success flag first, then the path written, with .svg added to the
        // typed name.
        QCOMPARE(saved[0][0].toBool(), true);
        QCOMPARE(saved[0][1].toString(), typed + ".svg");
        QFile file(typed + ".svg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        QVERIFY(svg.startsWith("<?xml"));
        // The closing tag at the end shows the file was written through; trimmed allows for a
        // final line break.
        QVERIFY(svg.trimmed().endsWith("</svg>"));
        // One such rectangle per gate ties the file to the picture on screen; only rectangles
        // whose first attribute is x are counted.
        QCOMPARE(svg.count("<rect x="), qsizetype(Tab()->Shown().gates.size()));
        QVERIFY(svg.contains(">f</text>"));
        QVERIFY(Child<QLabel>(Tab(), "CircuitStatus")->text().startsWith("Схема записана: "));
    }
};

ZVL_WINDOW_TEST_MAIN(CircuitUiTest)

#include "CircuitUiTest.moc"
