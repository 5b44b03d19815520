#include "Document.h"

#include "AtomicFile.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QTextFrame>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>


namespace {

// The print styles: headings stay with what follows them, a table's header repeats on every
// page it runs over, a conjunction never breaks.
const char* const Style =
    "body { font-family: 'DejaVu Sans', sans-serif; font-size: 10pt; color: #000; }"
    "h1 { font-size: 14pt; margin: 0 0 8px 0; }"
    "h2 { font-size: 12pt; margin-top: 14px; margin-bottom: 4px; color: #1c3f70; page-break-after: avoid;"
    " break-after: avoid; }"
    "h3 { font-size: 10.5pt; margin-top: 10px; margin-bottom: 3px; page-break-after: avoid; break-after: avoid; }"
    "table { border-collapse: collapse; margin-bottom: 6px; }"
    "thead { display: table-header-group; }"
    "tr { page-break-inside: avoid; break-inside: avoid; }"
    "th { background: #e4e9f0; font-weight: bold; }"
    "td, th { padding: 2px 6px; }"
    ".mono { font-family: 'DejaVu Sans Mono', monospace; }"
    ".core { background: #ffe9a8; }"
    ".min { color: #1d6e31; font-weight: bold; }"
    ".bad { background: #ffd5d5; }"
    ".note { color: #505050; }"
    ".f { white-space: nowrap; }"
    ".w { font-family: 'DejaVu Sans Mono', monospace; font-size: 7pt; font-weight: normal; white-space: nowrap; }"
    ".key { page-break-before: always; break-before: page; }"
    "@media print { body { font-size: 10pt; } a { color: #000; text-decoration: none; } }";

// A picture of the document, drawn by its paint function wherever the layout puts it.
class PictureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int Type = QTextFormat::UserObject + 1;
    static constexpr int IdProperty = QTextFormat::UserProperty + 1;
    const std::vector<DocumentPicture>* pictures = nullptr;

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override
    {
        const DocumentPicture* p = Find(format);
        return p ? p->size : QSizeF(1, 1);
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override
    {
        if (const DocumentPicture* p = Find(format); p && p->paint) {
            painter->save();
            p->paint(*painter, rect);
            painter->restore();
        }
    }

private:
    const DocumentPicture* Find(const QTextFormat& format) const
    {
        const QString id = format.property(IdProperty).toString();
        for (const DocumentPicture& p : *pictures)
            if (p.id == id)
                return &p;
        return nullptr;
    }
};

// Replaces every <img src="picture:id"> of the laid-out document by the picture object.
void PlacePictures(QTextDocument& doc, PictureObject& handler)
{
    std::vector<std::pair<int, QString>> found;  // position, id
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            if (cf.isImageFormat() && cf.toImageFormat().name().startsWith("picture:"))
                found.push_back({f.position(), cf.toImageFormat().name().mid(8)});
        }
    if (found.empty())
        return;
    doc.documentLayout()->registerHandler(PictureObject::Type, &handler);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        QTextCursor c(&doc);
        c.setPosition(it->first);
        c.setPosition(it->first + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setObjectType(PictureObject::Type);
        f.setProperty(PictureObject::IdProperty, it->second);
        c.insertText(QString(QChar::ObjectReplacementCharacter), f);
    }
}

// A4 at the layout's 96 dots per inch, margins of 15 mm.
const QSizeF PageSize(793.7, 1122.5);
constexpr double PageMargin = 56.7;

