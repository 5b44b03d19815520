// The Karnaugh map as an SVG file: well-formed XML (read by QXmlStreamReader), a cell element
// for every set saying its value, a group element for every group of the form whose cells are
// the sets its term covers — both counted here over every set — and no file past 6 variables.
#include "AtomicFile.h"
#include "Cubes.h"
#include "FunctionText.h"
#include "MapSvg.h"
#include "Method.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>

using namespace method;

namespace {

using zvltest::Cells;

// What ReadSvg gathers from one SVG. The flag turns true only once the whole text has parsed; on a
// wrong root element both ok and error keep their initial values, so the failure message is empty.
struct Read {
    bool ok = false;
    QString error;
    // A repeated set overwrites its earlier entry, so a duplicate id leaves the map smaller than
    // the number of sets and the size check in the test fails.
    std::map<uint32_t, QString> cells;  // by set: the title
    std::vector<QString> groups;        // the titles, in order
    QString title;
};

// One forward pass that ties each title to the cell or group opened last before it. This relies on
// an element's own title coming ahead of any other title inside it.
Read ReadSvg(const QString& svg)
{
    Read out;
    QXmlStreamReader xml(svg);
    QString element, cls;
    int set = -1;
    bool root = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (!root) {
                root = true;
                // Both the name and the namespace must match.
                if (xml.name() != u"svg" || xml.namespaceUri() != u"http://www.w3.org/2000/svg")
                    return out;
            }
            cls = xml.attributes().value("class").toString();
            if (xml.name() == u"rect" && cls == "cell") {
                const QString id = xml.attributes().value("id").toString();
                // "set-12" gives 12. Without the prefix the set is -1, and the cell's title is not
                // stored under any set.
                set = id.startsWith("set-") ? id.mid(4).toInt() : -1;
                element = "cell";
            } else if (xml.name() == u"g" && cls == "group") {
                // The entry is added when the group opens, not when its title is read, so a group
                // without a title still counts and the later titles keep their places.
                out.groups.emplace_back();
                element = "group";
            } else if (xml.name() == u"title") {
                // Reads up to the closing tag; a child element inside the title is a parse error
                // and makes ok false.
                const QString text = xml.readElementText();
                if (element == "cell" && set >= 0)
                    out.cells[uint32_t(set)] = text;
                else if (element == "group")
                    out.groups.back() = text;
                else if (out.title.isEmpty())
                    out.title = text;
                // The owner is used up by its first title, so a later one cannot replace it.
                element.clear();
            }
        }
    }
    out.ok = !xml.hasError() && root;
    out.error = xml.errorString();
    return out;
}

TEST(MapSvg, CellsAndGroupsOfEveryMap)
{
    // Sizes 2 to 6, with two edge cases: "2: 0-3" has no groups on the КНФ side, and "3: d: 1, 6"
    // none on the ДНФ side.
    const char* const functions[] = {
        "2: 1, 2",
        "2: 0-3",
        "3: 0, 1, 2, 5-7",
        "3: d: 1, 6",
        "4: 0, 1, 2, 5, 6, 7, 8, 9, 14; d: 15",
        "5: 0, 2, 3, 7, 8, 10, 11, 15, 16, 18, 19, 23, 29, 31; d: 4, 12, 20, 28",
        "6: 0-5, 9, 17, 22, 30-40, 51, 60-63; d: 12, 13",
    };
    for (const char* text : functions) {
        const FunctionReading r = ReadFunctionText(text);
        ASSERT_TRUE(r.ok) << r.message;
        const Function& f = r.function;
        const Report report = MakeReport(Solve(f));
        for (Side side : {Side::Dnf, Side::Cnf}) {
            SCOPED_TRACE(std::string(text) + (side == Side::Dnf ? " ДНФ" : " КНФ"));
            const Map* map = writers::ReportMap(report, side);
            ASSERT_NE(map, nullptr);
            const Read read = ReadSvg(writers::MapSvg(*map));
            ASSERT_TRUE(read.ok) << read.error.toStdString();
            EXPECT_EQ(read.title.toStdString(), map->title);
            // For 4 variables this is 16 distinct keys; with each key also below f.Sets(), no set
            // can be missing.
            ASSERT_EQ(read.cells.size(), size_t(1) << f.vars);
            for (const auto& [set, title] : read.cells) {
                ASSERT_LT(set, f.Sets());
                const Value v = f.At(set);
                const QString value = v == Value::One ? ": 1" : v == Value::Zero ? ": 0" : ": не определено";
                // The comma after the number keeps "Набор 1" from matching "Набор 12".
                EXPECT_TRUE(title.startsWith(QString("Набор %1, ").arg(set))) << title.toStdString();
                EXPECT_TRUE(title.contains(value)) << title.toStdString();
            }
            // An assertion rather than an expectation, because the loop indexes both lists by the
            // same g. Groups must therefore appear in the file in the map's order.
            ASSERT_EQ(read.groups.size(), map->groups.size());
            for (size_t g = 0; g < map->groups.size(); ++g)
                EXPECT_TRUE(read.groups[g].endsWith(QString::fromStdString(": клетки " + Cells(map->groups[g], f.vars))))
                    << read.groups[g].toStdString();
        }
    }
}

TEST(MapSvg, WrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("карта.svg");
    QString error;
    const Report small = MakeReport(Solve(ReadFunctionText("3: 0, 1, 2, 5-7").function));
    ASSERT_TRUE(writers::WriteMapSvg(path, *writers::ReportMap(small, Side::Dnf), error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(ReadSvg(QString::fromUtf8(bytes)).ok);
    // Past 6 variables there is no map: no file, and the reason.
    const Report large = MakeReport(Solve(ReadFunctionText("7: 0-9").function));
    const QString none = dir.filePath("нет.svg");
    const Map* map = writers::ReportMap(large, Side::Dnf);
    // The report still holds a map block for 7 variables, so a null check does not tell whether a
    // map can be drawn; the empty string from MapSvg does.
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(writers::MapSvg(*map).isEmpty());
    EXPECT_FALSE(writers::WriteMapSvg(none, *map, error));
    EXPECT_TRUE(error.contains("от 2 до 6 переменных")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(none));
}

}  // namespace
