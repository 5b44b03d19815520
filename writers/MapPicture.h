// The Karnaugh map as a picture: what is drawn (the scene), where (the geometry, in map
// units), and the drawing itself, done once for two targets: a QPainter (the window's map
// view, PDF) and SVG text (HTML). The map is drawn in map units and scaled to its place as
// vectors. Qt Gui only: the documents' maps and legends are made from a report's map blocks
// alone (MapPictures, MapLegendHtml), with no window.
#pragma once

#include "Answer.h"
#include "Document.h"
#include "Karnaugh.h"
#include "Report.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <span>
#include <vector>

class QPainter;

struct KarnaughSceneGroup {
    method::KarnaughGroup group;
    QString text;                // the term, as the legend writes it (x̅₁x₂)
    QString spoken;              // the term in the ¬ notation (¬x1·x2), for assistive technology:
                                 // a bar over a letter is not read aloud
    std::vector<uint32_t> sets;  // its cells, ascending
    int style = 0;               // colour and dash: KarnaughGroupColour/Dash
    int level = 0;               // outlines of overlapping groups run at different depths
    bool faulty = false;         // a term at fault (of a checked answer): its area on red
};

struct KarnaughScene {
    method::KarnaughLayout layout;  // vars = 0: nothing to draw
    method::Side side = method::Side::Dnf;
    std::vector<method::Value> values;  // by set
    std::vector<KarnaughSceneGroup> groups;
    int levels = 1;  // depths used by the outlines
    bool showZeros = true;
    // The cells where the form is wrong about the function (a checked answer), crossed out.
    method::WrongCells wrong;

    bool Drawn() const { return layout.vars != 0; }
    // The groups (indices) that hold a set.
    std::vector<int> GroupsOf(uint32_t set) const;
    bool Wrong(uint32_t set) const;
};

// The scene of a function with the terms of a form of `side` (cubes of ones for a DNF, of
// zeros for a CNF); not drawn for more than 6 variables. `faulty`: the terms at fault, ascending.
KarnaughScene MakeKarnaughScene(const method::Function& f, method::Side side, const std::vector<method::Term>& terms,
                                const std::vector<int>& faulty = {});

// The look of group i: ten colours told apart also with the common colour vision
// deficiencies, then the same colours dashed.
QColor KarnaughGroupColour(int style);
Qt::PenStyle KarnaughGroupDash(int style);
QString KarnaughGroupColourName(int style);
// The mark of a cell where the form is wrong: a red cross on a light red ground.
QColor KarnaughWrongColour();
QColor KarnaughWrongGround();
// What the mark means for a form of `side`, in a legend.
QString KarnaughWrongLegend(method::Side side);

// Where things are, in map units (a cell is 44 × 44).
struct KarnaughGeometry {
    static constexpr double Cell = 44, Margin = 12, RowHead = 48, ColHead = 32, Gap = 30, Overhang = 6;
    double title = 0;  // above each sub-map, for 5 and 6 variables
    QSizeF size;

    explicit KarnaughGeometry(const method::KarnaughLayout& l);
    QRectF Block(int sub) const;  // a sub-map with its title and headings
    QRectF Grid(int sub) const;   // its cells
    QRectF CellRect(int sub, int row, int col) const;
    // The cell at a point, or false.
    bool CellAt(QPointF p, method::KarnaughCell& cell) const;
    // The outline of a piece of a group (open where it goes on across an edge), and the area
    // it encloses inside the map.
    QPainterPath Outline(const method::KarnaughPiece& piece, int level, int levels) const;
    QPainterPath Area(const method::KarnaughPiece& piece, int level, int levels) const;

private:
    method::KarnaughLayout layout_;
};

// Marks that only the widget draws.
struct KarnaughMarks {
    int hoverGroup = -1;
    int hoverSet = -1;
    int cursorSet = -1;  // the keyboard's cell, marked
};