// A heading the page would end right after starts the next page instead. Headings are decided
// in the document's order, each on a layout that holds every decision before it: a heading
// moved to the next page moves everything below it.
//
// Qt lays a document out lazily, only as far as a measurement asks for, so the layout is
// started afresh once and runs ahead of the headings a little at a time. A moved heading lays
// out again only what was laid out after it, not the whole document again: the layout stays
// linear in the document's length. What was laid out after it is laid out afresh
// (markContentsDirty): Qt's own relayout after a change of format would only shift those
// blocks, and a line it had pushed over a page's foot would keep its place.
bool KeepHeadingsWithText(QTextDocument& doc, const std::function<bool()>& goOn)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    doc.setPageSize(doc.pageSize());
    const double h = doc.pageSize().height();
    // Where the first line really is: a line that would cross a page's foot is moved to the
    // next page, which the block's own rectangle does not show.
    auto firstLine = [layout](const QTextBlock& block) {
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        const QTextLayout* l = block.layout();
        return l && l->lineCount() > 0 ? at.y() + l->lineAt(0).rect().bottom() : at.y();
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        if (!goOn())
            return false;
        QTextBlock next = b.next();  // the first block after it with something in it
        while (next.isValid() && next.text().isEmpty())
            next = next.next();
        if (!next.isValid())
            break;
        // Short paragraphs that introduce a table (a line on what it leaves out, which columns
        // it holds) go with it: the heading waits for the table.
        QTextBlock table = next;
        for (int shortOnes = 0; table.isValid() && !QTextCursor(table).currentTable(); table = table.next()) {
            if (table.text().isEmpty())
                continue;
            firstLine(table);  // laid out before its lines are counted
            if (table.blockFormat().headingLevel() > 0 || !table.layout() || table.layout()->lineCount() > 2 ||
                ++shortOnes > 3) {
                table = QTextBlock();
                break;
            }
        }
        if (table.isValid())
            next = table;
        if (int(firstLine(b) / h) == int(firstLine(next) / h))
            continue;
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(f);
        doc.markContentsDirty(b.position(), doc.characterCount() - b.position());
    }
    layout->documentSize();  // finishes the layout, which Qt otherwise does in steps
    return true;
}

// The headings a document's text has: the steps of keeping each with its text.
int HeadingCount(const QTextDocument& doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        n += b.blockFormat().headingLevel() > 0;
    return n;
}

// Every line of a block on the laid-out pages: its top and its height, in document coordinates
// (a block in a table's cell too).
template <class F>
void ForEachLine(QAbstractTextDocumentLayout* layout, const QTextBlock& block, F&& f)
{
    const QRectF at = layout->blockBoundingRect(block);
    if (const QTextLayout* l = block.layout())
        for (int i = 0; i < l->lineCount(); ++i)
            f(at.top() + l->lineAt(i).y(), l->lineAt(i).height());
}

// The first row of `t` from `from` on whose cells' lines are not all on one page, or -1; its
// top in `top`.
int FirstSplitRow(QTextTable* t, QAbstractTextDocumentLayout* layout, double h, int from, double& top,
                  double& firstBottom)
{
    for (int r = from; r < t->rows(); ++r) {
        int first = INT_MAX, last = -1;
        top = 1e30;
        firstBottom = 1e30;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c)
                continue;
            double cellFirst = 1e30;  // the bottom of the cell's first line
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
                if (const QTextBlock b = it.currentBlock(); b.isValid())
                    ForEachLine(layout, b, [&](double y, double height) {
                        first = std::min(first, int(y / h));
                        last = std::max(last, int((y + height - 0.5) / h));
                        top = std::min(top, y);
                        if (y < cellFirst)
                            cellFirst = y + height;
                    });
            if (cellFirst < 1e30)
                firstBottom = std::min(firstBottom, cellFirst);
        }
        if (last > first)
            return r;
    }
    return -1;
}

