// Components, controls, windowed controls: ownership, parents, bounds, alignment,
// stacking, painting of windowless children and the mouse.
#include "Vcl.h"
#include "VclWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace vcl {

const TColor clBtnFace(240, 240, 240);
const TColor clWindow(255, 255, 255);
const TColor clWindowText(0, 0, 0);
const TColor clWhite(255, 255, 255);
const TColor clBlack(0, 0, 0);

// ---- TFont ------------------------------------------------------------------------

void TFont::SetName(const QString& name) { Name = name; Changed(); }
// Drops the exact pixel height kept by SetHeight, so that the size in points counts again.
void TFont::SetSize(int points) { Size = points; pixelSize_ = 0; Changed(); }
// Keeps the exact pixels and sets Size to the nearest point at 96 pixels to the inch: 13 pixels
// give (936 + 48) / 96 = 10 points, for 9.75.
void TFont::SetHeight(int pixels) { pixelSize_ = pixels; Size = (pixels * 72 + 48) / 96; Changed(); }
void TFont::SetStyle(TFontStyles style) { Style = style; Changed(); }
void TFont::SetColor(const TColor& color) { Color = color; Changed(); }

// Built on first use and kept until Changed or Assign marks it stale. The reference is to the
// font's own member, so its contents change with the next call after a change.
const QFont& TFont::ToQFont() const
{
    if (!qfontValid_) {
        qfont_ = QFont(Name);
        qfont_.setPixelSize(PixelSize());
        qfont_.setBold(Style & fsBold);
        qfont_.setItalic(Style & fsItalic);
        qfont_.setUnderline(Style & fsUnderline);
        qfont_.setStrikeOut(Style & fsStrikeOut);
        qfontValid_ = true;
    }
    return qfont_;
}

// Tells no owner, unlike the setters: TControl::ParentFontChanged calls FontChanged itself once
// the copy is made. The owner stays as it was.
void TFont::Assign(const TFont& other)
{
    Name = other.Name;
    Size = other.Size;
    Style = other.Style;
    Color = other.Color;
    pixelSize_ = other.pixelSize_;
    qfontValid_ = false;
}

void TFont::Changed()
{
    // Marked stale before the owner hears of it, because TWinControl::FontChanged asks for ToQFont
    // at once.
    qfontValid_ = false;
    if (owner_)
        owner_->FontChanged();
}

// ---- TComponent -------------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Destroy what this component owns, the last created first.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        // Taken off the list and cut from its owner before the delete; otherwise its destructor
        // would search and change this same list.
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
    // A component deleted on its own leaves its owner's list, so the owner does not delete it a
    // second time.
    if (owner_) {
        auto& v = owner_->components_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

// ---- TControl ----------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), Font(new TFont)
{
    Font->owner_ = this;
}

TControl::~TControl()
{
    // For a windowless control this is where it leaves its parent; a TWinControl has done so in
    // its own destructor and arrives with no parent.
    if (parent_)
        parent_->RemoveControl(this);
    delete Font;
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::SetBounds(int l, int t, int w, int h)
{
    // Realign sets the bounds of every aligned control on each pass; those already in place stop
    // here.
    if (l == left_ && t == top_ && w == width_ && h == height_)
        return;
    VisualChanged();
    bool resized = w != width_ || h != height_;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    VisualChanged();
    if (resized)
        Resized();
    RequestAlign();
}

// Moving or resizing an aligned control by hand makes the parent lay out again. Bounds set by the
// parent's own Realign find aligning_ set and start nothing.
void TControl::RequestAlign()
{
    if (parent_ && !parent_->aligning_ && (align_ != alNone || parent_->AlignsAll()))
        parent_->Realign(this);
}

void TControl::SetAlign(TAlign a)
{
    if (a == align_)
        return;
    align_ = a;
    // Runs for alNone too: the strip this control held then goes to the others.
    if (parent_ && !parent_->aligning_)
        parent_->Realign(this);
}

void TControl::SetVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    VisualChanged();
    if (parent_ && !parent_->aligning_)
        parent_->Realign(this);
}

void TControl::SetEnabled(bool v)
{
    enabled_ = v;
    VisualChanged();
}

void TControl::SetCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    CaptionChanged();
    VisualChanged();
}

void TControl::SetColor(const TColor& c)
{
    color_ = c;
    // A colour set directly ends following the parent; ParentColorChanged then leaves this control
    // alone.
    parentColor_ = false;
    ColorChanged();
    VisualChanged();
}

void TControl::SetCursor(TCursor c) { cursor_ = c; }

