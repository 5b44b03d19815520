/*
 * Turns a mouse drag or key presses on the map into a set of cells and judges whether they make a
 * group. Both inputs meet in UpdateTo: the mouse comes through GridPlace, the keys keep their
 * place in keyAt_, and the cells between start_ and that place go through Cells to ShapeOfLoop.
 * Places are virtual and may lie outside the table until Wrap brings them back. A loop begun with
 * one input is finished with it, and shape_ is emptied before Drawn is emitted, so the next loop
 * starts from nothing.
 */
#include "LoopDrawing.h"

#include "KarnaughView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using method::KarnaughLayout;

namespace {

// The place along one axis: `count` sub-maps of `cells` cells, the first starting at `first`
// (map units), each `step` after the one before (its cells and the gap).
int Place(double x, double first, double step, int count, int cells)
{
    const double C = KarnaughGeometry::Cell, span = cells * C;
    // Floor rather than a plain cast, which rounds toward zero: half a cell before the edge must
    // give -1, not 0, a place inside the map.
    if (x < first)
        return int(std::floor((x - first) / C));
    for (int k = 0; k < count; ++k) {
        const double left = first + k * step;
        if (x < left + span)
            return k * cells + int((x - left) / C);
        // In the gap after it: the nearer sub-map's cell.
        if (k + 1 < count && x < left + step)
            return x < left + span + (step - span) / 2 ? k * cells + cells - 1 : (k + 1) * cells;
    }
    // Beyond the last sub-map the count goes on without gaps: with two sub-maps of four cells,
    // half a cell past the edge is 4 + floor(4.5) = 8.
    const double last = first + (count - 1) * step;
    return (count - 1) * cells + int(std::floor((x - last) / C));
}

// A virtual place along an axis of `count` sub-maps of `cells`: past the first edge it goes
// on from the last cell of the first sub-map, past the last edge from the first of the last.
int Wrap(int i, int count, int cells)
{
    // The remainder of a negative number is not positive in C++, so cells is added: with four
    // cells, -1 gives 3 and -4 gives 0.
    if (i < 0)
        return ((i % cells) + cells) % cells;
    if (i >= count * cells)
        return (count - 1) * cells + (i - (count - 1) * cells) % cells;
    // Borders between sub-maps do not wrap: a loop dragged across one takes the neighbour's cells.
    return i;
}

}  // namespace

QPoint TLoopDrawing::GridPlace(const TKarnaughView& view, QPointF widgetPoint)
{
    const KarnaughLayout& l = view.Scene().layout;
    const KarnaughGeometry geo(l);
    const QPointF p = view.ToWidget().inverted().map(widgetPoint);
    const QRectF first = geo.Grid(l.SubAt(0, 0));
    // With a single sub-map there is no second one to measure to; zero will do, as Place then
    // multiplies the step only by zero.
    const double stepX = l.subCols > 1 ? geo.Grid(l.SubAt(0, 1)).left() - first.left() : 0;
    const double stepY = l.subRows > 1 ? geo.Grid(l.SubAt(1, 0)).top() - first.top() : 0;
    return QPoint(Place(p.x(), first.left(), stepX, l.subCols, l.cols), Place(p.y(), first.top(), stepY, l.subRows, l.rows));
}

