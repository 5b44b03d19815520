// Panels, group boxes, scroll boxes, tool bars, combo boxes, buttons, labels, images and
// the splitter.
#include "Vcl.h"
#include "VclWidget.h"

#include <QComboBox>
#include <QHash>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace vcl {

// ---- VclWidget ----------------------------------------------------------------------

VclWidget::VclWidget(TWinControl* control) : control_(control)
{
    // Tracking delivers mouse moves with no button held. The opaque attribute stops Qt from
    // clearing the background, so PaintWindow has to cover the whole area it is given.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VclWidget::paintEvent(QPaintEvent* e)
{
    if (!control_)
        return;
    control_->Painted();
    QPainter p(this);
    control_->PaintWindow(p, e->rect());
}

void VclWidget::mousePressEvent(QMouseEvent* e)
{
    if (control_)
        control_->MousePress(e);
}

void VclWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (control_)
        control_->MouseRelease(e);
}

void VclWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (control_)
        control_->MouseMove(e);
}

void VclWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only a top-level window reports its new size, since the user or the window manager can
    // change it.
    if (control_ && isWindow())
        control_->WindowResized();
}

void VclWidget::closeEvent(QCloseEvent* e)
{
    // Null for a control that is not a form; such a widget simply accepts the close. The
    // spontaneous test lets a close() made by the program through even while the form is disabled.
    auto* form = dynamic_cast<TForm*>(control_);
    // A disabled window takes no close request from the window manager or the keyboard.
    if (form && e->spontaneous() && !form->Enabled()) {
        e->ignore();
        return;
    }
    if (form && !form->CloseRequested())
        e->ignore();
    else
        e->accept();
}

void VclWidget::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    auto* form = dynamic_cast<TForm*>(control_);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // They do not count as showing the form, so OnShow stays quiet.
    if (form && !e->spontaneous())
        form->Shown();
}

void VclWidget::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A window without a minimise button is not minimised: some window managers (openbox)
    // offer it for every window, and a minimised dialog would leave the window it disables
    // dead with nothing to show.
    if (e->type() == QEvent::WindowStateChange && isWindow() && (windowState() & Qt::WindowMinimized) &&
        (windowFlags() & Qt::CustomizeWindowHint) && !(windowFlags() & Qt::WindowMinimizeButtonHint)) {
        // Put off until the current state change has been dealt with. Passing this as the context
        // cancels the call if the widget is destroyed first.
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            if (isVisible())
                showNormal();
        });
    }
}

// Finds the nearest VclWidget with a control, from w upwards, and does not go past the window that
// holds w. A combo box or button wraps a plain Qt widget, so for those the result is the control
// around them. Null gives null.
TWinControl* ControlOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* v = qobject_cast<VclWidget*>(w))
            if (v->Control())
                return v->Control();
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// ---- TPanel ---------------------------------------------------------------------------

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut b)
{
    // The bevel is part of ClientRect, so the children have to be laid out again before the
    // repaint. The same goes for the border.
    bevelOuter_ = b;
    Realign();
    Invalidate();
}

void TPanel::SetBorderStyle(TBorderStyle b)
{
    borderStyle_ = b;
    Realign();
    Invalidate();
}

QPoint TPanel::ClientOrigin() const
{
    return borderStyle_ == bsSingle ? QPoint(2, 2) : QPoint(0, 0);
}

// The rectangle is relative to ClientOrigin, so the border is taken off the size only, while the
// bevel also shifts the corner. A 185 by 41 panel with a single border and a raised bevel gives
// (1, 1, 179, 35).
QRect TPanel::ClientRect() const
{
    int border = borderStyle_ == bsSingle ? 2 : 0;
    int bevel = bevelOuter_ == bvNone ? 0 : 1;
    return QRect(bevel, bevel, width_ - 2 * border - 2 * bevel, height_ - 2 * border - 2 * bevel);
}

