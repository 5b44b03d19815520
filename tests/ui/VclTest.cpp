// The component layer's rules: alignment, disabled containers, windowless labels, scroll
// boxes, combo boxes, forms, and the display of exceptions.
#include "ErrorBox.h"
#include "Vcl.h"

#include <QComboBox>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <QAbstractItemView>
#include <QToolButton>
#include <QtTest>

#include <stdexcept>

using namespace vcl;

// Qt Test runs each private slot as a separate test, with init before it and cleanup after it, so
// every test starts from a fresh TApplication and a shown form with a 400 × 300 client area. A
// test builds controls on that form, changes a property or sends Qt events to the underlying
// widgets, then compares bounds, counters or widget state. Clicks and paints go through real
// widgets, so the tests cover the link between the components and Qt as well as the components'
// own arithmetic. Handlers capture locals by reference and must not be called after their test
// returns.
class VclTest : public QObject {
    Q_OBJECT

private:
    TApplication* app = nullptr;
    // Filled by CreateForm in init. Cleanup does not clear it, so it is only valid between init
    // and cleanup.
    TForm* form = nullptr;

    // The form owns every panel made here, whatever its parent, so a panel nested in another is
    // still counted among the form's components. It sits outside the slots section, so Qt Test
    // does not run it as a test.
    TPanel* Panel(TWinControl* parent, int l, int t, int w, int h, TAlign a = alNone)
    {
        auto* p = new TPanel(form);
        p->SetParent(parent);
        p->SetBounds(l, t, w, h);
        // Alignment comes last because the order within one alignment follows the designed
        // position. Set earlier, the panel would be laid out before its l and t were known.
        p->SetAlign(a);
        return p;
    }

private slots:
    void init()
    {
        app = new TApplication;
        app->SetTitle("Мак-Класки");
        app->CreateForm(form);
        form->SetBounds(0, 0, 408, 327);  // client 400 × 300
        form->Show();
    }
    void cleanup()
    {
        delete app;
        app = nullptr;
        // The hook may hold a lambda that refers to a local of the finished test; left in place,
        // the next error shown would call into a dead stack frame.
        zvltest::CaughtErrorBox = nullptr;
    }

    void alignmentOrderAndRealign()
    {
        // Designed positions decide the order within one alignment, not creation order:
        // the right-aligned splitter created first still ends left of the panel.
        auto* split = new TSplitter(form);
        split->SetParent(form);
        split->SetBounds(200, 0, 5, 100);
        split->SetAlign(alRight);
        // Right-aligned controls are placed from the edge inwards, greatest designed left first:
        // the panel at 205 takes 400 - 195 = 205, then the splitter at 200 takes 205 - 5 = 200.
        auto* right = Panel(form, 205, 0, 195, 100, alRight);
        // Created before top1 but designed lower (40 against 0), so it must end below it, at y =
        // 30.
        auto* top2 = Panel(form, 0, 40, 10, 20, alTop);
        auto* top1 = Panel(form, 0, 0, 10, 30, alTop);
        auto* bottom = Panel(form, 0, 250, 10, 50, alBottom);
        auto* client = Panel(form, 0, 0, 10, 10, alClient);
        QCOMPARE(top1->BoundsRect(), QRect(0, 0, 400, 30));
        QCOMPARE(top2->BoundsRect(), QRect(0, 30, 400, 20));
        QCOMPARE(bottom->BoundsRect(), QRect(0, 250, 400, 50));
        // Top and bottom bands are taken off before the sides: 30 + 20 above and 50 below leave y
        // from 50 to 250, hence the height of 200.
        QCOMPARE(right->BoundsRect(), QRect(205, 50, 195, 200));
        QCOMPARE(split->BoundsRect(), QRect(200, 50, 5, 200));
        QCOMPARE(client->BoundsRect(), QRect(0, 50, 200, 200));

        // A hidden control takes no space; showing it again puts it back, the splitter
        // beside the panel whatever the order.
        right->SetVisible(false);
        split->SetVisible(false);
        QCOMPARE(client->BoundsRect(), QRect(0, 50, 400, 200));
        right->SetVisible(true);
        split->SetVisible(true);
        QCOMPARE(split->BoundsRect(), QRect(200, 50, 5, 200));
        split->BeginDrag();
        // The panel's width goes from 195 to 215 while its right edge stays at 400, so its left is
        // 185 and the splitter's 180.
        split->Drag(-20);  // dragged to the left: the panel grows
        QCOMPARE(right->BoundsRect(), QRect(185, 50, 215, 200));
        QCOMPARE(split->Left(), 180);

        // Size changes of a child and of the parent lay everything out again.
        top1->SetHeight(60);
        QCOMPARE(top2->Top(), 60);
        // 60 + 20 puts the top at 80, and 300 - 80 - 50 leaves a height of 170. The width of 180
        // is what the drag left.
        QCOMPARE(client->BoundsRect(), QRect(0, 80, 180, 170));
        // The client area becomes 500 wide. The panel keeps its dragged width of 215, so 500 - 215
        // = 285, and the splitter in front of it leaves 280 for the client panel.
        form->SetWidth(508);
        QCOMPARE(right->Left(), 285);
        QCOMPARE(client->Width(), 280);
        // Without alignment the panel reserves no space. The splitter moves to the right edge and
        // 500 - 5 = 495 remains.
        right->SetAlign(alNone);
        QCOMPARE(client->Width(), 495);
    }

