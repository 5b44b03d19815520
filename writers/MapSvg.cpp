/*
 * Turns a Karnaugh map block into the text of a standalone SVG and writes it to disk. MapSvg
 * builds one scene and one geometry from the block, and the visible drawing, the unseen titled
 * shapes over it and the legend below are made from these two, which keeps them in step. The size
 * goes into the root element, so the rows are counted and the text widths estimated before any
 * markup is produced. An empty string means that the map cannot be drawn, and WriteMapSvg turns it
 * into an error without touching the file.
 */
#include "MapSvg.h"

#include "AtomicFile.h"
#include "Characters.h"
#include "FunctionText.h"
#include "Karnaugh.h"
#include "MapPicture.h"

#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace method;

namespace writers {

namespace {

// One decimal at most, with a point whatever the user's locale: 33.0 gives "33" and 2.5 stays
// "2.5".
QString Num(double v) { return QString::number(v, 'f', 1).remove(QRegularExpression("\\.0$")); }

// Map units (a cell is 44) per point of the file: a cell of 33 points, as the documents have it.
constexpr double Points = 0.75;
// In map units like the geometry, not in points; Points is applied only to the root's width and
// height.
constexpr double TitleHeight = 34, LegendRow = 24, LegendTop = 14, Swatch = 44;

}  // namespace

const Map* ReportMap(const Report& report, Side side)
{
    // The first map block wins. The pointer refers to that block itself, not to a copy, so the
    // report has to outlive its use.
    for (const Block& b : report.PartOf(side, Part::Map).blocks)
        if (b.kind == Block::Kind::Map)
            return &b.map;
    return nullptr;
}

QString MapSvg(const Map& map)
{
    // Tested before a scene is made; the empty result is what WriteMapSvg checks for.
    if (!KarnaughDrawn(map.function.vars))
        return {};
    const KarnaughScene scene = MakeKarnaughScene(map.function, map.side, map.groups);
    const KarnaughGeometry geo(scene.layout);
    KarnaughSvgCanvas canvas;
    PaintKarnaugh(canvas, scene);
    const QString title = QString::fromStdString(map.title).toHtmlEscaped();

    // Under the map: a row a group (or the word that there are none) and the wrong cells' mark.
    const int rows = std::max<int>(1, int(scene.groups.size())) + (scene.wrong.Empty() ? 0 : 1);
    // Three groups and some wrong cells make 4 rows, 14 + 4 * 24 = 110 units. With neither, the
    // message that there are no groups still takes one row, 14 + 24 = 38.
    const double legendHeight = LegendTop + rows * LegendRow;
    // As wide as the map, its title and the longest line of the legend (DejaVu Sans: about
    // 0.62 em a character).
    double width = std::max(geo.size.width(), 2 * KarnaughGeometry::Margin + map.title.size() / 2.0 * 16 * 0.7);
    // The 10 added to the sizes stands for the characters of " — клетки " between the term and its
    // cells; the other 10 is the gap after the line sample. A term of 4 characters with a list of
    // 10 counts as 24 * 14 * 0.62, about 208 units, besides the sample, the gap and the margins.
    // The title's size above is halved because it is counted in UTF-8 bytes, two to a Cyrillic
    // letter.
    for (const KarnaughSceneGroup& g : scene.groups)
        width = std::max(width, KarnaughGeometry::Margin * 2 + Swatch + 10 +
                                    (g.text.size() + 10 + SetList(g.sets).size()) * 14 * 0.62);
    if (!scene.wrong.Empty())
        width = std::max(width, KarnaughGeometry::Margin * 2 + Swatch + 10 + KarnaughWrongLegend(map.side).size() * 14 * 0.62);
    // A whole number, so that Num cannot round the width down below the estimate.
    width = std::ceil(width);
    const double height = TitleHeight + geo.size.height() + legendHeight;

    QString svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The page size is in points and the viewBox in map units, so a width of 400 units becomes
    // 300pt while the coordinates inside need no conversion. The strings go through one arg call,
    // which fills the places in a single pass: a "%1" inside the title stays as it is.
    svg += QString("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1pt\" height=\"%2pt\" "
                   "viewBox=\"0 0 %3 %4\" font-family=\"DejaVu Sans, Verdana, sans-serif\" role=\"img\" "
                   "aria-label=\"%5\">\n")
               .arg(Num(width * Points), Num(height * Points), Num(width), Num(height), title);
    svg += "<title>" + title + "</title>\n";
    svg += QString("<desc>Функция: %1</desc>\n")
               .arg(QString::fromStdString(FunctionText(map.function)).toHtmlEscaped());
    svg += QString("<rect width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n").arg(Num(width), Num(height));
    svg += QString("<text x=\"%1\" y=\"22\" font-size=\"16\" font-weight=\"bold\" fill=\"#202020\">%2</text>\n")
               .arg(Num(KarnaughGeometry::Margin), title);
    // The geometry knows nothing of the title, so this shift moves the drawing and the unseen
    // shapes down together. The legend lies outside the group and adds TitleHeight itself.
    svg += QString("<g transform=\"translate(0 %1)\">\n").arg(Num(TitleHeight));
    svg += "<g class=\"drawing\">" + canvas.Body() + "</g>\n";
    // The groups' areas and the cells, unseen, each titled (a pointer over one shows it).
    for (size_t g = 0; g < scene.groups.size(); ++g) {
        const KarnaughSceneGroup& group = scene.groups[g];
        // The number is put in first, since digits cannot bring in a new place marker; the two
        // strings then go in together. Ids count from 1: the group at index 0 is "group-1".
        svg += QString("<g class=\"group\" id=\"group-%1\"><title>%2: клетки %3</title>")
                   .arg(g + 1)
                   .arg(group.text.toHtmlEscaped(), QString::fromStdString(SetList(group.sets)));
        for (const KarnaughPiece& p : group.group.pieces) {
            // Every element that is not a move is written as a straight line to its point, giving
            // for example "M10 20 L54 20 L54 64 Z". The shape is not seen, so this outline decides
            // only where the pointer finds the group.
            QPainterPath area = geo.Area(p, group.level, scene.levels);
            QString d;
            for (int i = 0; i < area.elementCount(); ++i) {
                const QPainterPath::Element e = area.elementAt(i);
                d += QString(e.isMoveTo() ? "M%1 %2 " : "L%1 %2 ").arg(Num(e.x), Num(e.y));
            }
            // Filled with zero opacity instead of fill="none": an unfilled shape would not react
            // to a pointer over its inside.
            svg += QString("<path d=\"%1Z\" fill=\"#ffffff\" fill-opacity=\"0\"/>").arg(d);
        }
        svg += "</g>\n";
    }
    const KarnaughLayout& l = scene.layout;
    // The cells follow the groups and so lie on top of them: where both cover a point, the pointer
    // meets the cell's title.
    for (int k = 0; k < l.SubMaps(); ++k)
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.cols; ++c) {
                const uint32_t set = l.SetAt(k, r, c);
                const QRectF cell = geo.CellRect(k, r, c);
                svg += QString("<rect class=\"cell\" id=\"set-%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\" "
                               "fill=\"#ffffff\" fill-opacity=\"0\"><title>%6</title></rect>\n")
                           .arg(set)
                           .arg(Num(cell.x()), Num(cell.y()), Num(cell.width()), Num(cell.height()),
                                KarnaughCellText(scene, set).toHtmlEscaped());
            }
    svg += "</g>\n";