// Draws a frame one pixel thick just inside r. The bottom-right colour is drawn second and so
// takes the two corners both colours share.
static void Frame3D(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(bottomRight);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

void TPanel::PaintWindow(QPainter& p, const QRect& area)
{
    // The inherited painting goes first, so that the frames and the caption end up on top of it.
    TWinControl::PaintWindow(p, area);
    QRect all(0, 0, width_, height_);
    if (borderStyle_ == bsSingle) {
        Frame3D(p, all, QColor(160, 160, 160), QColor(255, 255, 255));
        // The single border is two nested one-pixel frames, which makes up the 2 pixels that
        // ClientOrigin and ClientRect count.
        Frame3D(p, all.adjusted(1, 1, -1, -1), QColor(105, 105, 105), QColor(227, 227, 227));
    }
    // The area inside the border, in widget coordinates: (2, 2, 181, 37) for a bordered 185 by 41
    // panel. The bevel runs along its edge and the caption is centred in it.
    QRect client = QRect(ClientOrigin(), QSize(all.width() - 2 * ClientOrigin().x(),
                                                all.height() - 2 * ClientOrigin().y()));
    if (bevelOuter_ == bvRaised)
        Frame3D(p, client, QColor(255, 255, 255), QColor(160, 160, 160));
    else if (bevelOuter_ == bvLowered)
        Frame3D(p, client, QColor(160, 160, 160), QColor(255, 255, 255));
    if (!caption_.isEmpty()) {
        p.setFont(Font->ToQFont());
        p.setPen(Font->Color);
        p.drawText(client, Qt::AlignCenter, caption_);
    }
}

// ---- TGroupBox ----------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner)
{
    parentColor_ = true;
    SetBounds(0, 0, 185, 105);
}

// Leaves one text line at the top for the caption and 2 pixels on the other sides. With a text
// height of 13, a 185 by 105 box gives (2, 13, 181, 90).
QRect TGroupBox::ClientRect() const
{
    int h = QFontMetrics(Font->ToQFont()).height();
    return QRect(2, h, width_ - 4, height_ - h - 2);
}

void TGroupBox::PaintWindow(QPainter& p, const QRect& area)
{
    TWinControl::PaintWindow(p, area);
    QFont f = Font->ToQFont();
    QFontMetrics fm(f);
    int h = fm.height();
    // The frame starts at half the text height, so its top line runs through the middle of the
    // caption.
    QRect frame(0, h / 2, width_ - 1, height_ - h / 2 - 1);
    p.setPen(QColor(160, 160, 160));
    // drawRect covers one pixel more than the rectangle's width and height. In a box 185 wide the
    // dark outline takes columns 0 to 183 and the light one 1 to 184; the shift by one pixel makes
    // the line look engraved.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(QColor(255, 255, 255));
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    if (!caption_.isEmpty()) {
        QRect text(8, 0, fm.horizontalAdvance(caption_), h);
        // Wipes the frame line behind the caption before the text is drawn over it.
        p.fillRect(text, color_);
        p.setFont(f);
        p.setPen(Font->Color);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
}

// ---- TScrollBox -------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner)
{
    // The bar has to exist before SetBounds, as ClientRect and UpdateRange use it. It is a child
    // of the widget but not in controls_, so the layout code does not count it.
    bar_ = new QScrollBar(Qt::Vertical, widget_);
    bar_->hide();
    bar_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int v) { SetVertPosition(v); });
    SetBounds(0, 0, 185, 41);
}

// Goes by the range_ last stored by UpdateRange, so the answer changes only there or with the
// height.
bool TScrollBox::ScrollBarVisible() const { return range_ > height_; }

QRect TScrollBox::ClientRect() const
{
    int w = width_ - (ScrollBarVisible() ? bar_->sizeHint().width() : 0);
    return QRect(0, 0, std::max(w, 0), height_);
}

