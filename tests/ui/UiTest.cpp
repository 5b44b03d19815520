// The main window and the About dialog through their real handlers, headless.
#include "ResultsSignal.h"
#include "Windows.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QWindow>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include <random>

using namespace vcl;
using zvltest::Choose;

// Drives the program's forms with simulated clicks, keys, wheel turns and resizes, then compares
// the controls on screen with the global data behind them. Each private slot is one test: init
// opens the windows before it and cleanup closes them after it, so a test starts from the 2 by 2
// grid with no bars. Most tests set the sizes and literals through Enter, switch to result mode
// with Minimise and read back the global arrays of cells, boxes and terms. Those globals are
// shared by all tests, so nothing here may run outside an open and close pair.
class UiTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;
    // A second name for the list inside windows. Members are initialised in declaration order, so
    // this has to stay below windows.
    QStringList& errors = windows.errors;

    // Both choices go through the combo boxes, so their change handlers rebuild the grid. Picking
    // a value that is already shown changes nothing, which lets callers repeat a size freely.
    static void SetSizes(int kon, int per)
    {
        Choose(Form1->ComboBoxKolKon, kon);
        Choose(Form1->ComboBoxKolPer, per);
    }
    // Sends the click to the grid panel at the centre of the letter, not to the letter itself, so
    // hit testing and the panel's enabled state take part. Tests that want to skip both call
    // Label1Click directly.
    static void ClickLetter(int r, int c)
    {
        QPoint p = SdnfLabs[r][c]->Letter->BoundsRect().center();
        QTest::mouseClick(Form1->PanelSDNF->Handle(), Qt::LeftButton, {}, p);
    }
    // Selects the sizes and clicks every literal that is to be negated.
    static void Enter(int per, const std::vector<uint32_t>& values)
    {
        // The sizes come first because the cells clicked below must already exist.
        SetSizes(int(values.size()), per);
        // The leftmost literal is the highest bit, and a 0 bit means negated. With per = 3 the
        // value 5 is 101, so only column 1 is clicked. A click toggles, it does not set, so the
        // result is right only when the grid has no bars yet.
        for (size_t r = 0; r < values.size(); ++r)
            for (int c = 0; c < per; ++c)
                if (!((values[r] >> (per - 1 - c)) & 1))
                    ClickLetter(int(r), c);
    }
    static void Minimise() { QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton); }
    // Turns one row of cells into text such as "!1 3": the index of each literal, with "!" where
    // the bar is shown. Reading ends at n cells or at the first null pointer, because result rows
    // hold fewer literals than there are variables. An empty row gives an empty string.
    static QString Row(TLab** row, int n)
    {
        QString s;
        for (int j = 0; j < n && row[j]; ++j)
            s += (row[j]->BarLabel->Caption() == "_" ? "!" : "") + row[j]->IndexLabel->Caption() + " ";
        return s.trimmed();
    }
    // Checks that what the grid shows and what the terms hold agree in every cell. It returns a
    // bool instead of using QVERIFY itself, since that macro returns only from the function it
    // stands in and the calling test would go on.
    static bool GridMatchesTerms()
    {
        for (int r = 0; r < KolKon; ++r)
            for (int c = 0; c < KolPer; ++c) {
                bool negated = SdnfLabs[r][c]->BarLabel->Caption() == "_";
                // Bar and bit must be opposites: a bar goes with 0, no bar with 1. Equal values
                // therefore mean a mismatch.
                if (negated == bool(GetBit(SdnfTerms[r].Value, uint8_t(KolPer - 1 - c))))
                    return false;
                // An entered term uses every variable, so its mask is all ones: 7 for three
                // variables.
                if (SdnfTerms[r].Mask != (1u << KolPer) - 1)
                    return false;
            }
        return true;
    }

