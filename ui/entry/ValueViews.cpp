/*
 * Paints the values of one function as a truth table and as a Karnaugh map, and turns clicks and
 * keys into new values. The base class keeps the values, the keyboard's cell and the input
 * handling; the two views only supply geometry: where a cell lies, which cell is at a point, where
 * a key leads. A view does not store an edit itself: it emits ValueChosen, TEntryViews writes the
 * value into its own copy, hands that copy to the views through Show and then emits Edited. Until
 * the first Show there are no variables, and input and painting do nothing.
 */
#include "ValueViews.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace entry {

using method::Value;

namespace {

// The table: rows 18 px apart under a 20 px heading; a column of rows is the set's number
// (30 px), a bit a variable (14 px) and the value (26 px); columns 14 px apart.
constexpr int RowHeight = 18, HeadHeight = 20, NumberWidth = 30, BitWidth = 14, ValueWidth = 26, ColumnGap = 14;
// The map: cells of 28 px, the row codes in 30 px at the left of each sub-map, the column
// codes and a sub-map's heading 18 px high, the variables' line 18 px above all, sub-maps
// 16 px apart.
constexpr int Cell = 28, RowHeadWidth = 30, LineHeight = 18, SubGap = 16;
// Thickness in pixels of the focus mark's four bars; PaintCell draws them inside the cell, so the
// mark does not reach into its neighbours.
constexpr int MarkLine = 2;

// A text with variables ("x1x2 \ x3x4", "x5"): the indices smaller and lowered, as the
// program writes them. Returns the width; draws only when `draw`.
int DrawVariables(QPainter& p, int x, int baseline, const QString& text, bool draw = true)
{
    // The painter's font sets the normal size, and both metrics are taken up front so that a
    // measuring call (draw false) gives the same width as a drawing one without touching the
    // painter's font for the characters.
    QFont normal = p.font(), small = normal;
    small.setPointSizeF(normal.pointSizeF() * 0.72);
    const QFontMetrics fn(normal), fs(small);
    int at = x;
    bool index = false;  // in the digits right after an x
    for (int i = 0; i < text.size(); ++i) {
        // A digit is an index right after an x or after another index digit, so both digits of
        // "x12" are lowered, while in "x1 = 01" the space and the sign end the index and 01 stays
        // at normal size.
        index = text[i].isDigit() && i > 0 && (text[i - 1] == 'x' || index);
        const QFontMetrics& f = index ? fs : fn;
        if (draw) {
            p.setFont(index ? small : normal);
            p.drawText(at, baseline + (index ? fn.descent() : 0), QString(text[i]));
        }
        at += f.horizontalAdvance(text[i]);
    }
    // The loop may end on the small font; the next text drawn by the caller would inherit it.
    p.setFont(normal);
    return at - x;
}

// Centred in a rectangle.
void DrawVariablesCentred(QPainter& p, const QRect& r, const QString& text)
{
    const int w = DrawVariables(p, 0, 0, text, false);
    const QFontMetrics f(p.font());
    // The baseline that centres the box from ascent to descent: with a height of 18, ascent 12 and
    // descent 4 it lies 13 px below the top, leaving 1 px free above and below.
    DrawVariables(p, r.left() + (r.width() - w) / 2, r.top() + (r.height() + f.ascent() - f.descent()) / 2, text);
}

QString ValueText(Value v) { return v == Value::One ? "1" : v == Value::DontCare ? "–" : "0"; }

}  // namespace

// Don't-care goes back to 0, so three steps return to the start; both the click and the Space and
// Enter keys use this order.
Value NextValue(Value v) { return v == Value::Zero ? Value::One : v == Value::One ? Value::DontCare : Value::Zero; }

// ---------------------------------------------------------------------------------------