// Where the drawing goes.
class KarnaughCanvas {
public:
    struct Pen {
        QColor colour;
        double width = 1;
        Qt::PenStyle style = Qt::SolidLine;
    };
    enum Anchor { TopLeft, Centre, BottomLeft, TopRight };
    virtual ~KarnaughCanvas() = default;
    virtual void Fill(const QRectF& r, const QColor& c) = 0;
    virtual void Line(QPointF a, QPointF b, const Pen& pen) = 0;
    virtual void Stroke(const QPainterPath& path, const Pen& pen) = 0;
    virtual void FillPath(const QPainterPath& path, const QColor& c) = 0;
    // Text of `size` map units (the font's pixel size), placed by its box at `at`; with a
    // halo, a white rim keeps it legible over lines.
    virtual void Text(QPointF at, Anchor anchor, const QString& text, int size, const QColor& c, bool bold,
                      bool halo = false) = 0;
};

class KarnaughPainterCanvas : public KarnaughCanvas {
public:
    explicit KarnaughPainterCanvas(QPainter& painter) : painter_(painter) {}
    void Fill(const QRectF& r, const QColor& c) override;
    void Line(QPointF a, QPointF b, const Pen& pen) override;
    void Stroke(const QPainterPath& path, const Pen& pen) override;
    void FillPath(const QPainterPath& path, const QColor& c) override;
    void Text(QPointF at, Anchor anchor, const QString& text, int size, const QColor& c, bool bold,
              bool halo = false) override;

private:
    QPainter& painter_;
};

class KarnaughSvgCanvas : public KarnaughCanvas {
public:
    void Fill(const QRectF& r, const QColor& c) override;
    void Line(QPointF a, QPointF b, const Pen& pen) override;
    void Stroke(const QPainterPath& path, const Pen& pen) override;
    void FillPath(const QPainterPath& path, const QColor& c) override;
    void Text(QPointF at, Anchor anchor, const QString& text, int size, const QColor& c, bool bold,
              bool halo = false) override;
    const QString& Body() const { return body_; }

private:
    QString body_;
};

// Draws the scene in map units (0, 0) – geometry.size.
void PaintKarnaugh(KarnaughCanvas& canvas, const KarnaughScene& scene, const KarnaughMarks& marks = {});
// The whole picture as an SVG element `width` × `height` points, with a title for readers.
QString KarnaughSvg(const KarnaughScene& scene, QSizeF points, const QString& title);

// The words a learner reads about a cell: "Набор 5, x₁x₂x₃x₄ = 0101: 1; в группе x₂x₄", and
// where the form is wrong there, how.
// `spoken`: in the ¬ notation, for assistive technology.
QString KarnaughCellText(const KarnaughScene& scene, uint32_t set, bool spoken = false);
// Variable names with subscript digits, as the map heads them ("x₁x₂").
QString KarnaughSubscripts(const std::string& names);

// What the legend says when a form has no groups («Групп нет: ДНФ — константа 0»).
QString KarnaughNoGroups(method::Side side);
// A document's picture of the map of `f` with the groups of any form of `side` (a cell of 33
// points; empty id when the map is not drawn: more than 6 variables), titled for readers.
DocumentPicture KarnaughFormPicture(const method::Function& f, method::Side side, const std::vector<method::Term>& terms,
                                    const QString& id, const QString& title, const std::vector<int>& faulty = {},
                                    const std::vector<int>& styles = {});
// The legend of such a map as HTML: each group's colour and dash, its term and its cells, and
// what the red cross means when the form is wrong somewhere; empty when the map is not drawn.
// `faulty`: the groups at fault (marked); `styles`: as for SetKarnaughStyles.
QString KarnaughLegendHtml(const method::Function& f, method::Side side, const std::vector<method::Term>& groups,
                           const std::vector<int>& faulty = {}, const std::vector<int>& styles = {});
// Group i of the scene drawn in styles[i] (a conjunction in one colour on several maps);
// nothing changes unless there is a style for every group.
void SetKarnaughStyles(KarnaughScene& scene, const std::vector<int>& styles);

// A report's map block as a document holds it: the picture (its id and title the block's) and
// the legend written after it.
DocumentPicture MapPicture(const method::Map& map);
QString MapLegendHtml(const method::Map& map);
// The pictures of the map blocks a document shows (not the plain listing's), one per id.
std::vector<DocumentPicture> MapPictures(std::span<const method::Block> blocks);
std::vector<DocumentPicture> MapPictures(const method::Report& report);