// Works out the height of the content; hidden children do not count. Two top-aligned children of
// 30 give 60. A free child at Top 10, 20 high, with the box scrolled by 5, reaches 35, and the
// total is 95. Left-, right- and client-aligned children add nothing.
int TScrollBox::ContentRange() const
{
    // Top- and bottom-aligned children add their heights; the others reach down to their
    // bottom edge, counted from the unscrolled top.
    int range = 0, extent = 0;
    for (TControl* c : controls_) {
        if (!c->Visible())
            continue;
        if (c->Align() == alTop || c->Align() == alBottom)
            range += c->Height();
        else if (c->Align() == alNone)
            extent = std::max(extent, c->Top() + c->Height() + position_);
    }
    return range + extent;
}

void TScrollBox::AdjustAlignRect(QRect& r) const
{
    // The aligned children share the whole scrolled area, moved by the position.
    r = QRect(0, -position_, r.width(), std::max(r.height(), ContentRange()));
}

void TScrollBox::AlignDone() { UpdateRange(); }

// Brings the range, the position and the scroll bar into line with the children. AlignDone calls
// this and this calls Realign, so inUpdate_ stops the two from chasing each other.
void TScrollBox::UpdateRange()
{
    if (inUpdate_)
        return;
    inUpdate_ = true;
    bool barBefore = ScrollBarVisible();
    range_ = ContentRange();
    int maxPos = std::max(0, range_ - height_);
    bool again = barBefore != ScrollBarVisible();
    // The content shrank, or the box grew, below the current position. With a height of 100, a
    // position of 150 and a new range of 220, maxPos is 120 and delta -30, so the free children
    // move down by 30.
    if (position_ > maxPos) {
        int delta = maxPos - position_;
        position_ = maxPos;
        for (TControl* c : controls_)
            if (c->Align() == alNone)
                c->SetTop(c->Top() - delta);
        again = true;
    }
    {
        // Without the blocker, setRange and setValue would call SetVertPosition in the middle of
        // the update.
        QSignalBlocker block(bar_);
        bar_->setRange(0, maxPos);
        bar_->setPageStep(std::max(height_, 1));
        bar_->setSingleStep(8);
        bar_->setValue(position_);
    }
    int bw = bar_->sizeHint().width();
    bar_->setGeometry(width_ - bw, 0, bw, height_);
    bar_->setVisible(ScrollBarVisible());
    bar_->raise();
    // The bar's appearance changes the client width, and a new position moves the aligned area.
    // Either one needs a fresh layout, done while inUpdate_ is still set.
    if (again)
        Realign();
    inUpdate_ = false;
}

void TScrollBox::RaiseOverlays() { bar_->raise(); }

// Scrolls to pos, held between 0 and the range less the height: with a range of 300 and a height
// of 100, 250 becomes 200. An unchanged position returns at once.
void TScrollBox::SetVertPosition(int pos)
{
    int maxPos = std::max(0, range_ - height_);
    pos = std::clamp(pos, 0, maxPos);
    if (pos == position_)
        return;
    int delta = pos - position_;
    position_ = pos;
    // Only the free children are moved by hand; the aligned ones get the position from
    // AdjustAlignRect. aligning_ is set while the tops change, and one Realign follows for all of
    // them.
    aligning_ = true;
    for (TControl* c : controls_)
        if (c->Align() == alNone)
            c->SetTop(c->Top() - delta);
    aligning_ = false;
    Realign();
}

// ---- TImageList, TToolBar, TToolButton ----------------------------------------------

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 150, 29);
}

QRect TToolBar::ClientRect() const { return QRect(0, 0, width_, height_ - 2); }

void TToolBar::PaintWindow(QPainter& p, const QRect& area)
{
    TWinControl::PaintWindow(p, area);
    // Edge along the top.
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, width_ - 1, 0);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 1, width_ - 1, 1);
}

void TToolBar::SetFlat(bool v)
{
    flat_ = v;
    ButtonsChanged();
}

void TToolBar::SetShowHint(bool v)
{
    showHint_ = v;
    ButtonsChanged();
}