    // The legend.
    double y = TitleHeight + geo.size.height() + LegendTop;
    const double x = KarnaughGeometry::Margin;
    // Here y is the top of the current row: the line sample runs at y + 10 and the text stands on
    // the baseline y + 15.
    svg += "<g class=\"legend\" font-size=\"14\" fill=\"#202020\">\n";
    if (scene.groups.empty())
        svg += QString("<text x=\"%1\" y=\"%2\">%3</text>\n").arg(Num(x), Num(y + 15), KarnaughNoGroups(map.side).toHtmlEscaped());
    for (const KarnaughSceneGroup& g : scene.groups) {
        // Qt measures dashes in pen widths, SVG in user units. With the 2.5 stroke used below,
        // Qt's dash of 4 and gap of 2 become "10 5", and a dot of 1 becomes 2.5. Other styles come
        // out solid.
        const Qt::PenStyle dash = KarnaughGroupDash(g.style);
        const QString pattern = dash == Qt::DashLine      ? " stroke-dasharray=\"10 5\""
                                : dash == Qt::DotLine     ? " stroke-dasharray=\"2.5 5\""
                                : dash == Qt::DashDotLine ? " stroke-dasharray=\"10 5 2.5 5\""
                                                          : "";
        // %2 stands twice, which keeps the sample horizontal. The pattern brings its own leading
        // space, so a solid line adds nothing to the tag.
        svg += QString("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\" stroke-width=\"2.5\"%5/>")
                   .arg(Num(x), Num(y + 10), Num(x + Swatch), KarnaughGroupColour(g.style).name(), pattern);
        svg += QString("<text x=\"%1\" y=\"%2\">%3 <tspan fill=\"#505050\">— клетки %4</tspan></text>\n")
                   .arg(Num(x + Swatch + 10), Num(y + 15), g.text.toHtmlEscaped(),
                        QString::fromStdString(SetList(g.sets)));
        // After the last group y is at the next free row, where the wrong cells' mark goes.
        y += LegendRow;
    }
    // The cross is drawn on its own, in its colour and within the sample's column, so the first
    // four characters of the legend's wording are dropped. The offset has to follow any change to
    // how that wording begins.
    if (!scene.wrong.Empty())
        svg += QString("<text x=\"%1\" y=\"%2\" fill=\"%3\" font-weight=\"bold\">✕</text>"
                       "<text x=\"%4\" y=\"%2\">%5</text>\n")
                   .arg(Num(x + 14), Num(y + 15), KarnaughWrongColour().name(), Num(x + Swatch + 10),
                        KarnaughWrongLegend(map.side).mid(4).toHtmlEscaped());
    svg += "</g>\n</svg>\n";
    return svg;
}

bool WriteMapSvg(const QString& path, const Map& map, QString& error, bool* inPlace)
{
    const QString svg = MapSvg(map);
    // Nothing has been written at this point; a file already at the path stays as it was.
    if (svg.isEmpty()) {
        error = QString("карта Карно рисуется для функций от %1 до %2 переменных, а здесь их %3")
                    .arg(KarnaughMinVars)
                    .arg(KarnaughMaxVars)
                    .arg(map.function.vars);
        return false;
    }
    // The bytes have to be UTF-8, as the XML declaration in the text says.
    return WriteFileAtomically(path, svg.toUtf8(), error, inPlace);
}

}  // namespace writers