// No row of a table is split between pages: a row that would be goes whole to the next page,
// where the table's head is repeated. Qt moves a row only when the first line of every cell
// is past the page's foot; the row above it is made taller (at its bottom) by just what puts
// the first line of each of its cells past the foot, itself still ending above it. When the
// first row after the head would split, the whole table starts the next page.
int KeepRowsWholeOnce(QTextDocument& doc)
{
    int fixes = 0;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double h = doc.pageSize().height();
    std::vector<QTextTable*> tables;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            tables.push_back(t);
    for (QTextTable* t : tables) {
        const int head = std::max(0, t->format().headerRowCount());
        double top = 0, firstBottom = 0;
        bool moved = false;
        for (int r = FirstSplitRow(t, layout, h, head, top, firstBottom); r >= 0;
             r = FirstSplitRow(t, layout, h, r + 1, top, firstBottom)) {
            const double foot = (std::floor(top / h) + 1) * h - PageMargin;
            if (foot - top > h / 2)
                continue;  // a row taller than half a page: split, as it must
            if (r == head) {
                QTextTableFormat f = t->format();
                if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    break;
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                t->setFormat(f);
            } else {
                // One change of the document for the whole row: Qt lays out again after each.
                QTextCursor edit(&doc);
                edit.beginEditBlock();
                for (int c = 0; c < t->columns(); ++c) {
                    QTextTableCell cell = t->cellAt(r - 1, c);
                    if (!cell.isValid() || cell.column() != c)
                        continue;
                    QTextTableCellFormat f = cell.format().toTableCellFormat();
                    f.setBottomPadding(f.bottomPadding() + foot - firstBottom + 2);
                    cell.setFormat(f);
                }
                edit.endEditBlock();
            }
            // The change lays the table out again (its rows placed on the pages by where it
            // stands); what comes after it is laid out afresh once the table is done.
            moved = true;
            ++fixes;
        }
        if (moved)
            doc.markContentsDirty(t->firstPosition(), doc.characterCount() - t->firstPosition());
    }
    return fixes;
}

// Until no row is split: a row moved lays out what follows it afresh, which may split a row
// the pass before had left whole.
void KeepRowsWhole(QTextDocument& doc)
{
    for (int round = 0; round < 4 && KeepRowsWholeOnce(doc) > 0; ++round) {
    }
}

// No page holds only a few lines (ShortPage or fewer) before a page the document starts itself
// (the КНФ) or at its end: the last heading of the page before (or, with none in its lower two
// thirds, its last paragraph) starts that page instead, and again with the one before it while
// the page is still that short, so that what ends a part comes with what leads to it. True
// when something moved.
constexpr size_t ShortPage = 5;

bool KeepLastLinesWithText(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double h = doc.pageSize().height();
    int movedOn = -1;  // the short page the last block moved went to
    QTextBlock moved;
    for (int round = 0; round < 12; ++round) {
        layout->documentSize();
        // The lines on each page, as the distinct tops of lines.
        std::vector<std::vector<double>> tops(size_t(std::max(doc.pageCount(), 1)) + 1);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            ForEachLine(layout, b, [&](double y, double) {
                const size_t page = std::min(tops.size() - 1, size_t(std::max(0.0, y / h)));
                auto& on = tops[page];
                if (std::none_of(on.begin(), on.end(), [y](double o) { return std::abs(o - y) < 2; }))
                    on.push_back(y);
            });
        int shortPage = -1;
        for (size_t p = 1; p < tops.size() && shortPage < 0; ++p)
            if (!tops[p].empty() && tops[p].size() <= ShortPage && !tops[p - 1].empty())
                shortPage = int(p);
        if (shortPage < 0)
            return movedOn >= 0;
        // The block to start the short page with: on the page before, not its first.
        const double pageTop = (shortPage - 1) * h + PageMargin + 1, lower = (shortPage - 1 + 1.0 / 3) * h;
        QTextBlock heading, paragraph;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (QTextCursor(b).currentTable() || b.text().isEmpty())
                continue;
            const double y = layout->blockBoundingRect(b).top();
            if (y < pageTop || y >= shortPage * h)
                continue;
            if (b.blockFormat().headingLevel() > 0 && y >= lower)
                heading = b;
            paragraph = b;
        }
        const QTextBlock chosen = heading.isValid() ? heading : paragraph;
        if (!chosen.isValid() || layout->blockBoundingRect(chosen).top() < lower ||
            chosen.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return movedOn >= 0;
        // The block moved before to this page now follows the one moved now.
        if (movedOn == shortPage && moved.isValid()) {
            QTextBlockFormat f = moved.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            QTextCursor(moved).setBlockFormat(f);
        }
        QTextBlockFormat f = chosen.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(chosen).setBlockFormat(f);
        moved = chosen;
        movedOn = shortPage;
        doc.markContentsDirty(chosen.position(), doc.characterCount() - chosen.position());
    }
    return movedOn >= 0;
}

}  // namespace

