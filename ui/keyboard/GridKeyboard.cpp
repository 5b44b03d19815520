#include "GridKeyboard.h"

#include "GridAccessible.h"
#include "UnitZVL.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

using namespace vcl;

namespace {
// The mark frames what a cell shows: its bar is drawn about 25 pixels below the top of the
// bar label and its index ends about 44 pixels below it; cells are 23 pixels apart.
constexpr int MarkTop = 22, MarkWidth = 22, MarkHeight = 25, MarkLine = 2;

// A solid frame in the palette's highlight colour; the cell shows through it.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* parent) : QWidget(parent)
    {
        setObjectName("gridFocusMark");
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor c = palette().color(QPalette::Highlight);
        const int w = width(), h = height();
        p.fillRect(0, 0, w, MarkLine, c);
        p.fillRect(0, h - MarkLine, w, MarkLine, c);
        p.fillRect(0, 0, MarkLine, h, c);
        p.fillRect(w - MarkLine, 0, MarkLine, h, c);
    }
};

// The bar of the input cell at (row, col) as it reads now; a null string when there is none.
QString BarAt(int row, int col)
{
    if (!SdnfLabs || row < 0 || col < 0 || row >= KolKon || col >= KolPer || !SdnfLabs[row] || !SdnfLabs[row][col])
        return QString();
    return SdnfLabs[row][col]->BarLabel->Caption();
}

bool TakesInput() { return Form1->PanelSDNF->Enabled() && Form1->Enabled(); }
}  // namespace

TGridKeyboard::TGridKeyboard(QObject* parent) : QObject(parent)
{
    // The input area's scroll box takes the focus when the pointer moves over it (so that
    // the wheel scrolls it); the grid has the keyboard whenever either has the focus.
    QWidget* panel = Form1->PanelSDNF->Handle();
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->installEventFilter(this);
    Form1->ScrollBoxSDNF->Handle()->installEventFilter(this);
    mark_ = new FocusMark(panel);
    mark_->hide();
}

void TGridKeyboard::Place()
{
    row_ = std::clamp(row_, 0, std::max(0, int(KolKon) - 1));
    col_ = std::clamp(col_, 0, std::max(0, int(KolPer) - 1));
    QWidget* panel = Form1->PanelSDNF->Handle();
    const bool focused = panel->hasFocus() || Form1->ScrollBoxSDNF->Handle()->hasFocus();
    const bool active = focused && KolKon > 0 && KolPer > 0 && SdnfLabs && Form1->PanelSDNF->Enabled();
    if (!active || !keyboard_)
        mark_->hide();
    if (!active)
        return;
    if (keyboard_) {
        mark_->setGeometry(23 * col_ + 33 - 1, 30 * row_ + 12 + MarkTop, MarkWidth, MarkHeight);
        mark_->show();
        mark_->raise();
        // Into view: the cell's rows of pixels inside the scroll box.
        TScrollBox* box = Form1->ScrollBoxSDNF;
        int top = row_ == 0 ? 0 : 30 * row_ + 12 + MarkTop - 4, bottom = 30 * row_ + 12 + MarkTop + MarkHeight + 4;
        int pos = box->VertPosition();
        if (top < pos)
            box->SetVertPosition(top);
        else if (bottom > pos + box->Height())
            box->SetVertPosition(bottom - box->Height());
    }
    GridAccessible::FocusMoved(row_, col_);
}

void TGridKeyboard::MoveTo(int row, int col)
{
    row_ = row;
    col_ = col;
    Place();
}

void TGridKeyboard::Toggle()
{
    const QString before = BarAt(row_, col_);
    if (before.isNull())
        return;
    TLX* letter = SdnfLabs[row_][col_]->Letter;
    Dispatch([letter] { Form1->Label1Click(letter); });
    if (BarAt(row_, col_) != before)
        GridAccessible::Toggled(row_, col_);
}

bool TGridKeyboard::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn: {
        // Tab shows the mark, the mouse (or the pointer passing over the area) hides it; a
        // window that comes back to the front keeps it as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            keyboard_ = true;
        else if (reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason)
            keyboard_ = false;
        Place();
        break;
    }
    case QEvent::FocusOut:
    case QEvent::Show:
        Place();
        break;
    case QEvent::MouseButtonPress:
        keyboard_ = false;
        Place();
        break;
    case QEvent::MouseButtonRelease: {
        // A click on a letter: the position goes there, and once the click has been handled
        // a toggle is reported when the literal changed.
        auto* m = static_cast<QMouseEvent*>(e);
        if (watched != Form1->PanelSDNF->Handle() || m->button() != Qt::LeftButton || !TakesInput())
            break;
        QPoint p = m->position().toPoint() - Form1->PanelSDNF->ClientOrigin();
        if (auto* letter = dynamic_cast<TLX*>(Form1->PanelSDNF->ControlAtPos(p))) {
            const int r = letter->Row, c = letter->Col;
            const QString before = BarAt(r, c);
            MoveTo(r, c);
            QMetaObject::invokeMethod(
                this,
                [r, c, before] {
                    if (!before.isNull() && BarAt(r, c) != before)
                        GridAccessible::Toggled(r, c);
                },
                Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::KeyPress: {
        if (!TakesInput())
            break;  // result mode, or the About window is open
        auto* k = static_cast<QKeyEvent*>(e);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        int row = row_, col = col_;
        switch (k->key()) {
        case Qt::Key_Left: --col; break;
        case Qt::Key_Right: ++col; break;
        case Qt::Key_Up: --row; break;
        case Qt::Key_Down: ++row; break;
        case Qt::Key_Home: row = ctrl ? 0 : row; col = 0; break;
        case Qt::Key_End: row = ctrl ? KolKon - 1 : row; col = KolPer - 1; break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            keyboard_ = true;
            Place();
            Toggle();
            return true;
        default:
            return false;
        }
        keyboard_ = true;
        MoveTo(row, col);
        return true;
    }
    default:
        break;
    }
    return false;
}