private slots:
    void init()
    {
        windows.Open();
    }
    void cleanup()
    {
        windows.Close();
    }

    void startsIn2x2InputMode()
    {
        QCOMPARE(Application->Title(), QString("Мак-Класки"));
        QCOMPARE(Form1->Caption(), QString("Минимизация логических функций методом Квайна - Мак-Класки"));
        // This is the outer size. The client area is 692 by 550, which is what the bounds below
        // add up to: 42 for the toolbar and 508 for the main panel.
        QCOMPARE(QSize(Form1->Width(), Form1->Height()), QSize(700, 577));
        QCOMPARE(Form1->ComboBoxKolKon->Text(), QString("2"));
        QCOMPARE(Form1->ComboBoxKolPer->Text(), QString("2"));
        // The lists offer 2 to 20 conjunctions and 2 to 8 variables, hence 19 and 7 items.
        QCOMPARE(Form1->ComboBoxKolKon->Items().size(), 19);
        QCOMPARE(Form1->ComboBoxKolPer->Items().size(), 7);
        QCOMPARE(int(KolKon), 2);
        QCOMPARE(int(KolPer), 2);
        QCOMPARE(int(GroupCount), 3);
        QVERIFY(!FormInfo->Handle()->isVisible());

        // Bounds after alignment, input mode: the input area takes the whole width.
        QCOMPARE(Form1->ToolBar1->BoundsRect(), QRect(0, 0, 692, 42));
        // The toolbar's children stand edge to edge, so each left edge is the sum of the widths
        // before it: 39, 78, 513.
        QCOMPARE(Form1->ToolButtonNew->BoundsRect(), QRect(0, 0, 39, 38));
        QCOMPARE(Form1->ToolButtonInf->BoundsRect(), QRect(39, 0, 39, 38));
        QCOMPARE(Form1->PaneArg->BoundsRect(), QRect(78, 0, 435, 38));
        QCOMPARE(Form1->ToolButtonMin->BoundsRect(), QRect(513, 0, 39, 38));
        QCOMPARE(Form1->ComboBoxKolKon->BoundsRect(), QRect(147, 11, 60, 21));
        QCOMPARE(Form1->ComboBoxKolPer->BoundsRect(), QRect(361, 11, 60, 21));
        QCOMPARE(Form1->PanelMain->BoundsRect(), QRect(0, 42, 692, 508));
        // Inside the main panel 4 pixels are lost each way: 692 becomes 688, and 20 + 484 is 504
        // out of 508.
        QCOMPARE(Form1->PanelZ1->BoundsRect(), QRect(0, 0, 688, 20));
        QCOMPARE(Form1->ScrollBoxSDNF->BoundsRect(), QRect(0, 20, 688, 484));
        // The grid panel needs 30 pixels for each row and 62 besides, so two rows give 122. The
        // same sum gives 662 for twenty rows.
        QCOMPARE(Form1->PanelSDNF->BoundsRect(), QRect(0, 0, 688, 122));
        QVERIFY(!Form1->PanelFrame->Visible());
        QVERIFY(!Form1->SplitterGlav->Visible());
        // The two modes are told apart by what is enabled: in input mode the grid and the minimise
        // button work, while the result boxes are disabled.
        QVERIFY(Form1->ToolButtonMin->Enabled());
        QVERIFY(Form1->PanelSDNF->Enabled());
        QVERIFY(!Form1->GroupBoxSokrDNF->Enabled());
        QVERIFY(!Form1->PanelTups->Enabled());
        QCOMPARE(Form1->ToolButtonMin->Button()->toolTip(), QString("Минимизировать"));
        QCOMPARE(Form1->ToolButtonNew->Button()->toolTip(), QString("Новая СДНФ"));
        QCOMPARE(Form1->ToolButtonInf->Button()->toolTip(), QString("О программе"));
        QVERIFY(!Form1->ToolButtonMin->Button()->icon().isNull());

        // The 2 × 2 grid.
        const QPoint bars[2][2] = {{{33, 12}, {56, 12}}, {{33, 42}, {56, 42}}};
        for (int r = 0; r < 2; ++r) {
            // Mask 3 says both variables are present, value 3 (binary 11) says neither is negated.
            // This is how a new row starts.
            QCOMPARE(SdnfTerms[r].Mask, 3u);
            QCOMPARE(SdnfTerms[r].Value, 3u);
            for (int c = 0; c < 2; ++c) {
                TLab* cell = SdnfLabs[r][c];
                // Bars lie 23 pixels apart across and 30 down, starting at (33, 12). The other two
                // labels of a cell are placed relative to its bar.
                QCOMPARE(cell->BarLabel->BoundsRect().topLeft(), bars[r][c]);
                QCOMPARE(cell->Letter->BoundsRect().topLeft(), bars[r][c] + QPoint(1, 19));
                QCOMPARE(cell->IndexLabel->BoundsRect().topLeft(), bars[r][c] + QPoint(13, 39));
                QCOMPARE(cell->IndexLabel->Caption(), QString::number(c + 1));
                // Row and Col count from 0, while the index shown to the user counts from 1.
                QCOMPARE(cell->Letter->Row, r);
                QCOMPARE(cell->Letter->Col, c);
            }
        }
    }

    void resultModeShowsTheResultAreaAtTheRight()
    {
        // The mode is switched without running a minimisation, so only the layout is under test
        // and there are no result boxes.
        SetInputMode(false);
        Form1->FormResize(Form1);
        QVERIFY(!Form1->ToolButtonMin->Enabled());
        QVERIFY(!Form1->PanelSDNF->Enabled());
        // The result area takes half the outer width, 700 / 2 = 350, and ends at the client edge:
        // 692 - 350 = 342. The splitter is 5 wide and sits just left of it, at 337.
        QCOMPARE(Form1->PanelFrame->BoundsRect(), QRect(342, 42, 350, 508));
        QCOMPARE(Form1->SplitterGlav->BoundsRect(), QRect(337, 42, 5, 508));
        QCOMPARE(Form1->PanelMain->BoundsRect(), QRect(0, 42, 337, 508));
        QCOMPARE(Form1->PanelZ2->BoundsRect(), QRect(0, 0, 346, 20));
        QCOMPARE(Form1->ScrollBoxFrame->BoundsRect(), QRect(0, 20, 346, 484));
        SetInputMode(true);
        QCOMPARE(Form1->PanelMain->BoundsRect(), QRect(0, 42, 692, 508));
        // No FormResize follows this time, so the switch alone has to put the splitter in its
        // place.
        SetInputMode(false);  // and back: the splitter stays beside the result area
        QCOMPARE(Form1->SplitterGlav->BoundsRect(), QRect(337, 42, 5, 508));
    }

    void literalCell()
    {
        // Built outside the grid arrays, so this test owns the cell and has to delete it. Row and
        // column set only its numbers (column 7 shows index 8); the position stays at the origin
        // until it is moved.
        TLab* cell = new TLab(Form1->PanelSDNF, 4, 7);
        QCOMPARE(cell->BarLabel->BoundsRect().topLeft(), QPoint(0, 0));
        QCOMPARE(cell->Letter->BoundsRect().topLeft(), QPoint(1, 19));
        QCOMPARE(cell->IndexLabel->BoundsRect().topLeft(), QPoint(13, 39));
        QCOMPARE(cell->IndexLabel->Caption(), QString("8"));
        QCOMPARE(cell->Letter->Caption(), QString("x"));
        QCOMPARE(cell->BarLabel->Caption(), QString(" "));
        QCOMPARE(cell->Letter->Bar, cell->BarLabel);
        QCOMPARE(cell->Letter->Font->Size, 18);
        QCOMPARE(cell->BarLabel->Font->Size, 18);
        QCOMPARE(cell->IndexLabel->Font->Size, 6);
        QCOMPARE(cell->IndexLabel->Font->Style, TFontStyles(fsBold));
        QCOMPARE(cell->Letter->Font->Style, TFontStyles(0));
        QCOMPARE(cell->Letter->Cursor(), crHandPoint);
        QCOMPARE(cell->BarLabel->Cursor(), crDefault);
        // Only the letter has a click handler, which goes with the hand cursor it alone shows.
        QVERIFY(cell->Letter->OnClick);
        QVERIFY(!cell->BarLabel->OnClick && !cell->IndexLabel->OnClick);
        // Moving the cell moves all three labels and keeps their offsets: the letter lands at 50 +
        // 1 and 100 + 19, the index at 50 + 13 and 100 + 39.
        cell->SetTop(100);
        cell->SetLeft(50);
        QCOMPARE(cell->GetTop(), 100);
        QCOMPARE(cell->Letter->BoundsRect().topLeft(), QPoint(51, 119));
        QCOMPARE(cell->IndexLabel->BoundsRect().topLeft(), QPoint(63, 139));
        // Stacking: the letter lowest, then the bar, the index on top; below earlier cells.
        const auto& z = Form1->PanelSDNF->Controls();
        // Gives the place of a control in the panel's list, where a lower place is further back.
        // The start grid already has 12 controls, so a new letter at 0 went in beneath all of
        // them.
        auto at = [&](TControl* c) { return std::find(z.begin(), z.end(), c) - z.begin(); };
        QCOMPARE(at(cell->Letter), 0);
        QCOMPARE(at(cell->BarLabel), 1);
        QCOMPARE(at(cell->IndexLabel), long(z.size()) - 1);
        int before = Form1->PanelSDNF->ControlCount();
        // Deleting the cell also takes its three labels off the panel, so the count falls by
        // exactly three.
        delete cell;
        QCOMPARE(Form1->PanelSDNF->ControlCount(), before - 3);

        // The constructor leaves all three pointers null for such a parent, and the destructor
        // runs on that empty cell when the test ends.
        TLab empty(Form1->ImageList1, 0, 0);  // not a windowed control
        QVERIFY(!empty.Letter && !empty.BarLabel && !empty.IndexLabel);
    }

    void clicksToggleLiteralsAndBits()
    {
        // Three variables start a row at 7 (111). Column 0 is bit 2, so the first click gives 3
        // and the second gives 7 again; column 2 is bit 0, which gives 6.
        SetSizes(2, 3);
        ClickLetter(0, 0);
        QCOMPARE(SdnfTerms[0].Value, 3u);
        QCOMPARE(SdnfLabs[0][0]->BarLabel->Caption(), QString("_"));
        ClickLetter(0, 0);
        QCOMPARE(SdnfTerms[0].Value, 7u);
        QCOMPARE(SdnfLabs[0][0]->BarLabel->Caption(), QString(" "));
        ClickLetter(0, 2);
        QCOMPARE(SdnfTerms[0].Value, 6u);
        QCOMPARE(SdnfTerms[1].Value, 7u);
        // A click on the bar above a letter or on the index is no toggle.
        QTest::mouseClick(Form1->PanelSDNF->Handle(), Qt::LeftButton, {},
                          SdnfLabs[1][1]->BarLabel->BoundsRect().topLeft() + QPoint(3, 3));
        QTest::mouseClick(Form1->PanelSDNF->Handle(), Qt::LeftButton, {},
                          SdnfLabs[1][1]->IndexLabel->BoundsRect().center());
        QCOMPARE(SdnfTerms[1].Value, 7u);
        // These calls go round hit testing, so the handler itself has to turn down a sender that
        // is not a letter.
        Form1->Label1Click(Form1->PanelSDNF);  // not a letter
        Form1->Label1Click(SdnfLabs[1][1]->BarLabel);
        QCOMPARE(SdnfTerms[1].Value, 7u);
        QVERIFY(GridMatchesTerms());

        // Nothing toggles in result mode, nor while the About dialog is open.
        SetInputMode(false);
        ClickLetter(1, 0);
        // The click above is stopped by the disabled panel; this direct call reaches the handler,
        // which has to check the mode itself.
        Form1->Label1Click(SdnfLabs[1][0]->Letter);
        QCOMPARE(SdnfTerms[1].Value, 7u);
        SetInputMode(true);
        FormInfo->Show();
        // Input mode is on again, so only the open dialog can hold the toggle back. The same call
        // after Close clears bit 2 and turns 7 into 3.
        Form1->Label1Click(SdnfLabs[1][0]->Letter);
        QCOMPARE(SdnfTerms[1].Value, 7u);
        FormInfo->Close();
        Form1->Label1Click(SdnfLabs[1][0]->Letter);
        QCOMPARE(SdnfTerms[1].Value, 3u);
        QVERIFY(GridMatchesTerms());
    }

    void largestGridAndTheWheel()
    {
        SetSizes(20, 8);
        // The last cell follows from the spacing: 33 + 23 * 7 = 194 across and 12 + 30 * 19 = 582
        // down.
        QCOMPARE(SdnfLabs[19][7]->BarLabel->BoundsRect().topLeft(), QPoint(194, 582));
        QCOMPARE(Form1->PanelSDNF->Height(), 662);
        for (int r = 0; r < 20; ++r)
            QCOMPARE(SdnfTerms[r].Value, 255u);
        TScrollBox* box = Form1->ScrollBoxSDNF;
        QCOMPARE(box->VertRange(), 662);
        // The furthest scroll position is the height of the content less the visible height.
        int max = 662 - box->Height();
        bool handled = false;
        // Calls the wheel handler directly with a delta, where 120 is one notch. A notch moves the
        // view by 7 pixels: 100 becomes 93 and then 100 again.
        auto wheel = [&](int delta) { Form1->ScrollBoxSDNFMouseWheel(box, 0, delta, TPoint{}, handled); };
        box->SetVertPosition(100);
        wheel(120);
        QCOMPARE(box->VertPosition(), 93);
        wheel(-120);
        QCOMPARE(box->VertPosition(), 100);
        // An eighth of a notch each way has to cancel out and leave no drift.
        wheel(15);
        wheel(-15);
        QCOMPARE(box->VertPosition(), 100);
        // Forty notches make 280 pixels, more than the whole range, so the position has to stop at
        // the end. The loop further down does the same at the top.
        for (int i = 0; i < 40; ++i)
            wheel(-120);
        QCOMPARE(box->VertPosition(), max);
        for (int i = 0; i < 40; ++i)
            wheel(120);
        QCOMPARE(box->VertPosition(), 0);
        // The handler leaves this flag as it was in all of the calls above.
        QVERIFY(!handled);

        // The pointer gives the focus to the area under it, and the wheel turns that area.
        Enter(8, {77, 205, 141, 173, 175, 239, 111, 127, 63, 59, 57, 121, 249, 251, 250, 254, 252, 124, 108, 76});
        Minimise();
        // Qt gives keyboard focus only within the active window, so the focus checks below depend
        // on this call.
        QApplication::setActiveWindow(Form1->Handle());
        // A move with no button held, sent straight to the widget. It stands for the pointer
        // passing over the area.
        auto move = [](QWidget* w) {
            QMouseEvent e(QEvent::MouseMove, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        // Sends a real wheel event, so this route includes the event handling that the direct
        // handler calls above left out.
        auto turn = [](QWidget* w, int delta) {
            QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        };
        move(Form1->PanelSDNF->Handle());
        QVERIFY(Form1->ScrollBoxSDNF->Focused());
        turn(Form1->PanelSDNF->Handle(), -120);
        QCOMPARE(box->VertPosition(), 7);
        move(Form1->GroupBoxSokrDNF->Handle());  // disabled: counts as the scroll box's
        QVERIFY(Form1->ScrollBoxFrame->Focused());
        turn(Form1->GroupBoxSokrDNF->Handle(), -120);
        QCOMPARE(Form1->ScrollBoxFrame->VertPosition(), 7);
        // The input area keeps its 7 pixels: a turn over the results scrolls only the results.
        QCOMPARE(box->VertPosition(), 7);
    }

    // Follows one function from the clicks to the result boxes. Its six terms give six primes of
    // two literals each, and the checks cover the boxes' sizes, the packing of the rows and the
    // fact that results cannot be edited.
    void deadEndCase5ThroughTheHandlers()
    {
        Enter(3, {0, 1, 2, 5, 6, 7});
        QVERIFY(GridMatchesTerms());
        Minimise();
        QVERIFY(!Form1->ToolButtonMin->Enabled());
        QVERIFY(Form1->PanelFrame->Visible());
        // Six primes at 30 pixels a row and 70 besides make 250.
        QCOMPARE(Form1->GroupBoxSokrDNF->Height(), 250);
        QCOMPARE(int(TupCount), 4);
        // A box takes 30 pixels a row and 62 besides: three conjunctions give 152, four give 182.
        // Each top is the sum of the heights before it, as in 152 + 152 + 182 = 486.
        const int heights[] = {152, 152, 182, 182}, tops[] = {0, 152, 304, 486};
        for (int d = 0; d < 4; ++d) {
            QCOMPARE(TupBoxes[d]->Height(), heights[d]);
            QCOMPARE(TupBoxes[d]->Top(), tops[d]);
            QCOMPARE(TupBoxes[d]->Caption(), QString(" Тупиковая ДНФ №%1 ").arg(d + 1));
            // Parent and owner differ: the panel shows the boxes, while the scroll box owns them
            // as components.
            QCOMPARE(TupBoxes[d]->Parent(), Form1->PanelTups);
            QCOMPARE(TupBoxes[d]->Owner(), Form1->ScrollBoxFrame);
        }
        // The last box ends at 486 + 182 = 668, and 5 pixels are left below it.
        QCOMPARE(Form1->PanelTups->Height(), 673);
        QCOMPARE(Form1->GroupBoxSokrDNF->Caption(), QString(" Сокращенная ДНФ "));
        // Rows packed from the left, in prime order: 00-, 0-0, -01, -10, 1-1, 11-.
        const char* sokr[] = {"!1 !2", "!1 !3", "!2 3", "2 !3", "1 3", "1 2"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(Row(SokrLabs[i], 3), QString(sokr[i]));
        // The third prime, -01, lacks variable 1. Its literals still begin in the first place (33,
        // 12 + 30 * 2), and the unused third slot is null.
        QCOMPARE(SokrLabs[2][0]->BarLabel->BoundsRect().topLeft(), QPoint(33, 72));
        QCOMPARE(SokrLabs[2][1]->BarLabel->BoundsRect().topLeft(), QPoint(56, 72));
        QCOMPARE(SokrLabs[2][2], nullptr);
        QCOMPARE(Row(TupLabs[2][0], 3), QString("!1 !2"));
        QCOMPARE(Row(TupLabs[2][3], 3), QString("1 2"));
        // This box has four conjunctions, so the slot for a fifth row begins with null.
        QCOMPARE(TupLabs[2][4][0], nullptr);
        for (int p = 0; p < PrimeCount; ++p)
            QCOMPARE(int(Choice[p]), 0);

        // Result cells take no clicks, in the reduced DNF or in a box.
        std::vector<uint32_t> before;
        // Keeps the entered values so that the clicks below can be shown to change none of them.
        for (int r = 0; r < KolKon; ++r)
            before.push_back(SdnfTerms[r].Value);
        QTest::mouseClick(Form1->GroupBoxSokrDNF->Handle(), Qt::LeftButton, {},
                          SokrLabs[0][0]->Letter->BoundsRect().center());
        QTest::mouseClick(TupBoxes[0]->Handle(), Qt::LeftButton, {}, TupLabs[0][0][0]->Letter->BoundsRect().center());
        // The handler gets a genuine letter here, but one from a result box, and has to refuse it
        // all the same.
        Form1->Label1Click(TupLabs[0][0][0]->Letter);
        ClickLetter(0, 0);
        for (int r = 0; r < KolKon; ++r)
            QCOMPARE(SdnfTerms[r].Value, before[r]);
        // A toggle would also have removed this bar, so the display is checked as well as the
        // terms.
        QCOMPARE(TupLabs[0][0][0]->BarLabel->Caption(), QString("_"));
    }

    void constantOne()
    {
        // All four combinations of two variables are entered, so the function is 1 everywhere. The
        // remaining prime has no literals, and a label "1" stands in place of the cells.
        Enter(2, {0, 1, 2, 3});
        Minimise();
        QVERIFY(SokrOne && TupOne);
        QCOMPARE(SokrOne->Caption(), QString("1"));
        QCOMPARE(SokrOne->BoundsRect().topLeft(), QPoint(34, 36));
        QCOMPARE(TupOne->BoundsRect().topLeft(), QPoint(34, 36));
        QCOMPARE(SokrOne->Parent(), Form1->GroupBoxSokrDNF);
        QCOMPARE(TupOne->Parent(), TupBoxes[0]);
        QCOMPARE(SokrOne->Font->Size, 16);
        QCOMPARE(SokrLabs[0][0], nullptr);
        QCOMPARE(SokrLabs[0][1], nullptr);
        QCOMPARE(TupBoxes[0]->Height(), 105);
        // The box's 105 pixels and the usual 5 below it.
        QCOMPARE(Form1->PanelTups->Height(), 110);
        // The box fills the room above the dead-end DNF.
        QCOMPARE(Form1->GroupBoxSokrDNF->Align(), alClient);
        QCOMPARE(Form1->GroupBoxSokrDNF->Height(), Form1->ScrollBoxFrame->Height() - 110);
        // Sets the wrong alignment on purpose: the resize handler has to choose the filling one
        // again by itself.
        Form1->GroupBoxSokrDNF->SetAlign(alTop);
        Form1->FormResize(Form1);
        QCOMPARE(Form1->GroupBoxSokrDNF->Align(), alClient);
    }

    void sizeChangesReleaseTheResultsAndKeepTheInput()
    {
        Enter(3, {0, 7, 3});
        Choose(Form1->ComboBoxKolKon, 3);  // the item already shown: no change
        QCOMPARE(SdnfTerms[0].Value, 0u);
        Minimise();
        QVERIFY(PrimeCount > 0);
        // Also a choice of the value already shown, this time in result mode. It must not count as
        // a change, or the results would be released.
        Choose(Form1->ComboBoxKolPer, 3);
        QCOMPARE(SdnfTerms[0].Value, 0u);  // still result mode, nothing lost
        // The windows that show the results hear that they are released.
        int released = 0;
        // The lambda refers to a local variable, so it has to be disconnected before the test
        // returns. For that reason no check, which could return early, stands between connecting
        // and disconnecting.
        auto heard = QObject::connect(&ResultsSignal(), &TResultsSignal::Released, [&] { ++released; });
        Choose(Form1->ComboBoxKolKon, 4);
        QObject::disconnect(heard);
        // The signal may come more than once for one change, so only its arrival is checked.
        QVERIFY(released > 0);
        QVERIFY(Form1->ToolButtonMin->Enabled());
        QVERIFY(!Form1->PanelFrame->Visible());
        QCOMPARE(int(PrimeCount), 0);
        QCOMPARE(int(TupCount), 0);
        // Releasing also sets the pointers to null, so code that reads them later can tell that
        // there are no results.
        QVERIFY(!TupBoxes && !SokrLabs && !Primes && !TupChoices);
        QCOMPARE(Form1->GroupBoxSokrDNF->ControlCount(), 0);
        QCOMPARE(Form1->PanelTups->ControlCount(), 0);
        QCOMPARE(int(KolKon), 4);
        // The rows entered keep their bars; the new one starts as a new grid starts it.
        const uint32_t kept[] = {0, 7, 3, 7};
        // Rows 0 to 2 keep what was entered; row 3 is new and has all three literals plain, which
        // is 7.
        for (int r = 0; r < 4; ++r)
            QCOMPARE(SdnfTerms[r].Value, kept[r]);
        QVERIFY(GridMatchesTerms());
    }

    void newFunctionFrom5x3()
    {
        // Starts from a larger grid with results present, so the new function has to shrink the
        // grid and release the results in one go.
        Enter(3, {1, 2, 3, 4, 5});
        Minimise();
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        QCOMPARE(Form1->ComboBoxKolKon->Text(), QString("2"));
        QCOMPARE(Form1->ComboBoxKolPer->Text(), QString("2"));
        QCOMPARE(int(KolKon), 2);
        QCOMPARE(int(KolPer), 2);
        QCOMPARE(int(GroupCount), 3);
        QCOMPARE(int(PrimeCount), 0);
        QVERIFY(!TupBoxes);
        QVERIFY(Form1->ToolButtonMin->Enabled());
        QVERIFY(!Form1->PanelFrame->Visible());
        // Three labels for each of the four cells. More would mean that cells of the old grid were
        // left on the panel.
        QCOMPARE(Form1->PanelSDNF->ControlCount(), 12);
        QCOMPARE(Screen->Cursor(), crDefault);
    }

    void searchStopIsShown()
    {
        // This function has more dead-end DNFs than are shown, so the search stops at its limit of
        // 127 and a note is added.
        Enter(6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62});
        Minimise();
        QCOMPARE(int(TupCount), 127);
        QVERIFY(TupNote);
        QCOMPARE(TupNote->Caption(), QString("Показаны первые 127 тупиковых ДНФ: поиск остановлен"));
        TGroupBox* last = TupBoxes[126];
        QCOMPARE(last->Caption(), QString(" Тупиковая ДНФ №127 "));
        // The note starts where the last box ends, and the panel's height counts it in, with the
        // same 5 pixels below.
        QCOMPARE(TupNote->Top(), last->Top() + last->Height());
        QCOMPARE(Form1->PanelTups->Height(), TupNote->Top() + TupNote->Height() + 5);
        TScrollBox* box = Form1->ScrollBoxFrame;
        QCOMPARE(box->VertRange(), Form1->GroupBoxSokrDNF->Height() + Form1->PanelTups->Height());
        // Far beyond the range, so the position is cut to the end. The bottom of the panel then
        // has to meet the bottom of the view, which shows that the range reaches the note and goes
        // no further.
        box->SetVertPosition(1 << 30);
        QCOMPARE(Form1->PanelTups->Top() + Form1->PanelTups->Height(), box->Height());
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        // The note and the stop mark belong to one search, so a new function clears both.
        QVERIFY(!TupNote);
        QCOMPARE(int(TupStopped), 0);
    }

    void closingReleasesEverything()
    {
        // Results have to exist before the window closes, otherwise the checks below would pass
        // without anything having been released.
        Enter(4, {0, 1, 6, 9, 11, 12, 13, 14});
        Minimise();
        QVERIFY(Form1->PanelTups->ControlCount() > 0);
        Form1->Close();
        // The form object can still be read after Close; what is gone is the grid, the results and
        // the controls made for them.
        QVERIFY(!SdnfTerms && !SdnfLabs && !SokrLabs && !TupLabs && !TupBoxes && !SokrOne && !TupOne);
        QVERIFY(!Primes && !Cover && !Choice && !TupChoices && !TupTerms);
        QCOMPARE(int(PrimeCount), 0);
        QCOMPARE(int(TupCount), 0);
        QCOMPARE(Form1->PanelSDNF->ControlCount(), 0);
        QCOMPARE(Form1->GroupBoxSokrDNF->ControlCount(), 0);
        QCOMPARE(Form1->PanelTups->ControlCount(), 0);
        // The result boxes are owned by this scroll box, so a count of 0 shows that they were
        // destroyed and not merely taken off the panel.
        QCOMPARE(Form1->ScrollBoxFrame->ComponentCount(), 0);
    }

    void aboutDialog()
    {
        Enter(3, {0, 1, 2, 5, 6, 7});
        Minimise();
        // The click returns while the dialog is still open, so the test can look at both windows
        // in that state.
        QTest::mouseClick(Form1->ToolButtonInf->Button(), Qt::LeftButton);
        QVERIFY(FormInfo->Handle()->isVisible());
        QVERIFY(!Form1->Enabled());
        // The form's own flag and the Qt widget's state are checked apart, since either could be
        // changed without the other.
        QVERIFY(!Form1->Handle()->isEnabled());
        QCOMPARE(FormInfo->ClientWidth(), 295);
        QCOMPARE(FormInfo->ClientHeight(), 279);
        QCOMPARE(FormInfo->Caption(), QString("О программе"));
        QCOMPARE(FormInfo->Button1->Caption(), QString("ОК"));
        QCOMPARE(FormInfo->Label2->BoundsRect(), QRect(16, 141, 260, 33));
        QCOMPARE(FormInfo->Image1->Picture.size(), QSize(285, 115));
        QWidget* first = FormInfo->Handle();
        QTest::mouseClick(FormInfo->Button1->Button(), Qt::LeftButton);
        QVERIFY(!FormInfo->Handle()->isVisible());
        QVERIFY(Form1->Enabled());
        // Opening and closing the dialog leaves the results and the mode as they were.
        QCOMPARE(int(TupCount), 4);
        QVERIFY(!Form1->ToolButtonMin->Enabled());
        QVERIFY(Form1->PanelFrame->Visible());
        // Again: the same window, centred, the main window disabled; the close box too.
        Form1->ToolButtonInfClick(Form1);
        QCOMPARE(FormInfo->Handle(), first);
        QVERIFY(!Form1->Enabled());
        // The check is left out when there is no screen. A few pixels of difference are allowed
        // for the window frame.
        if (QScreen* s = QGuiApplication::primaryScreen())
            QVERIFY(qAbs(first->geometry().center().x() - s->availableGeometry().center().x()) <= 8);
        // Closes the widget itself instead of pressing the button; this way too has to enable the
        // main window again.
        first->close();
        QVERIFY(Form1->Enabled());
        QVERIFY(!first->isVisible());
    }

    void realResizeAndSplitterDragInResultMode()
    {
        Enter(3, {0, 1, 2, 5, 6, 7});
        Minimise();
        QWidget* w = Form1->Handle();
        // A real resize of the window: the result area takes half the outer width again.
        w->resize(900 - TForm::FrameWidth, 600 - TForm::FrameHeight);
        // The layout follows from the resize events, so they have to be handled before anything is
        // measured.
        QCoreApplication::processEvents();
        QCOMPARE(Form1->Width(), 900);
        QCOMPARE(Form1->PanelFrame->Width(), 450);
        QCOMPARE(Form1->SplitterGlav->Left() + 5, Form1->PanelFrame->Left());

        // A drag on the splitter with the mouse: the pointer and the splitter stay together,
        // also after a limit was hit, and the input area keeps 30 pixels.
        QWidget* bar = Form1->SplitterGlav->Handle();
        // Presses on the splitter, moves the pointer to each offset in turn and releases at the
        // last one. Offsets count from the point of the press in screen coordinates, not from the
        // previous move.
        auto drag = [&](std::initializer_list<int> xs) {
            QPoint at(2, 100);
            QTest::mousePress(bar, Qt::LeftButton, {}, at);
            int start = bar->mapToGlobal(at).x();
            for (int x : xs) {
                // The splitter moves under the pointer during the drag, so the local point is
                // worked out anew for each move. One computed in advance would be measured from a
                // place the splitter has left.
                QPointF local = bar->mapFromGlobal(QPointF(start + x, bar->mapToGlobal(at).y()));
                QMouseEvent move(QEvent::MouseMove, local, bar->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &move);
            }
            QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(QPoint(start + *(xs.end() - 1), 0)));
        };
        const int client = Form1->ClientWidth();
        // The second offset goes far past the left limit, where the input area stops at 30 and the
        // result area gets the rest less the 5 of the splitter.
        drag({-100, -2000});
        QCOMPARE(Form1->PanelMain->Width(), 30);
        QCOMPARE(Form1->PanelFrame->Width(), client - 30 - 5);
        // Past the other limit and back: the splitter is where the pointer is.
        drag({300, 5000, 100});
        // The drag began with the splitter at 30 and ended 100 to the right, hence 130. The
        // overshoot in between must not add to the distance.
        QCOMPARE(Form1->PanelMain->Width(), 130);
        QCOMPARE(Form1->SplitterGlav->Left(), 130);
        // The next resize undoes the drag.
        w->resize(800 - TForm::FrameWidth, 600 - TForm::FrameHeight);
        QCoreApplication::processEvents();
        // Half of 800: the width comes from the window again and not from the dragged position.
        QCOMPARE(Form1->PanelFrame->Width(), 400);
    }

    void clicksWhileTheAboutWindowIsOpenChangeNothing()
    {
        // The first term is 0, so a click that got through would show up as 4.
        Enter(3, {0, 1, 2});
        QTest::mouseClick(Form1->ToolButtonInf->Button(), Qt::LeftButton);
        QVERIFY(!Form1->Enabled());
        ClickLetter(0, 0);
        QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        QTest::mouseClick(Form1->ComboBoxKolPer->Box(), Qt::LeftButton);
        QTest::keyClick(Form1->ComboBoxKolPer->Box(), Qt::Key_Down);
        QTest::keyClick(Form1->ComboBoxKolKon->Box(), Qt::Key_Down);
        QCOMPARE(SdnfTerms[0].Value, 0u);
        QCOMPARE(int(KolKon), 3);
        QCOMPARE(int(KolPer), 3);
        QCOMPARE(int(PrimeCount), 0);
        QVERIFY(Form1->ToolButtonMin->Enabled());
        // (A close request from the window manager is ignored too: tests/x11 checks that under a
        // real window manager.) The dialog closes with Return on its button.
        FormInfo->Button1->Handle()->setFocus();
        QTest::keyClick(FormInfo->Button1->Handle(), Qt::Key_Return);
        QVERIFY(!FormInfo->Handle()->isVisible());
        QVERIFY(Form1->Enabled());
        // The dialog is already hidden, and a further key sent to its button must not disturb the
        // main window. The click after it sets bit 2 and gives 4, which shows that input works
        // again.
        QTest::keyClick(FormInfo->Button1->Handle(), Qt::Key_Escape);
        ClickLetter(0, 0);
        QCOMPARE(SdnfTerms[0].Value, 4u);
    }

    void aboutTakesTheInputOfEveryWindowOfTheProgram()
    {
        QLineEdit other;  // a window of the program beside the main one, as «Ход решения» is
        other.show();
        // Events sent through the window need it to be shown first.
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::mouseClick(Form1->ToolButtonInf->Button(), Qt::LeftButton);
        // Key and click go to the QWindow and not to the widget, so they pass through Qt's
        // window-level dispatch, where a modal dialog holds back input to other windows.
        QTest::keyClick(other.windowHandle(), Qt::Key_A);
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton);
        QVERIFY(other.text().isEmpty());
        QCOMPARE(QApplication::activeModalWidget(), FormInfo->Handle());
        QTest::mouseClick(FormInfo->Button1->Button(), Qt::LeftButton);
        QVERIFY(Form1->Enabled());
        // The same key now arrives, so the empty text before was the dialog's doing and not a
        // fault of the setup.
        QTest::keyClick(other.windowHandle(), Qt::Key_A);
        QCOMPARE(other.text(), QString("a"));
    }

    void variablesChangeInResultModeAndTheGridAsCreated()
    {
        // The grid as created: one prime x1·x2, one dead-end DNF holding it.
        Minimise();
        // Both rows are 11 at the start. The two equal terms give one prime, not two.
        QCOMPARE(int(PrimeCount), 1);
        QCOMPARE(Row(SokrLabs[0], 2), QString("1 2"));
        QCOMPARE(int(TupCount), 1);
        QCOMPARE(Row(TupLabs[0][0], 2), QString("1 2"));
        // The number of variables changes in result mode; the number of conjunctions stays.
        Choose(Form1->ComboBoxKolPer, 8);
        QCOMPARE(int(KolKon), 2);
        QCOMPARE(int(KolPer), 8);
        QVERIFY(Form1->ToolButtonMin->Enabled());
        QCOMPARE(int(PrimeCount), 0);
        QVERIFY(GridMatchesTerms());
        // A result row of 8 literals: bars 23 pixels apart, the last at 194.
        Minimise();
        TLab** row = SokrLabs[0];
        for (int c = 0; c < 8; ++c)
            QCOMPARE(row[c]->BarLabel->BoundsRect().topLeft(), QPoint(23 * c + 33, 12));
        QCOMPARE(row[7]->BarLabel->Left(), 194);
    }

    void aboutDialogWindowAndIcon()
    {
        // Shown directly and not through the toolbar button, as only the window's properties
        // matter here.
        FormInfo->Show();
        QCoreApplication::processEvents();
        QWidget* w = FormInfo->Handle();
        QCOMPARE(w->windowTitle(), QString("О программе"));
        QCOMPARE(Application->Title(), QString("Мак-Класки"));
        // Qt appends its application display name to titles that do not end with it.
        QVERIFY(QGuiApplication::applicationDisplayName() != QString("Мак-Класки"));
        Qt::WindowFlags f = w->windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes keep the user from resizing the dialog.
        QCOMPARE(w->minimumSize(), QSize(295, 279));
        QCOMPARE(w->maximumSize(), QSize(295, 279));
        // With the main window as transient parent, the window manager keeps the dialog above it.
        QVERIFY(w->windowHandle() && w->windowHandle()->transientParent() == Form1->Handle()->windowHandle());
        QList<QSize> sizes = w->windowIcon().availableSizes();
        // Each size has to be in the icon itself, since availableSizes lists only what was
        // supplied.
        for (int size : {16, 32, 48})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        FormInfo->Close();
    }

    // Goes back and forth between pointer and keyboard to check when the mark shows, where it
    // stands and that it leaves no trace in the picture once hidden.
    void gridFocusMarkOnlyWhileTheKeyboardIsInUse()
    {
        SetSizes(3, 3);
        QApplication::setActiveWindow(Form1->Handle());
        QWindow* window = Form1->Handle()->windowHandle();
        QWidget* panel = Form1->PanelSDNF->Handle();
        auto* mark = panel->findChild<QWidget*>("gridFocusMark");
        QVERIFY(mark);
        // The pointer over the grid gives it the focus, but no mark.
        QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &over);
        QVERIFY(Form1->ScrollBoxSDNF->Focused());
        QVERIFY(!mark->isVisible());
        // Tab into the grid: the mark shows.
        Form1->ComboBoxKolKon->Box()->setFocus(Qt::MouseFocusReason);
        // The number of tab stops before the grid is left open. The limit of 20 makes a broken tab
        // order fail the check below instead of looping for ever.
        for (int i = 0; i < 20 && !panel->hasFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(panel->hasFocus());
        QVERIFY(mark->isVisible());
        QTest::keyClick(window, Qt::Key_Right);
        QTest::keyClick(window, Qt::Key_Space);
        // Right moves to column 1 and Space toggles it there: 111 becomes 101, which is 5.
        QCOMPARE(SdnfTerms[0].Value, 5u);
        // A solid frame, two pixels wide, in the highlight colour.
        auto framed = [&] {
            const QImage shot = panel->grab().toImage();
            const QColor highlight = mark->palette().color(QPalette::Highlight);
            const QRect m = mark->geometry();
            for (QPoint p : {m.topLeft(), m.topLeft() + QPoint(1, 1), m.bottomRight(), m.bottomRight() - QPoint(1, 1),
                             QPoint(m.center().x(), m.top() + 1), QPoint(m.left(), m.center().y())})
                if (shot.pixelColor(p) != highlight)
                    return false;
            return shot.pixelColor(m.topLeft() + QPoint(2, 2)) != highlight;
        };
        QVERIFY(mark->isVisible());
        QVERIFY(framed());
        // The mark begins one pixel left of the bar in column 1: 55 against 56.
        QCOMPARE(mark->geometry().left(), 23 * 1 + 32);
        // A click on a letter: the position goes there, the mark goes away, and the grid looks
        // as the same grid entered by clicks alone.
        ClickLetter(2, 0);
        QVERIFY(!mark->isVisible());
        // Kept for comparison with a grid that gets the same literals by clicks alone; equal
        // pictures show that the keyboard left nothing drawn behind.
        const QImage afterClick = panel->grab().toImage();
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        SetSizes(3, 3);
        ClickLetter(0, 1);
        ClickLetter(2, 0);
        QCOMPARE(SdnfTerms[0].Value, 5u);
        QCOMPARE(SdnfTerms[2].Value, 3u);
        QVERIFY(!mark->isVisible());
        QCOMPARE(panel->grab().toImage(), afterClick);
        // The next key shows it again, one row above the clicked letter.
        QTest::keyClick(window, Qt::Key_Up);
        QVERIFY(mark->isVisible());
        QVERIFY(framed());
        // Column 0 and row 1, since the click was in row 2: 30 + 12 + 22 = 64 down.
        QCOMPARE(mark->geometry().topLeft(), QPoint(32, 30 * 1 + 12 + 22));
        // Result mode: no mark.
        QTest::keyClick(window, Qt::Key_F9);
        QVERIFY(!mark->isVisible());
    }

    void resultAreaFromTheKeyboard()
    {
        // The function with 127 boxes is used for its length: paging needs several screens of
        // results.
        Enter(6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62});
        Minimise();
        QApplication::setActiveWindow(Form1->Handle());
        // The pointer over the results gives their scroll box the focus, as designed.
        QWidget* over = Form1->GroupBoxSokrDNF->Handle();
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), over->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(over, &move);
        QVERIFY(Form1->ScrollBoxFrame->Focused());
        TScrollBox* box = Form1->ScrollBoxFrame;
        // A page is the visible height, and last is the furthest position that can be reached.
        const int page = box->Height(), last = box->VertRange() - box->Height();
        // Without this much room the steps to two pages would be cut at the end, and the table
        // would test nothing there.
        QVERIFY(last > 3 * page);
        // Each row gives a key and the position expected after it, starting from where the row
        // before ended, so the order matters. An arrow key moves 30 pixels, and keys pressed at
        // either end change nothing.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int position;
        } steps[] = {
            {Qt::Key_PageDown, {}, page},     {Qt::Key_PageDown, {}, 2 * page},
            {Qt::Key_PageUp, {}, page},       {Qt::Key_Down, {}, page + 30},
            {Qt::Key_Up, {}, page},           {Qt::Key_End, {}, last},
            {Qt::Key_Down, {}, last},         {Qt::Key_PageDown, {}, last},
            {Qt::Key_Home, {}, 0},            {Qt::Key_Up, {}, 0},
            {Qt::Key_PageUp, {}, 0},          {Qt::Key_End, Qt::ControlModifier, last},
            {Qt::Key_Home, Qt::ControlModifier, 0},
        };
        QWindow* window = Form1->Handle()->windowHandle();
        for (const auto& step : steps) {
            QTest::keyClick(window, step.key, step.modifiers);
            QCOMPARE(box->VertPosition(), step.position);
        }
        // The wheel keeps its designed step.
        QWheelEvent wheel(QPointF(10, 10), over->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
        // The table leaves the view at 0, so one notch gives 7.
        QCOMPARE(box->VertPosition(), 7);
    }

    void accessibleRowsOutliveNothing()
    {
        QWidget* panel = Form1->PanelSDNF->Handle();
        // Qt may drop a row's interface before the grid's: the grid makes a new one when
        // asked, and does not touch the old one when it goes.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(panel);
        QAccessibleInterface* row = grid->child(1);
        QVERIFY(row && row->child(1));
        // Qt's cache owns these interfaces and finds them by id. The pointer in row is dead after
        // this call, so only the newly fetched one is used.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(row));
        QAccessibleInterface* again = grid->child(1);
        QVERIFY(again);
        QCOMPARE(again->text(QAccessible::Name), QString("x1 и x2"));
        // The grid and its new row have to know each other both ways, or a screen reader could not
        // move between them.
        QCOMPARE(grid->indexOfChild(again), 1);
        QCOMPARE(again->child(1)->parent(), again);
        // Now the grid's interface goes while a row made by it is still registered, the opposite
        // order to the one above.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(grid));
        grid = QAccessible::queryAccessibleInterface(panel);
        QCOMPARE(grid->child(1)->text(QAccessible::Name), QString("x1 и x2"));
        // Start-up builds two rows of no cells before the variables are set.
        FreeSdnf();
        KolPer = 0;
        // With no variables the two rows have no cells, and the grid has to report no children
        // instead of two empty rows. Setting the variables afterwards makes both appear.
        Form1->ComboBoxKolKonChange(Form1);
        QCOMPARE(grid->childCount(), 0);
        Form1->ComboBoxKolPerChange(Form1);
        QCOMPARE(grid->childCount(), 2);
    }

    void exceptionInACommandIsShownAndTheWindowGoesOn()
    {
        // Replaces the button's handler with one that throws, so the exception starts inside a
        // real click.
        Form1->ToolButtonNew->OnClick = [](TObject*) { throw std::runtime_error("ошибка"); };
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        QCOMPARE(errors, QStringList({"ошибка"}));
        errors.clear();
        Minimise();
        // A full minimisation after the error shows that the window still takes commands.
        QCOMPARE(int(TupCount), 1);
    }

    // Runs 400 random commands and checks the same few rules after each one, to reach orders of
    // commands that the other tests do not try.
    void seededRandomCommands()
    {
        // The fixed seed repeats the same commands in each run, so a failure can be reproduced.
        std::mt19937 rng(1215);
        for (int step = 0; step < 400; ++step) {
            // Values 0 to 3 click, 4 to 8 each have a command of their own, and 9 resizes. Clicks
            // and minimising need input mode; in result mode those values fall through to the
            // resize.
            int what = int(rng() % 10);
            // Read before the command, which may change the mode. The enabled minimise button
            // marks input mode.
            bool input = Form1->ToolButtonMin->Enabled();
            if (what < 4 && input && KolKon && KolPer) {
                ClickLetter(int(rng() % KolKon), int(rng() % KolPer));
            } else if (what == 4) {
                Choose(Form1->ComboBoxKolKon, 2 + int(rng() % 19));
            } else if (what == 5) {
                Choose(Form1->ComboBoxKolPer, 2 + int(rng() % 7));
            } else if (what == 6 && input) {
                Minimise();
                QVERIFY(TupCount >= 1 && TupCount <= 127);
                // Either the box has room for all its rows, 30 pixels each and 70 besides, or it
                // fills the space above the dead-end DNFs.
                QCOMPARE(Form1->GroupBoxSokrDNF->Height() >= PrimeCount * 30 + 70 ||
                             Form1->GroupBoxSokrDNF->Align() == alClient,
                         true);
            } else if (what == 7) {
                QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
            } else if (what == 8) {
                Form1->ToolButtonInfClick(Form1);
                QVERIFY(!Form1->Enabled());
                FormInfo->Button1Click(FormInfo->Button1);
                QVERIFY(Form1->Enabled());
            } else {
                // A real resize of the window, in either mode.
                QWidget* w = Form1->Handle();
                w->resize(500 + int(rng() % 500), 400 + int(rng() % 300));
                QCoreApplication::processEvents();
                // Resizing does not change the mode, so the value read before the command still
                // holds. Only in result mode is the result area's width fixed at half.
                if (!input)
                    QCOMPARE(Form1->PanelFrame->Width(), Form1->Width() / 2);
            }
            // These hold after any command: the cells agree with the terms, the result area is
            // visible exactly when minimising is disabled, and the panel has three labels for each
            // cell with none left over.
            QVERIFY(GridMatchesTerms());
            QCOMPARE(Form1->PanelFrame->Visible(), !Form1->ToolButtonMin->Enabled());
            QCOMPARE(Form1->PanelSDNF->ControlCount(), 3 * KolKon * KolPer);
        }
    }
};

// The class is declared in a .cpp file, so the output of moc has to be included after it, at the
// end.
ZVL_WINDOW_TEST_MAIN(UiTest)

#include "UiTest.moc"
