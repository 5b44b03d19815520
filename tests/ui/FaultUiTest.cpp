// Every allocation point of a command made to fail in turn, through the real controls: the
// error box shows the failure, the window stays consistent and usable, and the next command
// gives the right results.
#include "FaultInjection.h"
#include "Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdio>
#include <functional>

using namespace vcl;
using zvltest::Choose;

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
    // Input mode, no results held, cursor back.
    void CheckRecovered(const char* what, long long k)
    {
        const QByteArray at = QByteArray(what) + " at point " + QByteArray::number(k);
        QVERIFY2(errors == QStringList({"Недостаточно памяти"}), at + ": " + errors.join("; ").toUtf8());
        errors.clear();
        QVERIFY2(Form1->ToolButtonMin->Enabled() && Form1->PanelSDNF->Enabled(), at);
        QVERIFY2(!Form1->PanelFrame->Visible() && !Form1->SplitterGlav->Visible(), at);
        QVERIFY2(Screen->Cursor() == crDefault && !QGuiApplication::overrideCursor(), at);
        QVERIFY2(PrimeCount == 0 && TupCount == 0 && !Primes && !Cover && !Choice && !TupChoices && !TupTerms, at);
        QVERIFY2(!Groups && !NextGroups && !Merged && !GroupSizes, at);
        QVERIFY2(!SokrLabs && !TupLabs && !TupBoxes && !SokrOne && !TupOne && !TupNote, at);
        QVERIFY2(Form1->GroupBoxSokrDNF->ControlCount() == 0 && Form1->PanelTups->ControlCount() == 0, at);
        QVERIFY2(GridConsistent(), at);
        // A real resize and a repaint.
        QWidget* w = Form1->Handle();
        w->resize(w->width() + (++resizes % 2 ? 17 : -17), w->height());  // wider, narrower, …
        QCoreApplication::processEvents();
        QVERIFY2(!w->grab().isNull(), at);
        QVERIFY2(errors.isEmpty(), at + ": " + errors.join("; ").toUtf8());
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
                      long long stride = 1)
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
            CheckRecovered(what, k);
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
