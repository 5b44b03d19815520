// Report files: a CSV field quoted only where a spreadsheet needs it; the CSV of blocks (the
// plain text's detail, a byte order mark, CR LF, terms in the ¬ notation); one report written
// in every kind through the one dispatch, each file what its kind is.
#include "CsvWriter.h"
#include "ReportFile.h"
#include "TextWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace method;

namespace {

// Three tests check the report writers: one feeds single strings to the CSV quoting, and the other
// two pass the same small block list through the CSV writer and through the file dispatch. That
// list is built anew on each call, so a test can compare a file with a second, equal copy. Its
// texts are chosen so that their presence or absence in the output shows which detail level a
// format took.
Cell Text(const std::string& s)
{
    Cell c;
    c.line = {TextSpan(s)};
    return c;
}

// The Full heading must show up in HTML but not in CSV, the Compact line the other way round; a
// change here has to be matched in the literals the tests expect.
std::vector<Block> Blocks()
{
    std::vector<Block> blocks(4);
    blocks[0].kind = Block::Kind::Heading;
    blocks[0].detail = Detail::Full;
    blocks[0].line = {TextSpan("Заголовок документа")};
    blocks[1].line = {TextSpan("Оценки")};
    blocks[2].kind = Block::Kind::Table;
    Cell term;
    // Mask 110 keeps the two higher of three variables and value 100 sets the first to 1 and the
    // second to 0, hence x1·¬x2 with x3 absent.
    term.line = {TermSpan(Term{0b110, 0b100}, 3, Side::Dnf)};
    blocks[2].table.header = {Text("Студент"), Text("1 ДНФ")};
    blocks[2].table.rows = {{Text("Иванов; Иван"), Text("✓")}, {Text("Петрова \"Аня\""), term}};
    blocks[2].table.plain = {{0, true, false, ""}, {0, true, false, "  "}};
    blocks[3].detail = Detail::Compact;
    blocks[3].line = {TextSpan("только в тексте")};
    return blocks;
}

// A failed open is recorded without stopping the test; the bytes then come back empty, so the
// caller's prefix check fails too.
QByteArray Read(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(ReportFile, CsvFields)
{
    const struct {
        const char* in;
        const char* out;
    } table[] = {
        {"Иванов", "Иванов"},
        {"a;b", "\"a;b\""},
        {"a,b", "a,b"},  // «;» separates: a comma needs no quotes
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const auto& row : table)
        EXPECT_EQ(writers::CsvField(row.in), row.out) << row.in;
}

TEST(ReportFile, CsvOfBlocks)
{
    // The file's quotes are doubled inside a quoted field, while the semicolon in the other name
    // only needs the quoting.
    EXPECT_EQ(writers::BlocksCsv(Blocks()),
              "\xEF\xBB\xBF"
              "Оценки\r\n"
              "Студент;1 ДНФ\r\n"
              "\"Иванов; Иван\";✓\r\n"
              "\"Петрова \"\"Аня\"\"\";x1·¬x2\r\n"
              "только в тексте\r\n");
}

TEST(ReportFile, EveryKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        writers::Format format;
        const char* name;
        const char* starts;
    } table[] = {
        {writers::Format::Text, "r.txt", "Оценки\n"},
        {writers::Format::Csv, "r.csv", "\xEF\xBB\xBFОценки\r\n"},
        {writers::Format::Html, "r.html", "<!DOCTYPE html>"},
        {writers::Format::Pdf, "r.pdf", "%PDF-"},
    };
    for (const auto& row : table) {
        const QString path = dir.filePath(row.name);
        QString error;
        // ASSERT ends the test here, since the checks below need the file to exist.
        ASSERT_TRUE(writers::WriteReportFile(path, row.format, "Заголовок", Blocks(), {}, error)) << error.toStdString();
        const QByteArray bytes = Read(path);
        EXPECT_TRUE(bytes.startsWith(row.starts)) << row.name << ": " << bytes.left(40).toStdString();
        if (row.format == writers::Format::Text) {
            EXPECT_EQ(bytes.toStdString(), writers::BlocksText(Blocks()));
        }
        if (row.format == writers::Format::Html) {
            EXPECT_TRUE(bytes.contains("Заголовок документа"));
            EXPECT_FALSE(bytes.contains("только в тексте"));
        }
    }
    // A file that cannot be written leaves the reason.
    QString error;
    // The folder «нет» is never created in the temporary directory, so the path cannot be opened
    // for writing.
    EXPECT_FALSE(writers::WriteReportFile(dir.filePath("нет/r.csv"), writers::Format::Csv, "x", Blocks(), {}, error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