TValueCells::TValueCells(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Values beyond 2^vars are cut off and absent ones become 0, so every set below 2^vars can be
// indexed afterwards. The cursor is pulled back to the last set when the function gets smaller:
// 200 becomes 15 on a change from 8 to 4 variables. OnShown comes after that, when a subclass can
// already rely on the new count.
void TValueCells::Show(int vars, const std::vector<Value>& values, bool matching)
{
    vars_ = vars;
    values_ = values;
    values_.resize(size_t(1) << vars, Value::Zero);
    matching_ = matching;
    cursor_ = std::min(cursor_, uint32_t(values_.size() - 1));
    OnShown();
    update();
}

// The set must be below values_.size(), as it is indexed unchecked. The painter's font is put back
// at the end, but its brush work and pen are not undone: the caller sets its own pen for whatever
// it draws next.
void TValueCells::PaintCell(QPainter& p, uint32_t set, const QRect& r) const
{
    const Value v = values_[set];
    QColor back = v == Value::One ? QColor(0xd6, 0xee, 0xd0) : v == Value::DontCare ? QColor(0xe8, 0xe8, 0xe8) : palette().color(QPalette::Base);
    QColor ink = palette().color(QPalette::Text);
    if (!matching_) {
        back = back.lighter(106);
        ink = palette().color(QPalette::Disabled, QPalette::Text);
    }
    p.fillRect(r, back);
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline drawn by drawRect covers one pixel more than the rectangle to the right
    // and below, hence the −1 on both sides.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QFont f = p.font();
    QFont bold = f;
    bold.setBold(v != Value::Zero);
    p.setFont(bold);
    p.setPen(ink);
    p.drawText(r, Qt::AlignCenter, ValueText(v));
    p.setFont(f);
    // Painted last so that it lies over the fill, the outline and the text. QRect::right() and
    // bottom() are the last pixel inside, so right() − MarkLine + 1 is the left edge of the last
    // two columns.
    if (MarkShown() && set == cursor_) {
        const QColor c = palette().color(QPalette::Highlight);
        p.fillRect(r.left(), r.top(), r.width(), MarkLine, c);
        p.fillRect(r.left(), r.bottom() - MarkLine + 1, r.width(), MarkLine, c);
        p.fillRect(r.left(), r.top(), MarkLine, r.height(), c);
        p.fillRect(r.right() - MarkLine + 1, r.top(), MarkLine, r.height(), c);
    }
}

// Any button takes the focus and hides the mark, but only the left one on a value cell chooses a
// value. The repaint comes before the early return because the mark has to vanish even when the
// click hits no cell.
void TValueCells::mousePressEvent(QMouseEvent* e)
{
    keyboard_ = false;
    setFocus(Qt::MouseFocusReason);
    const int set = e->button() == Qt::LeftButton && vars_ > 0 ? SetAt(e->position().toPoint()) : -1;
    update();
    if (set < 0)
        return;
    cursor_ = uint32_t(set);
    // The value is only proposed: values_ changes when the receiver calls Show.
    emit ValueChosen(cursor_, NextValue(values_[cursor_]));
}

void TValueCells::keyPressEvent(QKeyEvent* e)
{
    // Shift is let through because * may need it, and the keypad flag for keys of the number pad.
    // With any other modifier, such as Ctrl, the key goes to the base class and stays usable as a
    // shortcut.
    if (vars_ == 0 || (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int to = Move(cursor_, e->key());
    // A move may return the same set, at an edge for example; that still counts as keyboard use
    // and shows the mark, while −1 goes on to the value keys below.
    if (to >= 0) {
        keyboard_ = true;
        cursor_ = uint32_t(to);
        Reveal(cursor_);
        update();
        return;
    }
    Value v;
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: v = NextValue(values_[cursor_]); break;
    case Qt::Key_0: v = Value::Zero; break;
    case Qt::Key_1: v = Value::One; break;
    case Qt::Key_Minus:
    case Qt::Key_X:
    case Qt::Key_Asterisk: v = Value::DontCare; break;
    default: QWidget::keyPressEvent(e); return;
    }
    keyboard_ = true;
    // The page buttons turn the table without moving the cursor, so the cell about to change may
    // be on another page; bring it into view first.
    Reveal(cursor_);
    update();
    emit ValueChosen(cursor_, v);
}

void TValueCells::focusInEvent(QFocusEvent* e)
{
    // Other reasons, such as the window becoming active again, leave keyboard_ as it was: the mark
    // comes back if the keyboard was in use before and stays hidden after a click.
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        keyboard_ = true;
    else if (reason == Qt::MouseFocusReason)
        keyboard_ = false;
    if (keyboard_)
        Reveal(cursor_);
    update();
    QWidget::focusInEvent(e);
}

void TValueCells::focusOutEvent(QFocusEvent* e)
{
    // The mark depends on hasFocus() as well as on keyboard_, so it must be painted away here;
    // keyboard_ itself is kept for the return of the focus.
    update();
    QWidget::focusOutEvent(e);
}

// ---------------------------------------------------------------------------------------

TTruthTableView::TTruthTableView(QWidget* parent) : TValueCells(parent)
{
    setObjectName("TruthTable");
    setAccessibleName("Таблица истинности");
}

// 16 sets for 4 variables, 64 for 6 and more. Without variables it is 1, so the divisions and
// remainders by it stay defined.
int TTruthTableView::PageSize() const { return vars_ > 0 ? std::min(1 << vars_, PageSets) : 1; }

// Both numbers are powers of two, so the division is exact: 256 / 64 gives 4 pages for 8
// variables, and up to 6 variables there is one.
int TTruthTableView::Pages() const { return vars_ > 0 ? (1 << vars_) / PageSize() : 1; }

// Number, bits and value side by side, without the gap to the next column: 30 + 14 · 4 + 26 = 112
// px for 4 variables.
int TTruthTableView::ColumnWidth() const { return NumberWidth + BitWidth * vars_ + ValueWidth; }

// Out-of-range pages are clamped, so callers may pass Page() ± 1 freely. The signal goes out only
// on a real change.
void TTruthTableView::SetPage(int page)
{
    page = std::clamp(page, 0, Pages() - 1);
    if (page == page_)
        return;
    page_ = page;
    update();
    emit PageChanged(page_);
}

// Keeps the page where it still exists: page 3 of 8 variables becomes page 1 when 7 variables
// leave only two pages. The repaint is left to Show, which calls update() right after.
void TTruthTableView::OnShown()
{
    const int page = std::clamp(page_, 0, Pages() - 1);
    if (page != page_) {
        page_ = page;
        emit PageChanged(page_);
    }
}

void TTruthTableView::Reveal(uint32_t set) { SetPage(int(set) / PageSize()); }

QSize TTruthTableView::sizeHint() const
{
    // The widest table: four columns of 8 variables.
    const int columns = PageSets / ColumnRows;
    // Uses the full size whatever is shown, so a change of the variable count does not resize the
    // view. The extra pixel is room for the outline at the right and lower edge.
    return {columns * (NumberWidth + BitWidth * method::MaxVars + ValueWidth) + (columns - 1) * ColumnGap + 1,
            HeadHeight + ColumnRows * RowHeight + 1};
}

// Only the value's rectangle, not the whole row. For 8 variables set 100 is on page 1, where 100 %
// 64 = 36 gives column 2, row 4, so x = 2 · (168 + 14) + 30 + 112 = 506 and y = 20 + 4 · 18 = 92.
// For a set of another page the rectangle is empty.
QRect TTruthTableView::CellRect(uint32_t set) const
{
    if (vars_ == 0 || set >= values_.size() || int(set) / PageSize() != page_)
        return {};
    const int x = ColumnOf(set) * (ColumnWidth() + ColumnGap) + NumberWidth + BitWidth * vars_;
    return {x, HeadHeight + RowOf(set) * RowHeight, ValueWidth, RowHeight};
}

// Tries the cells of the current page, at most 64, against CellRect, so hit testing and painting
// share one geometry. A click on a set number, a bit or the heading gives −1.
int TTruthTableView::SetAt(QPoint p) const
{
    if (vars_ == 0)
        return -1;
    const int first = page_ * PageSize(), last = first + PageSize();
    for (int set = first; set < last; ++set)
        if (CellRect(uint32_t(set)).contains(p))
            return set;
    return -1;
}

// Up and Down follow the set numbers, running from the foot of a column to the top of the next and
// over the page's end. Left and Right go 16 sets to the same row of the next column, and stay put
// if there is none: with 7 variables, Right from 50 leads to 66 on the next page. The page itself
// is turned afterwards by Reveal.
int TTruthTableView::Move(uint32_t set, int key) const
{
    const int s = int(set), last = (1 << vars_) - 1;
    switch (key) {
    case Qt::Key_Up: return std::max(0, s - 1);
    case Qt::Key_Down: return std::min(last, s + 1);
    case Qt::Key_Left: return s - ColumnRows >= 0 ? s - ColumnRows : s;
    case Qt::Key_Right: return s + ColumnRows <= last ? s + ColumnRows : s;
    case Qt::Key_PageUp: return std::max(0, s - PageSets);
    case Qt::Key_PageDown: return std::min(last, s + PageSets);
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return last;
    default: return -1;
    }
}

void TTruthTableView::paintEvent(QPaintEvent*)
{
    if (vars_ == 0)
        return;
    QPainter p(this);
    const int size = PageSize(), columns = (size + ColumnRows - 1) / ColumnRows, width = ColumnWidth();
    const QColor stripe = palette().color(QPalette::AlternateBase);
    for (int c = 0; c < columns; ++c) {
        const int x0 = c * (width + ColumnGap);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(x0, 0, NumberWidth, HeadHeight), Qt::AlignCenter, "№");
        for (int i = 0; i < vars_; ++i)
            DrawVariablesCentred(p, QRect(x0 + NumberWidth + BitWidth * i, 0, BitWidth, HeadHeight),
                                 "x" + QString::number(i + 1));
        p.drawText(QRect(x0 + NumberWidth + BitWidth * vars_, 0, ValueWidth, HeadHeight), Qt::AlignCenter, "f");
        // The second condition ends a short column: 3 variables have 8 sets, so only 8 of the 16
        // rows are drawn.
        for (int r = 0; r < ColumnRows && c * ColumnRows + r < size; ++r) {
            const uint32_t set = uint32_t(page_ * size + c * ColumnRows + r);
            const int y = HeadHeight + r * RowHeight;
            // The stripe goes under the number and the bits and must precede their text; the value
            // cell is left out because PaintCell fills its own background.
            if (r % 2)
                p.fillRect(x0, y, NumberWidth + BitWidth * vars_, RowHeight, stripe);
            p.setPen(palette().color(QPalette::PlaceholderText));
            p.drawText(QRect(x0, y, NumberWidth - 4, RowHeight), Qt::AlignRight | Qt::AlignVCenter, QString::number(set));
            p.setPen(palette().color(QPalette::Text));
            // x1 is the highest bit of the set number: set 5 of 3 variables reads 1 0 1.
            for (int i = 0; i < vars_; ++i)
                p.drawText(QRect(x0 + NumberWidth + BitWidth * i, y, BitWidth, RowHeight), Qt::AlignCenter,
                           QString::number((set >> (vars_ - 1 - i)) & 1));
            PaintCell(p, set, CellRect(set));
        }
    }
}

// ---------------------------------------------------------------------------------------

TKarnaughEntryView::TKarnaughEntryView(QWidget* parent) : TValueCells(parent)
{
    setObjectName("KarnaughMap");
    setAccessibleName("Карта Карно");
}

void TKarnaughEntryView::OnShown()
{
    // The layout depends on the number of variables alone, so an edit of a value reuses it. For a
    // count that is not drawn the old layout stays, and the other methods test KarnaughDrawn
    // before using it.
    if (method::KarnaughDrawn(vars_) && layout_.vars != vars_)
        layout_ = method::MakeKarnaughLayout(vars_);
}

QSize TKarnaughEntryView::sizeHint() const
{
    // The largest map: 6 variables, 2 × 2 sub-maps of 4 × 4 cells.
    const int headed = 3 * LineHeight;
    return {2 * (RowHeadWidth + 4 * Cell) + SubGap + 1, headed + 2 * 4 * Cell + SubGap + 2 * LineHeight + 1};
}

// Room above the cells is one line for the column codes and, with sub-maps, one more for their
// heading, on top of the variables' line. With 4 × 4 sub-maps the second one to the right starts
// at x = 30 + 112 + 16 + 30 = 188, and the rows of sub-maps at y = 54 and 54 + 112 + 16 + 36 =
// 218.
QPoint TKarnaughEntryView::SubOrigin(int sub) const
{
    const int head = (layout_.subVars > 0 ? 2 : 1) * LineHeight;
    const int x = RowHeadWidth + layout_.SubCol(sub) * (layout_.cols * Cell + SubGap + RowHeadWidth);
    const int y = LineHeight + head + layout_.SubRow(sub) * (layout_.rows * Cell + SubGap + head);
    return {x, y};
}

QRect TKarnaughEntryView::CellRect(uint32_t set) const
{
    if (!method::KarnaughDrawn(vars_) || set >= values_.size())
        return {};
    const method::KarnaughCell c = layout_.CellOf(set);
    const QPoint o = SubOrigin(c.sub);
    return {o.x() + c.col * Cell, o.y() + c.row * Cell, Cell, Cell};
}

// Finds the sub-map whose block of cells holds the point; inside it the offsets are not negative,
// so the plain division gives row and column. Codes, headings and gaps belong to no cell.
int TKarnaughEntryView::SetAt(QPoint p) const
{
    if (!method::KarnaughDrawn(vars_))
        return -1;
    for (int sub = 0; sub < layout_.SubMaps(); ++sub) {
        const QPoint o = SubOrigin(sub);
        const QRect all(o, QSize(layout_.cols * Cell, layout_.rows * Cell));
        if (all.contains(p))
            return int(layout_.SetAt(sub, (p.y() - o.y()) / Cell, (p.x() - o.x()) / Cell));
    }
    return -1;
}

int TKarnaughEntryView::Move(uint32_t set, int key) const
{
    if (!method::KarnaughDrawn(vars_))
        return -1;
    // The cells as one table: sub-maps side by side and above each other.
    const method::KarnaughCell c = layout_.CellOf(set);
    const int rows = layout_.subRows * layout_.rows, cols = layout_.subCols * layout_.cols;
    // Position in the joined table: in a sub-map of the second column with 4 columns each, cell
    // column 1 becomes 4 + 1 = 5. Right from column 3 therefore crosses into the next sub-map.
    int r = layout_.SubRow(c.sub) * layout_.rows + c.row, k = layout_.SubCol(c.sub) * layout_.cols + c.col;
    switch (key) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --k; break;
    case Qt::Key_Right: ++k; break;
    case Qt::Key_Home: k = 0; break;
    case Qt::Key_End: k = cols - 1; break;
    case Qt::Key_PageUp: r = 0; break;
    case Qt::Key_PageDown: r = rows - 1; break;
    default: return -1;
    }
    // The edges stop the cursor; it does not wrap round to the opposite side.
    r = std::clamp(r, 0, rows - 1);
    k = std::clamp(k, 0, cols - 1);
    const int sub = layout_.SubAt(r / layout_.rows, k / layout_.cols);
    // A place without a sub-map leaves the cursor where it is, and the key still counts as a move.
    return sub < 0 ? int(set) : int(layout_.SetAt(sub, r % layout_.rows, k % layout_.cols));
}