double PageTextWidth() { return PageSize.width() - 2 * PageMargin; }

double NaturalWidth(const QString& html)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet(Style);
    doc.setHtml(html);
    // Laid out on a page wider than any table: with no width at all Qt measures a table's
    // cells narrower than on a page.
    doc.setTextWidth(1e5);
    return doc.idealWidth();
}

QString DocumentPage(const QString& title, const QString& body)
{
    return QString("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>%1</title>"
                   "<style>%2</style></head><body>\n%3\n</body></html>\n")
        .arg(title.toHtmlEscaped(), Style, body);
}

namespace {

// The PDF's dates: SOURCE_DATE_EPOCH when it is set (reproducible builds), else a fixed date,
// so that the same command writes the same bytes.
QDateTime DocumentDate()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return QDateTime::fromSecsSinceEpoch(ok && epoch >= 0 ? epoch : 946684800, Qt::UTC);  // 2000-01-01
}

// The header's date: SOURCE_DATE_EPOCH's day when it is set, else today's.
QDate HeaderDate()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok && epoch >= 0 ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).date() : QDate::currentDate();
}

// A line of small grey text drawn at `top` of the page the painter is on.
void DrawPageLine(QPainter& painter, const QString& text, double top, const char* align)
{
    QTextDocument line;
    line.setDocumentMargin(0);
    line.setDefaultStyleSheet(Style);
    line.setHtml(QString("<p align=\"%1\" style=\"font-size: 8pt; color: #505050\">%2</p>").arg(align, text.toHtmlEscaped()));
    line.setTextWidth(PageTextWidth());
    painter.save();
    painter.translate(PageMargin, top);
    line.drawContents(&painter);
    painter.restore();
}

// The pages of a PDF as they are drawn, in the layout's units: each with the header over it
// (and a thin rule under the header) and its number at its foot.
class PdfPages {
public:
    PdfPages(QIODevice* out, const PageHeader& header) : pdf_(out), header_(PageHeaderText(header))
    {
        pdf_.setTitle("Мак-Класки");
        pdf_.setCreator("Мак-Класки");
        pdf_.setPageSize(QPageSize(QPageSize::A4));
        pdf_.setPageMargins(QMarginsF(0, 0, 0, 0));  // the document keeps its own margins
        pdf_.setResolution(300);
    }
    QPainter& Painter() { return painter_; }
    int Count() const { return pages_; }
    // Starts the next page, its header and number drawn.
    void Next()
    {
        if (pages_ == 0) {
            painter_.begin(&pdf_);
            const double scale = pdf_.width() / PageSize.width();
            painter_.scale(scale, scale);
        } else {
            pdf_.newPage();
        }
        ++pages_;
        if (!header_.isEmpty()) {
            DrawPageLine(painter_, header_, PageMargin - 34, "left");
            painter_.save();
            painter_.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.6));
            painter_.drawLine(QPointF(PageMargin, PageMargin - 14), QPointF(PageSize.width() - PageMargin, PageMargin - 14));
            painter_.restore();
        }
        DrawPageLine(painter_, PageNumberText(pages_), PageSize.height() - PageMargin + 14, "center");
    }
    void End()
    {
        if (pages_ == 0)
            Next();
        painter_.end();
    }

private:
    QPdfWriter pdf_;
    QPainter painter_;
    QString header_;
    int pages_ = 0;
};