void TToolBar::SetShowCaptions(bool v)
{
    showCaptions_ = v;
    ButtonsChanged();
}

// The buttons hold copies of the bar's settings in their Qt widgets, so a setter that changes one
// has to have them refreshed. Children of other types are skipped.
void TToolBar::ButtonsChanged()
{
    for (TControl* c : controls_)
        if (auto* b = dynamic_cast<TToolButton*>(c))
            b->Refresh();
}

TToolButton::TToolButton(TComponent* AOwner) : TWinControl(AOwner, new QToolButton)
{
    QToolButton* b = Button();
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFocusPolicy(Qt::NoFocus);
    // Dispatch keeps an exception from a click handler out of Qt's signal code. Using b as the
    // context ends the connection together with the widget.
    QObject::connect(b, &QToolButton::clicked, b, [this] { Dispatch([this] { Click(); }); });
    SetBounds(0, 0, 23, 22);
}

// The cast is valid because the constructor gave TWinControl a QToolButton.
QToolButton* TToolButton::Button() const { return static_cast<QToolButton*>(widget_.data()); }

// On a tool bar the button takes the bar's button size and goes to the top, keeping its left edge.
// Under another parent it keeps its bounds.
void TToolButton::SetParent(TWinControl* parent)
{
    TWinControl::SetParent(parent);
    if (auto* bar = dynamic_cast<TToolBar*>(parent)) {
        SetBounds(left_, 0, bar->ButtonWidth, bar->ButtonHeight);
        if (bar->Images)
            Button()->setIconSize(QSize(bar->Images->Width, bar->Images->Height));
    }
    Refresh();
}

void TToolButton::SetImageIndex(int i)
{
    imageIndex_ = i;
    Refresh();
}

void TToolButton::Refresh()
{
    QToolButton* b = Button();
    // Null when there is no parent or it is not a tool bar. The button then has no hint, is not
    // flat and does not show its caption.
    auto* bar = dynamic_cast<TToolBar*>(parent_);
    if (bar && bar->Images && imageIndex_ >= 0 && imageIndex_ < int(bar->Images->Images.size()))
        b->setIcon(QIcon(bar->Images->Images[imageIndex_]));
    b->setToolTip(bar && bar->ShowHint() ? Hint : QString());
    b->setAutoRaise(bar && bar->Flat());
    bool captions = bar && bar->ShowCaptions();
    b->setText(caption_);
    b->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

// ---- TComboBox -----------------------------------------------------------------------

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner, new QComboBox)
{
    QComboBox* b = Box();
    b->setFont(Font->ToQFont());
    QObject::connect(b, &QComboBox::currentIndexChanged, b, [this](int i) {
        // shown_ is the index the program already knows about. SetItems and SetItemIndex block the
        // signal and update it themselves, so OnChange fires for the user's choice and not for one
        // made in code.
        if (i == shown_)
            return;
        shown_ = i;
        if (OnChange)
            Dispatch([this] { OnChange(this); });
    });
    SetBounds(0, 0, 145, 21);
}

QComboBox* TComboBox::Box() const { return static_cast<QComboBox*>(widget_.data()); }

void TComboBox::SetItems(const QStringList& items)
{
    QSignalBlocker block(Box());
    Box()->clear();
    Box()->addItems(items);
    // Qt selects the first item when an empty box is filled. Here a new list starts with nothing
    // selected.
    Box()->setCurrentIndex(-1);
    shown_ = -1;
}

QStringList TComboBox::Items() const
{
    QStringList l;
    for (int i = 0; i < Box()->count(); ++i)
        l << Box()->itemText(i);
    return l;
}

int TComboBox::ItemIndex() const { return Box()->currentIndex(); }

void TComboBox::SetItemIndex(int i)
{
    QSignalBlocker block(Box());
    Box()->setCurrentIndex(i);
    // Read back rather than copied from i, since Qt turns an index outside the list into -1.
    shown_ = Box()->currentIndex();
}

