// A small component layer over Qt Widgets with the semantics the windows of this program
// are written against: owners that destroy what they own, parents that show their children,
// Left/Top/Width/Height, alignment, enabling, stacking order, auto-sized opaque labels that
// their parent paints and hands clicks to, and handler-style events.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

struct TPoint {
    int X = 0, Y = 0;
};

enum TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crHSplit = -14;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;

using TColor = QColor;
extern const TColor clBtnFace, clWindow, clWindowText, clWhite, clBlack;

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TControl;

// A font as the windows describe it: a name, a size in points at 96 pixels per inch (or a
// character height in pixels), a style and a colour.
class TFont {
public:
    QString Name = "MS Sans Serif";
    int Size = 8;
    TFontStyles Style = 0;
    TColor Color = QColor(0, 0, 0);

    void SetName(const QString& name);
    void SetSize(int points);
    void SetHeight(int pixels);  // character height in pixels
    void SetStyle(TFontStyles style);
    void SetColor(const TColor& color);
    int PixelSize() const { return pixelSize_ ? pixelSize_ : (Size * 96 + 36) / 72; }
    const QFont& ToQFont() const;  // built once per change: labels paint with it often
    // Takes over another font's attributes without telling the owner.
    void Assign(const TFont& other);

private:
    friend class TControl;
    TControl* owner_ = nullptr;
    int pixelSize_ = 0;
    mutable QFont qfont_;
    mutable bool qfontValid_ = false;
    void Changed();
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    int ComponentCount() const { return int(components_.size()); }
    QString Name;

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int l, int t, int w, int h);
    QRect BoundsRect() const { return QRect(left_, top_, width_, height_); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& c);
    TColor Color() const { return color_; }
    void SetColor(const TColor& c);
    TCursor Cursor() const { return cursor_; }
    virtual void SetCursor(TCursor c);
    QString Hint;

    TFont* Font;
    bool ParentFont() const { return parentFont_; }
    bool ParentColor() const { return parentColor_; }

    void BringToFront();
    void SendToBack();

    TNotifyEvent OnClick;
    virtual void Click();

    // Whether this control has a window of its own.
    virtual bool Windowed() const { return false; }
    // A splitter keeps to the inner side of the control it resizes.
    virtual bool IsSplitter() const { return false; }
    // Draws a windowless control on its parent's window.
    virtual void Paint(class QPainter&) {}

protected:
    friend class TFont;
    friend class TWinControl;
    virtual void FontChanged();
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    virtual void CaptionChanged() {}
    virtual void ColorChanged() {}
    virtual void VisualChanged();  // repaint where the control is
    virtual void Resized() {}
    void RequestAlign();

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    QString caption_;
    TColor color_ = clBtnFace;
    bool parentFont_ = true;
    bool parentColor_ = false;
    TCursor cursor_ = crDefault;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner, QWidget* widget = nullptr);
    ~TWinControl() override;

    bool Windowed() const override { return true; }
    QWidget* Handle() const { return widget_; }
    const std::vector<TControl*>& Controls() const { return controls_; }
    int ControlCount() const { return int(controls_.size()); }

    void SetParent(TWinControl* parent) override;
    void SetBounds(int l, int t, int w, int h) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;
    void SetCursor(TCursor c) override;

    void SetFocus();
    bool Focused() const;
    // Lays out the aligned children: top, bottom, left, right, then client. Within one
    // alignment the control nearer its edge goes first; on a tie, a splitter after the others,
    // then the control whose change caused the layout (changed), then the stacking order.
    void Realign(TControl* changed = nullptr);
    // While a window's layout is being built nothing is aligned; when the outermost scope
    // ends, the whole tree under its root is aligned once. A build that failed is left
    // unaligned (its window is never shown); alignment works again afterwards.
    class LayoutScope {
    public:
        explicit LayoutScope(TWinControl* root);
        ~LayoutScope();
        LayoutScope(const LayoutScope&) = delete;
        LayoutScope& operator=(const LayoutScope&) = delete;

    private:
        TWinControl* root_;
        int unwinding_;
    };
    virtual QRect ClientRect() const;  // the rectangle the aligned children share
    // Where the client area's (0, 0) lies in the window (inside a border).
    virtual QPoint ClientOrigin() const { return QPoint(0, 0); }
    // Whether any child's bounds change lays the children out again.
    virtual bool AlignsAll() const { return false; }
    int ClientWidth() const { return ClientRect().width(); }
    int ClientHeight() const { return ClientRect().height(); }

    // The topmost visible, enabled windowless child at a point of the client area.
    TControl* ControlAtPos(QPoint p) const;

    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;

    // Repaints the whole window soon; calls before it paints cost nothing more.
    void Invalidate();
    void Painted() { invalid_ = false; }

    // Hooks for the window of this control.
    virtual void PaintWindow(class QPainter& p, const QRect& area);
    virtual void MousePress(QMouseEvent* e);
    virtual void MouseRelease(QMouseEvent* e);
    virtual void MouseMove(QMouseEvent* e);
    virtual void RaiseOverlays() {}
    virtual bool MouseWheel(int delta, TShiftState shift, QPoint global);
    virtual void WindowResized() {}

