// Every allocation point of a command made to fail in turn, through the real controls: the
// error box shows the failure, the window stays consistent and usable, and the next command
// gives the right results.
#include "EngineBoxes.h"
#include "FaultInjection.h"
#include "SolutionDocument.h"
#include "SolutionWindow.h"
#include "Windows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <new>

// ---- the solution's own allocations ------------------------------------------------------
// The method module and the solution's HTML allocate through the standard containers, not
// through the engine's allocation point. While one of the functions below runs (the link sends
// every call from another file to the function here of the same symbol, see CMakeLists.txt),
// each operator new on this thread is an allocation point too, except one made inside Qt,
// which is not written to survive a throw.
namespace {

thread_local int solutionCode = 0;     // depth of the calls below
thread_local bool forwarding = false;  // inside operator new: what it calls allocates the same block

struct InSolutionCode {
    InSolutionCode() { ++solutionCode; }
    ~InSolutionCode() { --solutionCode; }
    InSolutionCode(const InSolutionCode&) = delete;
    InSolutionCode& operator=(const InSolutionCode&) = delete;
};

bool InQt(void* caller)
{
    Dl_info info;
    return dladdr(caller, &info) && info.dli_fname && std::strstr(info.dli_fname, "libQt6");
}

void SolutionPoint(void* caller)
{
    if (solutionCode > 0 && !forwarding && AllocFaultHook && !InQt(caller))
        AllocFaultHook();
}

// Passes the point, then allocates through the form of operator new that comes after this
// program's in the lookup order: the C++ library's, or the sanitizer's (whose operator delete
// then frees the block).
template <class F, class... A>
void* Allocate(void* caller, const char* symbol, std::atomic<void*>& next, A... a)
{
    SolutionPoint(caller);
    void* f = next.load(std::memory_order_relaxed);
    if (!f) {
        f = dlsym(RTLD_NEXT, symbol);
        if (!f)
            std::abort();
        next.store(f, std::memory_order_relaxed);
    }
    struct Forwarding {
        bool was = forwarding;
        Forwarding() { forwarding = true; }
        ~Forwarding() { forwarding = was; }
    } inside;
    return reinterpret_cast<F*>(f)(a...);
}

// The forms that return null instead of throwing are no points: a caller has a way out.
template <class F>
void* OrNull(F allocate) noexcept
{
    const bool was = forwarding;
    forwarding = true;
    void* p = nullptr;
    try {
        p = allocate();
    } catch (const std::bad_alloc&) {
    }
    forwarding = was;
    return p;
}

}  // namespace

void* operator new(std::size_t n)
{
    static std::atomic<void*> next;
    return Allocate<void*(std::size_t)>(__builtin_return_address(0), "_Znwm", next, n);
}
void* operator new[](std::size_t n)
{
    static std::atomic<void*> next;
    return Allocate<void*(std::size_t)>(__builtin_return_address(0), "_Znam", next, n);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    static std::atomic<void*> next;
    return Allocate<void*(std::size_t, std::align_val_t)>(__builtin_return_address(0), "_ZnwmSt11align_val_t", next, n, a);
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    static std::atomic<void*> next;
    return Allocate<void*(std::size_t, std::align_val_t)>(__builtin_return_address(0), "_ZnamSt11align_val_t", next, n, a);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return OrNull([n] { return ::operator new(n); });
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return OrNull([n] { return ::operator new[](n); });
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return OrNull([n, a] { return ::operator new(n, a); });
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return OrNull([n, a] { return ::operator new[](n, a); });
}

// The wrapped calls: the method's solution and its text, the boxes read from the engine, and
// the HTML of the summary and the parts.
#define ZVL_WRAP(Result, Name, Symbol, Params, ...)                                \
    Result Real##Name Params __asm__("__real_" Symbol);                            \
    Result Wrap##Name Params __asm__("__wrap_" Symbol);                            \
    Result Wrap##Name Params                                                       \
    {                                                                              \
        InSolutionCode in;                                                         \
        return Real##Name(__VA_ARGS__);                                            \
    }
