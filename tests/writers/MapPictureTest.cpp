// The documents' maps made from a report alone: a picture for each map block a document shows
// (2–6 variables, both sides), referenced by the page, titled as the block says, and a legend
// whose cells are the sets each group's term covers, counted here over every set.
#include "Cubes.h"
#include "FunctionText.h"
#include "MapPicture.h"
#include "Method.h"
#include "SolutionDocument.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

using namespace method;

namespace {

using zvltest::Cells;

TEST(MapPicture, FromTheReportAlone)
{
    const struct {
        const char* function;
        bool drawn;
        const char* noGroups;  // the legend of a side without groups, or nullptr
    } table[] = {
        {"2: 1, 2", true, nullptr},
        {"2: 0-3", true, "Групп нет: КНФ — константа 1"},
        {"3: 0, 1, 2, 5-7", true, nullptr},
        {"3: 1; d: 0, 2-7", true, "Групп нет: КНФ — константа 1"},
        {"3: d: 1, 6", true, "Групп нет: ДНФ — константа 0"},
        {"4: 0, 1, 2, 5, 6, 7, 8, 9, 14", true, nullptr},
        {"5: 0, 2, 3, 7, 8, 10, 11, 15, 16, 18, 19, 23, 29, 31; d: 4, 12, 20, 28", true, nullptr},
        {"6: 0-5, 9, 17, 22, 30-40, 51, 60-63; d: 12, 13", true, nullptr},
        {"7: 0-9, 100-120", false, nullptr},
        {"8: 0-99", false, nullptr},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.function);
        const FunctionReading r = ReadFunctionText(row.function);
        ASSERT_TRUE(r.ok) << r.message;
        const Solution s = Solve(r.function);
        const Report report = MakeReport(s);
        const std::vector<DocumentPicture> pictures = SolutionPictures(report);
        const QString page = SolutionPage(report);

        // The page references exactly the pictures there are.
        std::set<QString> referenced, made;
        const QRegularExpression img("<img src=\"picture:([a-z]+)\">");
        for (auto m = img.globalMatch(page); m.hasNext();)
            referenced.insert(m.next().captured(1));
        for (const DocumentPicture& p : pictures) {
            made.insert(p.id);
            EXPECT_GT(p.size.width(), 0);
            EXPECT_TRUE(p.paint);
        }
        EXPECT_EQ(referenced, made);
        // The maps, and the circuits every document closes with.
        const std::set<QString> expected = row.drawn ? std::set<QString>{"dnf", "cnf", "circuitdnf", "circuitcnf"}
                                                     : std::set<QString>{"circuitdnf", "circuitcnf"};
        EXPECT_EQ(made, expected);
        if (!row.drawn)
            continue;

        for (const ReportSide& side : report.sides) {
            const SideSolution& ss = side.side == Side::Dnf ? s.dnf : s.cnf;
            const Block* map = nullptr;
            for (const Block& b : report.PartOf(side.side, Part::Map).blocks)
                if (b.kind == Block::Kind::Map)
                    map = &b;
            ASSERT_NE(map, nullptr);
            const QString title = QString("Карта Карно: %1 %2")
                                      .arg(ss.minimumProven ? "минимальная" : "лучшая найденная",
                                           side.side == Side::Dnf ? "ДНФ" : "КНФ");
            const DocumentPicture& p = pictures[side.side == Side::Dnf ? 0 : 1];
            EXPECT_TRUE(p.svg.contains("<title>" + title + "</title>")) << title.toStdString();
            // The legend: a row a group of the minimal form, its cells every set its term covers.
            const QString legend = MapLegendHtml(map->map);
            EXPECT_TRUE(page.contains(legend));
            ASSERT_EQ(map->map.groups.size(), ss.minimum.size());
            if (ss.minimum.empty()) {
                ASSERT_NE(row.noGroups, nullptr);
                EXPECT_TRUE(legend.contains(row.noGroups)) << legend.toStdString();
                continue;
            }
            EXPECT_EQ(legend.count("<tr>"), qsizetype(ss.minimum.size()));
            for (int prime : ss.minimum) {
                const std::string cells = "<td>клетки " + Cells(ss.primes[prime], s.function.vars) + "</td>";
                EXPECT_TRUE(legend.contains(QString::fromStdString(cells))) << cells;
            }
        }
    }
}

}  // namespace
