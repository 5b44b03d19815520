/*
 * Shows a Karnaugh map scaled and centred in the widget, and turns pointer positions and key
 * presses into sets (cells) and groups. Everything goes through the transform of ToWidget:
 * painting uses it forwards, hit tests use its inverse, so both agree at any widget size. Mouse
 * and key handlers change the hovered set, the hovered group or the cursor, then repaint and let
 * Announce tell listeners which cell to describe. An attached drawing gets mouse events after this
 * handling, but keys before it.
 */
#include "KarnaughView.h"

#include "KarnaughAccessible.h"
#include "LoopDrawing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

TKarnaughView::TKarnaughView(QWidget* parent) : QWidget(parent)
{
    KarnaughAccessible::Install();
    setObjectName("KarnaughMap");
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName("Карта Карно");
}

void TKarnaughView::SetScene(KarnaughScene scene)
{
    scene_ = std::move(scene);
    // These are indexes into the old scene, so they cannot be carried over. The cursor stays if
    // its set still exists: set 12 survives a change between maps of 16 values, but not one to 8.
    hoverSet_ = hoverGroup_ = legendGroup_ = -1;
    if (!scene_.Drawn() || cursorSet_ >= static_cast<int>(scene_.values.size()))
        cursorSet_ = -1;
    // The size hints depend on the layout of the scene.
    updateGeometry();
    update();
    KarnaughAccessible::SceneChanged(this);
    if (hasFocus() && keyboard_)
        Announce();
}

void TKarnaughView::SetShowZeros(bool show)
{
    scene_.showZeros = show;
    update();
}

void TKarnaughView::SetLegendGroup(int group)
{
    if (group >= static_cast<int>(scene_.groups.size()))
        group = -1;  // a legend line that is no group
    if (group == legendGroup_)
        return;
    legendGroup_ = group;
    update();
}

int TKarnaughView::GridRows() const { return scene_.Drawn() ? scene_.layout.subRows * scene_.layout.rows : 0; }
int TKarnaughView::GridCols() const { return scene_.Drawn() ? scene_.layout.subCols * scene_.layout.cols : 0; }

// Quotients pick the sub-map and remainders the cell inside it: with sub-maps of 4 by 4, row 1 and
// column 6 mean sub-map row 0, column 1, and there row 1, column 2. With no map drawn the grid is
// 0 by 0, so the bounds test returns before any division.
int TKarnaughView::SetAtGrid(int row, int col) const
{
    const method::KarnaughLayout& l = scene_.layout;
    if (row < 0 || col < 0 || row >= GridRows() || col >= GridCols())
        return -1;
    int sub = l.SubAt(row / l.rows, col / l.cols);
    return sub < 0 ? -1 : static_cast<int>(l.SetAt(sub, row % l.rows, col % l.cols));
}

// The inverse of SetAtGrid; `set` must belong to a drawn scene.
void TKarnaughView::GridOf(uint32_t set, int& row, int& col) const
{
    const method::KarnaughLayout& l = scene_.layout;
    method::KarnaughCell c = l.CellOf(set);
    row = l.SubRow(c.sub) * l.rows + c.row;
    col = l.SubCol(c.sub) * l.cols + c.col;
}

void TKarnaughView::SetCursorSet(int set)
{
    // A bad set leaves the cursor where it was, so a -1 from SetAtGrid does no harm here.
    if (!scene_.Drawn() || set < 0 || set >= static_cast<int>(scene_.values.size()))
        return;
    cursorSet_ = set;
    update();
    Announce();
    KarnaughAccessible::CursorMoved(this, set);
}

QTransform TKarnaughView::ToWidget() const
{
    if (!scene_.Drawn())
        return {};
    QSizeF size = KarnaughGeometry(scene_.layout).size;
    // Leaves 4 pixels free on each side. A picture of 200 by 100 in a widget of 408 by 308 gets
    // min(400 / 200, 300 / 100) = 2 and is then moved by (4, 54). At the lower limit of 0.3 the
    // picture may be larger than the widget.
    double scale = std::clamp(std::min((width() - 8) / size.width(), (height() - 8) / size.height()), 0.3, 3.0);
    QTransform t;
    // QTransform applies the later call to a point first: scaling comes before this move, which is
    // therefore in widget pixels.
    t.translate((width() - size.width() * scale) / 2, (height() - size.height() * scale) / 2);
    t.scale(scale, scale);
    return t;
}

QRectF TKarnaughView::CellRect(uint32_t set) const
{
    if (!scene_.Drawn())
        return {};
    method::KarnaughCell c = scene_.layout.CellOf(set);
    return ToWidget().mapRect(KarnaughGeometry(scene_.layout).CellRect(c.sub, c.row, c.col));
}

QSize TKarnaughView::sizeHint() const
{
    if (!scene_.Drawn())
        return QSize(320, 240);
    return (KarnaughGeometry(scene_.layout).size * 1.5).toSize();
}

QSize TKarnaughView::minimumSizeHint() const
{
    if (!scene_.Drawn())
        return QSize(100, 100);
    return (KarnaughGeometry(scene_.layout).size * 0.75).toSize();
}

void TKarnaughView::paintEvent(QPaintEvent*)
{
    if (!scene_.Drawn())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(ToWidget());
    KarnaughMarks marks;
    marks.hoverGroup = HighlightedGroup();
    marks.hoverSet = hoverSet_;
    // A cell chosen by a click is remembered but gets no mark until the keyboard is used.
    marks.cursorSet = hasFocus() && keyboard_ ? cursorSet_ : -1;
    KarnaughPainterCanvas canvas(p);
    PaintKarnaugh(canvas, scene_, marks);
    if (drawing_)
        drawing_->Paint(p, *this);
}

