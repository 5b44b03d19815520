// Forms, the application object, the screen cursor, and the display of exceptions.
#include "Vcl.h"
#include "VclWidget.h"

#include <QLibraryInfo>
#include <QScreen>
#include <QWindow>
#include <QTranslator>
#include <QWheelEvent>

#include <new>
#include <stdexcept>

namespace vcl {

// Both globals are set by the TApplication constructor. Application may be null before and after
// that object's life, so CloseRequested, Dispatch and notify test it before use.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;

// ---- TForm ----------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner)
{
    // Qt must not end the event loop when its last window closes. CloseRequested calls quit
    // itself, and only for the main form.
    widget_->setAttribute(Qt::WA_QuitOnClose, false);
    color_ = clBtnFace;
    widget_->setFont(Font->ToQFont());
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() = default;

QRect TForm::ClientRect() const
{
    // The form's own size includes the frame, the widget's does not. SetClientSize adds the same
    // two constants that are taken off here.
    return QRect(0, 0, width_ - FrameWidth, height_ - FrameHeight);
}

// Stores the outer bounds and gives the widget the size without the frame, at least 1 by 1. A form
// that is not Sizeable gets a fixed size, so the user cannot drag its edges. A move alone does not
// fire OnResize.
void TForm::SetBounds(int l, int t, int w, int h)
{
    bool resized = w != width_ || h != height_;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    // resize can come straight back through resizeEvent into WindowResized. The flag makes that
    // call return, so one change gives one Resized. It is cleared before Resized, which lets an
    // OnResize handler set new bounds.
    syncing_ = true;
    if (Sizeable)
        widget_->resize(std::max(w - FrameWidth, 1), std::max(h - FrameHeight, 1));
    else
        widget_->setFixedSize(std::max(w - FrameWidth, 1), std::max(h - FrameHeight, 1));
    syncing_ = false;
    if (resized)
        Resized();
}

void TForm::SetClientSize(int w, int h) { SetBounds(left_, top_, w + FrameWidth, h + FrameHeight); }

void TForm::Resized()
{
    Realign();
    if (OnResize)
        Dispatch([this] { OnResize(this); });
}

// Takes over a size given by the user or the window manager, adding the frame back to get the
// outer size. An unchanged size is dropped, so OnResize does not fire twice for it.
void TForm::WindowResized()
{
    if (syncing_)
        return;
    QSize s = widget_->size();
    int w = s.width() + FrameWidth, h = s.height() + FrameHeight;
    if (w == width_ && h == height_)
        return;
    width_ = w;
    height_ = h;
    Resized();
}

void TForm::SetVisible(bool v)
{
    visible_ = v;
    if (v) {
        // Centred each time it appears.
        if (Position == poScreenCenter && !widget_->isVisible()) {
            // There may be no screen, and then the position is left alone. On a free area 1920
            // wide starting at 0 the centre is 959, so a form 320 wide goes to x = 799.
            if (QScreen* s = QGuiApplication::primaryScreen()) {
                QRect a = s->availableGeometry();
                widget_->move(a.center().x() - width_ / 2, a.center().y() - height_ / 2);
            }
        }
        widget_->show();
        widget_->activateWindow();
    } else {
        widget_->hide();
    }
}

void TForm::Show() { SetVisible(true); }

// A visible window goes through closeEvent, which calls CloseRequested. A hidden one calls it
// directly, so OnClose runs either way.
void TForm::Close()
{
    if (widget_->isVisible())
        widget_->close();
    else
        CloseRequested();
}

void TForm::SetIcon(const QIcon& icon) { widget_->setWindowIcon(icon); }

void TForm::SetPopupParent(TForm* parent)
{
    // Transient for the parent's window, without a Qt parent: a Qt parent would be
    // disabled together with its children, and this window disables its parent.
    widget_->createWinId();
    // windowHandle is null until the native window exists, hence createWinId first, here and for
    // the parent. A null parent clears the link.
    QWindow* own = widget_->windowHandle();
    if (parent)
        parent->Handle()->createWinId();
    own->setTransientParent(parent ? parent->Handle()->windowHandle() : nullptr);
}

void TForm::CaptionChanged() { widget_->setWindowTitle(caption_); }

// Asks OnClose, which may change the action. caNone keeps the window open, and the false result
// makes closeEvent ignore the event. Closing the main form also ends the event loop.
bool TForm::CloseRequested()
{
    bool isMain = Application && Application->MainForm() == this;
    TCloseAction action = isMain ? caFree : caHide;
    if (OnClose)
        Dispatch([&] { OnClose(this, action); });
    if (action == caNone)
        return false;
    visible_ = false;
    if (isMain)
        QCoreApplication::quit();
    return true;
}

void TForm::Shown()
{
    visible_ = true;
    if (OnShow)
        Dispatch([this] { OnShow(this); });
}

// Not wrapped in Dispatch, unlike OnShow and OnClose: an exception from OnCreate reaches the
// caller.
void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

// ---- TApplication -------------------------------------------------------------------

TApplication::TApplication() : TComponent(nullptr)
{
    Application = this;
    if (!Screen)
        Screen = new TScreen;
}

TApplication::~TApplication()
{
    // The forms go before the application object; owned components are destroyed by
    // TComponent, the last created first.
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

// The title is kept here rather than as Qt's application display name, which Qt would
// append to the title of every window that does not already end with it.
void TApplication::SetTitle(const QString& t) { title_ = t; }

QString TApplication::Title() const { return title_; }

// Without a main form the loop still runs. The result is the exit code of the event loop.
int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    return QApplication::exec();
}

void TApplication::ShowException(const QString& message) { ShowErrorBox(Title(), message); }

// ---- exceptions ---------------------------------------------------------------------

QString DescribeException(std::exception_ptr e)
{
    // Rethrowing is the way to learn the type behind an exception_ptr, which must not be null.
    // bad_alloc derives from std::exception, so it has to be caught first. The text of what() is
    // read as UTF-8.
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Недостаточно памяти");
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("Неизвестная ошибка");
    }
}

// Runs an event handler and shows whatever it throws, so that the exception does not pass through
// Qt's own code and the caller carries on after the handler.
void Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        QString text = DescribeException(std::current_exception());
        if (Application)
            Application->ShowException(text);
    }
}

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// The last catch for exceptions from event handling that did not go through Dispatch. Such an
// event counts as handled.
bool TQtApplication::notify(QObject* receiver, QEvent* e)
{
    try {
        // The wheel turns the control that has the input focus, as on the original
        // platform; a control without a wheel handler passes it on to its parent.
        if (e->type() == QEvent::Wheel && receiver->isWidgetType()) {
            QWidget* w = static_cast<QWidget*>(receiver);
            QWidget* focus = w->window()->focusWidget();
            // Starts at the focused control and goes up through the parents until one takes the
            // wheel. With no focus, or when nobody takes it, the event is delivered as usual.
            for (TWinControl* c = ControlOf(focus); c; c = c->Parent()) {
                auto* we = static_cast<QWheelEvent*>(e);
                TShiftState s = ShiftOf(we->modifiers(), we->buttons());
                if (c->MouseWheel(we->angleDelta().y(), s, we->globalPosition().toPoint()))
                    return true;
            }
        }
        return QApplication::notify(receiver, e);
    } catch (...) {
        QString text = DescribeException(std::current_exception());
        if (Application)
            Application->ShowException(text);
        return true;
    }
}

// ---- TScreen -------------------------------------------------------------------------------

void TScreen::SetCursor(TCursor c)
{
    // Qt keeps override cursors on a stack. Emptying it first leaves at most one entry, so calls
    // do not nest and a single crDefault undoes them all.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    cursor_ = c;
    if (c != crDefault)
        QGuiApplication::setOverrideCursor(QCursor(CursorShape(c)));
}

// ---- start-up helpers ------------------------------------------------------------------

void InstallFontSubstitutes()
{
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Small Fonts", "DejaVu Sans");
    QFont::insertSubstitution("Century Gothic", "URW Gothic");
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
}

// Needs the application object, which becomes the translator's parent. If no Russian Qt texts are
// found, the translator is deleted and Qt's built-in texts stay.
void InstallTranslations()
{
    auto* t = new QTranslator(qApp);
    if (t->load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
    else
        delete t;
}

}  // namespace vcl
