// Writing a document of the program (the solution, an exercise sheet) as HTML or PDF, with
// pictures drawn by code placed in it: in HTML as inline SVG, in PDF as vectors through the
// same painting code. Works without a display (offscreen platform).
#pragma once

#include "Format.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QRectF;

struct DocumentPicture {
    QString id;     // referenced in the HTML as <img src="picture:<id>">
    QSizeF size;    // in points (1/72 in)
    QString svg;    // the picture as an SVG element, for HTML
    std::function<void(QPainter&, const QRectF&)> paint;  // the same picture, for PDF
};

// The width a page of the PDF leaves for text, and the natural width (nothing wrapped) of an
// HTML fragment laid out with the documents' styles, both in the layout's units: what decides
// how many columns of a table fit a page.
double PageTextWidth();
double NaturalWidth(const QString& html);

// The line at the top of every printed page, when a name or a group is given: the name, the
// group and the date (SOURCE_DATE_EPOCH's day when it is set, else today's). A PDF draws it over
// each page, an HTML page opens with it. Every page of a PDF has its number at its foot.
struct PageHeader {
    QString name, group;
    bool Empty() const { return name.trimmed().isEmpty() && group.trimmed().isEmpty(); }
};
// «Иванов Иван · группа ИУ5-21 · 02.01.2027»; empty for an empty header.
QString PageHeaderText(const PageHeader& header);
// A page's number as its foot shows it: «— 3 —».
QString PageNumberText(int page);

// A complete HTML page (doctype, lang="ru", UTF-8, screen and print styles) around a body.
QString DocumentPage(const QString& title, const QString& body);

// How far a write has got: `done` of `total` steps (the layout, each heading kept with its
// text, each page, the file; `total` grows as the layout tells how many there are; 0 before
// anything is counted). Called from the thread that writes, between steps; false stops the
// write before the next step.
using DocumentProgress = std::function<bool(int done, int total)>;

// The reason a write stopped on its progress function's word.
inline const char* const DocumentCancelled = "запись отменена";

// Writes `page` (a complete page from DocumentPage) to `path`, atomically: a failed or stopped
// write leaves an existing file as it was and no new one. false, with the reason in `error`,
// on failure; `format` is Html or Pdf. Needs no window: it may run on any thread. `inPlace`,
// when given, says whether the file was written in place (see WriteFileAtomically).
// `header`: the line over every page (nothing when it is empty).
bool WriteDocument(const QString& path, writers::Format format, const QString& page,
                   const std::vector<DocumentPicture>& pictures, QString& error,
                   const DocumentProgress& progress = {}, bool* inPlace = nullptr, const PageHeader& header = {});

// For the tests: each table of `page` laid out as its PDF is: its rows, its head's rows (repeated
// on each page it runs over), the pages it runs over (from 0), and its rows split between two
// pages (none, but a row taller than half a page).
struct TablePages {
    int rows = 0, headRows = 0, firstPage = 0, lastPage = 0, splitRows = 0;
};
std::vector<TablePages> TablesOnPages(const QString& page, const std::vector<DocumentPicture>& pictures);

// A long document as pieces, each kept whole on a page when it fits (an exercise with its
// table, an exercise's key), written one piece at a time: a PDF of hundreds of pages is laid
// out a piece at a time, in memory that does not grow with its length. `piece(i)` gives the
// i-th piece's HTML body, and whether it starts a page; `title` the page's title.
struct DocumentPiece {
    QString html;
    bool newPage = false;
};
bool WriteDocumentPieces(const QString& path, writers::Format format, const QString& title, size_t count,
                         const std::function<DocumentPiece(size_t)>& piece, QString& error,
                         const DocumentProgress& progress = {}, bool* inPlace = nullptr, const PageHeader& header = {});