// Replaces the bytes [from, to) of a PDF by `value`, and moves what comes after in the
// cross-reference table (each entry's offset, ten digits) and in the offset after startxref.
// False when the table is not the one section Qt writes.
bool ReplaceInPdf(QByteArray& pdf, qsizetype from, qsizetype to, const QByteArray& value)
{
    const qsizetype delta = value.size() - (to - from);
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype start = pdf.lastIndexOf("\nstartxref\n");
    if (xref < to || start < xref)
        return false;
    pdf.replace(from, to - from, value);
    if (delta == 0)
        return true;
    // "xref\n0 N\n", then N entries of 20 bytes: "0000000015 00000 n \n".
    qsizetype at = xref + delta + 6;
    const qsizetype line = pdf.indexOf('\n', at);
    const QList<QByteArray> head = pdf.mid(at, line - at).split(' ');
    bool ok = head.size() == 2;
    const int count = ok ? head[1].toInt(&ok) : 0;
    if (!ok)
        return false;
    at = line + 1;
    for (int i = 0; i < count; ++i, at += 20) {
        if (at + 20 > pdf.size())
            return false;
        const qint64 offset = pdf.mid(at, 10).toLongLong(&ok);
        if (!ok)
            return false;
        if (pdf[at + 17] == 'n' && offset >= from)
            pdf.replace(at, 10, QByteArray::number(offset + delta).rightJustified(10, '0'));
    }
    const qsizetype number = start + delta + 11;
    qsizetype end = number;
    while (end < pdf.size() && std::isdigit(uchar(pdf[end])))
        ++end;
    const qint64 offset = pdf.mid(number, end - number).toLongLong(&ok);
    if (!ok)
        return false;
    pdf.replace(number, end - number, QByteArray::number(offset + delta));
    return true;
}

// Qt writes the time of writing into the PDF, in the local time zone (its offset of now), and a
// random document id. The date becomes the document's date in UTC («D:20000101000000Z»), the
// same in every zone; the id one made from the content, in place.
void MakeReproducible(QByteArray& pdf)
{
    const QDateTime date = DocumentDate();
    const QByteArray key = "/CreationDate (";
    if (const qsizetype at = pdf.indexOf(key); at >= 0) {
        const qsizetype from = at + key.size(), to = pdf.indexOf(')', from);
        if (to > from)
            ReplaceInPdf(pdf, from, to, "D:" + date.toString("yyyyMMddHHmmss").toLatin1() + "Z");
    }
    const qsizetype id = pdf.lastIndexOf("/ID [");
    if (id < 0)
        return;
    qsizetype end = id + 5;
    while (end < pdf.size() && pdf[end] != ']')
        ++end;
    for (qsizetype i = id + 5; i < end; ++i)
        if (std::isxdigit(uchar(pdf[i])))
            pdf[i] = '0';
    const QByteArray digest = QCryptographicHash::hash(pdf, QCryptographicHash::Md5).toHex();
    for (qsizetype i = id + 5, k = 0; i < end; ++i)
        if (pdf[i] == '0')
            pdf[i] = digest[k++ % digest.size()];
}

// The steps of a write as its progress function hears of them.
struct Steps {
    const DocumentProgress& progress;
    int done = 0;
    int total = 1;  // the file; the PDF adds its text read, laid out, its headings and its pages
    bool stopped = false;
    bool operator()()
    {
        stopped = stopped || (progress && !progress(++done, total));
        return !stopped;
    }
};

// The page laid out on the PDF's pages: its pictures placed, each heading kept with its text,
// no table row split, no page of a few lines at a part's end. False when stopped.
bool LayOutPages(QTextDocument& doc, const QString& page, const std::vector<DocumentPicture>& pictures,
                 PictureObject& handler, Steps& step)
{
    doc.setDefaultStyleSheet(Style);
    doc.setHtml(page);
    if (!step())
        return false;
    handler.pictures = &pictures;
    PlacePictures(doc, handler);
    doc.setPageSize(PageSize);
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setMargin(PageMargin);
    doc.rootFrame()->setFrameFormat(root);
    step.total += HeadingCount(doc);
    if (!KeepHeadingsWithText(doc, [&step] { return step(); }))
        return false;
    KeepRowsWhole(doc);
    if (KeepLastLinesWithText(doc))
        KeepRowsWhole(doc);  // the rows after what moved
    return true;
}