std::vector<uint32_t> TLoopDrawing::Cells(const TKarnaughView& view, int row0, int col0, int row, int col)
{
    const KarnaughLayout& l = view.Scene().layout;
    const int rows = view.GridRows(), cols = view.GridCols();
    // No further than once round a sub-map beyond an edge.
    row = std::clamp(row, -l.rows, rows + l.rows);
    col = std::clamp(col, -l.cols, cols + l.cols);
    std::vector<uint32_t> cells;
    for (int r = std::min(row0, row); r <= std::max(row0, row); ++r)
        for (int c = std::min(col0, col); c <= std::max(col0, col); ++c) {
            // The range is walked in virtual places and wrapped cell by cell. On a single map of
            // four columns, 3 to 4 gives columns 3 and 0; wrapping the ends first would take the
            // whole row.
            const int set = view.SetAtGrid(Wrap(r, l.subRows, l.rows), Wrap(c, l.subCols, l.cols));
            if (set >= 0)
                cells.push_back(uint32_t(set));
        }
    // A loop stretched more than once round meets the same cells again. Sorting brings the repeats
    // together for unique and makes the result independent of the drag's direction.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

void TLoopDrawing::Press(TKarnaughView& view, QMouseEvent* e)
{
    // A loop begun from the keyboard is ended or dropped by keys; until then presses are ignored.
    if (!view.Scene().Drawn() || keyed_)
        return;
    const QPoint at = GridPlace(view, e->position());
    const int set = view.SetAtGrid(at.y(), at.x());
    if (e->button() == Qt::RightButton) {
        if (set >= 0)
            emit EraseAt(uint32_t(set));
        return;
    }
    // A drag has to start on a cell of the map; only its end may lie beyond the table.
    if (e->button() != Qt::LeftButton || set < 0)
        return;
    dragging_ = true;
    // Shift counts at the start of the drag, not at its end; with no last loop the drag is a plain
    // one.
    adding_ = (e->modifiers() & Qt::ShiftModifier) && !last_.empty();
    start_ = at;
    // Takes the starting cell at once, so a click without a move draws a loop of one cell.
    Update(view, e->position());
}

void TLoopDrawing::Move(TKarnaughView& view, QMouseEvent* e)
{
    if (dragging_)
        Update(view, e->position());
}

void TLoopDrawing::Release(TKarnaughView& view, QMouseEvent* e)
{
    if (!dragging_ || e->button() != Qt::LeftButton)
        return;
    Update(view, e->position());
    dragging_ = false;
    // The state is finished before the signal: a directly connected receiver runs inside emit and
    // may replace the scene or the last loop.
    const method::LoopShape shape = std::move(shape_);
    shape_ = {};
    view.update();
    emit Drawn(shape, adding_);
}

bool TLoopDrawing::Key(TKarnaughView& view, QKeyEvent* e)
{
    if (dragging_)
        return false;
    const KarnaughLayout& l = view.Scene().layout;
    // Stays at (0, 0) when no cell is marked, the same cell that a starting Space then marks.
    QPoint cursor;
    if (view.CursorSet() >= 0) {
        int row = 0, col = 0;
        view.GridOf(uint32_t(view.CursorSet()), row, col);
        cursor = QPoint(col, row);
    }
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!keyed_) {
            if (view.CursorSet() < 0)
                view.SetCursorSet(view.SetAtGrid(0, 0));
            keyed_ = true;
            adding_ = (e->modifiers() & Qt::ShiftModifier) && !last_.empty();
            start_ = keyAt_ = cursor;
            UpdateTo(view, keyAt_);
        } else {
            keyed_ = false;
            const method::LoopShape shape = std::move(shape_);
            shape_ = {};
            view.update();
            emit Drawn(shape, adding_);
        }
        return true;
    case Qt::Key_Escape:
        if (!keyed_)
            return false;
        keyed_ = false;
        shape_ = {};
        view.update();
        emit Dropped();
        return true;
    case Qt::Key_Delete:
        if (keyed_ || view.CursorSet() < 0)
            return false;
        emit EraseAt(uint32_t(view.CursorSet()));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Without a loop to stretch, the arrows are left to the view.
        if (!keyed_)
            return false;
        const int dx = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
        const int dy = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
        // As far as once round a sub-map beyond an edge.
        keyAt_ = QPoint(std::clamp(keyAt_.x() + dx, -l.cols, view.GridCols() - 1 + l.cols),
                        std::clamp(keyAt_.y() + dy, -l.rows, view.GridRows() - 1 + l.rows));
        // keyAt_ keeps the virtual place while the mark gets the wrapped cell. Reading the place
        // back from the mark would lose the crossing: on a single map of four columns, Right from
        // column 3 goes to 4 but marks column 0.
        UpdateTo(view, keyAt_);
        // The mark on the cell the loop reaches, said as the keyboard's cell is.
        const int set = view.SetAtGrid(Wrap(keyAt_.y(), l.subRows, l.rows), Wrap(keyAt_.x(), l.subCols, l.cols));
        if (set >= 0)
            view.SetCursorSet(set);
        return true;
    }
    default: return false;
    }
}

void TLoopDrawing::Update(TKarnaughView& view, QPointF at) { UpdateTo(view, GridPlace(view, at)); }

void TLoopDrawing::UpdateTo(TKarnaughView& view, QPoint now)
{
    std::vector<uint32_t> cells = Cells(view, start_.y(), start_.x(), now.y(), now.x());
    if (adding_)
        cells.insert(cells.end(), last_.begin(), last_.end());
    // The same cells need no new shape, repaint or signal. An empty shape_ goes on, so the first
    // step of a loop is reported.
    if (cells == shape_.sets && !shape_.sets.empty())
        return;
    shape_ = method::ShapeOfLoop(view.Scene().layout, cells);
    view.update();
    emit Dragged();
}

void TLoopDrawing::Paint(QPainter& p, const TKarnaughView& view) const
{
    if (!Dragging() || shape_.sets.empty())
        return;
    const KarnaughLayout& l = view.Scene().layout;
    const KarnaughGeometry geo(l);
    const QColor edge = shape_.Legal() ? QColor(0x1f, 0x5f, 0xbf) : KarnaughWrongColour();
    QColor fill = edge;
    fill.setAlpha(60);
    p.save();
    p.setPen(QPen(edge, 2.5, shape_.Legal() ? Qt::SolidLine : Qt::DashLine));
    p.setBrush(fill);
    // Cell by cell, because a loop over an edge or on several sub-maps is not one rectangle on the
    // screen.
    for (uint32_t set : shape_.sets) {
        const method::KarnaughCell c = l.CellOf(set);
        p.drawRoundedRect(geo.CellRect(c.sub, c.row, c.col).adjusted(4, 4, -4, -4), 6, 6);
    }
    p.restore();
}
