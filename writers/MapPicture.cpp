/*
 * Turns a Boolean function and the terms of its DNF or CNF into a Karnaugh map picture.
 * MakeKarnaughScene settles what is shown: cell values, groups, outline depths and wrong cells.
 * KarnaughGeometry turns a layout into rectangles and outlines, and PaintKarnaugh walks both,
 * layer by layer, issuing calls to a canvas that either drives a QPainter or appends SVG text.
 * KarnaughFormPicture packs the two results into one DocumentPicture of a common size, while the
 * legend functions rebuild the same scene so that colours and cell lists agree with the picture.
 * The binary searches throughout rely on ascending lists of sets and of faulty terms. Styles, if
 * given, must be applied after the scene is made and before it is painted.
 */
#include "MapPicture.h"

#include "HtmlWriter.h"
#include "Text.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>

using namespace method;

namespace {

// Okabe and Ito's colours for colour-blind readers (without the yellow, too light for a
// line on white), then Tol's indigo, wine and olive, and black.
constexpr std::array<QRgb, 10> Palette = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7, 0xE69F00,
                                          0x56B4E9, 0x332288, 0x882255, 0x999933, 0x000000};
// Parallel to Palette: the same index picks a colour and its name. This array takes its length
// from its initialiser, so a colour added without a name would be read past the end here.
const char* const PaletteNames[] = {"синий",   "красно-оранжевый", "зелёный",   "розово-лиловый", "оранжевый",
                                    "голубой", "тёмно-синий",      "вишнёвый", "оливковый",       "чёрный"};
// Parallel to DashNames. KarnaughGroupColourName takes an empty name to mean a solid line, which
// is not mentioned.
constexpr Qt::PenStyle Dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
const char* const DashNames[] = {"", "штриховой", "пунктирный", "штрихпунктирный"};

const QColor Ink(0x20, 0x20, 0x20), Heading(0x30, 0x30, 0x30), Number(0x6A, 0x6A, 0x6A), Light(0xAA, 0xAA, 0xAA),
    GridLine(0x9A, 0x9A, 0x9A), Border(0x40, 0x40, 0x40), HoverCell(0xE3, 0xEE, 0xFD), CursorCell(0xFF, 0xF0, 0xB8);

// Map units, like the geometry: they scale with the picture.
constexpr double OutlineWidth = 2.5, HoverWidth = 4.5;

// Shortest text of a coordinate for SVG, to two decimals: 12.50 gives "12.5" and 3.00 gives "3".
QString Num(double v)
{
    QString s = QString::number(v, 'f', 2);
    // Two decimals are always written, so a point stands before the zeros and stops this loop:
    // 100.00 becomes "100." and then "100", never "1".
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    // A tiny negative such as -0.001 rounds to "-0.00" and is stripped to "-0", which would be a
    // needless sign in the output.
    return s == "-0" ? "0" : s;
}

// The #rrggbb form drops alpha, so SvgPen and SvgFill write the opacity as an attribute of its
// own.
QString SvgColour(const QColor& c) { return c.name(QColor::HexRgb); }

// Stroke attributes with a leading space, ready to follow another attribute inside a tag. The
// round caps and joins match those of MakePen, so both targets draw lines alike.
QString SvgPen(const KarnaughCanvas::Pen& pen)
{
    QString s = QString(" fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                    .arg(SvgColour(pen.colour), Num(pen.width));
    // Qt's patterns, in pen widths.
    QString dash;
    if (pen.style == Qt::DashLine)
        dash = "4 2";
    else if (pen.style == Qt::DotLine)
        dash = "1 2";
    else if (pen.style == Qt::DashDotLine)
        dash = "4 2 1 2";
    if (!dash.isEmpty()) {
        // SVG counts dashes in user units, Qt in pen widths, hence the multiplication: "4 2" at
        // width 2.5 becomes "10 5". A thicker hovered line would get longer dashes in the same
        // proportion.
        QStringList parts;
        for (const QString& d : dash.split(' '))
            parts << Num(d.toDouble() * pen.width);
        s += QString(" stroke-dasharray=\"%1\"").arg(parts.join(' '));
    }
    if (pen.colour.alpha() < 255)
        s += QString(" stroke-opacity=\"%1\"").arg(Num(pen.colour.alphaF()));
    return s;
}

// The counterpart of SvgPen for filled shapes and text, also starting with a space.
QString SvgFill(const QColor& c)
{
    QString s = QString(" fill=\"%1\"").arg(SvgColour(c));
    if (c.alpha() < 255)
        s += QString(" fill-opacity=\"%1\"").arg(Num(c.alphaF()));
    return s;
}

// Rewrites a path as absolute M, L and C commands. No closing command is written: a closed outline
// ends where it began because its last point repeats the first.
QString SvgPath(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            d += QString("M%1 %2").arg(Num(e.x), Num(e.y));
        else if (e.isLineTo())
            d += QString("L%1 %2").arg(Num(e.x), Num(e.y));
        else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt keeps a cubic as three elements in a row: the first control point, marked as the
            // curve, then the second control point and the end point. The index is moved past the
            // last two so that they are not read as elements of their own.
            QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QString("C%1 %2 %3 %4 %5 %6").arg(Num(e.x), Num(e.y), Num(c2.x), Num(c2.y), Num(end.x), Num(end.y));
            i += 2;
        }
    }
    return d;
}