QString TComboBox::Text() const { return Box()->currentText(); }

void TComboBox::SetDropDownCount(int n) { Box()->setMaxVisibleItems(n); }

void TComboBox::SetItemHeight(int h)
{
    itemHeight_ = h;
    ApplyItemHeight();
}

namespace {
// Draws the drop-down list as an item view (as the original platform's list looks), with the
// combo box's item height.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    void SetHeight(int height) { height_ = height; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // A height of 0 or less keeps the size the style asks for. The width is left alone in
        // either case.
        if (height_ > 0)
            s.setHeight(height_);
        return s;
    }

private:
    int height_;
};
}  // namespace

// The delegate is made once, at the first positive height, and later calls only change its number.
// Going back to 0 restores the style's height. The combo box is its parent and destroys it.
void TComboBox::ApplyItemHeight()
{
    if (auto* d = dynamic_cast<ItemHeightDelegate*>(Box()->itemDelegate()))
        d->SetHeight(itemHeight_);
    else if (itemHeight_ > 0)
        Box()->setItemDelegate(new ItemHeightDelegate(Box(), itemHeight_));
}

void TComboBox::SetStyle(TComboBoxStyle s)
{
    style_ = s;
    // Switching between an editable and a fixed box must not reach OnChange.
    QSignalBlocker block(Box());
    Box()->setEditable(s == csDropDown);
}

// ---- TButton -------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new QPushButton)
{
    // A focused button takes Return as well as Space, as on the original platform (there
    // it is the default button while it has the focus).
    Button()->setAutoDefault(true);
    Button()->setFont(Font->ToQFont());
    QObject::connect(Button(), &QPushButton::clicked, Button(), [this] { Dispatch([this] { Click(); }); });
    SetBounds(0, 0, 75, 25);
}

QPushButton* TButton::Button() const { return static_cast<QPushButton*>(widget_.data()); }

void TButton::CaptionChanged() { Button()->setText(caption_); }

// ---- TLabel ---------------------------------------------------------------------------

namespace {
// Everything the measured size depends on. A new font property that affects the text width would
// have to be added here and to qHash, or labels would share a wrong size.
struct TextExtentKey {
    QString name;
    int pixels;
    TFontStyles style;
    QString text;
    bool operator==(const TextExtentKey&) const = default;
};

// Stays in the same namespace as the key, where QHash finds it by argument-dependent lookup. Equal
// keys have to give equal hashes.
size_t qHash(const TextExtentKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.name, k.pixels, k.style, k.text);
}
}  // namespace

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    parentColor_ = true;
    AdjustSize();
}

void TLabel::SetAutoSize(bool v)
{
    autoSize_ = v;
    AdjustSize();
}

void TLabel::SetTransparent(bool v)
{
    transparent_ = v;
    VisualChanged();
}

void TLabel::SetAlignment(TAlignment a)
{
    alignment_ = a;
    VisualChanged();
}

void TLabel::SetWordWrap(bool v)
{
    wordWrap_ = v;
    AdjustSize();
    VisualChanged();
}

void TLabel::FontChanged()
{
    // The inherited handling runs first; the label is then measured with the new font.
    TControl::FontChanged();
    AdjustSize();
}

void TLabel::CaptionChanged() { AdjustSize(); }

void TLabel::AdjustSize()
{
    // A wrapped label keeps the bounds it was given, because its width decides where the lines
    // break. With autosize off the bounds are kept as well.
    if (!autoSize_ || wordWrap_)
        return;
    // Result views create thousands of labels with a handful of fonts and texts.
    static QHash<TextExtentKey, QSize> extents;
    // The table lasts as long as the program, so fonts are measured once for each distinct key. An
    // empty caption gives width 0 and the height of one line.
    TextExtentKey key{Font->Name, Font->PixelSize(), Font->Style, caption_};
    auto it = extents.constFind(key);
    QSize size;
    if (it != extents.constEnd()) {
        size = *it;
    } else {
        QFontMetrics fm(Font->ToQFont());
        size = QSize(fm.horizontalAdvance(caption_), fm.height());
        extents.insert(key, size);
    }
    SetBounds(left_, top_, size.width(), size.height());
}