// The PDF of the page; empty when the progress function stopped it.
QByteArray PdfBytes(const QString& page, const std::vector<DocumentPicture>& pictures, Steps& step,
                    const PageHeader& header)
{
    step.total += 2;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        PdfPages pdf(&buffer, header);
        QTextDocument doc;
        PictureObject handler;
        if (!LayOutPages(doc, page, pictures, handler, step))
            return {};
        step.total += doc.pageCount();
        if (!step())
            return {};
        // The pages as laid out here, scaled to the writer's resolution.
        QPainter& painter = pdf.Painter();
        const double h = PageSize.height();
        for (int page = 0; page < doc.pageCount(); ++page) {
            if (!step())
                return {};
            pdf.Next();
            painter.save();
            painter.translate(0, -page * h);
            doc.drawContents(&painter, QRectF(0, page * h, PageSize.width(), h));
            painter.restore();
        }
        pdf.End();
    }
    QByteArray bytes = buffer.data();
    MakeReproducible(bytes);
    return bytes;
}

// The space between two pieces on a page (a piece's first margin is not laid out), and the
// room a piece longer than a page needs left on a page to start there.
constexpr double PieceGap = 8, LongPieceRoom = 160;

// The PDF of pieces laid out one at a time (WriteDocumentPieces); empty when stopped.
QByteArray PiecesPdfBytes(size_t count, const std::function<DocumentPiece(size_t)>& piece, Steps& step,
                          const PageHeader& header)
{
    step.total += int(count);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        PdfPages pdf(&buffer, header);
        QPainter& painter = pdf.Painter();
        const double top = PageMargin, foot = PageSize.height() - PageMargin, room = foot - top;
        double y = foot;  // where the next piece goes on the page; at the foot: a page is to start
        for (size_t i = 0; i < count; ++i) {
            if (!step())
                return {};
            const DocumentPiece p = piece(i);
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultStyleSheet(Style);
            doc.setHtml("<html><body>" + p.html + "</body></html>");
            doc.setTextWidth(PageTextWidth());
            const double height = doc.size().height();
            // A piece longer than a page starts on the page it comes to, when that has room for
            // a few lines; any other that does not fit goes to the next page.
            const bool longer = height > room, roomLeft = foot - y - PieceGap >= LongPieceRoom;
            if ((p.newPage && y > top) || (y > top && y + PieceGap + height > foot && !(longer && roomLeft))) {
                pdf.Next();
                y = top;
            } else if (y > top) {
                y += PieceGap;
            }
            if (!longer) {
                painter.save();
                painter.translate(PageMargin, y);
                doc.drawContents(&painter);
                painter.restore();
                y += height;
                continue;
            }
            // Laid out on pages of its own, the first of them starting where the page is.
            // (An empty line of that height first: a block's top margin is not laid out at the
            // top of a page.)
            if (y > top) {
                QTextCursor first(&doc);
                first.insertBlock();
                first.movePosition(QTextCursor::Start);
                QTextBlockFormat spacer;
                spacer.setTopMargin(0);
                spacer.setBottomMargin(0);
                spacer.setLineHeight(y - top, QTextBlockFormat::FixedHeight);
                first.setBlockFormat(spacer);
            }
            doc.setPageSize(QSizeF(PageTextWidth(), room));
            const int pages = doc.pageCount();
            for (int k = 0; k < pages; ++k) {
                if (k > 0)
                    pdf.Next();
                painter.save();
                painter.translate(PageMargin, top - k * room);
                doc.drawContents(&painter, QRectF(0, k * room, PageTextWidth(), room));
                painter.restore();
            }
            y = top + doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom() - (pages - 1) * room;
        }
        pdf.End();
    }
    QByteArray bytes = buffer.data();
    MakeReproducible(bytes);
    return bytes;
}

}  // namespace