void TControl::BringToFront()
{
    if (parent_)
        parent_->ChildStackChanged(this, true);
}

void TControl::SendToBack()
{
    if (parent_)
        parent_->ChildStackChanged(this, false);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::FontChanged()
{
    // A change made on the font itself ends following the parent's font.
    parentFont_ = false;
    VisualChanged();
}

void TControl::ParentFontChanged()
{
    if (parentFont_ && parent_) {
        Font->Assign(*parent_->Font);
        FontChanged();
        // FontChanged has just cleared the flag as if the font had been set by hand; without
        // setting it back, the control would follow its parent only once.
        parentFont_ = true;
    }
}

void TControl::ParentColorChanged()
{
    if (parentColor_ && parent_) {
        // Written directly, since SetColor would clear parentColor_.
        color_ = parent_->Color();
        VisualChanged();
    }
}

void TControl::VisualChanged()
{
    // The whole parent: many small rectangles cost more to merge than one repaint.
    if (parent_ && parent_->Handle())
        parent_->Invalidate();
}

// ---- TWinControl -----------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner)
{
    // A widget passed in is wrapped as it is; without one the control gets a VclWidget. It stays
    // hidden until SetParent puts it into a window.
    widget_ = widget ? widget : new VclWidget(this);
    paintsItself_ = !widget;
    widget_->hide();
}

TWinControl::~TWinControl()
{
    // Child controls go with their parent, whoever owns them.
    while (!controls_.empty())
        delete controls_.back();
    // Done here rather than left to ~TControl, while this is still a windowed control. The
    // children went first, so their widgets were deleted by their own controls and not by Qt along
    // with this widget.
    if (parent_) {
        parent_->RemoveControl(this);
        parent_ = nullptr;
    }
    if (widget_) {
        if (auto* w = qobject_cast<VclWidget*>(widget_.data()))
            w->Detach();
        delete widget_.data();
    }
}

void TWinControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    if (parent) {
        // The widget must be a child of the new parent's widget before InsertControl, which raises
        // it among its siblings.
        widget_->setParent(parent->Handle());
        parent->InsertControl(this);
        // Read after InsertControl, which may already have aligned the control and changed left_
        // and top_. These count from the parent's client origin, the widget's position from the
        // parent widget's corner.
        widget_->move(left_ + parent->ClientOrigin().x(), top_ + parent->ClientOrigin().y());
        // Qt hides a widget when its parent changes, so the wanted state is applied again.
        widget_->setVisible(visible_);
    } else {
        widget_->hide();
        widget_->setParent(nullptr);
    }
}

void TWinControl::InsertControl(TControl* c)
{
    controls_.push_back(c);
    // Set before the font and colour calls below, which read the parent through it.
    c->parent_ = this;
    if (c->parentFont_)
        c->ParentFontChanged();
    if (c->parentColor_)
        c->ParentColorChanged();
    if (c->Windowed()) {
        static_cast<TWinControl*>(c)->Handle()->raise();
        RaiseOverlays();
    }
    c->VisualChanged();
    if (!aligning_ && (c->Align() != alNone || AlignsAll()))
        Realign(c);
}

void TWinControl::RemoveControl(TControl* c)
{
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it == controls_.end())
        return;
    // Must come before parent_ is cleared: a windowless control repaints through its parent, and
    // the place it leaves has to be redrawn.
    c->VisualChanged();
    controls_.erase(it);
    c->parent_ = nullptr;
    // The control may be on its way to deletion; a later MouseRelease must not find it here.
    if (pressed_ == c)
        pressed_ = nullptr;
    if (!aligning_ && (c->Align() != alNone || AlignsAll()))
        Realign();
}

// The order of controls_ is the stacking order, the last on top: PaintWindow draws it forwards and
// ControlAtPos searches it backwards. Nothing is realigned here, though the next Realign uses this
// order for aligned controls at equal positions.
void TWinControl::ChildStackChanged(TControl* c, bool front)
{
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it == controls_.end())
        return;
    controls_.erase(it);
    if (front)
        controls_.push_back(c);
    else
        controls_.insert(controls_.begin(), c);
    if (c->Windowed()) {
        QWidget* w = static_cast<TWinControl*>(c)->Handle();
        front ? w->raise() : w->lower();
        RaiseOverlays();
    }
    c->VisualChanged();
}

void TWinControl::SetBounds(int l, int t, int w, int h)
{
    if (l == left_ && t == top_ && w == width_ && h == height_)
        return;
    bool resized = w != width_ || h != height_;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    QPoint o = parent_ ? parent_->ClientOrigin() : QPoint(0, 0);
    // Only the widget's size is kept from going below zero; width_ and height_ hold what was
    // asked.
    widget_->setGeometry(l + o.x(), t + o.y(), std::max(w, 0), std::max(h, 0));
    if (resized)
        Resized();
    RequestAlign();
}