// The size is in pixels, not points, so that one font pixel equals one map unit before the
// painter's scaling, whatever the device's resolution.
QFont MapFont(int size, bool bold)
{
    QFont f;
    f.setFamilies({"DejaVu Sans", "Liberation Sans", "Arial"});
    f.setPixelSize(size);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);  // scaled as vectors: no snapping to pixels
    return f;
}

}  // namespace

// Tests the groups one after another, so the indices come back ascending. An empty result means
// that no group holds the set.
std::vector<int> KarnaughScene::GroupsOf(uint32_t set) const
{
    std::vector<int> in;
    for (size_t g = 0; g < groups.size(); ++g)
        if (std::binary_search(groups[g].sets.begin(), groups[g].sets.end(), set))
            in.push_back(static_cast<int>(g));
    return in;
}

// Either kind of error counts: a cell the form should have covered, or one it should not have.
// Both lists must be ascending for the search to work.
bool KarnaughScene::Wrong(uint32_t set) const
{
    return std::binary_search(wrong.uncovered.begin(), wrong.uncovered.end(), set) ||
           std::binary_search(wrong.covered.begin(), wrong.covered.end(), set);
}

QColor KarnaughWrongColour() { return QColor(0xC4, 0x00, 0x24); }
QColor KarnaughWrongGround() { return QColor(0xFF, 0xDD, 0xDD); }

// The sign, the dash and the two spaces make four characters, which KarnaughLegendHtml cuts off to
// put the sign in a column of its own. A change to this prefix must be made there too.
QString KarnaughWrongLegend(Side side)
{
    return side == Side::Dnf ? "✕ — ответ здесь неверен: 1 не покрыта или 0 покрыт"
                             : "✕ — ответ здесь неверен: 0 не покрыт или 1 покрыта";
}

// Group i of the scene is term i, an order that `faulty`, the styles and the hovered group's index
// all depend on. `faulty` must be ascending. When the map cannot be drawn, the scene comes back
// with its side set and no values or groups.
KarnaughScene MakeKarnaughScene(const Function& f, Side side, const std::vector<Term>& terms,
                                const std::vector<int>& faulty)
{
    KarnaughScene scene;
    scene.side = side;
    if (!KarnaughDrawn(f.vars))
        return scene;
    scene.layout = MakeKarnaughLayout(f.vars);
    scene.wrong = FindWrongCells(f, side, terms);
    // Pushed in order of set number, so that values[set] is a plain lookup.
    for (uint32_t s = 0; s < f.Sets(); ++s)
        scene.values.push_back(f.At(s));
    for (size_t i = 0; i < terms.size(); ++i) {
        KarnaughSceneGroup g;
        g.group = MakeKarnaughGroup(scene.layout, terms[i]);
        g.text = writers::TermRich(terms[i], f.vars, side);
        g.spoken = QString::fromStdString(TermText(terms[i], f.vars, side));
        g.sets = GroupSets(scene.layout, g.group);
        // By default the position in the form decides the look; SetKarnaughStyles may replace it
        // afterwards.
        g.style = static_cast<int>(i);
        g.faulty = std::binary_search(faulty.begin(), faulty.end(), static_cast<int>(i));
        scene.groups.push_back(std::move(g));
    }
    // Depths: larger groups outside; a group runs inside every group it shares a cell with
    // that was placed before it.
    std::vector<int> order(scene.groups.size());
    // Indices are sorted instead of the groups themselves, which have to stay in the order of the
    // terms.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // A stable sort keeps groups of equal size in term order, so the same form gets the same
    // depths every time.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return scene.groups[a].sets.size() > scene.groups[b].sets.size(); });
    // True at the first common cell; `b` has to be ascending, `a` may be in any order.
    auto share = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        for (uint32_t s : a)
            if (std::binary_search(b.begin(), b.end(), s))
                return true;
        return false;
    };
    for (size_t k = 0; k < order.size(); ++k) {
        // Takes the smallest depth that no overlapping, already placed group holds. Say A has four
        // cells, B has two and overlaps A, and C has two and overlaps B alone: A gets 0, B gets 1,
        // and C gets 0 again, so two levels are enough for three groups.
        std::vector<bool> used(order.size() + 1);
        for (size_t j = 0; j < k; ++j)
            if (share(scene.groups[order[k]].sets, scene.groups[order[j]].sets))
                used[scene.groups[order[j]].level] = true;
        // At most k depths are taken by the k groups placed earlier, so a free one turns up no
        // later than index k and the loop stays within `used`.
        int level = 0;
        while (used[level])
            ++level;
        scene.groups[order[k]].level = level;
        scene.levels = std::max(scene.levels, level + 1);
    }
    return scene;
}

// fromRgb makes the colour opaque whatever the top byte holds, so the palette needs no alpha.
QColor KarnaughGroupColour(int style) { return QColor::fromRgb(Palette[style % Palette.size()]); }

// The dash changes once the ten colours have been used up. Style 23 has colour index 3 and dash
// index 2, a dotted line; from style 40 on, the looks repeat.
Qt::PenStyle KarnaughGroupDash(int style) { return Dashes[style / Palette.size() % std::size(Dashes)]; }