protected:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void ChildStackChanged(TControl* c, bool front);
    void FontChanged() override;
    void ParentColorChanged() override;
    void ColorChanged() override;
    void VisualChanged() override;
    void Resized() override;
    virtual void AdjustAlignRect(QRect&) const {}
    virtual void AlignDone() {}
    void UpdateHoverCursor(QPoint p);

    QPointer<QWidget> widget_;
    std::vector<TControl*> controls_;  // stacking order, bottom first
    TControl* pressed_ = nullptr;
    bool aligning_ = false;
    bool invalid_ = false;
    bool paintsItself_ = false;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    void SetBorderStyle(TBorderStyle b);
    QRect ClientRect() const override;
    QPoint ClientOrigin() const override;
    void PaintWindow(QPainter& p, const QRect& area) override;

private:
    TBevelCut bevelOuter_ = bvRaised;
    TBorderStyle borderStyle_ = bsNone;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    QRect ClientRect() const override;
    void PaintWindow(QPainter& p, const QRect& area) override;
};

// A scroll box of this layer has no border of its own.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    int VertPosition() const { return position_; }
    void SetVertPosition(int pos);
    int VertRange() const { return range_; }
    QRect ClientRect() const override;
    bool AlignsAll() const override { return true; }
    bool ScrollBarVisible() const;
    void RaiseOverlays() override;

protected:
    void AdjustAlignRect(QRect& r) const override;
    void AlignDone() override;

private:
    void UpdateRange();
    int ContentRange() const;
    QScrollBar* bar_;
    int position_ = 0;
    int range_ = 0;
    bool inUpdate_ = false;
};

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);
    int Width = 32, Height = 32;
    std::vector<QPixmap> Images;
    void Add(const QPixmap& p) { Images.push_back(p); }
};

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* AOwner);
    int ButtonWidth = 23, ButtonHeight = 22;
    TImageList* Images = nullptr;
    // Flat: buttons show their frame only under the pointer. ShowHint: buttons show their
    // Hint as a tool tip. ShowCaptions: buttons show their caption under the image.
    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool v);
    QRect ClientRect() const override;
    QPoint ClientOrigin() const override { return QPoint(0, 2); }
    void PaintWindow(QPainter& p, const QRect& area) override;

private:
    void ButtonsChanged();
    bool flat_ = false, showHint_ = false, showCaptions_ = false;
};