namespace {

// The HTML page with the header's line first and, for a browser's print, the page numbers.
QString WithHeader(QString html, const PageHeader& header)
{
    if (const qsizetype style = html.indexOf("</style>"); style >= 0)  // the page's own, the first
        html.insert(style, "@page { margin: 15mm; @bottom-center { content: counter(page); font-size: 8pt; } }");
    if (!header.Empty())
        if (const qsizetype body = html.indexOf("<body>"); body >= 0)
            html.insert(body + 6, QString("\n<p class=\"note\" style=\"font-size: 8pt; border-bottom: 1px solid #909090\">%1</p>")
                                      .arg(PageHeaderText(header).toHtmlEscaped()));
    return html;
}

bool Finish(const QString& path, const QByteArray& bytes, Steps& step, QString& error, bool* inPlace)
{
    // The last word before the file is touched: after it the write goes through.
    if (step.stopped || !step()) {
        error = DocumentCancelled;
        return false;
    }
    if (bytes.isEmpty()) {
        error = "документ не удалось составить";
        return false;
    }
    return WriteFileAtomically(path, bytes, error, inPlace);
}

}  // namespace

QString PageHeaderText(const PageHeader& header)
{
    if (header.Empty())
        return {};
    QStringList parts;
    if (const QString name = header.name.simplified(); !name.isEmpty())
        parts << name;
    if (const QString group = header.group.simplified(); !group.isEmpty())
        parts << (group.startsWith("групп", Qt::CaseInsensitive) ? group : "группа " + group);
    parts << HeaderDate().toString("dd.MM.yyyy");
    return parts.join(" · ");
}

QString PageNumberText(int page) { return QString("— %1 —").arg(page); }

std::vector<TablePages> TablesOnPages(const QString& page, const std::vector<DocumentPicture>& pictures)
{
    const DocumentProgress none;
    Steps step{none};
    QTextDocument doc;
    PictureObject handler;
    LayOutPages(doc, page, pictures, handler, step);
    std::vector<TablePages> tables;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double h = doc.pageSize().height();
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) {
            TablePages p;
            p.rows = t->rows();
            p.headRows = std::max(0, t->format().headerRowCount());
            p.firstPage = int(layout->frameBoundingRect(t).top() / h);
            p.lastPage = int((layout->frameBoundingRect(t).bottom() - 1) / h);
            double top = 0, firstBottom = 0;
            for (int r = FirstSplitRow(t, layout, h, p.headRows, top, firstBottom); r >= 0;
                 r = FirstSplitRow(t, layout, h, r + 1, top, firstBottom))
                p.splitRows += (std::floor(top / h) + 1) * h - PageMargin - top <= h / 2;
            tables.push_back(p);
        }
    return tables;
}

bool WriteDocument(const QString& path, writers::Format format, const QString& page,
                   const std::vector<DocumentPicture>& pictures, QString& error, const DocumentProgress& progress, bool* inPlace,
                   const PageHeader& header)
{
    Steps step{progress};
    QByteArray bytes;
    if (format == writers::Format::Text) {
        error = "документ не удалось составить";
        return false;
    }
    if (format == writers::Format::Html) {
        QString html = WithHeader(page, header);
        for (const DocumentPicture& p : pictures)
            html.replace(QString("<img src=\"picture:%1\">").arg(p.id), p.svg);
        bytes = html.toUtf8();
    } else {
        bytes = PdfBytes(page, pictures, step, header);
    }
    return Finish(path, bytes, step, error, inPlace);
}

bool WriteDocumentPieces(const QString& path, writers::Format format, const QString& title, size_t count,
                         const std::function<DocumentPiece(size_t)>& piece, QString& error,
                         const DocumentProgress& progress, bool* inPlace, const PageHeader& header)
{
    if (format != writers::Format::Pdf) {
        QString body;
        for (size_t i = 0; i < count; ++i) {
            DocumentPiece p = piece(i);
            body += p.html;
        }
        return WriteDocument(path, format, DocumentPage(title, body), {}, error, progress, inPlace, header);
    }
    Steps step{progress};
    const QByteArray bytes = PiecesPdfBytes(count, piece, step, header);
    return Finish(path, bytes, step, error, inPlace);
}

#include "Document.moc"