    void bordersShrinkTheClientArea()
    {
        auto* outer = Panel(form, 0, 0, 200, 100);
        outer->SetBorderStyle(bsSingle);
        outer->SetBevelOuter(bvNone);
        auto* inner = Panel(outer, 0, 0, 10, 20, alTop);
        // Child bounds count from inside the border, so the origin stays 0, 0 while the width
        // loses 2 on each side: 200 - 4 = 196. The Qt widget's geometry, checked next, carries the
        // offset of 2.
        QCOMPARE(inner->BoundsRect(), QRect(0, 0, 196, 20));
        QCOMPARE(inner->Handle()->geometry(), QRect(2, 2, 196, 20));
    }

    void labelsArePaintedAndClickedThroughTheirParent()
    {
        auto* panel = Panel(form, 0, 0, 400, 300);
        panel->SetColor(clWindow);
        auto* low = new TLabel(panel);
        low->SetParent(panel);
        low->SetCaption("x");
        low->Font->SetSize(18);
        auto* high = new TLabel(panel);
        high->SetParent(panel);
        high->SetCaption("_");
        high->Font->SetSize(18);
        // Auto-sized to the text, opaque in the parent's colour, no window of its own.
        QFontMetrics fm(low->Font->ToQFont());
        QCOMPARE(low->Width(), fm.horizontalAdvance("x"));
        QCOMPARE(low->Height(), fm.height());
        QCOMPARE(low->Color(), clWindow);
        QVERIFY(!low->Windowed());
        QCOMPARE(panel->Handle()->findChildren<QWidget*>().size(), 0);

        int lowClicks = 0, highClicks = 0;
        low->OnClick = [&](TObject*) { ++lowClicks; };
        high->OnClick = [&](TObject*) { ++highClicks; };
        low->SetBounds(10, 19, low->Width(), low->Height());
        high->SetBounds(10, 0, high->Width(), high->Height());
        // The upper label starts at y = 0 and the lower one at y = 19, so this point is in both
        // only while the text is taller than 22 pixels; the font size of 18 provides for that.
        QPoint overlap(12, 22);  // inside both
        // Labels have no widget to click, so the event goes to the panel, which has to find the
        // topmost label under the point. The label created later is on top at first.
        QTest::mouseClick(panel->Handle(), Qt::LeftButton, {}, overlap);
        QCOMPARE(highClicks, 1);
        QCOMPARE(lowClicks, 0);
        high->SendToBack();  // now the other one is on top
        QTest::mouseClick(panel->Handle(), Qt::LeftButton, {}, overlap);
        QCOMPARE(lowClicks, 1);
        QTest::mouseClick(panel->Handle(), Qt::LeftButton, {}, QPoint(12, 5));  // only the high one
        QCOMPARE(highClicks, 2);

        // Painting: an opaque label on top hides the one below it. A red "x" under a blank
        // label of the same bounds does not show; brought to the front, it does.
        low->Font->SetColor(QColor(255, 0, 0));
        // With auto-sizing off, the blank label can keep the bounds copied from the other one
        // instead of taking the width of a single space.
        high->SetAutoSize(false);
        high->SetCaption(" ");
        high->SetBounds(low->Left(), low->Top(), low->Width(), low->Height());
        auto redShows = [&] {
            QImage img = panel->Handle()->grab().toImage();
            for (int y = low->Top(); y < low->Top() + low->Height(); ++y)
                for (int x = low->Left(); x < low->Left() + low->Width(); ++x) {
                    QColor c(img.pixel(x, y));
                    // The limits accept strongly red pixels, not just pure red, since glyph edges
                    // are blended with the background. An even mix of red and white, about (255,
                    // 128, 128), is rejected by its green part.
                    if (c.red() > 150 && c.green() < 100)
                        return true;
                }
            return false;
        };
        high->BringToFront();
        QVERIFY(!redShows());
        low->BringToFront();
        QVERIFY(redShows());
        // A pixel near the bottom right corner, far from both labels, shows that the panel fills
        // the rest of itself with its own colour.
        QCOMPARE(QColor(panel->Handle()->grab().toImage().pixel(panel->Width() - 2, panel->Height() - 2)),
                 QColor(clWindow));
    }

