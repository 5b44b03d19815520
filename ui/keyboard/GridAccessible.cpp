#include "GridAccessible.h"

#include "GridKeyboard.h"
#include "UnitZVL.h"
#include "VclWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <map>

using namespace vcl;

namespace {

// The parts of the main window this file reads, kept from Install() on. While the window is
// taken down its controls go one by one and Qt still asks for interfaces (a window that
// closes reports it), so nothing here reaches through Form1: a widget's control is only
// compared with these, and nothing is asked for once the keyboard, a child of the window,
// is gone.
struct MainParts {
    TWinControl* input = nullptr;    // the input grid's panel
    TWinControl* reduced = nullptr;  // the reduced-DNF box
    TWinControl* boxes = nullptr;    // the owner of the dead-end boxes
    QPointer<TGridKeyboard> keyboard;
};
MainParts Main;

// Which container, and its rows of cells as they stand now.
struct Source {
    TWinControl* control = nullptr;

    bool Input() const { return control == Main.input; }
    int Box() const  // -1: the reduced DNF; d: dead-end DNF d
    {
        for (int d = 0; d < TupCount && TupBoxes; ++d)
            if (TupBoxes[d] == control)
                return d;
        return -1;
    }
    TLabGrid Grid() const
    {
        if (Input())
            return SdnfLabs;
        if (control == Main.reduced)
            return SokrLabs;
        int d = Box();
        return d >= 0 && TupLabs ? TupLabs[d] : nullptr;
    }
    int RowCount() const
    {
        TLabGrid g = Grid();
        if (!g)
            return 0;
        int rows = Input() ? KolKon : PrimeCount;
        // Rows without a literal are filler, except the constant 1, which is one row. A grid
        // of no columns (briefly, at start-up) has rows of length 0.
        int n = 0;
        for (int r = 0; r < rows; ++r)
            if (g[r] && ((KolPer > 0 && g[r][0]) || (r == 0 && One())))
                ++n;
        return n;
    }
    bool One() const { return !Input() && PrimeCount == 1 && Primes && Primes[0].Mask == 0; }
    int CellCount(int r) const
    {
        TLabGrid g = Grid();
        if (!g || r >= RowCount() || !g[r])
            return 0;
        int n = 0;
        while (n < KolPer && g[r][n])
            ++n;
        return n;
    }
    TLab* Cell(int r, int c) const
    {
        TLabGrid g = Grid();
        return g && c < CellCount(r) ? g[r][c] : nullptr;
    }
    static QString Literal(TLab* cell)
    {
        QString name = "x" + cell->IndexLabel->Caption();
        return cell->BarLabel->Caption() == "_" ? "не " + name : name;
    }
    QString RowName(int r) const
    {
        if (One() && CellCount(r) == 0)
            return "1";
        QStringList parts;
        for (int c = 0; c < CellCount(r); ++c)
            parts << Literal(Cell(r, c));
        return parts.join(" и ");
    }
    QString Name() const
    {
        if (Input())
            return "СДНФ";
        return control->Caption().trimmed();
    }
};

class CellInterface;
class RowInterface;

// The interfaces of a parent's children (rows of a grid, cells of a row), made when first
// asked for and registered with Qt. Only their ids are kept, as Qt's own table does: Qt may
// delete a child before its parent (its cache is torn down in no particular order), and an
// id asks Qt whether the interface still exists. A child reads its place live, so it stays
// valid while the place exists.
template <class Child, class Parent>
class Children {
public:
    Children() = default;
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;
    ~Children()
    {
        for (auto [i, id] : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    QAccessibleInterface* At(const Parent* parent, int i) const
    {
        auto it = ids_.find(i);
        if (it != ids_.end())
            if (QAccessibleInterface* made = QAccessible::accessibleInterface(it->second))
                return made;
        auto* child = new Child(parent, i);
        ids_[i] = QAccessible::registerAccessibleInterface(child);
        return child;
    }
    // The index of a child among the first count, or -1.
    int IndexOf(const QAccessibleInterface* child, int count) const
    {
        for (auto [i, id] : ids_)
            if (i < count && QAccessible::accessibleInterface(id) == child)
                return i;
        return -1;
    }

private:
    mutable std::map<int, QAccessible::Id> ids_;
};

class GridInterface : public QAccessibleWidget {
public:
    GridInterface(QWidget* w, TWinControl* c) : QAccessibleWidget(w, QAccessible::Table), source_{c} {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return source_.Name();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return source_.RowCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    const Source& Src() const { return source_; }
    QAccessibleInterface* Row(int r) const;

private:
    Source source_;
    Children<RowInterface, GridInterface> rows_;
};

// Rows and cells read the grid as it stands whenever they are asked; they stay valid while
// their place exists.
class RowInterface : public QAccessibleInterface {
public:
    RowInterface(const GridInterface* grid, int row) : grid_(grid), row_(row) {}
    bool isValid() const override { return row_ < grid_->Src().RowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_->window(); }
    QAccessibleInterface* parent() const override { return const_cast<GridInterface*>(grid_); }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return isValid() ? grid_->Src().CellCount(row_) : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? grid_->Src().RowName(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QWidget* w = grid_->Src().control->Handle();
        QPoint origin = w->mapToGlobal(grid_->Src().control->ClientOrigin());
        return QRect(origin + QPoint(33, 30 * row_ + 12), QSize(23 * std::max(1, childCount()), 60));
    }
    QAccessible::Role role() const override { return QAccessible::Row; }
    QAccessible::State state() const override { return {}; }
    const GridInterface* Grid() const { return grid_; }
    int RowIndex() const { return row_; }
    QAccessibleInterface* Cell(int c) const;

private:
    const GridInterface* grid_;
    int row_;
    Children<CellInterface, RowInterface> cells_;
};

class CellInterface : public QAccessibleInterface {
public:
    CellInterface(const RowInterface* row, int col) : row_(row), col_(col) {}
    TLab* Cell() const { return row_->Grid()->Src().Cell(row_->RowIndex(), col_); }
    bool isValid() const override { return row_->isValid() && Cell(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return row_->window(); }
    QAccessibleInterface* parent() const override { return const_cast<RowInterface*>(row_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        TLab* cell = Cell();
        if (!cell)
            return QString();
        if (t == QAccessible::Name)
            return Source::Literal(cell);
        if (t == QAccessible::Description && row_->Grid()->Src().Input())
            return "Пробел или Enter ставит или снимает отрицание";
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        TLab* cell = Cell();
        if (!cell)
            return QRect();
        QWidget* w = row_->Grid()->Src().control->Handle();
        QPoint origin = w->mapToGlobal(row_->Grid()->Src().control->ClientOrigin());
        return QRect(origin + cell->BarLabel->BoundsRect().topLeft(), QSize(22, 50));
    }
    QAccessible::Role role() const override
    {
        return row_->Grid()->Src().Input() ? QAccessible::CheckBox : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        TLab* cell = Cell();
        if (row_->Grid()->Src().Input()) {
            s.checkable = true;
            s.checked = cell && cell->BarLabel->Caption() == "_";
            s.focusable = true;
            TWinControl* panel = row_->Grid()->Src().control;
            s.disabled = !panel->Enabled();
            s.focused = Main.keyboard && Main.keyboard->Row() == row_->RowIndex() && Main.keyboard->Col() == col_ &&
                        panel->Handle()->hasFocus();
        } else {
            s.readOnly = true;
        }
        return s;
    }

private:
    const RowInterface* row_;
    int col_;
};

QAccessibleInterface* GridInterface::Row(int r) const { return rows_.At(this, r); }

QAccessibleInterface* GridInterface::child(int index) const
{
    return index >= 0 && index < childCount() ? Row(index) : nullptr;
}

int GridInterface::indexOfChild(const QAccessibleInterface* child) const
{
    return rows_.IndexOf(child, childCount());
}

QAccessibleInterface* RowInterface::Cell(int c) const { return cells_.At(this, c); }

QAccessibleInterface* RowInterface::child(int index) const
{
    return index >= 0 && index < childCount() ? Cell(index) : nullptr;
}

int RowInterface::indexOfChild(const QAccessibleInterface* child) const
{
    return cells_.IndexOf(child, childCount());
}

// The containers whose cells are painted: the input grid, the reduced-DNF box, the boxes
// of the dead-end DNFs.
TWinControl* PaintedGrid(QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    // Only a main window that is whole: its extras come last.
    if (!w || !Main.keyboard)
        return nullptr;
    // The widget knows its control (and forgets it when the control goes): only pointers are
    // compared here, so a window half taken down is safe.
    TWinControl* c = ControlOf(w);
    if (!c || c->Handle() != w)
        return nullptr;
    if (c == Main.input || c == Main.reduced)
        return c;
    // A dead-end box is asked for before it is placed in its panel: its owner tells.
    if (dynamic_cast<TGroupBox*>(c) && c->Owner() == Main.boxes)
        return c;
    return nullptr;
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (TWinControl* c = PaintedGrid(object))
        return new GridInterface(static_cast<QWidget*>(object), c);
    return nullptr;
}

QAccessibleInterface* InputCell(int row, int col)
{
    if (!Main.keyboard)
        return nullptr;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Main.input->Handle());
    auto* g = dynamic_cast<GridInterface*>(grid);
    if (!g || row >= g->childCount())
        return nullptr;
    return g->Row(row)->child(col);
}

}  // namespace

namespace GridAccessible {

void Install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(Factory);
    installed = true;
    Main = {Form1->PanelSDNF, Form1->GroupBoxSokrDNF, Form1->ScrollBoxFrame, Form1->GridKeyboard};
    // Interfaces asked for while the window was being built were made without the factory.
    for (TWinControl* c : {Main.input, Main.reduced}) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c->Handle());
        if (i && !dynamic_cast<GridInterface*>(i))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    }
}

void FocusMoved(int row, int col)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* cell = InputCell(row, col)) {
        QAccessibleEvent e(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
}

void Toggled(int row, int col)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* cell = InputCell(row, col)) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent state(cell, changed);
        QAccessible::updateAccessibility(&state);
        QAccessibleEvent name(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleEvent rowName(cell->parent(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&rowName);
    }
}

}  // namespace GridAccessible