void TWinControl::Resized() { Realign(); }

void TWinControl::SetVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    // Without a parent the widget would show up as a window of its own; SetParent applies visible_
    // later.
    if (parent_)
        widget_->setVisible(v);
    if (parent_ && !parent_->aligning_)
        parent_->Realign(this);
}

void TWinControl::SetEnabled(bool v)
{
    enabled_ = v;
    widget_->setEnabled(v);
}

void TWinControl::SetCursor(TCursor c)
{
    cursor_ = c;
    widget_->setCursor(CursorShape(c));
}

void TWinControl::SetFocus()
{
    widget_->setFocus(Qt::OtherFocusReason);
}

// Asks the window which of its widgets holds the focus, so it can be true while the window itself
// is not the active one.
bool TWinControl::Focused() const
{
    return widget_ && widget_->window()->focusWidget() == widget_;
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    widget_->setFont(Font->ToQFont());
    // Children with a font of their own ignore the call, and with them everything below them.
    for (TControl* c : controls_)
        c->ParentFontChanged();
}

void TWinControl::ParentColorChanged()
{
    TControl::ParentColorChanged();
    for (TControl* c : controls_)
        c->ParentColorChanged();
}

void TWinControl::ColorChanged()
{
    for (TControl* c : controls_)
        c->ParentColorChanged();
}

void TWinControl::VisualChanged()
{
    Invalidate();
}

void TWinControl::Invalidate()
{
    // One repaint of the whole window is pending already until it paints (only windows that
    // paint through PaintWindow say when they have painted).
    if (invalid_ || !widget_)
        return;
    // Stays false for a wrapped widget, where each call goes on to update().
    invalid_ = paintsItself_;
    widget_->update();
}

QRect TWinControl::ClientRect() const { return QRect(0, 0, width_, height_); }

// Counts the open LayoutScopes of all windows together. While it is above zero Realign does
// nothing, so building a form does not lay it out again for each control; the end of the outermost
// scope lays out its root.
static int gLayoutDepth = 0;

// Notes how many exceptions are in flight on entry. A higher count at the end means the build
// itself threw, while a scope opened during unwinding still counts as a success.
TWinControl::LayoutScope::LayoutScope(TWinControl* root)
    : root_(root), unwinding_(std::uncaught_exceptions())
{
    ++gLayoutDepth;
}

static void RealignTree(TWinControl* root)
{
    // The parent first, so children have their final size before they lay out their own. Each one
    // is visited, as a child whose size did not change would not realign by itself.
    root->Realign();
    for (TControl* c : root->Controls())
        if (c->Windowed())
            RealignTree(static_cast<TWinControl*>(c));
}

TWinControl::LayoutScope::~LayoutScope()
{
    // A build that failed is left as it is: only the counter is set back.
    if (--gLayoutDepth == 0 && root_ && std::uncaught_exceptions() == unwinding_)
        RealignTree(root_);
}

