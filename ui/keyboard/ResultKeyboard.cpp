/*
 * Turns key presses that reach the result area's scroll box into new vertical scroll positions.
 * One event filter reads the current position, works out a target from the key and sets it; a
 * handled key is consumed, while other keys and events pass on untouched.
 */
#include "ResultKeyboard.h"

#include "UnitZVL.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

using namespace vcl;

namespace {

// Rows of literals stand 30 pixels apart in every box.
constexpr int RowStep = 30;

class ResultKeys : public QObject {
public:
    explicit ResultKeys(QObject* owner) : QObject(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        TScrollBox* box = Form1->ScrollBoxFrame;
        const int pos = box->VertPosition();
        int to;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_PageUp: to = pos - box->Height(); break;
        case Qt::Key_PageDown: to = pos + box->Height(); break;
        case Qt::Key_Up: to = pos - RowStep; break;
        case Qt::Key_Down: to = pos + RowStep; break;
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = box->VertRange(); break;  // clamped to the last screen
        default: return false;
        }
        // The target is not bounded here: Up at position 10 asks for -20, so the limits rest with
        // the box's setter.
        box->SetVertPosition(to);
        return true;
    }
};

}  // namespace

void InstallResultKeyboard(QObject* owner)
{
    Form1->ScrollBoxFrame->Handle()->installEventFilter(new ResultKeys(owner));
}