void TKarnaughEntryView::paintEvent(QPaintEvent*)
{
    if (!method::KarnaughDrawn(vars_))
        return;
    QPainter p(this);
    const QColor text = palette().color(QPalette::WindowText);
    p.setPen(text);
    const QString corner = QString::fromStdString(layout_.SubVarsText().empty() ? "" : layout_.SubVarsText() + "; ") +
                           QString::fromStdString(layout_.RowVarsText()) + " \\ " +
                           QString::fromStdString(layout_.ColVarsText());
    DrawVariables(p, 2, QFontMetrics(p.font()).ascent() + 2, corner);
    QFont small = p.font();
    small.setPointSizeF(small.pointSizeF() * 0.7);
    for (int sub = 0; sub < layout_.SubMaps(); ++sub) {
        const QPoint o = SubOrigin(sub);
        // The cell loop of the previous sub-map leaves the pen in the pale colour of the set
        // numbers.
        p.setPen(text);
        if (layout_.subVars > 0)
            DrawVariablesCentred(p, QRect(o.x(), o.y() - 2 * LineHeight, layout_.cols * Cell, LineHeight),
                                 QString::fromStdString(layout_.SubVarsText() + " = " + layout_.SubCodeText(sub)));
        for (int c = 0; c < layout_.cols; ++c)
            p.drawText(QRect(o.x() + c * Cell, o.y() - LineHeight, Cell, LineHeight), Qt::AlignCenter,
                       QString::fromStdString(layout_.ColCodeText(c)));
        for (int r = 0; r < layout_.rows; ++r)
            p.drawText(QRect(o.x() - RowHeadWidth, o.y() + r * Cell, RowHeadWidth - 4, Cell),
                       Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(layout_.RowCodeText(r)));
        for (int r = 0; r < layout_.rows; ++r)
            for (int c = 0; c < layout_.cols; ++c) {
                const uint32_t set = layout_.SetAt(sub, r, c);
                const QRect cell(o.x() + c * Cell, o.y() + r * Cell, Cell, Cell);
                // PaintCell fills the whole cell, so the small number has to be drawn after it.
                PaintCell(p, set, cell);
                // The set's number, small, in the corner.
                const QFont f = p.font();
                p.setFont(small);
                p.setPen(palette().color(QPalette::PlaceholderText));
                p.drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(set));
                // PaintCell takes its font from the painter; with the small one left in place the
                // next cell's value would shrink.
                p.setFont(f);
            }
    }
}

