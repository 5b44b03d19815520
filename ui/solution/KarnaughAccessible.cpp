/*
 * Presents the painted map to assistive technology as a read-only table. Qt calls Factory for a
 * widget and gets a MapInterface for a TKarnaughView; the map makes a CellInterface for a grid
 * place when it is first asked for. Cells store only their index and ask the map for the set, text
 * and rectangle each time, so they follow a change of scene without being rebuilt. Install has to
 * run before Qt can use the factory, and SceneChanged and CursorMoved then report changes.
 */
#include "KarnaughAccessible.h"

#include "KarnaughView.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>

namespace {

class CellInterface;

// The table itself. Child indices run row by row over the whole grid, sub-maps included, and are
// the keys shared by child, SetOf, IndexOf and ids_.
class MapInterface : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MapInterface(TKarnaughView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // Cells hold a bare pointer to this map, so they are deleted together with it.
    ~MapInterface() override
    {
        for (auto [index, id] : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    MapInterface(const MapInterface&) = delete;
    MapInterface& operator=(const MapInterface&) = delete;

    TKarnaughView* View() const { return static_cast<TKarnaughView*>(widget()); }
    // Qt finds the table methods through this cast. It must return the pointer to that base, which
    // differs from this under multiple inheritance.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return "Карта Карно";
        if (t == QAccessible::Description && View()->Scene().Drawn()) {
            const method::KarnaughLayout& l = View()->Scene().layout;
            QString d = QString("Строки: %1, столбцы: %2")
                            .arg(QString::fromStdString(l.RowVarsText()), QString::fromStdString(l.ColVarsText()));
            if (l.subVars)
                d += QString("; карты по %1").arg(QString::fromStdString(l.SubVarsText()));
            return d;
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // Takes screen coordinates and tries the cells one by one. A point on a heading or between
    // sub-maps hits no cell and gives nullptr.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QPoint p = View()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            int set = SetOf(i);
            if (set >= 0 && View()->CellRect(static_cast<uint32_t>(set)).contains(p))
                return child(i);
        }
        return nullptr;
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The column is checked by itself because the flat index would wrap: in a table of 4 columns,
    // row 0 and column 4 would give index 4, the first cell of row 1.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return child(row * columnCount() + column);
    }
    int rowCount() const override { return View()->GridRows(); }
    int columnCount() const override { return View()->GridCols(); }
    // Rows are counted through stacked sub-maps. With 4 rows a map, row 5 is row 1 of the lower
    // one, and with two sub-map variables it is announced with x1 = 1 in front.
    QString rowDescription(int row) const override
    {
        const method::KarnaughLayout& l = View()->Scene().layout;
        if (row < 0 || row >= rowCount())
            return {};
        QString d = QString::fromStdString(l.RowVarsText() + " = " + l.RowCodeText(row % l.rows));
        if (l.subVars == 2)
            d = QString::fromStdString("x1 = " + std::to_string(row / l.rows) + ", ") + d;
        return d;
    }
    // Side by side, the sub-maps differ in x2 when there are two sub-map variables and in x1 when
    // there is one. With 4 columns a map, column 6 is column 2 of the second map.
    QString columnDescription(int column) const override
    {
        const method::KarnaughLayout& l = View()->Scene().layout;
        if (column < 0 || column >= columnCount())
            return {};
        QString d = QString::fromStdString(l.ColVarsText() + " = " + l.ColCodeText(column % l.cols));
        if (l.subVars)
            d = QString::fromStdString((l.subVars == 2 ? "x2 = " : "x1 = ") + std::to_string(column / l.cols) + ", ") + d;
        return d;
    }
    // The map has no selection: the queries report none and the requests are refused.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The set of the cell at a child index (row by row), or -1.
    int SetOf(int index) const
    {
        // The check of cols comes first, since an empty grid would otherwise divide by zero.
        int cols = columnCount();
        return cols > 0 && index >= 0 && index < childCount() ? View()->SetAtGrid(index / cols, index % cols) : -1;
    }
    // The reverse of SetOf: from a set to its grid place and then to the child index.
    int IndexOf(int set) const
    {
        int row = 0, col = 0;
        View()->GridOf(static_cast<uint32_t>(set), row, col);
        return row * columnCount() + col;
    }

private:
    // Cell interfaces, made when first asked for, kept by their ids, removed with the map.
    mutable std::map<int, QAccessible::Id> ids_;
};

// A cell reads its place in the map whenever it is asked: valid while the map has the place.
class CellInterface : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The map is not owned; it outlives the cell because its destructor deletes the cells it
    // registered.
    CellInterface(const MapInterface* map, int index) : map_(map), index_(index) {}
    int Set() const { return map_->SetOf(index_); }
    // After a change to a smaller grid the index may lie outside it. SetOf then gives -1 and the
    // cell reports itself invalid.
    bool isValid() const override { return map_->isValid() && Set() >= 0; }
    // A cell has no QObject behind it, so the window comes from the map and focus events are built
    // on the interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return map_->window(); }
    QAccessibleInterface* parent() const override { return const_cast<MapInterface*>(map_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        int set = Set();
        if (set < 0 || t != QAccessible::Name)
            return {};
        return KarnaughCellText(map_->View()->Scene(), static_cast<uint32_t>(set), true);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        int set = Set();
        if (set < 0)
            return {};
        TKarnaughView* v = map_->View();
        // Rounded outwards to whole pixels, so the rectangle holds the whole cell, then moved to
        // screen coordinates.
        QRect r = v->CellRect(static_cast<uint32_t>(set)).toAlignedRect();
        return QRect(v->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        TKarnaughView* v = map_->View();
        // Without the test for a negative cursor, a cell outside the grid would match a missing
        // cursor, both being -1.
        s.focused = v->hasFocus() && v->CursorSet() >= 0 && v->CursorSet() == Set();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // The table cell.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override
    {
        int cols = map_->columnCount();
        // An empty table gives 0 here and in rowIndex, which avoids a division by zero.
        return cols ? index_ % cols : 0;
    }
    int rowIndex() const override
    {
        int cols = map_->columnCount();
        return cols ? index_ / cols : 0;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return const_cast<MapInterface*>(map_); }

private:
    const MapInterface* map_;
    int index_;
};

// Returns the same interface for the same index as long as Qt still knows its id, so a client sees
// one stable object for each cell.
QAccessibleInterface* MapInterface::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // An id that no longer resolves falls through, and the new cell replaces its entry.
    auto it = ids_.find(index);
    if (it != ids_.end())
        if (QAccessibleInterface* made = QAccessible::accessibleInterface(it->second))
            return made;
    auto* cell = new CellInterface(this, index);
    // Registration hands the cell to Qt's cache; the id kept here is what later finds and deletes
    // it.
    ids_[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

// Compares ids and not pointers. An entry left from a larger grid is skipped by the test against
// childCount.
int MapInterface::indexOfChild(const QAccessibleInterface* child) const
{
    QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto [index, made] : ids_)
        if (made == id && index < childCount())
            return index;
    return -1;
}

// A null result tells Qt to go on to its other factories.
QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<TKarnaughView*>(object))
        return new MapInterface(view);
    return nullptr;
}

// Null when Qt has no interface for the view or has one of another type.
MapInterface* MapOf(TKarnaughView* view)
{
    return dynamic_cast<MapInterface*>(QAccessible::queryAccessibleInterface(view));
}

}  // namespace

namespace KarnaughAccessible {

void Install()
{
    // Installing the factory again would add it to Qt's list a second time.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(Factory);
    installed = true;
}

void SceneChanged(TKarnaughView* view)
{
    if (!QAccessible::isActive())
        return;
    // A reset tells clients to drop what they remember of the table; the cell interfaces stay and
    // read the new scene.
    QAccessibleTableModelChangeEvent e(view, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&e);
}

void CursorMoved(TKarnaughView* view, int set)
{
    // Focus is announced only while the view has it, or a reader would be drawn away from another
    // widget.
    if (!QAccessible::isActive() || !view->hasFocus())
        return;
    if (MapInterface* map = MapOf(view))
        if (QAccessibleInterface* cell = map->child(map->IndexOf(set))) {
            // The event names the cell's interface, so the reader speaks the cell and not the
            // whole map.
            QAccessibleEvent e(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&e);
        }
}

}  // namespace KarnaughAccessible
