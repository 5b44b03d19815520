// Drawing a group on the Karnaugh map by dragging: the loop is the rectangle of cells from the
// cell the drag starts on to the cell under the pointer. Dragged past the map's edge, the loop
// goes on from the other edge of the same sub-map (the map is a torus): a pointer one cell
// beyond the right edge takes the first column too. With Shift the drag adds its cells to the
// loop drawn last (a group on several sub-maps: the same cells on each). The right button on
// a cell takes away the last loop that holds it. The keyboard does the same from the marked
// cell: Space (or Enter) starts a loop there and ends it, the arrows stretch it (past an edge
// too), Shift+Space starts one added to the last loop, Escape drops it, Delete takes away the
// last loop that holds the marked cell.
#pragma once

#include "MapGroups.h"

#include <QObject>
#include <QPoint>

#include <vector>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class TKarnaughView;

class TLoopDrawing : public QObject {
    Q_OBJECT
public:
    explicit TLoopDrawing(QObject* parent) : QObject(parent) {}
    // The cells of the loop drawn last, for Shift to add to (empty: none).
    void SetLastLoop(std::vector<uint32_t> sets) { last_ = std::move(sets); }
    // A loop is being drawn, by the mouse or the keyboard.
    bool Dragging() const { return dragging_ || keyed_; }
    // The cells the drag takes now and whether they make a group.
    const method::LoopShape& Current() const { return shape_; }

    // The view's events while drawing.
    void Press(TKarnaughView& view, QMouseEvent* e);
    void Move(TKarnaughView& view, QMouseEvent* e);
    void Release(TKarnaughView& view, QMouseEvent* e);
    // A key on the view: whether it was drawing's (the view does nothing more with it).
    bool Key(TKarnaughView& view, QKeyEvent* e);
    // Over the map, in its units: the cells being taken, blue while they make a group, red
    // while they do not.
    void Paint(QPainter& p, const TKarnaughView& view) const;

    // The cells of the whole-map table (sub-maps side by side and above each other) from
    // (row0, col0) to the virtual (row, col), which may lie beyond the table: past an edge the
    // rows (columns) go on from the other edge of the sub-map there.
    static std::vector<uint32_t> Cells(const TKarnaughView& view, int row0, int col0, int row, int col);
    // The table's row and column at a point of the widget, beyond the table too: a point in the
    // gap between sub-maps belongs to the nearer one.
    static QPoint GridPlace(const TKarnaughView& view, QPointF widgetPoint);

signals:
    // While dragging: the cells taken now (shape_).
    void Dragged();
    // The drag ended: the loop's cells (with Shift, the last loop's too) and whether they were
    // added to the last loop.
    void Drawn(const method::LoopShape& shape, bool added);
    // The right button on a cell, Delete at the marked one.
    void EraseAt(uint32_t set);
    // Escape: the loop being drawn dropped.
    void Dropped();

private:
    void Update(TKarnaughView& view, QPointF at);
    void UpdateTo(TKarnaughView& view, QPoint now);

    bool dragging_ = false, keyed_ = false, adding_ = false;
    QPoint start_, keyAt_;  // the table's column and row
    std::vector<uint32_t> last_;
    method::LoopShape shape_;
};