void TKarnaughView::SetDrawing(TLoopDrawing* drawing)
{
    // Only the pointer is kept: the drawing must stay alive until it is replaced or set to
    // nullptr.
    drawing_ = drawing;
    update();
}

int TKarnaughView::SetAt(QPointF widgetPoint) const
{
    if (!scene_.Drawn())
        return -1;
    method::KarnaughCell cell;
    if (!KarnaughGeometry(scene_.layout).CellAt(ToWidget().inverted().map(widgetPoint), cell))
        return -1;
    return static_cast<int>(scene_.layout.SetAt(cell));
}

int TKarnaughView::GroupAt(QPointF widgetPoint) const
{
    if (!scene_.Drawn())
        return -1;
    QTransform toWidget = ToWidget();
    QPointF p = toWidget.inverted().map(widgetPoint);
    KarnaughGeometry geo(scene_.layout);
    // The stroke is built in picture units, hence the division: at scale 2 it is 5 units wide,
    // which is 10 pixels.
    QPainterPathStroker stroker;
    // Near the line: 5 pixels on either side, whatever the scale.
    stroker.setWidth(10 / std::max(0.1, toWidget.m11()));
    // The hovered group is drawn on top: it is found first.
    int n = static_cast<int>(scene_.groups.size());
    // Pass -1 tries the highlighted group, which the later passes then skip. Where outlines cross,
    // the highlight so stays on its group instead of jumping to one with a lower index.
    for (int i = -1; i < n; ++i) {
        int g = i < 0 ? HighlightedGroup() : i;
        if (g < 0 || g >= n || (i >= 0 && g == HighlightedGroup()))
            continue;
        const KarnaughSceneGroup& group = scene_.groups[g];
        for (const method::KarnaughPiece& piece : group.group.pieces)
            if (stroker.createStroke(geo.Outline(piece, group.level, scene_.levels)).contains(p))
                return g;
    }
    return -1;
}

void TKarnaughView::mouseMoveEvent(QMouseEvent* e)
{
    int set = SetAt(e->position()), group = GroupAt(e->position());
    // GroupAt reads the old `hoverGroup_`, so the field changes only after the search.
    if (group != hoverGroup_) {
        hoverGroup_ = group;
        emit GroupHovered(group);
        update();
    }
    if (set != hoverSet_) {
        hoverSet_ = set;
        update();
        Announce();
    }
    if (drawing_)
        drawing_->Move(*this, e);
}

void TKarnaughView::mouseReleaseEvent(QMouseEvent* e)
{
    if (drawing_)
        drawing_->Release(*this, e);
}

void TKarnaughView::mousePressEvent(QMouseEvent* e)
{
    // Cleared before the focus and the cursor change, because both lead to Announce, which reads
    // it.
    keyboard_ = false;
    int set = SetAt(e->position());
    setFocus(Qt::MouseFocusReason);
    // The next arrow key starts from the clicked cell; a click beside the cells keeps the old one.
    if (set >= 0)
        SetCursorSet(set);
    if (drawing_)
        drawing_->Press(*this, e);
    update();
}

void TKarnaughView::leaveEvent(QEvent*)
{
    if (hoverGroup_ >= 0)
        emit GroupHovered(-1);
    hoverSet_ = hoverGroup_ = -1;
    update();
    Announce();
}

void TKarnaughView::keyPressEvent(QKeyEvent* e)
{
    if (!scene_.Drawn()) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (drawing_ && drawing_->Key(*this, e))
        return;
    int row = 0, col = 0;
    if (cursorSet_ >= 0)
        GridOf(static_cast<uint32_t>(cursorSet_), row, col);
    bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Home:
        col = 0;
        if (ctrl)
            row = 0;
        break;
    case Qt::Key_End:
        col = GridCols() - 1;
        if (ctrl)
            row = GridRows() - 1;
        break;
    default: QWidget::keyPressEvent(e); return;
    }
    keyboard_ = true;
    if (cursorSet_ < 0)
        row = col = 0;  // the first key puts the mark on the first cell
    // Moves stop at the edges and do not wrap round: Left in column 0 gives -1, which becomes 0
    // again.
    row = std::clamp(row, 0, GridRows() - 1);
    col = std::clamp(col, 0, GridCols() - 1);
    SetCursorSet(SetAtGrid(row, col));
}

void TKarnaughView::focusInEvent(QFocusEvent* e)
{
    // Other reasons, such as a click or the window becoming active, leave `keyboard_` as it was.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
        e->reason() == Qt::ShortcutFocusReason) {
        keyboard_ = true;
        if (cursorSet_ < 0 && scene_.Drawn())
            cursorSet_ = SetAtGrid(0, 0);
        if (cursorSet_ >= 0)
            KarnaughAccessible::CursorMoved(this, cursorSet_);
    }
    update();
    Announce();
    QWidget::focusInEvent(e);
}

void TKarnaughView::focusOutEvent(QFocusEvent* e)
{
    update();
    Announce();
    QWidget::focusOutEvent(e);
}

void TKarnaughView::Announce()
{
    // The pointer's cell wins over the keyboard's; with neither, the empty text clears what was
    // shown.
    int set = hoverSet_ >= 0 ? hoverSet_ : hasFocus() && keyboard_ ? cursorSet_ : -1;
    emit CellShown(set >= 0 && scene_.Drawn() ? KarnaughCellText(scene_, static_cast<uint32_t>(set)) : QString());
}