    void disabledContainerKeepsClicksFromItsChildren()
    {
        auto* outer = Panel(form, 0, 0, 400, 300);
        auto* box = new TGroupBox(form);
        box->SetParent(outer);
        box->SetBounds(0, 0, 200, 200);
        auto* label = new TLabel(box);
        label->SetParent(box);
        label->SetCaption("click");
        label->SetBounds(20, 40, label->Width(), label->Height());
        int clicks = 0;
        label->OnClick = [&](TObject*) { ++clicks; };
        QPoint at(25, 45);
        // The point lies 5 pixels inside the label, whose corner is at (20, 40) in the box's
        // coordinates. This first click proves the position hits, so the later clicks that count
        // nothing can only be stopped by the disabled state.
        QTest::mouseClick(box->Handle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks, 1);
        box->SetEnabled(false);
        QTest::mouseClick(box->Handle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks, 1);
        // The box is enabled again before its parent is disabled, so that each step has a single
        // disabled ancestor as the cause.
        box->SetEnabled(true);
        outer->SetEnabled(false);  // a disabled ancestor counts too
        QTest::mouseClick(box->Handle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks, 1);
        outer->SetEnabled(true);
        form->SetEnabled(false);
        QTest::mouseClick(box->Handle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks, 1);
        QVERIFY(!form->Handle()->isEnabled());
    }

    void ownerDestroysWhatItOwns()
    {
        auto* panel = Panel(form, 0, 0, 100, 100);
        QPointer<QWidget> w = panel->Handle();
        auto* label = new TLabel(panel);
        label->SetParent(panel);
        // Counted while the panel exists. The labels belong to the panel, not the form, so their
        // coming and going leaves this number alone and only deleting the panel lowers it by one.
        int before = form->ComponentCount();
        delete label;
        QCOMPARE(panel->ControlCount(), 0);
        auto* owned = new TLabel(panel);
        owned->SetParent(panel);
        delete panel;
        // QPointer turns null when the widget is destroyed, so the widget must be gone by the time
        // delete returns, not at some later turn of the event loop.
        QVERIFY(w.isNull());
        QCOMPARE(form->ComponentCount(), before - 1);
    }

    void scrollBoxRangeAndPosition()
    {
        auto* box = new TScrollBox(form);
        box->SetParent(form);
        box->SetBounds(0, 0, 200, 100);
        auto* content = Panel(box, 0, 0, 10, 50, alTop);
        QCOMPARE(box->VertRange(), 50);
        QVERIFY(!box->ScrollBarVisible());
        QCOMPARE(content->Width(), 200);
        content->SetHeight(300);
        QCOMPARE(box->VertRange(), 300);
        QVERIFY(box->ScrollBarVisible());
        QVERIFY(content->Width() < 200);  // the bar takes its width
        box->SetVertPosition(50);
        QCOMPARE(box->VertPosition(), 50);
        QCOMPARE(content->Top(), -50);
        box->SetVertPosition(1000);
        // The position is limited to range minus visible height: 300 - 100 = 200.
        QCOMPARE(box->VertPosition(), 200);
        box->SetVertPosition(-5);
        QCOMPARE(box->VertPosition(), 0);
        box->SetVertPosition(200);
        content->SetHeight(150);  // the range shrinks: the position follows
        // The new limit is 150 - 100 = 50, so the old position of 200 is pulled back to it.
        QCOMPARE(box->VertPosition(), 50);
        QCOMPARE(content->Top(), -50);
        // Bottom-aligned content stands below top-aligned content when it does not fit.
        auto* bottom = Panel(box, 0, 0, 10, 80, alBottom);
        // Top() includes the scroll offset, so the position goes back to 0 first for the 150 below
        // to be the plain height of the content above. The range is then 150 + 80 = 230.
        box->SetVertPosition(0);
        QCOMPARE(bottom->Top(), 150);
        QCOMPARE(box->VertRange(), 230);

        int moves = 0;
        box->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(box->Handle(), &move);
        QCOMPARE(moves, 1);
    }