// Names the dash only where there is one: style 3 gives the colour alone, style 13 the same colour
// followed by the word for dashed.
QString KarnaughGroupColourName(int style)
{
    QString name = PaletteNames[style % Palette.size()];
    const char* dash = DashNames[style / Palette.size() % std::size(Dashes)];
    return *dash ? name + ", " + dash : name;
}

// The title's height must be set first, as the block's height includes it. With one sub-map of 4 ×
// 4 cells and no title, a block is 48 + 176 = 224 by 32 + 176 = 208, and the picture with its
// margins 248 × 232. The layout is copied, so the geometry does not depend on the caller's.
KarnaughGeometry::KarnaughGeometry(const KarnaughLayout& l) : layout_(l)
{
    title = l.subVars ? 30 : 0;
    QSizeF block(RowHead + l.cols * Cell, title + ColHead + l.rows * Cell);
    size = QSizeF(2 * Margin + l.subCols * block.width() + (l.subCols - 1) * Gap,
                  2 * Margin + l.subRows * block.height() + (l.subRows - 1) * Gap);
}

// The block's size is worked out by the constructor's formula; the two must stay the same, or
// sub-maps would run out of `size`. With four columns of cells, the second sub-map in a row starts
// at 12 + 224 + 30 = 266.
QRectF KarnaughGeometry::Block(int sub) const
{
    QSizeF block(RowHead + layout_.cols * Cell, title + ColHead + layout_.rows * Cell);
    return QRectF(QPointF(Margin + layout_.SubCol(sub) * (block.width() + Gap),
                          Margin + layout_.SubRow(sub) * (block.height() + Gap)),
                  block);
}

// What remains of the block to the right of the row headings and below the title and the column
// headings.
QRectF KarnaughGeometry::Grid(int sub) const
{
    QRectF b = Block(sub);
    return QRectF(b.left() + RowHead, b.top() + title + ColHead, layout_.cols * Cell, layout_.rows * Cell);
}

QRectF KarnaughGeometry::CellRect(int sub, int row, int col) const
{
    QRectF g = Grid(sub);
    return QRectF(g.left() + col * Cell, g.top() + row * Cell, Cell, Cell);
}

// Looks through the grids only, so a point on a heading, in a gap or in the margin gives false and
// leaves `cell` as it was.
bool KarnaughGeometry::CellAt(QPointF p, KarnaughCell& cell) const
{
    for (int k = 0; k < layout_.SubMaps(); ++k) {
        QRectF g = Grid(k);
        // The left and top edges belong to the grid, the right and bottom ones do not, so a point
        // on a line between two cells counts for the one to the right or below.
        if (p.x() >= g.left() && p.x() < g.right() && p.y() >= g.top() && p.y() < g.bottom()) {
            // An offset of 100 units gives index 2, as 100 / 44 is cut to a whole number. The
            // upper bound guards against a division that rounds up to the count of cells just
            // before the far edge.
            cell = {k, std::min(layout_.rows - 1, int((p.y() - g.top()) / Cell)),
                    std::min(layout_.cols - 1, int((p.x() - g.left()) / Cell))};
            return true;
        }
    }
    return false;
}

namespace {

// The rectangle an outline runs along: inside the cells by the depth of its level (from 3
// units down to 30 % of a cell), out beyond the map's edge on an open side.
QRectF OutlineRect(const QRectF& grid, const KarnaughPiece& piece, int level, int levels)
{
    const double C = KarnaughGeometry::Cell, first = 3, deepest = 0.3 * C;
    // Depths are 4.5 apart while they fit, and closer when there are many. Two levels give 3 and
    // 7.5; four levels give 3, 6.4, 9.8 and 13.2, the last being 30 % of 44. A single level is
    // taken apart to avoid dividing by zero.
    double step = levels > 1 ? std::min(4.5, (deepest - first) / (levels - 1)) : 0;
    double d = first + level * step;
    QRectF cells(grid.left() + piece.col * C, grid.top() + piece.row * C, piece.cols * C, piece.rows * C);
    // An open side is measured from the grid's edge, not from the piece, and ignores the level.
    // The overhang of 6 is less than the margin of 12, so the line ends stay inside the picture.
    const double out = KarnaughGeometry::Overhang;
    return QRectF(QPointF(piece.openLeft ? grid.left() - out : cells.left() + d,
                          piece.openTop ? grid.top() - out : cells.top() + d),
                  QPointF(piece.openRight ? grid.right() + out : cells.right() - d,
                          piece.openBottom ? grid.bottom() + out : cells.bottom() - d));
}

// Never more than half a side, so that opposite corners do not overlap. An outline at the deepest
// level around one cell is 17.6 wide and gets 8.8 instead of 9.
double Radius(const QRectF& r) { return std::min({9.0, r.width() / 2, r.height() / 2}); }

}  // namespace

// Takes the same rectangle as Outline, so that the tint ends at the line. The cut by the grid
// removes the overhang, which would otherwise colour the headings or the margin.
QPainterPath KarnaughGeometry::Area(const KarnaughPiece& piece, int level, int levels) const
{
    QRectF grid = Grid(piece.sub), r = OutlineRect(grid, piece, level, levels);
    QPainterPath area, inside;
    area.addRoundedRect(r, Radius(r), Radius(r));
    inside.addRect(grid);
    return area.intersected(inside);
}

