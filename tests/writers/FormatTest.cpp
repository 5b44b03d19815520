// The one rule tying a file's name to its kind, as a table: what each name asks for, what a
// name becomes when a kind is chosen, and the dialogs' filters.
#include "Format.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using writers::Format;

namespace {

const char* Name(std::optional<Format> f)
{
    return !f ? "none" : *f == Format::Text ? "Text" : *f == Format::Html ? "Html" : *f == Format::Pdf ? "Pdf" : "Csv";
}

TEST(Format, KindOfName)
{
    const struct {
        const char* path;
        std::optional<Format> format;
    } table[] = {
        {"a.pdf", Format::Pdf},
        {"A.PDF", Format::Pdf},
        {"отчёт.Pdf", Format::Pdf},
        {"x.html", Format::Html},
        {"x.HTM", Format::Html},
        {"x.htm", Format::Html},
        {"t.txt", Format::Text},
        {"оценки.CSV", Format::Csv},
        {"/папка.pdf/лист.txt", Format::Text},  // the name decides, not the folder
        {"a..pdf", Format::Pdf},
        {"a.pdf.bak", std::nullopt},
        {"a.pdfx", std::nullopt},
        {"a.docx", std::nullopt},
        {"apdf", std::nullopt},
        {"noext", std::nullopt},
        {"лаб.2", std::nullopt},
        {".pdf", std::nullopt},  // only a suffix: a hidden file's name
        {"/tmp/.html", std::nullopt},
        {"/tmp/x.pdf/", std::nullopt},  // a folder
        {"", std::nullopt},
    };
    for (const auto& row : table)
        EXPECT_EQ(writers::FormatOfPath(row.path), row.format)
            << row.path << ": got " << Name(writers::FormatOfPath(row.path)) << ", expected " << Name(row.format);
}

TEST(Format, SuffixAdded)
{
    const std::vector<Format> documents = {Format::Html, Format::Pdf}, all = {Format::Text, Format::Html, Format::Pdf};
    const struct {
        const char* path;
        Format chosen;
        std::vector<Format> offered;
        const char* result;
    } table[] = {
        {"лаб.2", Format::Pdf, documents, "лаб.2.pdf"},
        {"лист.html", Format::Pdf, documents, "лист.html"},       // a suffix of an offered kind stays
        {"лист.HTM", Format::Pdf, documents, "лист.HTM"},
        {"лист.html", Format::Pdf, {Format::Pdf}, "лист.html.pdf"},  // not offered: a name like any other
        {"лист.pdf", Format::Pdf, {}, "лист.pdf"},                // the chosen kind's own suffix stays
        {"лист.txt", Format::Html, documents, "лист.txt.html"},
        {"лист.txt", Format::Html, all, "лист.txt"},
        {"лист", Format::Text, all, "лист.txt"},
        {"лист.", Format::Pdf, all, "лист..pdf"},
        {".pdf", Format::Pdf, all, ".pdf.pdf"},  // only a suffix is no suffix
        {"/a.b/c", Format::Html, all, "/a.b/c.html"},
        {"", Format::Pdf, all, ""},        // no name: nothing added
        {"/tmp/", Format::Pdf, all, "/tmp/"},
    };
    for (const auto& row : table) {
        const QString got = writers::WithFormatSuffix(row.path, row.chosen, row.offered);
        EXPECT_EQ(got.toStdString(), row.result) << row.path;
        // Whatever it becomes, a name with a suffix is of an offered kind or the chosen one.
        if (!got.isEmpty() && !got.endsWith('/')) {
            const std::optional<Format> kind = writers::FormatOfPath(got);
            ASSERT_TRUE(kind) << got.toStdString();
            EXPECT_TRUE(*kind == row.chosen || std::find(row.offered.begin(), row.offered.end(), *kind) != row.offered.end())
                << got.toStdString();
        }
    }
}

TEST(Format, SuffixesAndFilters)
{
    const struct {
        Format format;
        QStringList suffixes;
        const char* filter;
    } table[] = {
        {Format::Text, {"txt"}, "Текст (*.txt)"},
        {Format::Html, {"html", "htm"}, "HTML (*.html *.htm)"},
        {Format::Pdf, {"pdf"}, "PDF (*.pdf)"},
        {Format::Csv, {"csv"}, "CSV (*.csv)"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(writers::FormatSuffixes(row.format), row.suffixes);
        EXPECT_EQ(writers::FormatFilter(row.format).toStdString(), row.filter);
        EXPECT_EQ(writers::FormatOfFilter(row.filter), row.format);
        // The filter names each suffix, and each suffix names the kind.
        for (const QString& suffix : row.suffixes) {
            EXPECT_TRUE(writers::FormatFilter(row.format).contains("*." + suffix));
            EXPECT_EQ(writers::FormatOfPath("a." + suffix), row.format);
        }
    }
    for (const char* other : {"Все файлы (*)", "PDF", "pdf (*.pdf)", ""})
        EXPECT_EQ(writers::FormatOfFilter(other), std::nullopt) << other;
}

}  // namespace