    void wheelGoesToTheFocusedControl()
    {
        auto* a = new TScrollBox(form);
        a->SetParent(form);
        a->SetBounds(0, 0, 200, 100);
        auto* b = new TScrollBox(form);
        b->SetParent(form);
        b->SetBounds(200, 0, 200, 100);
        int da = 0, db = 0;
        a->OnMouseWheel = [&](TObject*, TShiftState, int d, TPoint, bool&) { da += d; };
        b->OnMouseWheel = [&](TObject*, TShiftState, int d, TPoint, bool&) { db += d; };
        // Qt gives keyboard focus only within the active window, so the form is activated before
        // SetFocus.
        QApplication::setActiveWindow(form->Handle());
        a->SetFocus();
        QVERIFY(a->Focused());
        QWheelEvent e(QPointF(250, 50), QPointF(250, 50), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(b->Handle(), &e);  // over b, but a has the focus
        QCOMPARE(da, -120);
        QCOMPARE(db, 0);
    }

    void comboBoxChangesOnlyOnAUsersNewChoice()
    {
        auto* combo = new TComboBox(form);
        combo->SetParent(form);
        combo->SetItems({"2", "3", "4"});
        combo->SetItemHeight(13);
        int changes = 0;
        combo->OnChange = [&](TObject*) { ++changes; };
        // A selection made by code moves the index and the text but does not fire OnChange.
        combo->SetItemIndex(1);
        QCOMPARE(changes, 0);
        QCOMPARE(combo->Text(), QString("3"));
        // The user picks the item already shown from the list: no change.
        QComboBox* box = combo->Box();
        box->showPopup();
        QAbstractItemView* view = box->view();
        // The list may take some turns of the event loop to appear, so the check polls instead of
        // testing once.
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->visualRect(view->model()->index(0, 0)).height(), 13);  // the item height
        // Row 1 is "3", the item already selected. The click goes to the viewport, the part of an
        // item view that receives mouse events.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(changes, 0);
        // A new choice, with the keyboard.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(changes, 1);
        QCOMPARE(combo->ItemIndex(), 2);
        // A new item height reaches the list.
        combo->SetItemHeight(17);
        box->showPopup();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->visualRect(view->model()->index(0, 0)).height(), 17);
        box->hidePopup();
        // Drop-down list: no text of its own; drop-down: editable.
        QVERIFY(!box->isEditable());
        combo->SetStyle(csDropDown);
        QVERIFY(box->isEditable());
        QCOMPARE(changes, 1);
    }

    void toolBarSettingsReachTheButtons()
    {
        auto* bar = new TToolBar(form);
        bar->SetParent(form);
        auto* button = new TToolButton(form);
        // Hint and caption are set before the button has a tool bar, so the later checks also show
        // that they are kept until the bar's settings call for them.
        button->Hint = "Подсказка";
        button->SetCaption("Текст");
        button->SetParent(bar);
        QVERIFY(button->Button()->toolTip().isEmpty());
        QVERIFY(!button->Button()->autoRaise());
        QCOMPARE(button->Button()->toolButtonStyle(), Qt::ToolButtonIconOnly);
        bar->SetShowHint(true);
        bar->SetFlat(true);
        bar->SetShowCaptions(true);
        QCOMPARE(button->Button()->toolTip(), QString("Подсказка"));
        QVERIFY(button->Button()->autoRaise());
        QCOMPARE(button->Button()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button->Button()->text(), QString("Текст"));
    }

    void colourReachesChildrenThatTakeTheirParents()
    {
        auto* panel = Panel(form, 0, 0, 100, 100);
        auto* box = new TGroupBox(form);
        box->SetParent(panel);
        // Owned by the form but parented to the box: the colour it takes comes down the parent
        // chain, panel to box to label, and not from the owner.
        auto* label = new TLabel(form);
        label->SetParent(box);
        auto* own = new TLabel(form);
        own->SetParent(box);
        // Setting a colour explicitly ends the inheritance, so the panel's later change passes
        // this label by.
        own->SetColor(clBlack);
        panel->SetColor(QColor(10, 20, 30));
        QCOMPARE(box->Color(), QColor(10, 20, 30));
        QCOMPARE(label->Color(), QColor(10, 20, 30));
        QCOMPARE(own->Color(), clBlack);
    }

    void aFailedLayoutBuildIsLeftUnalignedAndAlignmentGoesOn()
    {
        // Declared outside the try block because the form owns the panel and it outlives the
        // exception, which only unwinds the layout scope.
        TPanel* half = nullptr;
        try {
            TWinControl::LayoutScope scope(form);
            half = Panel(form, 0, 70, 10, 20, alTop);
            throw std::runtime_error("layout");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(half->BoundsRect(), QRect(0, 70, 10, 20));
        // This new panel triggers the alignment that the failed build skipped. Designed at 50
        // against 70, it goes first and takes y from 0 to 30, and the earlier one follows at 30.
        auto* top = Panel(form, 0, 50, 10, 30, alTop);
        QCOMPARE(top->BoundsRect(), QRect(0, 0, 400, 30));
        QCOMPARE(half->BoundsRect(), QRect(0, 30, 400, 20));
    }

    void formEventsAndOuterSize()
    {
        auto* f = new TForm(app);
        QStringList events;
        f->OnShow = [&](TObject*) { events << "show"; };
        f->OnResize = [&](TObject*) { events << "resize"; };
        f->OnClose = [&](TObject*, TCloseAction& a) {
            events << "close";
            QCOMPARE(a, caHide);  // not the main window: hidden, not destroyed
        };
        f->SetBounds(0, 0, 300, 200);
        QCOMPARE(f->ClientWidth(), 300 - TForm::FrameWidth);
        // Outer size less frame: 300 - 8 = 292 wide and 200 - 27 = 173 high.
        QCOMPARE(f->Handle()->size(), QSize(292, 173));
        f->Show();
        QVERIFY(f->Handle()->isVisible());
        f->Close();
        QVERIFY(!f->Handle()->isVisible());
        // Exactly one resize, from SetBounds. Showing the form must not report another.
        QCOMPARE(events, QStringList({"resize", "show", "close"}));
    }

    void exceptionInAHandlerIsShownAndTheProgramGoesOn()
    {
        auto* button = new TButton(form);
        button->SetParent(form);
        button->OnClick = [](TObject*) { throw std::runtime_error("сбой"); };
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        QString okText;
        // The click below does not return while the message box is open. This timer fires inside
        // the box's own event loop, where it reads the box and accepts it; without it the test
        // would hang.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            // value(0) gives null for an empty list, so a box without buttons fails the later
            // comparison instead of crashing here.
            okText = box->buttons().value(0) ? box->buttons()[0]->text() : QString();
            box->accept();
        });
        QTest::mouseClick(button->Button(), Qt::LeftButton);
        QCOMPARE(title, QString("Мак-Класки"));
        QCOMPARE(text, QString("сбой"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        // Button texts can carry an ampersand that marks the shortcut key, so it is removed before
        // comparing.
        QCOMPARE(okText.remove('&'), QCoreApplication::translate("QPlatformTheme", "OK"));
        // Qt's Russian catalogue is loaded (its "OK" stays "OK").
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Отмена"));

        // Out of memory, through the event loop's own guard.
        QStringList shown;
        // With the hook set, the message text arrives here and no modal box has to be dismissed,
        // so no timer is needed.
        zvltest::CaughtErrorBox = [&](const QString& m) { shown << m; };
        button->OnClick = [](TObject*) { throw std::bad_alloc(); };
        QTest::mouseClick(button->Button(), Qt::LeftButton);
        QCOMPARE(shown, QStringList({"Недостаточно памяти"}));
        int fine = 0;
        button->OnClick = [&](TObject*) { ++fine; };
        QTest::mouseClick(button->Button(), Qt::LeftButton);
        QCOMPARE(fine, 1);
    }

    void screenCursor()
    {
        Screen->SetCursor(crHourGlass);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The default cursor must remove the override altogether, not put an arrow override in its
        // place, or widgets could not show their own cursors.
        Screen->SetCursor(crDefault);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

int main(int argc, char** argv)
{
    InstallFontSubstitutes();
    TQtApplication qt(argc, argv);
    // Follows the application object, which is where Qt keeps installed translators. The check for
    // the Russian "Cancel" depends on this call.
    InstallTranslations();
    VclTest t;
    // qExec returns the number of failed tests, so the exit code is zero only when all pass.
    return QTest::qExec(&t, argc, argv);
}

#include "VclTest.moc"
