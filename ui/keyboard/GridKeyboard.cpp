#include "GridKeyboard.h"

#include "GridAccessible.h"
#include "UnitZVL.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

using namespace vcl;

namespace {
// The mark frames what a cell shows: its bar is drawn about 25 pixels below the top of the
// bar label and its index ends about 44 pixels below it; cells are 23 pixels apart.
constexpr int MarkTop = 22, MarkWidth = 22, MarkHeight = 25;
}  // namespace

TGridKeyboard::TGridKeyboard(QObject* parent) : QObject(parent)
{
    // The input area's scroll box takes the focus when the pointer moves over it (so that
    // the wheel scrolls it); the grid has the keyboard whenever either has the focus.
    QWidget* panel = Form1->PanelSDNF->Handle();
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->installEventFilter(this);
    Form1->ScrollBoxSDNF->Handle()->installEventFilter(this);
    mark_ = new QFrame(panel);
    mark_->setFrameStyle(QFrame::Box | QFrame::Plain);
    mark_->setStyleSheet("QFrame { border: 1px dotted #202080; background: transparent; }");
    mark_->setLineWidth(1);
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark_->hide();
}

void TGridKeyboard::Place()
{
    row_ = std::clamp(row_, 0, std::max(0, int(KolKon) - 1));
    col_ = std::clamp(col_, 0, std::max(0, int(KolPer) - 1));
    QWidget* panel = Form1->PanelSDNF->Handle();
    const bool focused = panel->hasFocus() || Form1->ScrollBoxSDNF->Handle()->hasFocus();
    const bool show = focused && KolKon > 0 && KolPer > 0 && SdnfLabs && Form1->PanelSDNF->Enabled();
    if (!show) {
        mark_->hide();
        return;
    }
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
    GridAccessible::FocusMoved(row_, col_);
}

void TGridKeyboard::MoveTo(int row, int col)
{
    row_ = row;
    col_ = col;
    Place();
}

bool TGridKeyboard::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
        Place();
        break;
    case QEvent::MouseButtonRelease: {
        // A click on a letter: the mark goes there, and the toggle is reported once the
        // click has been handled.
        auto* m = static_cast<QMouseEvent*>(e);
        if (watched != Form1->PanelSDNF->Handle() || m->button() != Qt::LeftButton)
            break;
        QPoint p = m->position().toPoint() - Form1->PanelSDNF->ClientOrigin();
        if (auto* letter = dynamic_cast<TLX*>(Form1->PanelSDNF->ControlAtPos(p))) {
            int r = letter->Row, c = letter->Col;
            QMetaObject::invokeMethod(
                this,
                [this, r, c] {
                    MoveTo(r, c);
                    GridAccessible::Toggled(r, c);
                },
                Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::KeyPress: {
        if (!Form1->PanelSDNF->Enabled() || !Form1->Enabled())
            break;  // result mode, or the About window is open
        auto* k = static_cast<QKeyEvent*>(e);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        switch (k->key()) {
        case Qt::Key_Left: MoveTo(row_, col_ - 1); return true;
        case Qt::Key_Right: MoveTo(row_, col_ + 1); return true;
        case Qt::Key_Up: MoveTo(row_ - 1, col_); return true;
        case Qt::Key_Down: MoveTo(row_ + 1, col_); return true;
        case Qt::Key_Home: MoveTo(ctrl ? 0 : row_, 0); return true;
        case Qt::Key_End: MoveTo(ctrl ? KolKon - 1 : row_, KolPer - 1); return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (SdnfLabs && row_ < KolKon && col_ < KolPer && SdnfLabs[row_] && SdnfLabs[row_][col_]) {
                TLX* letter = SdnfLabs[row_][col_]->Letter;
                Dispatch([letter] { Form1->Label1Click(letter); });
                GridAccessible::Toggled(row_, col_);
            }
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