ZVL_WRAP(method::Solution, Solve, ZVL_SOLVE,
         (const method::Function& f, const method::Limits& limits, const std::vector<uint32_t>* entered), f, limits,
         entered)
ZVL_WRAP(method::Report, MakeReport, ZVL_MAKE_REPORT,
         (const method::Solution& s, const method::Boxes* boxes, const method::Formula* formula, method::Extent extent),
         s, boxes, formula, extent)
ZVL_WRAP(std::string, ReportText, ZVL_REPORT_TEXT, (const method::Report& r), r)
ZVL_WRAP(method::Boxes, ReadEngineBoxes, ZVL_READ_ENGINE_BOXES, ())
ZVL_WRAP(QString, SummaryHtml, ZVL_SUMMARY_HTML, (const method::Report& r), r)
ZVL_WRAP(QString, PartHtml, ZVL_PART_HTML, (const method::Report& r, method::Side side, method::Part part), r, side,
         part)
#undef ZVL_WRAP

using namespace vcl;
using zvltest::Choose;

// The window's tabs of text: the function, the gluing, the chart (the third), Petrick, the forms.
constexpr int TextTabs = 5;
constexpr int ChartTab = 2;

using zvltest::FaultInjection;

class FaultUiTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;
    int resizes = 0;
    QStringList& errors = windows.errors;

    static void Click(TToolButton* b) { QTest::mouseClick(b->Button(), Qt::LeftButton); }
    // A fresh grid of the sizes with the literals toggled through the click handler.
    static void Enter(int per, const std::vector<uint32_t>& values)
    {
        Choose(Form1->ComboBoxKolKon, int(values.size()));
        Choose(Form1->ComboBoxKolPer, per);
        for (size_t r = 0; r < values.size(); ++r)
            for (int c = 0; c < per; ++c)
                if (!((values[r] >> (per - 1 - c)) & 1))
                    Form1->Label1Click(SdnfLabs[r][c]->Letter);
    }
    static QString Row(TLab** row, int n)
    {
        QString s;
        for (int j = 0; j < n && row && row[j]; ++j)
            s += (row[j]->BarLabel->Caption() == "_" ? "!" : "") + row[j]->IndexLabel->Caption() + " ";
        return s.trimmed();
    }
    // Everything the result area shows.
    static QStringList Results()
    {
        QStringList out;
        for (int i = 0; i < PrimeCount; ++i)
            out << Row(SokrLabs[i], KolPer);
        for (int d = 0; d < TupCount; ++d) {
            out << TupBoxes[d]->Caption();
            for (int j = 0; j < PrimeCount; ++j)
                out << Row(TupLabs[d][j], KolPer);
        }
        out << QString("one %1 %2 note %3").arg(SokrOne != nullptr).arg(TupOne != nullptr).arg(TupNote != nullptr);
        return out;
    }
    // The grid shows SdnfTerms, all at the selectors' sizes.
    static bool GridConsistent()
    {
        if (KolKon != Form1->ComboBoxKolKon->Text().toInt() || KolPer != Form1->ComboBoxKolPer->Text().toInt() ||
            GroupCount != KolPer + 1 || Form1->PanelSDNF->ControlCount() != 3 * KolKon * KolPer)
            return false;
        for (int r = 0; r < KolKon; ++r)
            for (int c = 0; c < KolPer; ++c) {
                bool negated = SdnfLabs[r][c]->BarLabel->Caption() == "_";
                if (negated == bool(GetBit(SdnfTerms[r].Value, uint8_t(KolPer - 1 - c))) ||
                    SdnfTerms[r].Mask != (1u << KolPer) - 1)
                    return false;
            }
        return true;
    }
    static std::vector<uint32_t> Entered()
    {
        std::vector<uint32_t> v;
        for (int r = 0; r < KolKon; ++r)
            v.push_back(SdnfTerms[r].Value);
        return v;
    }
    // The error box shown once, the cursor back, and the window in the state `state` checks;
    // by default input mode with no results held, and the window resizes and repaints.
    void CheckRecovered(const char* what, long long k, const std::function<void(const QByteArray&)>& state)
    {
        const QByteArray at = QByteArray(what) + " at point " + QByteArray::number(k);
        QVERIFY2(errors == QStringList({"Недостаточно памяти"}), at + ": " + errors.join("; ").toUtf8());
        errors.clear();
        QVERIFY2(Screen->Cursor() == crDefault && !QGuiApplication::overrideCursor(), at);
        if (state) {
            state(at);
            return;
        }
        CheckInputMode(at);
        if (!QTest::currentTestFailed())
            ResizeAndRepaint(at);
    }
    // A real resize and a repaint, with no error.
    void ResizeAndRepaint(const QByteArray& at)
    {
        QWidget* w = Form1->Handle();
        w->resize(w->width() + (++resizes % 2 ? 17 : -17), w->height());  // wider, narrower, …
        QCoreApplication::processEvents();
        QVERIFY2(!w->grab().isNull(), at);
        QVERIFY2(errors.isEmpty(), at + ": " + errors.join("; ").toUtf8());
    }
    static void CheckInputMode(const QByteArray& at)
    {
        QVERIFY2(Form1->ToolButtonMin->Enabled() && Form1->PanelSDNF->Enabled(), at);
        QVERIFY2(!Form1->PanelFrame->Visible() && !Form1->SplitterGlav->Visible(), at);
        QVERIFY2(PrimeCount == 0 && TupCount == 0 && !Primes && !Cover && !Choice && !TupChoices && !TupTerms, at);
        QVERIFY2(!Groups && !NextGroups && !Merged && !GroupSizes, at);
        QVERIFY2(!SokrLabs && !TupLabs && !TupBoxes && !SokrOne && !TupOne && !TupNote, at);
        QVERIFY2(Form1->GroupBoxSokrDNF->ControlCount() == 0 && Form1->PanelTups->ControlCount() == 0, at);
        QVERIFY2(GridConsistent(), at);
    }

    // Counts the allocation points of command, then fails them one by one. After each
    // failure the window is checked, and `next` runs: the command working again, with its
    // check. Where the failed command leaves the state it started from (resumable: a failed
    // minimisation keeps the entered function in input mode), the command that fails at the
    // next point starts from there. Every point fails and is followed by `next`, except on a
    // long input (dense > 0): there the first `dense` and the last 100 points fail, with `next`
    // after every 4th, and in the middle stretch, where the same steps repeat box after box
    // (the 127 boxes of a long list), every `stride`-th (ZVL_FAULT_STRIDE sets it: the
    // sanitizer build takes a longer one). ZVL_FAULT_EVERY_POINT=1 fails every point and runs
    // `next` after each.
    long long Survive(const char* what, const std::function<void()>& setup, const std::function<void()>& command,
                      const std::function<void()>& next, bool resumable, long long dense = 0,
                      long long stride = 1, const std::function<void(const QByteArray&)>& state = {})
    {
        setup();
        FaultInjection::Arm(0);
        command();
        FaultInjection::Disarm();
        const long long points = FaultInjection::seen;
        if (!errors.isEmpty())
            qWarning("%s", qPrintable(errors.join("; ")));
        if (qEnvironmentVariableIsSet("ZVL_FAULT_EVERY_POINT"))
            dense = 0;
        if (dense && qEnvironmentVariableIntValue("ZVL_FAULT_STRIDE") > 0)
            stride = qEnvironmentVariableIntValue("ZVL_FAULT_STRIDE");
        long long failed = 0;
        bool fresh = false;
        for (long long k = 1; k <= points; ++k) {
            bool middle = dense && k > dense && k < points - 100;
            if (middle && k % stride != 0)
                continue;
            if (!resumable || !fresh)
                setup();
            FaultInjection::Arm(k);
            command();
            FaultInjection::Disarm();
            if (!FaultInjection::fired) {
                qWarning("%s: point %lld did not fail", what, k);
                return -1;
            }
            ++failed;
            CheckRecovered(what, k, state);
            if (QTest::currentTestFailed())
                return -1;
            fresh = true;
            // Otherwise the next command is the one that fails one point further on.
            if (dense && k % (middle ? stride * 8 : 4) != 0)
                continue;
            next();
            fresh = false;
            if (QTest::currentTestFailed())
                return -1;
        }
        std::printf("%s: %lld allocation points, %lld of them failed in turn, each survived\n", what, points,
                    failed);
        return points;
    }

    void Minimisation(const char* what, int per, const std::vector<uint32_t>& values, long long dense = 0,
                      long long stride = 1)
    {
        auto setup = [&] {
            Click(Form1->ToolButtonNew);
            Enter(per, values);
        };
        setup();
        Click(Form1->ToolButtonMin);
        const QStringList want = Results();
        QVERIFY(errors.isEmpty());
        long long points = Survive(
            what, setup, [] { Click(Form1->ToolButtonMin); },
            [&] {
                QCOMPARE(Entered(), values);  // the entered function is kept
                Click(Form1->ToolButtonMin);
                QCOMPARE(Results(), want);
            },
            true, dense, stride);
        QVERIFY(points > 5);
    }

    // Sets the window to result mode over the case-5 function, 6 × 3.
    static void Case5Results()
    {
        Click(Form1->ToolButtonNew);
        Enter(3, {0, 1, 2, 5, 6, 7});
        Click(Form1->ToolButtonMin);
    }

    // All that the solution window shows and gives: its parts, the side and tab chosen, and
    // what «Копировать» puts on the clipboard, its plain text among it (built from the solution
    // it holds, not from what it shows). Nothing when it is not shown.
    struct Shown {
        QStringList views;
        QString summary, copiedText, copiedHtml;
        int tab = -1;
        bool cnf = false, note = false;
        bool operator==(const Shown&) const = default;
    };
    static Shown SolutionShown()
    {
        if (!SolutionWindow || !SolutionWindow->isVisible())
            return {};
        TSolutionWindow* w = SolutionWindow;
        Shown s;
        for (int i = 0; i < TextTabs; ++i)
            s.views << w->findChild<QTextBrowser*>(QString("View%1").arg(i))->toHtml();
        s.summary = w->findChild<QLabel*>("Summary")->text();
        s.tab = w->findChild<QTabWidget*>("Tabs")->currentIndex();
        s.cnf = w->findChild<QRadioButton*>("CnfButton")->isChecked();
        s.note = !w->findChild<QLabel*>("Note")->isHidden();
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(w->findChild<QPushButton*>("CopyButton"), Qt::LeftButton);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        s.copiedText = copied->text();
        s.copiedHtml = copied->html();
        return s;
    }