void TLabel::Paint(QPainter& p)
{
    // A label has no widget of its own and paints on its parent, so the rectangle is in the
    // parent's coordinates.
    QRect r = BoundsRect();
    if (!transparent_)
        p.fillRect(r, color_);
    p.setFont(Font->ToQFont());
    p.setPen(Font->Color);
    int flags = Qt::AlignTop;
    flags |= alignment_ == taCenter ? Qt::AlignHCenter
             : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    p.drawText(r, flags, caption_);
}

// ---- TImage ----------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }

void TImage::SetPicture(const QPixmap& pic)
{
    Picture = pic;
    VisualChanged();
}

void TImage::Paint(QPainter& p)
{
    p.save();
    // Narrows the clip that is already set instead of replacing it. The picture is drawn at its
    // own size and cut off at the control's edge; save and restore keep the clip from affecting
    // what is painted next.
    p.setClipRect(BoundsRect(), Qt::IntersectClip);
    p.drawPixmap(left_, top_, Picture);
    p.restore();
}

// ---- TSplitter --------------------------------------------------------------------------

TSplitter::TSplitter(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

void TSplitter::PaintWindow(QPainter& p, const QRect& area) { p.fillRect(area, color_); }

// Finds the visible neighbour with the same alignment that touches the splitter on its outer side.
// For a right-aligned splitter at 197, 3 wide, that is the control at Left 200; for a left-aligned
// one at 150, the control that ends at 150. Null if there is none.
TControl* TSplitter::Target() const
{
    if (!parent_)
        return nullptr;
    for (TControl* c : parent_->Controls()) {
        if (c == this || !c->Visible() || c->Align() != align_)
            continue;
        if (align_ == alRight && c->Left() == left_ + width_)
            return c;
        if (align_ == alLeft && c->Left() + c->Width() == left_)
            return c;
    }
    return nullptr;
}

// Remembers the width at the start of the drag. Drag always counts from it, so rounding and
// clamping do not add up over many mouse moves.
void TSplitter::BeginDrag()
{
    TControl* t = Target();
    dragWidth_ = t ? t->Width() : 0;
}

void TSplitter::Drag(int dx)
{
    TControl* t = Target();
    if (!t)
        return;
    // The room the client-aligned control beside it can give up.
    int room = parent_->ClientWidth() - MinSize;
    for (TControl* c : parent_->Controls())
        if (c != t && c->Visible() && c->Align() != alClient && c->Align() != alNone &&
            (c->Align() == alLeft || c->Align() == alRight))
            room -= c->Width();
    // A right-aligned control grows as the mouse goes left: from 200 with dx = -20 it becomes 220.
    // A left-aligned one grows to the right.
    int w = align_ == alRight ? dragWidth_ - dx : dragWidth_ + dx;
    // std::clamp needs its lower bound not above the upper one, so in a narrow window the upper
    // bound is raised to MinSize.
    t->SetWidth(std::clamp(w, MinSize, std::max(MinSize, room)));
}

void TSplitter::MousePress(QMouseEvent* e)
{
    // Pressing another button ends a drag in progress.
    dragging_ = e->button() == Qt::LeftButton;
    // Global coordinates, because the splitter moves under the mouse as the target is resized and
    // local ones would shift with it.
    dragX_ = int(e->globalPosition().x());
    BeginDrag();
}

void TSplitter::MouseMove(QMouseEvent* e)
{
    // Mouse tracking is on, so moves also arrive with no button held.
    if (!dragging_)
        return;
    Drag(int(e->globalPosition().x()) - dragX_);
}

void TSplitter::MouseRelease(QMouseEvent*) { dragging_ = false; }

}  // namespace vcl
