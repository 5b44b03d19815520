// The function of «Ввод функции» by clicking: a truth table (a row per set: its number, the
// bits x1…xn and the value) and a Karnaugh map (2–6 variables), each value cell going
// 0 → 1 → – (don't-care) → 0 by a click. From the keyboard: the arrows move, Space or Enter
// go on to the next value, 0, 1 and - (or x, *) set it. The focus mark shows only while the
// keyboard is in use: a Tab into a view or one of those keys shows it, a click hides it.
//
// The table shows every set up to 6 variables (up to 16 rows in a column, the columns side
// by side) and 64 sets a page for 7 and 8 variables; the keyboard turns the pages too
// (PageUp, PageDown, or moving past a page's end).
#pragma once

#include "Function.h"
#include "Karnaugh.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace entry {

// The value after v in the click order 0 → 1 → – → 0.
method::Value NextValue(method::Value v);

// A widget of value cells, one per set, painted.
class TValueCells : public QWidget {
    Q_OBJECT
public:
    explicit TValueCells(QWidget* parent);

    // What it shows: 2^vars values, set 0 first; not matching: greyed (the text line does
    // not read, the values are the last it read).
    void Show(int vars, const std::vector<method::Value>& values, bool matching);
    int Vars() const { return vars_; }
    method::Value ValueAt(uint32_t set) const { return values_[set]; }

    // The set of the cell at a point of the widget, or -1.
    virtual int SetAt(QPoint p) const = 0;
    // A cell's place in the widget (for a set on another page of the table: empty).
    virtual QRect CellRect(uint32_t set) const = 0;

    // The keyboard's cell, and whether the keyboard is in use (the mark shows).
    uint32_t Cursor() const { return cursor_; }
    bool KeyboardInUse() const { return keyboard_; }
    bool MarkShown() const { return keyboard_ && hasFocus(); }

signals:
    // A cell given a new value by a click or a key.
    void ValueChosen(uint32_t set, method::Value value);

protected:
    // Where an arrow (Home, End, PageUp, PageDown) key moves the keyboard's cell from `set`;
    // -1: the key is not a move.
    virtual int Move(uint32_t set, int key) const = 0;
    // Brings the cell into view (the table turns its page).
    virtual void Reveal(uint32_t) {}
    virtual void OnShown() {}
    // Paints one value cell in its rectangle.
    void PaintCell(QPainter& p, uint32_t set, const QRect& r) const;
    bool Matching() const { return matching_; }

    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    int vars_ = 0;
    std::vector<method::Value> values_;

private:
    bool matching_ = true;
    uint32_t cursor_ = 0;
    bool keyboard_ = false;
};

// The truth table: columns of up to 16 rows side by side; 64 sets a page for 7–8 variables.
class TTruthTableView : public TValueCells {
    Q_OBJECT
public:
    static constexpr int ColumnRows = 16, PageSets = 64;
    explicit TTruthTableView(QWidget* parent);

    int Pages() const;
    int Page() const { return page_; }
    void SetPage(int page);

    int SetAt(QPoint p) const override;
    QRect CellRect(uint32_t set) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void PageChanged(int page);

protected:
    int Move(uint32_t set, int key) const override;
    void Reveal(uint32_t set) override;
    void OnShown() override;
    void paintEvent(QPaintEvent*) override;

private:
    int PageSize() const;
    // The place of a set of the page: its column of rows and its row.
    int ColumnOf(uint32_t set) const { return int(set % uint32_t(PageSize())) / ColumnRows; }
    int RowOf(uint32_t set) const { return int(set % uint32_t(PageSize())) % ColumnRows; }
    int ColumnWidth() const;
    int page_ = 0;
};

// The Karnaugh map of 2–6 variables, laid out by method::MakeKarnaughLayout.
class TKarnaughEntryView : public TValueCells {
    Q_OBJECT
public:
    explicit TKarnaughEntryView(QWidget* parent);
    const method::KarnaughLayout& Layout() const { return layout_; }

    int SetAt(QPoint p) const override;
    QRect CellRect(uint32_t set) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    int Move(uint32_t set, int key) const override;
    void OnShown() override;
    void paintEvent(QPaintEvent*) override;

private:
    // The top-left corner of a sub-map's cells.
    QPoint SubOrigin(int sub) const;
    method::KarnaughLayout layout_;
};

// Both views in tabs, kept in step, with the page bar of the table and a note while they do
// not match the text line.
class TEntryViews : public QWidget {
    Q_OBJECT
public:
    explicit TEntryViews(QWidget* parent);

    void Show(int vars, const std::vector<method::Value>& values, bool matching);
    int Vars() const { return vars_; }
    const std::vector<method::Value>& Values() const { return values_; }
    bool Matching() const { return matching_; }
    // The function shown.
    method::Function Shown() const;

    TTruthTableView* Table() const { return table_; }
    TKarnaughEntryView* Map() const { return map_; }

signals:
    // A cell was given a new value: the views show it already.
    void Edited();

private:
    void PageShown();

    int vars_ = 0;
    std::vector<method::Value> values_;
    bool matching_ = true;
    QTabWidget* tabs_;
    TTruthTableView* table_;
    QWidget* pageBar_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* pageLabel_;
    QStackedWidget* mapPages_;
    TKarnaughEntryView* map_;
    QLabel* note_;
};

}  // namespace entry
