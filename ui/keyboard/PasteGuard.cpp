#include "PasteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// Whether `e` pastes into an editable text edit from a clipboard with nothing in it: Ctrl+V or
// Shift+Insert on the edit, the middle button's release on its viewport.
bool PastesEmptyClipboard(QObject* receiver, QEvent* e)
{
    QClipboard::Mode mode = QClipboard::Clipboard;
    QObject* edit = receiver;
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
        mode = QClipboard::Clipboard;
    } else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
        mode = QClipboard::Selection;
        edit = receiver->parent();
    } else {
        return false;
    }
    const auto* plain = qobject_cast<QPlainTextEdit*>(edit);
    const auto* rich = qobject_cast<QTextEdit*>(edit);
    if (!(plain && !plain->isReadOnly()) && !(rich && !rich->isReadOnly()))
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->formats().isEmpty();
}

class TPasteGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override { return PastesEmptyClipboard(receiver, e); }
};

}  // namespace

void InstallPasteGuard()
{
    static QPointer<TPasteGuard> guard;  // gone with its application object
    if (guard || !qApp)
        return;
    guard = new TPasteGuard(qApp);
    qApp->installEventFilter(guard);
}