QPainterPath KarnaughGeometry::Outline(const KarnaughPiece& piece, int level, int levels) const
{
    QRectF rect = OutlineRect(Grid(piece.sub), piece, level, levels);
    const double l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom(), radius = Radius(rect);
    QPainterPath path;
    // Sides are numbered clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. The arrays
    // below share this numbering: corner[s] is where side s begins and dir[s] the way it runs,
    // with y growing downwards.
    const bool closed[4] = {!piece.openTop, !piece.openRight, !piece.openBottom, !piece.openLeft};
    if (closed[0] && closed[1] && closed[2] && closed[3]) {
        path.addRoundedRect(QRectF(QPointF(l, t), QPointF(r, b)), radius, radius);
        return path;
    }
    // The closed sides, clockwise from the one after an open side; rounded corners between
    // two closed sides.
    const QPointF corner[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    const QPointF dir[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const double k = 0.5523 * radius;  // a quarter circle as one cubic
    // Ends for certain, because a piece with four closed sides has returned above.
    int open = 0;
    while (closed[open])
        ++open;
    // Starting after an open side keeps adjoining closed sides in one unbroken stroke. With only
    // the left open, the walk is top, right, bottom as a single line with two rounded corners.
    // With left and right open, top and bottom become two separate lines. With all four open, the
    // path stays empty.
    for (int i = 1; i <= 4; ++i) {
        int s = (open + i) % 4, prev = (s + 3) % 4, next = (s + 1) % 4;
        if (!closed[s])
            continue;
        QPointF start = corner[s] + dir[s] * (closed[prev] ? radius : 0);
        QPointF end = corner[next] - dir[s] * (closed[next] ? radius : 0);
        // After a closed side the previous corner's curve has already ended at `start`, so a move
        // is needed only at the beginning of a run; one made every time would break the line at
        // the corners.
        if (!closed[prev])
            path.moveTo(start);
        path.lineTo(end);
        if (closed[next]) {
            // The curve leaves along this side and arrives along the next one, ending a radius
            // past the corner, exactly where the next side starts.
            QPointF to = corner[next] + dir[next] * radius;
            path.cubicTo(end + dir[s] * k, to - dir[next] * k, to);
        }
    }
    return path;
}

void KarnaughPainterCanvas::Fill(const QRectF& r, const QColor& c) { painter_.fillRect(r, c); }

// Qt reads the dash patterns in pen widths, the rule that SvgPen reproduces by hand.
static QPen MakePen(const KarnaughCanvas::Pen& pen)
{
    QPen p(pen.colour, pen.width, pen.style, Qt::RoundCap, Qt::RoundJoin);
    return p;
}

// The pen stays set on the painter. The canvas methods set what they use and restore nothing, so
// the caller saves the painter's state around the drawing.
void KarnaughPainterCanvas::Line(QPointF a, QPointF b, const Pen& pen)
{
    painter_.setPen(MakePen(pen));
    painter_.drawLine(a, b);
}

void KarnaughPainterCanvas::Stroke(const QPainterPath& path, const Pen& pen)
{
    painter_.setPen(MakePen(pen));
    // drawPath also fills with the current brush, so a brush left on the painter would paint over
    // the cells.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void KarnaughPainterCanvas::FillPath(const QPainterPath& path, const QColor& c) { painter_.fillPath(path, c); }

// Draws the white rim first and the glyphs over it. The rim comes from a path and the text from
// drawText, so the two have to reach the same position by different sums.
void KarnaughPainterCanvas::Text(QPointF at, Anchor anchor, const QString& text, int size, const QColor& c, bool bold,
                                 bool halo)
{
    QFont font = MapFont(size, bold);
    if (halo) {
        // The same box as drawText's below: its top at the ascent above the baseline.
        QFontMetricsF fm(font);
        // A path is placed by its baseline, drawText by a box. The origin found here is the box's
        // top left corner, and adding the ascent brings it down to the baseline.
        double w = fm.horizontalAdvance(text), h = fm.ascent() + fm.descent();
        QPointF origin = anchor == TopLeft      ? at
                         : anchor == TopRight   ? at - QPointF(w, 0)
                         : anchor == BottomLeft ? at - QPointF(0, h)
                                                : at - QPointF(w / 2, h / 2);
        QPainterPath path;
        path.addText(origin + QPointF(0, fm.ascent()), font, text);
        painter_.strokePath(path, QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter_.setFont(font);
    painter_.setPen(c);
    // The box is far larger than any label here, and only the edge or centre used for alignment
    // matters. For TopRight at x = 100 it spans -900 to 100, so right-aligned text ends at 100
    // without its width being measured.
    const double big = 1000;
    QRectF box;
    int flags = 0;
    switch (anchor) {
    case TopLeft:
        box = QRectF(at.x(), at.y(), big, big);
        flags = Qt::AlignLeft | Qt::AlignTop;
        break;
    case TopRight:
        box = QRectF(at.x() - big, at.y(), big, big);
        flags = Qt::AlignRight | Qt::AlignTop;
        break;
    case BottomLeft:
        box = QRectF(at.x(), at.y() - big, big, big);
        flags = Qt::AlignLeft | Qt::AlignBottom;
        break;
    case Centre:
        box = QRectF(at.x() - big / 2, at.y() - big / 2, big, big);
        flags = Qt::AlignCenter;
        break;
    }
    painter_.drawText(box, flags | Qt::TextDontClip, text);
}

// Elements are appended in the order of the calls, and SVG paints later ones on top, so the layers
// come out as with a painter.
void KarnaughSvgCanvas::Fill(const QRectF& r, const QColor& c)
{
    body_ += QString("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5/>")
                 .arg(Num(r.x()), Num(r.y()), Num(r.width()), Num(r.height()), SvgFill(c));
}

void KarnaughSvgCanvas::Line(QPointF a, QPointF b, const Pen& pen)
{
    body_ += QString("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>")
                 .arg(Num(a.x()), Num(a.y()), Num(b.x()), Num(b.y()), SvgPen(pen));
}

void KarnaughSvgCanvas::Stroke(const QPainterPath& path, const Pen& pen)
{
    body_ += QString("<path d=\"%1\"%2/>").arg(SvgPath(path), SvgPen(pen));
}

void KarnaughSvgCanvas::FillPath(const QPainterPath& path, const QColor& c)
{
    body_ += QString("<path d=\"%1\"%2/>").arg(SvgPath(path), SvgFill(c));
}

void KarnaughSvgCanvas::Text(QPointF at, Anchor anchor, const QString& text, int size, const QColor& c, bool bold,
                             bool halo)
{
    // The baseline from DejaVu Sans' ascent (0.93 em) and descent (0.24 em), as Qt places the
    // line's box.
    const double ascent = 0.928 * size, descent = 0.236 * size;
    // SVG places text by its baseline, hence the shift from the anchor. For a centred label of
    // size 22, the ascent is 20.42 and the descent 5.19, so the baseline lies 20.42 - 12.80 = 7.61
    // below the centre. The horizontal part is left to text-anchor.
    double y = at.y();
    const char* align = "start";
    switch (anchor) {
    case TopLeft:
        y += ascent;
        break;
    case TopRight:
        y += ascent;
        align = "end";
        break;
    case BottomLeft:
        y -= descent;
        break;
    case Centre:
        y += ascent - (ascent + descent) / 2;
        align = "middle";
        break;
    }
    QString extra = bold ? " font-weight=\"bold\"" : "";
    // By default SVG strokes after filling, which would lay the white rim over the glyphs;
    // paint-order puts it beneath them.
    if (halo)
        extra += " stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
    // The label is escaped because it becomes element content, where < or & would break the
    // markup.
    body_ += QString("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"%4\"%5%6>%7</text>")
                 .arg(Num(at.x()), Num(y), QString::number(size), align, extra, SvgFill(c), text.toHtmlEscaped());
}

// The subscript digits follow one another from U+2080, so adding the digit's value is enough:
// "x1x12" becomes "x₁x₁₂". Letters and length stay unchanged.
QString KarnaughSubscripts(const std::string& names)
{
    QString s = QString::fromStdString(names);
    for (QChar& ch : s)
        if (ch.isDigit())
            ch = QChar(0x2080 + ch.digitValue());
    return s;
}

// The order of the steps is the order of the layers: grounds, grid lines, crosses, tints of faulty
// groups, outlines, values, and the cursor's frame on top. Moving a step changes what covers what.
// Nothing is drawn for a scene without a map.
void PaintKarnaugh(KarnaughCanvas& canvas, const KarnaughScene& scene, const KarnaughMarks& marks)
{
    if (!scene.Drawn())
        return;
    const KarnaughLayout& l = scene.layout;
    const KarnaughGeometry geo(l);
    const double C = KarnaughGeometry::Cell;
    // Marks use -1 for no set, which would turn into a huge number in the cast, so callers check
    // the sign first.
    auto cellOfSet = [&](int set) { return l.CellOf(static_cast<uint32_t>(set)); };

    for (int k = 0; k < l.SubMaps(); ++k) {
        QRectF block = geo.Block(k), grid = geo.Grid(k);
        // Title, corner with the variables, headings with the codes.
        if (l.subVars)
            canvas.Text(QPointF(grid.center().x(), block.top() + geo.title / 2 - 2), KarnaughCanvas::Centre,
                        KarnaughSubscripts(l.SubVarsText()) + " = " + QString::fromStdString(l.SubCodeText(k)), 15,
                        Ink, true);
        QRectF corner(block.left(), grid.top() - KarnaughGeometry::ColHead, KarnaughGeometry::RowHead,
                      KarnaughGeometry::ColHead);
        // The diagonal splits the corner: the column variables go above it on the right, the row
        // variables below it on the left.
        canvas.Line(corner.topLeft() + QPointF(4, 3), corner.bottomRight(), {GridLine, 1});
        canvas.Text(corner.topRight() + QPointF(-3, 1), KarnaughCanvas::TopRight,
                    KarnaughSubscripts(l.ColVarsText()), 12, Heading, false);
        canvas.Text(corner.bottomLeft() + QPointF(1, -1), KarnaughCanvas::BottomLeft,
                    KarnaughSubscripts(l.RowVarsText()), 12, Heading, false);
        for (int c = 0; c < l.cols; ++c)
            canvas.Text(QPointF(grid.left() + (c + 0.5) * C, grid.top() - 10), KarnaughCanvas::Centre,
                        QString::fromStdString(l.ColCodeText(c)), 14, Heading, false);
        for (int r = 0; r < l.rows; ++r)
            canvas.Text(QPointF(block.left() + KarnaughGeometry::RowHead / 2 + 4, grid.top() + (r + 0.5) * C),
                        KarnaughCanvas::Centre, QString::fromStdString(l.RowCodeText(r)), 14, Heading, false);

        // Cells; where the form is wrong, on a light red ground.
        canvas.Fill(grid, Qt::white);
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.cols; ++c)
                if (scene.Wrong(l.SetAt(k, r, c)))
                    canvas.Fill(geo.CellRect(k, r, c), KarnaughWrongGround());
        // The cursor comes second, and a cell that is both hovered and under the cursor gets the
        // cursor's colour. Either one covers the red ground of a wrong cell, whose cross is drawn
        // later and still shows.
        for (int set : {marks.hoverSet, marks.cursorSet})
            if (set >= 0 && cellOfSet(set).sub == k) {
                KarnaughCell c = cellOfSet(set);
                canvas.Fill(geo.CellRect(k, c.row, c.col), set == marks.cursorSet ? CursorCell : HoverCell);
            }
        // Inner lines only; the outer edges are left to the thicker border, drawn after them.
        for (int r = 1; r < l.rows; ++r)
            canvas.Line(QPointF(grid.left(), grid.top() + r * C), QPointF(grid.right(), grid.top() + r * C),
                        {GridLine, 1});
        for (int c = 1; c < l.cols; ++c)
            canvas.Line(QPointF(grid.left() + c * C, grid.top()), QPointF(grid.left() + c * C, grid.bottom()),
                        {GridLine, 1});
        QPainterPath border;
        border.addRect(grid);
        canvas.Stroke(border, {Border, 1.5});
    }

    // A cross over each cell where the form is wrong, under the groups' outlines.
    for (const auto* sets : {&scene.wrong.uncovered, &scene.wrong.covered})
        for (uint32_t set : *sets) {
            KarnaughCell c = l.CellOf(set);
            // Seven units off on every side leave a cross of 30 × 30 in the middle of the cell.
            QRectF cell = geo.CellRect(c.sub, c.row, c.col).adjusted(7, 7, -7, -7);
            canvas.Line(cell.topLeft(), cell.bottomRight(), {KarnaughWrongColour(), 3});
            canvas.Line(cell.topRight(), cell.bottomLeft(), {KarnaughWrongColour(), 3});
        }

    // A group at fault on a light red ground, its cells' values left legible.
    for (const KarnaughSceneGroup& group : scene.groups)
        if (group.faulty)
            for (const KarnaughPiece& p : group.group.pieces) {
                QColor fill = KarnaughWrongColour();
                fill.setAlphaF(0.22f);
                canvas.FillPath(geo.Area(p, group.level, scene.levels), fill);
            }

    // Groups: the hovered one filled lightly and drawn thicker, on top of the others.
    auto drawGroup = [&](int g, bool hovered) {
        const KarnaughSceneGroup& group = scene.groups[g];
        QColor colour = KarnaughGroupColour(group.style);
        for (const KarnaughPiece& p : group.group.pieces) {
            QPainterPath path = geo.Outline(p, group.level, scene.levels);
            if (hovered) {
                QColor fill = colour;
                fill.setAlphaF(0.16f);
                canvas.FillPath(geo.Area(p, group.level, scene.levels), fill);
            }
            canvas.Stroke(path, {colour, hovered ? HoverWidth : OutlineWidth, KarnaughGroupDash(group.style)});
        }
    };
    // The hovered group is left out here and drawn last. An index of -1 or one past the end
    // matches nothing, so every group is then drawn in the plain way.
    for (int g = 0; g < static_cast<int>(scene.groups.size()); ++g)
        if (g != marks.hoverGroup)
            drawGroup(g, false);
    if (marks.hoverGroup >= 0 && marks.hoverGroup < static_cast<int>(scene.groups.size()))
        drawGroup(marks.hoverGroup, true);

    // Values over the lines: the value large in the middle, the set number small in a corner.
    const Value target = scene.side == Side::Dnf ? Value::One : Value::Zero;
    for (int k = 0; k < l.SubMaps(); ++k)
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.cols; ++c) {
                uint32_t set = l.SetAt(k, r, c);
                QRectF cell = geo.CellRect(k, r, c);
                Value v = scene.values[set];
                QString text = v == Value::One ? "1" : v == Value::Zero ? "0" : "–";
                // Zeros can be hidden for a DNF alone, since for a CNF they are what the groups
                // cover. A wrong cell shows its value in any case, with a halo because the cross
                // runs behind it.
                bool shown = v != Value::Zero || scene.showZeros || target == Value::Zero;
                const bool wrong = scene.Wrong(set);
                if (shown || wrong)
                    canvas.Text(cell.center() + QPointF(0, 2), KarnaughCanvas::Centre, text, 22,
                                v == target || wrong ? Ink : v == Value::DontCare ? Heading : Light,
                                v == target || wrong, wrong);
                canvas.Text(cell.topLeft() + QPointF(4, 3), KarnaughCanvas::TopLeft, QString::number(set), 10, Number,
                            false, true);
            }

    // The keyboard's cell.
    if (marks.cursorSet >= 0) {
        KarnaughCell c = cellOfSet(marks.cursorSet);
        QPainterPath frame;
        // The inset of 1.5 exceeds half the line's width of 2, so the frame does not reach the
        // neighbouring cells.
        frame.addRect(geo.CellRect(c.sub, c.row, c.col).adjusted(1.5, 1.5, -1.5, -1.5));
        canvas.Stroke(frame, {Ink, 2, Qt::DotLine});
    }
}

// The view box is in map units and the outer size in points, so the viewer does the scaling and
// the coordinates need no conversion. It is painted without marks, so no hover or cursor gets into
// a document.
QString KarnaughSvg(const KarnaughScene& scene, QSizeF points, const QString& title)
{
    KarnaughGeometry geo(scene.layout);
    KarnaughSvgCanvas canvas;
    PaintKarnaugh(canvas, scene);
    // All values go into one arg call, so a percent sign followed by a digit in the title or the
    // body is not mistaken for a placeholder.
    return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1pt\" height=\"%2pt\" viewBox=\"0 0 %3 %4\" "
                   "role=\"img\" aria-label=\"%5\" font-family=\"DejaVu Sans, Verdana, sans-serif\">"
                   "<title>%5</title>%6</svg>")
        .arg(Num(points.width()), Num(points.height()), Num(geo.size.width()), Num(geo.size.height()),
             title.toHtmlEscaped(), canvas.Body());
}

// A set outside the scene, or any set of a scene without a map, makes at() throw
// std::out_of_range.
QString KarnaughCellText(const KarnaughScene& scene, uint32_t set, bool spoken)
{
    const KarnaughLayout& l = scene.layout;
    Value v = scene.values.at(set);
    // The names are put next to the digits of SetWord, so the order of sub-map, row and column
    // variables has to agree with the order of those digits.
    const std::string variables = l.SubVarsText() + l.RowVarsText() + l.ColVarsText();
    QString names = spoken ? QString::fromStdString(variables) : KarnaughSubscripts(variables);
    QString text = QString("Набор %1, %2 = %3: ").arg(set).arg(names, QString::fromStdString(method::SetWord(set, l.vars)));
    text += v == Value::One ? "1" : v == Value::Zero ? "0" : "не определено (–)";
    std::vector<int> in = scene.GroupsOf(set);
    if (!in.empty()) {
        QStringList terms;
        for (int g : in)
            terms << (spoken ? scene.groups[g].spoken : scene.groups[g].text);
        // Lack of a group is mentioned only for a value the form must cover; an uncovered 0 of a
        // DNF is as it should be.
        text += (in.size() == 1 ? "; в группе " : "; в группах ") + terms.join(", ");
    } else if (v == (scene.side == Side::Dnf ? Value::One : Value::Zero)) {
        text += "; не покрыт ни одной группой";
    }
    // Also picks the Russian ending: the word for one is feminine ("покрыта"), the word for zero
    // masculine ("покрыт").
    const bool one = v == Value::One;
    const QString mark = spoken ? "; ответ" : "; ✕ ответ";
    if (std::binary_search(scene.wrong.uncovered.begin(), scene.wrong.uncovered.end(), set))
        text += mark + QString(" здесь неверен: %1 не покрыт%2").arg(one ? "1" : "0", one ? "а" : "");
    else if (std::binary_search(scene.wrong.covered.begin(), scene.wrong.covered.end(), set))
        text += mark + QString(" здесь неверен: %1 покрыт%2").arg(one ? "1" : "0", one ? "а" : "");
    return text;
}

// A disjunction of nothing is 0 and a conjunction of nothing is 1, hence the opposite constants.
QString KarnaughNoGroups(Side side)
{
    return side == Side::Dnf ? "Групп нет: ДНФ — константа 0" : "Групп нет: КНФ — константа 1";
}

// An empty list, the default of the callers' parameter, fails the size check when there are
// groups, and these keep the styles numbered by term.
void SetKarnaughStyles(KarnaughScene& scene, const std::vector<int>& styles)
{
    if (styles.size() != scene.groups.size())
        return;
    for (size_t i = 0; i < styles.size(); ++i)
        scene.groups[i].style = styles[i];
}

// An undrawn map gives a picture with an empty id, which MapPictures uses to leave it out.
DocumentPicture KarnaughFormPicture(const Function& f, Side side, const std::vector<Term>& terms, const QString& id,
                                    const QString& title, const std::vector<int>& faulty,
                                    const std::vector<int>& styles)
{
    if (!KarnaughDrawn(f.vars))
        return {};
    KarnaughScene scene = MakeKarnaughScene(f, side, terms, faulty);
    SetKarnaughStyles(scene, styles);
    QSizeF size = KarnaughGeometry(scene.layout).size;
    DocumentPicture picture;
    picture.id = id;
    // Laid out in a document's units (96 to the inch): the cells' set numbers (10 units) at
    // 8 points, the map 8 cm wide at least, within the page's width.
    const double least = 8 / 2.54 * 96, scale = std::min(std::max(8.0 / 10 * 96 / 72, least / size.width()),
                                                          PageTextWidth() / size.width());
    picture.size = size * scale;
    picture.svg = KarnaughSvg(scene, picture.size * 0.75, title);  // the same size in points
    // Scene and size are captured by value because the picture is painted after this function has
    // returned.
    picture.paint = [scene, size](QPainter& p, const QRectF& r) {
        // Puts back the transform, hints, pen, brush and font that the drawing changes, so the
        // rest of the page is not affected.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(r.topLeft());
        // Stretches the map to the given rectangle on each axis separately; it keeps its shape if
        // the rectangle has the proportions of picture.size.
        p.scale(r.width() / size.width(), r.height() / size.height());
        KarnaughPainterCanvas canvas(p);
        PaintKarnaugh(canvas, scene);
        p.restore();
    };
    return picture;
}

// Needs the same terms, faulty list and styles as KarnaughFormPicture, or its colours and marks
// would not match the map. A form without groups gets a sentence in place of the table.
QString KarnaughLegendHtml(const Function& f, Side side, const std::vector<Term>& groups, const std::vector<int>& faulty,
                           const std::vector<int>& styles)
{
    if (!KarnaughDrawn(f.vars))
        return {};
    KarnaughScene scene = MakeKarnaughScene(f, side, groups, faulty);
    SetKarnaughStyles(scene, styles);
    if (scene.groups.empty())
        return "<p class=\"karnaugh-legend\">" + KarnaughNoGroups(side).toHtmlEscaped() + "</p>";
    // The swatch: the group's colour, and its dash where the colours repeat.
    const char* const swatches[] = {"━━━", "━ ━ ━", "• • • •", "━ • ━"};
    QString html = "<table class=\"karnaugh-legend\" cellspacing=\"0\" cellpadding=\"3\">";
    for (const KarnaughSceneGroup& g : scene.groups) {
        // Goes by the pen style instead of the style number, so the swatches follow any change in
        // how KarnaughGroupDash chooses.
        const char* swatch = swatches[KarnaughGroupDash(g.style) == Qt::DashLine       ? 1
                                      : KarnaughGroupDash(g.style) == Qt::DotLine      ? 2
                                      : KarnaughGroupDash(g.style) == Qt::DashDotLine ? 3
                                                                                        : 0];
        html += QString("<tr><td style=\"color:%1; font-weight:bold; white-space:nowrap\" title=\"%2\">%3</td>"
                        "<td style=\"white-space:nowrap\">%4</td><td>клетки %5</td></tr>")
                    .arg(KarnaughGroupColour(g.style).name(), KarnaughGroupColourName(g.style), swatch,
                         g.text.toHtmlEscaped(),
                         QString::fromStdString(SetList(g.sets)) + (g.faulty ? " — с ошибкой" : ""));
    }
    // One closing row explains the cross, and only if some cell has it.
    if (!scene.wrong.Empty())
        html += QString("<tr><td style=\"color:%1; font-weight:bold\">✕</td><td colspan=\"2\">%2</td></tr>")
                    .arg(KarnaughWrongColour().name(), KarnaughWrongLegend(side).mid(4).toHtmlEscaped());
    return html + "</table>";
}

DocumentPicture MapPicture(const Map& map)
{
    return KarnaughFormPicture(map.function, map.side, map.groups, QString::fromStdString(map.pictureId),
                               QString::fromStdString(map.title), map.faulty, map.styles);
}

QString MapLegendHtml(const Map& map)
{
    return KarnaughLegendHtml(map.function, map.side, map.groups, map.faulty, map.styles);
}

// The first block with a given id supplies the picture; later ones are passed over before their
// map is built, which saves the work.
std::vector<DocumentPicture> MapPictures(std::span<const Block> blocks)
{
    std::vector<DocumentPicture> pictures;
    for (const Block& b : blocks) {
        if (b.kind != Block::Kind::Map || b.detail == Detail::Compact)
            continue;
        const QString id = QString::fromStdString(b.map.pictureId);
        if (std::any_of(pictures.begin(), pictures.end(), [&](const DocumentPicture& p) { return p.id == id; }))
            continue;
        DocumentPicture p = MapPicture(b.map);
        // Drops maps that are not drawn, and also blocks whose own id is empty, as nothing could
        // refer to their picture.
        if (!p.id.isEmpty())
            pictures.push_back(std::move(p));
    }
    return pictures;
}

// Collects in the order of the opening, the truth table, then the opening and parts of each side.
// The call for one list removes repeats only within it, so ids are compared again across lists,
// and the earliest picture stays.
std::vector<DocumentPicture> MapPictures(const Report& report)
{
    std::vector<DocumentPicture> pictures;
    auto add = [&](const std::vector<Block>& blocks) {
        for (DocumentPicture& p : MapPictures(std::span<const Block>(blocks)))
            if (std::none_of(pictures.begin(), pictures.end(), [&](const DocumentPicture& q) { return q.id == p.id; }))
                pictures.push_back(std::move(p));
    };
    add(report.opening);
    add(report.truthTableDocument);
    for (const ReportSide& side : report.sides) {
        add(side.opening);
        for (const ReportPart& part : side.parts)
            add(part.blocks);
    }
    return pictures;
}