// Cuts strips off the client rectangle edge by edge and gives the rest to alClient. In 200 by 100,
// an alTop of height 20 leaves 200 by 80, an alLeft of width 50 takes (0, 20, 50, 80), and
// alClient gets (50, 20, 150, 80). `changed` is the control that caused the pass and only breaks
// ties.
void TWinControl::Realign(TControl* changed)
{
    if (aligning_ || gLayoutDepth > 0)
        return;
    aligning_ = true;
    QRect r = ClientRect();
    AdjustAlignRect(r);
    std::vector<TControl*> buckets[alClient + 1];
    bool any = false;
    for (TControl* c : controls_)
        if (c->Align() != alNone && c->Visible()) {
            buckets[c->Align()].push_back(c);
            any = true;
        }
    auto place = [&](TAlign a) {
        std::vector<TControl*>& list = buckets[a];
        // The nearer a control stands to its edge, the earlier it takes its place;
        // equal positions keep the stacking order.
        auto key = [a](TControl* c) {
            // Negated for the far edges: bottoms at 100 and 80 give -100 and -80, so the control
            // nearer the bottom comes first.
            switch (a) {
            case alTop: return c->Top();
            case alBottom: return -(c->Top() + c->Height());
            case alLeft: return c->Left();
            case alRight: return -(c->Left() + c->Width());
            default: return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* x, TControl* y) {
            int kx = key(x), ky = key(y);
            if (kx != ky)
                return kx < ky;
            // At equal positions a splitter comes after the other control, so it lands on that
            // control's inner side.
            if (x->IsSplitter() != y->IsSplitter())
                return y->IsSplitter();
            // Last, the control that caused the pass goes ahead of those standing at the same
            // position.
            return x == changed && y != changed;
        });
        for (TControl* c : list) {
            switch (a) {
            case alTop:
                c->SetBounds(r.left(), r.top(), r.width(), c->Height());
                r.setTop(r.top() + c->Height());
                break;
            case alBottom:
                // QRect::bottom() is the last row inside: for a height of 100 it is 99, so a
                // control 30 high starts at 99 + 1 - 30 = 70 and the rest ends at 69. right()
                // below works the same way.
                c->SetBounds(r.left(), r.bottom() + 1 - c->Height(), r.width(), c->Height());
                r.setBottom(r.bottom() - c->Height());
                break;
            case alLeft:
                c->SetBounds(r.left(), r.top(), c->Width(), r.height());
                r.setLeft(r.left() + c->Width());
                break;
            case alRight:
                c->SetBounds(r.right() + 1 - c->Width(), r.top(), c->Width(), r.height());
                r.setRight(r.right() - c->Width());
                break;
            case alClient:
                // The strips can take more than there is, leaving a negative size. The rectangle
                // is not reduced here, so several alClient controls share the same place.
                c->SetBounds(r.left(), r.top(), std::max(r.width(), 0), std::max(r.height(), 0));
                break;
            default:
                break;
            }
        }
    };
    // The order decides the corners: top and bottom span the full width, left and right fit
    // between them.
    if (any)
        for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient})
            place(a);
    // Cleared before AlignDone, so a Realign asked for from there is not ignored.
    aligning_ = false;
    AlignDone();
}

// Searches from the topmost down, for windowless controls only. Hidden and disabled ones are
// passed over, so the control beneath them is found.
TControl* TWinControl::ControlAtPos(QPoint p) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->Windowed() && c->Visible() && c->Enabled() && c->BoundsRect().contains(p))
            return c;
    }
    return nullptr;
}

void TWinControl::PaintWindow(QPainter& p, const QRect& area)
{
    // The fill uses widget coordinates, before the shift. Children are then painted from back to
    // front in client coordinates: the painter stands at the client origin, not at each child's
    // corner.
    p.fillRect(area, color_);
    p.translate(ClientOrigin());
    QRect clientArea = area.translated(-ClientOrigin());
    for (TControl* c : controls_)
        if (!c->Windowed() && c->Visible() && c->BoundsRect().intersects(clientArea))
            c->Paint(p);
    p.translate(-ClientOrigin());
}

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

void TWinControl::MousePress(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Only remembers what was pressed; the click comes on release.
    pressed_ = ControlAtPos(e->position().toPoint() - ClientOrigin());
}

void TWinControl::MouseRelease(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    TControl* c = pressed_;
    // Cleared before the handler runs, so nothing stays pressed whatever the handler does.
    // Releasing over another control than the pressed one gives no click.
    pressed_ = nullptr;
    if (c && c == ControlAtPos(e->position().toPoint() - ClientOrigin()))
        Dispatch([c] { c->Click(); });
}

void TWinControl::MouseMove(QMouseEvent* e)
{
    QPoint p = e->position().toPoint() - ClientOrigin();
    UpdateHoverCursor(p);
    if (OnMouseMove) {
        TShiftState s = ShiftOf(e->modifiers(), e->buttons());
        Dispatch([&] { OnMouseMove(this, s, p.x(), p.y()); });
    }
}

void TWinControl::UpdateHoverCursor(QPoint p)
{
    TControl* c = ControlAtPos(p);
    // The control under the mouse decides unless its cursor is crDefault; then the window's own
    // cursor is used.
    TCursor want = c && c->Cursor() != crDefault ? c->Cursor() : cursor_;
    Qt::CursorShape shape = CursorShape(want);
    // Runs on every mouse move, so the widget's cursor is touched only when the shape differs.
    if (widget_->cursor().shape() != shape)
        widget_->setCursor(shape);
}

bool TWinControl::MouseWheel(int delta, TShiftState shift, QPoint global)
{
    if (!OnMouseWheel)
        return false;
    bool handled = false;
    Dispatch([&] { OnMouseWheel(this, shift, delta, TPoint{global.x(), global.y()}, handled); });
    return true;
}

Qt::CursorShape CursorShape(TCursor c)
{
    switch (c) {
    case crHandPoint: return Qt::PointingHandCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crHSplit: return Qt::SplitHCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace vcl