// ---------------------------------------------------------------------------------------

TEntryViews::TEntryViews(QWidget* parent) : QWidget(parent)
{
    setObjectName("EntryViews");
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("EntryTabs");

    auto* tablePage = new QWidget;
    table_ = new TTruthTableView(tablePage);
    pageBar_ = new QWidget(tablePage);
    previous_ = new QToolButton(pageBar_);
    previous_->setObjectName("PreviousPage");
    previous_->setText("◀");
    previous_->setAccessibleName("Предыдущие наборы");
    next_ = new QToolButton(pageBar_);
    next_->setObjectName("NextPage");
    next_->setText("▶");
    next_->setAccessibleName("Следующие наборы");
    pageLabel_ = new QLabel(pageBar_);
    pageLabel_->setObjectName("PageLabel");
    // As wide as the widest text, so that the buttons stay in place from page to page.
    pageLabel_->setMinimumWidth(pageLabel_->fontMetrics().horizontalAdvance("Наборы 192–255 из 256") + 8);
    auto* bar = new QHBoxLayout(pageBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(previous_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addStretch();
    // The bar keeps its room when hidden (up to 6 variables), so the dialog keeps its size.
    QSizePolicy keep = pageBar_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pageBar_->setSizePolicy(keep);
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->addWidget(table_);
    tableLayout->addWidget(pageBar_);
    tableLayout->addStretch();
    tabs_->addTab(tablePage, "Таблица истинности");

    mapPages_ = new QStackedWidget;
    auto* mapPage = new QWidget;
    map_ = new TKarnaughEntryView(mapPage);
    auto* mapLayout = new QVBoxLayout(mapPage);
    mapLayout->addWidget(map_);
    mapLayout->addStretch();
    auto* noMap = new QLabel("Карта Карно строится для 2–6 переменных; для 7 и 8 — таблица истинности.");
    noMap->setObjectName("NoMap");
    noMap->setWordWrap(true);
    noMap->setAlignment(Qt::AlignCenter);
    // The order matters: Show selects page 0 for the map and page 1 for the text.
    mapPages_->addWidget(mapPage);
    mapPages_->addWidget(noMap);
    tabs_->addTab(mapPages_, "Карта Карно");

    note_ = new QLabel(this);
    note_->setObjectName("ViewsNote");
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    // The note's text neither widens the window nor, with the fixed height of one line, moves the
    // layout when it appears or goes.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() + 2);
    note_->setStyleSheet("color: #b00000;");

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(tabs_);
    all->addWidget(note_);

    // The casts give both list elements one type, without which the list's type could not be
    // deduced.
    for (TValueCells* view : {static_cast<TValueCells*>(table_), static_cast<TValueCells*>(map_)})
        connect(view, &TValueCells::ValueChosen, this, [this](uint32_t set, Value v) {
            if (set >= values_.size())
                return;
            // The single place where an edit is stored. Showing it with matching set to true also
            // clears the note and the greying, as the views now hold the newest function; Edited
            // comes last, so a receiver reading Shown() gets the new value.
            values_[set] = v;
            Show(vars_, values_, true);
            emit Edited();
        });
    connect(table_, &TTruthTableView::PageChanged, this, [this] { PageShown(); });
    connect(previous_, &QToolButton::clicked, this, [this] { table_->SetPage(table_->Page() - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { table_->SetPage(table_->Page() + 1); });
}

// Safe to call with its own values_, as the edit handler does: a vector assigned to itself keeps
// its contents. The members are set before the table's Show because that may emit PageChanged, and
// PageShown already reads vars_.
void TEntryViews::Show(int vars, const std::vector<Value>& values, bool matching)
{
    vars_ = vars;
    values_ = values;
    values_.resize(size_t(1) << vars, Value::Zero);
    matching_ = matching;
    table_->Show(vars_, values_, matching_);
    const bool drawn = method::KarnaughDrawn(vars_);
    // For 7 and 8 variables the map keeps its former values behind the text page.
    if (drawn)
        map_->Show(vars_, values_, matching_);
    mapPages_->setCurrentIndex(drawn ? 0 : 1);
    note_->setText(matching_ ? QString() : "Таблица и карта показывают прежнюю функцию: запись выше не читается.");
    // Needed even without a PageChanged: the number of pages or of sets may differ while the page
    // stays the same.
    PageShown();
}

// Sets with value 0 are in neither list, and both lists come out ascending: the values 0 1 – 1
// give ones {1, 3} and don't-cares {2}.
method::Function TEntryViews::Shown() const
{
    method::Function f;
    f.vars = vars_;
    for (uint32_t set = 0; set < values_.size(); ++set)
        if (values_[set] == Value::One)
            f.ones.push_back(set);
        else if (values_[set] == Value::DontCare)
            f.dontCares.push_back(set);
    return f;
}

// Brings the page bar in line with the table. The label counts in full pages of 64, which holds
// whenever the bar is visible: page 3 of 8 variables reads 192–255 of 256.
void TEntryViews::PageShown()
{
    const int pages = table_->Pages(), page = table_->Page(), size = TTruthTableView::PageSets;
    pageBar_->setVisible(pages > 1);
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < pages);
    pageLabel_->setText(QString("Наборы %1–%2 из %3").arg(page * size).arg(page * size + size - 1).arg(1 << vars_));
}

}  // namespace entry