private slots:
    void init()
    {
        windows.Open();
    }
    void cleanup()
    {
        FaultInjection::Disarm();
        windows.Close();
    }

    void minimisationOfCase5() { Minimisation("minimisation, case 5", 3, {0, 1, 2, 5, 6, 7}); }
    void minimisationOfTheConstant1() { Minimisation("minimisation, constant 1", 2, {0, 1, 2, 3}); }
    void minimisationOfChain18()
    {
        Minimisation("minimisation, chain 18", 6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62}, 800, 13);
    }

    void sizeChangeInResultMode()
    {
        long long points = Survive(
            "size change", Case5Results, [] { Choose(Form1->ComboBoxKolPer, 5); },
            [] {
                // The size change works again and the new grid minimises.
                Choose(Form1->ComboBoxKolPer, 5);
                QCOMPARE(int(KolPer), 5);
                QVERIFY(GridConsistent());
                Click(Form1->ToolButtonMin);
                QCOMPARE(int(PrimeCount), 1);
                QCOMPARE(int(TupCount), 1);
                QCOMPARE(Primes[0].Mask, 31u);
            },
            false);
        QVERIFY(points > 5);
    }

    // «Ввести функцию» with OK, from result mode: the grid is rebuilt through the window's own
    // paths, each of whose allocations fails in turn.
    void entryDialogOk()
    {
        auto enter = [] {
            // The dialog runs its own loop: it is filled and accepted from there.
            QTimer::singleShot(0, [] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                dialog->findChild<QSpinBox*>("Variables")->setValue(3);
                dialog->findChild<QLineEdit*>("Function")->setText("0, 3, 5");
                dialog->findChild<QLineEdit*>("DontCares")->clear();
                QTest::mouseClick(dialog->findChild<QPushButton*>("Ok"), Qt::LeftButton);
            });
            Click(Form1->ToolButtonEnter);
        };
        long long points = Survive(
            "entry dialog OK", Case5Results, enter,
            [&] {
                enter();
                QCOMPARE(Entered(), std::vector<uint32_t>({0, 3, 5}));
                QVERIFY(GridConsistent());
                Click(Form1->ToolButtonMin);
                QCOMPARE(int(PrimeCount), 3);
            },
            false);
        QVERIFY(points > 5);
    }

    // «Ход решения» in result mode, opening the window and over the window showing a function of
    // its own, with CNF and the chart chosen: the allocations of the method and of the HTML
    // fail in turn. The main window keeps its results; the solution window is not shown, or
    // shows and gives all of the solution it showed. Over a function of its own the next point
    // fails from there (the window is checked to be as it was). In the middle stretch, the
    // method's own steps, each point fails too, and under the sanitizer every ZVL_FAULT_STRIDE-th.
    void solutionWindow()
    {
        auto click = [] { Click(Form1->ToolButtonSolution); };
        Case5Results();
        const QStringList results = Results();
        click();
        const Shown want = SolutionShown();
        QVERIFY2(want.copiedText.contains("\nСокращенная ДНФ: ¬x1·¬x2 ∨ ¬x1·¬x3 ∨ ¬x2·x3 ∨ x2·¬x3 ∨ x1·x3 ∨ x1·x2\n"),
                 qPrintable(want.copiedText));
        QVERIFY(errors.isEmpty());

        method::Function own;
        own.vars = 3;
        own.ones = {3, 4};
        own.dontCares = {7};
        struct {
            const char* what;
            std::function<void()> setup;
            bool resumable;
        } cases[] = {
            {"«Ход решения», first opening", [] { delete SolutionWindow.data(); }, false},
            {"«Ход решения» over a function of its own",
             [&] {
                 OpenSolutionWindowFor(Form1->Handle(), own);
                 QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>("CnfButton"), Qt::LeftButton);
                 SolutionWindow->findChild<QTabWidget*>("Tabs")->setCurrentIndex(ChartTab);
             },
             true},
        };
        for (const auto& c : cases) {
            c.setup();
            const Shown before = SolutionShown();
            QVERIFY(errors.isEmpty());
            long long points = Survive(
                c.what, c.setup, click,
                [&] {
                    ResizeAndRepaint(c.what);
                    click();
                    QVERIFY(SolutionShown() == want);
                },
                c.resumable, 100, 1,
                [&](const QByteArray& at) {
                    QVERIFY2(Results() == results && Form1->ToolButtonSolution->Enabled() &&
                                 !Form1->ToolButtonMin->Enabled() && GridConsistent(),
                             at);
                    QVERIFY2(SolutionShown() == before, at);
                });
            QVERIFY(points > 100);
        }
    }

    void newFunctionInResultMode()
    {
        long long points = Survive(
            "Новая СДНФ", Case5Results, [] { Click(Form1->ToolButtonNew); },
            [] {
                Click(Form1->ToolButtonNew);
                QCOMPARE(int(KolKon), 2);
                QCOMPARE(int(KolPer), 2);
                QVERIFY(GridConsistent());
                Click(Form1->ToolButtonMin);
                QCOMPARE(int(TupCount), 1);
            },
            false);
        QVERIFY(points > 5);
    }
};

ZVL_WINDOW_TEST_MAIN(FaultUiTest)

#include "FaultUiTest.moc"
