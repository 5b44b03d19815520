// Answers a window the program shows while a test waits inside it (a modal dialog's own event
// loop): the window's Show event, not a clock, says when it is there.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QtTest>

#include <functional>

namespace zvltest {

// While it lives, runs `answer` once on the first window of type T shown (of those `which`
// takes, when given), from the event loop just after it is shown (inside the dialog's exec()).
template <class T>
class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void(T*)> answer, std::function<bool(T*)> which = {})
        : answer_(std::move(answer)), which_(std::move(which))
    {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }
    // Whether the widget was shown and answered.
    bool Answered() const { return answered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !shown_)
            if (auto* w = qobject_cast<T*>(watched); w && w->isWindow() && (!which_ || which_(w))) {
                shown_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this, shown = QPointer<T>(w)] {
                        if (!shown)
                            return;
                        answered_ = true;
                        answer_(shown);
                    },
                    Qt::QueuedConnection);
            }
        return false;
    }

private:
    std::function<void(T*)> answer_;
    std::function<bool(T*)> which_;
    bool shown_ = false;
    bool answered_ = false;
};

// Types `name` into a save dialog's name line as a user does, and presses Enter.
inline void TypeFileName(QFileDialog* d, const QString& name)
{
    auto* line = d->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(line);
    // The focus in the line, as when a person types there (else the dialog puts the name of a
    // file selected in its list over the text).
    QApplication::setActiveWindow(d);
    line->setFocus();
    QVERIFY(line->hasFocus());
    line->setText(name);
    QTest::keyClick(line, Qt::Key_Return);
}

}  // namespace zvltest
