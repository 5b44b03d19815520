// What a printed document holds and how it is set: the main window's section only in the
// window's tabs, the dashes of a cube spaced into countable marks, maps at least 8 cm wide with
// their set numbers at 8 points, the line over every page, no table row split between pages
// (heads repeated), a chart cut only when the cut leaves out ten columns or more.
#include "Boxes.h"
#include "Document.h"
#include "FunctionText.h"
#include "HtmlWriter.h"
#include "MapPicture.h"
#include "Method.h"
#include "SolutionDocument.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace method;

namespace {

TEST(Print, MainWindowOnlyInTheWindowsTabs)
{
    const Solution s = Solve(ReadFunctionText("4: 0, 1, 2, 3, 6, 8, 11, 12, 14, 15").function);
    const Boxes boxes = EveryDeadEndBox(s);
    const Report r = MakeReport(s, &boxes);
    const QString tab = writers::PartHtml(r, Side::Dnf, Part::Forms), page = SolutionPage(r);
    EXPECT_TRUE(tab.contains("Главное окно"));
    EXPECT_TRUE(tab.contains("в главном окне №1"));
    EXPECT_FALSE(page.contains("главн", Qt::CaseInsensitive));
    // Every dead-end form is in both, once.
    for (size_t d = 1; d <= s.dnf.deadEnds.size(); ++d) {
        const QString name = QString("ТДНФ&nbsp;%1</b>").arg(d);
        EXPECT_EQ(tab.count(name), 1) << d;
        EXPECT_EQ(page.count(name), 1) << d;
    }
}

TEST(Print, DashesOfACubeSpacedApart)
{
    auto word = [](uint32_t mask, uint32_t value) {
        Span w;
        w.kind = Span::Kind::Word;
        w.terms = {Term{mask, value}};
        w.vars = 8;
        return writers::SpanHtml(w);
    };
    // Each run of dashes spaced out, the text itself unchanged.
    const QString cube = word(0xF0, 0x00), mixed = word(0xB6, 0x24);
    EXPECT_EQ(cube, "0000<span style=\"letter-spacing: 0.25em\">––––</span>") << cube.toStdString();
    EXPECT_EQ(mixed.count("letter-spacing"), 3) << mixed.toStdString();  // 0–10–10– : three runs
    EXPECT_EQ(QString(mixed).remove(QRegularExpression("<[^>]*>")), "0–10–10–");
    // A set's word (no dash), as under a chart's column, is as narrow as it was.
    EXPECT_EQ(word(0xFF, 0x05), "00000101");
}

TEST(Print, MapsAtLeast8CmWideWithNumbersAt8Points)
{
    for (const char* text : {"2: 1, 2", "3: 0, 1, 2, 5-7", "4: 0, 1, 2, 5, 6, 7, 8, 9, 14", "5: 0, 2, 3, 7, 8, 10",
                             "6: 0, 1, 4, 5, 10, 11, 14, 15, 16, 21"}) {
        const Solution s = Solve(ReadFunctionText(text).function);
        for (const DocumentPicture& p : MapPictures(MakeReport(s))) {  // the maps, not the circuits
            const double cm = p.size.width() / 96 * 2.54;
            EXPECT_GE(cm, 8 - 1e-9) << text;
            EXPECT_LE(p.size.width(), PageTextWidth() + 1e-9) << text;
            // A cell's number is 10 of the scene's units; the picture is the scene scaled.
            const double scale = p.size.width() / KarnaughGeometry(MakeKarnaughScene(s.function, Side::Dnf, {}).layout).size.width();
            if (p.size.width() < PageTextWidth() - 1e-6) {
                EXPECT_GE(10 * scale * 72 / 96, 8 - 1e-9) << text;
            }
        }
    }
}

TEST(Print, HeaderLine)
{
    qputenv("SOURCE_DATE_EPOCH", "1767225600");  // 2026-01-01
    EXPECT_EQ(PageHeaderText({}), QString());
    EXPECT_EQ(PageHeaderText({"  Иванов   Иван ", ""}), "Иванов Иван · 01.01.2026");
    EXPECT_EQ(PageHeaderText({"", "ИУ5-21"}), "группа ИУ5-21 · 01.01.2026");
    EXPECT_EQ(PageHeaderText({"Петров", "группа 101"}), "Петров · группа 101 · 01.01.2026");
    EXPECT_EQ(PageNumberText(3), "— 3 —");
    qunsetenv("SOURCE_DATE_EPOCH");
}

// A chart cut in a summary leaves out ten columns or more, else it is shown in parts whole.
TEST(Print, ChartCutLeavesOutTenColumnsOrMore)
{
    int cut = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Function f;
        f.vars = 7 + int(seed % 2);
        uint32_t x = seed * 2654435761u + 1;
        for (uint32_t set = 0; set < f.Sets(); ++set) {
            x = x * 1664525u + 1013904223u;
            if ((x >> 24) % 2)
                f.ones.push_back(set);
        }
        const Report r = MakeReport(Solve(f), nullptr, nullptr, Extent::Summary);
        const QString html = writers::PartHtml(r, Side::Dnf, Part::Chart);
        const QRegularExpression note("Показаны первые (\\d+) из (\\d+) (столбца|столбцов)");
        for (const QRegularExpressionMatch& m : note.globalMatch(html)) {
            const int shown = m.captured(1).toInt(), total = m.captured(2).toInt();
            EXPECT_GE(total - shown, 10) << m.captured(0).toStdString();
            EXPECT_EQ(m.captured(3), total % 10 == 1 && total % 100 != 11 ? "столбца" : "столбцов");
            ++cut;
        }
    }
    EXPECT_GT(cut, 0);
}

}  // namespace

namespace {

// Every row of a table whole on a page, the table's head repeated over each page it runs over:
// documents of 6 to 8 variables, whose gluing tables hold rows of several lines, as the PDF
// lays them out.
TEST(Print, RowsWholeHeadsRepeated)
{
    int across = 0;
    for (const char* text : {"8: 33, 34, 35, 36, 37, 38, 42, 45, 61, 96, 97, 98, 100, 114, 166, 173, 225, 227, 233, 237",
                             "7: 0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 100, 101, 102, 103, 120, 127",
                             "6: 0, 1, 4, 5, 10, 11, 14, 15, 16, 21, 26, 31, 33, 36, 42, 47, 48, 52, 53, 58, 61, 63"}) {
        const Report r = MakeReport(Solve(ReadFunctionText(text).function), nullptr, nullptr, Extent::Summary);
        const QString page = SolutionPage(r);
        int headed = 0;
        for (const TablePages& t : TablesOnPages(page, SolutionPictures(r))) {
            EXPECT_EQ(t.splitRows, 0) << text;
            // Every table written with a head has it as the head the layout repeats.
            headed += t.headRows >= 1;
            across += t.lastPage > t.firstPage && t.headRows >= 1;
        }
        EXPECT_EQ(headed, page.count("<thead>")) << text;
    }
    EXPECT_GT(across, 3);  // tables do run over pages
}

}  // namespace
