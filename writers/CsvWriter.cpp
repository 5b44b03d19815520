/*
 * Builds one CSV string from report blocks: BlocksCsv walks them in order and passes the text of
 * each line or cell through CsvField.
 */
#include "CsvWriter.h"

#include "TextWriter.h"

using namespace method;

namespace writers {

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string q = "\"";
    // Inner quotes are doubled, so a"b comes out as "a""b".
    for (const char c : text)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string BlocksCsv(const std::vector<Block>& blocks)
{
    std::string out = "\xEF\xBB\xBF";
    auto row = [&](const std::vector<Cell>& cells) {
        for (size_t c = 0; c < cells.size(); ++c) {
            // Skipped for the first cell, so three cells get two separators.
            if (c)
                out += ';';
            out += CsvField(LineText(cells[c].line));
        }
        out += "\r\n";
    };
    for (const Block& b : blocks) {
        if (b.detail == Detail::Full)
            continue;
        switch (b.kind) {
        case Block::Kind::Heading:
        case Block::Kind::Paragraph:
            out += CsvField(LineText(b.line)) + "\r\n";
            break;
        case Block::Kind::Table:
            // Without this check a table with no header would start with a blank line.
            if (!b.table.header.empty())
                row(b.table.header);
            for (const auto& r : b.table.rows)
                row(r);
            break;
        // A map adds nothing, not even an empty row.
        case Block::Kind::Map:
            break;
        }
    }
    return out;
}

}  // namespace writers