class TToolButton : public TWinControl {
public:
    explicit TToolButton(TComponent* AOwner);
    void SetParent(TWinControl* parent) override;
    void SetImageIndex(int i);
    int ImageIndex() const { return imageIndex_; }
    QToolButton* Button() const;
    // Takes over the image, hint, caption and look its tool bar gives it.
    void Refresh();

protected:
    void CaptionChanged() override { Refresh(); }

private:
    int imageIndex_ = -1;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const;
    void SetItemIndex(int i);  // raises no OnChange
    QString Text() const;
    void SetDropDownCount(int n);
    // Height in pixels of each item of the drop-down list.
    void SetItemHeight(int h);
    int ItemHeight() const { return itemHeight_; }
    // csDropDownList: choose from the list only; csDropDown: the text can be edited too.
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    TNotifyEvent OnChange;
    QComboBox* Box() const;

private:
    void ApplyItemHeight();
    int shown_ = -1;
    int itemHeight_ = 0;  // 0: the style's own
    TComboBoxStyle style_ = csDropDownList;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    QPushButton* Button() const;

protected:
    void CaptionChanged() override;
};

// Windowless controls.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    void SetAlignment(TAlignment a);
    void SetWordWrap(bool v);
    void Paint(QPainter& p) override;

protected:
    void FontChanged() override;
    void CaptionChanged() override;
    void AdjustSize();

private:
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    TAlignment alignment_ = taLeftJustify;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    QPixmap Picture;
    void SetPicture(const QPixmap& p);
    void Paint(QPainter& p) override;
};

// A bar that the user drags to resize the control it stands beside.
class TSplitter : public TWinControl {
public:
    explicit TSplitter(TComponent* AOwner);
    bool IsSplitter() const override { return true; }
    void PaintWindow(QPainter& p, const QRect& area) override;
    void MousePress(QMouseEvent* e) override;
    void MouseMove(QMouseEvent* e) override;
    void MouseRelease(QMouseEvent* e) override;
    // Moves the splitter dx pixels from where the drag started; neither the control it
    // resizes nor the client-aligned control beside it gets narrower than MinSize.
    void Drag(int dx);
    void BeginDrag();
    TControl* Target() const;
    int MinSize = 30;

private:
    int dragX_ = 0;
    int dragWidth_ = 0;
    bool dragging_ = false;
};

enum TPosition { poDesigned, poScreenCenter };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    void SetBounds(int l, int t, int w, int h) override;
    void SetClientSize(int w, int h);
    void SetVisible(bool v) override;
    void Show();
    void Close();
    void SetIcon(const QIcon& icon);
    // The window this one belongs to: the window manager keeps it above that window.
    void SetPopupParent(TForm* parent);
    TPosition Position = poScreenCenter;
    bool Sizeable = true;  // otherwise a fixed single border
    QRect ClientRect() const override;

    TNotifyEvent OnCreate, OnShow, OnResize;
    TCloseEvent OnClose;

    // Frame around the client area, as the designed sizes count it.
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 27;

    void WindowResized() override;
    bool CloseRequested();  // runs OnClose; true when the window may go
    void Shown();

protected:
    void DoCreate();
    void CaptionChanged() override;
    void Resized() override;

private:
    bool syncing_ = false;
};

// Runs an event handler; an exception that escapes it is shown by the application.
void Dispatch(const std::function<void()>& handler);
// The text the error box shows for an exception ("Недостаточно памяти" for a failed
// allocation).
QString DescribeException(std::exception_ptr e);
// The error box: `message` under `title` with one button, «OK», waited for.
void ShowErrorBox(const QString& title, const QString& message);

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    void Initialize();
    void SetTitle(const QString& t);
    QString Title() const;
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T(this);
        if (!mainForm_)
            mainForm_ = reference;
    }
    TForm* MainForm() const { return mainForm_; }
    int Run();
    // Shows `message` in the error box under the application's title.
    void ShowException(const QString& message);

private:
    TForm* mainForm_ = nullptr;
    QString title_;
};

class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

private:
    TCursor cursor_ = crDefault;
};

// The Qt application object: shows an exception that escapes an event instead of ending.
class TQtApplication : public QApplication {
public:
    TQtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;
};

extern TApplication* Application;
extern TScreen* Screen;

// The Qt cursor for a library cursor.
Qt::CursorShape CursorShape(TCursor c);
// Maps the designed fonts to installed ones; call before the first widget exists.
void InstallFontSubstitutes();
// Loads Qt's Russian translations into the running application.
void InstallTranslations();

}  // namespace vcl
