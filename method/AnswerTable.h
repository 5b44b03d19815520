// A table of answers as a teacher saves it from a spreadsheet or a text editor: the bytes
// decoded (UTF-8 with or without a byte order mark, UTF-16 with one, or Windows-1251 when the
// bytes read plausibly as Russian text in it; anything else refused, never shown garbled),
// split into lines, and each line into fields (a tab, «;» or «,» between them, fields in
// double quotes as CSV writes them). Every fault names its line and, where it has one, the
// position in it. Plain C++, no Qt; `zvl --check-file` and `zvl --grade` read through it.
#pragma once

#include "Characters.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace method {

// A fault of a table: its line (from 1; 0: the file as a whole) and, in that line, what every
// reader says (TextError: position and length in code points, the sentence). `positioned`
// false: the fault is the line's as a whole (too few fields), no position is said.
struct TableError {
    size_t line = 0;
    bool positioned = true;
    TextError error;
};
// "строка 8, позиция 5: …", "строка 8: …", or the sentence alone for the file as a whole.
std::string TableErrorText(const TableError& e);

enum class TableEncoding { Utf8, Utf8Bom, Utf16, Cp1251 };
// How a note names it: «UTF-8», «UTF-8 с меткой BOM», «UTF-16», «Windows-1251».
std::string EncodingName(TableEncoding encoding);

struct DecodedTable {
    bool ok = false;
    TableEncoding encoding = TableEncoding::Utf8;
    std::string utf8;   // when ok: the text in UTF-8, without the byte order mark
    TableError error;   // when not ok
};
// The text of a table's bytes. Not UTF-8 (and without a UTF-16 byte order mark): Windows-1251
// when every byte past ASCII is a letter of the Cyrillic alphabet or the punctuation a Russian
// text has («», –, —, №, quotes, no-break space) and its words are cased as words are (not
// «иВАНОВ», as KOI8-R read as Windows-1251 is; no Latin and Cyrillic letters in one word); else
// refused, naming the line and position of the first byte that is not UTF-8.
DecodedTable DecodeTable(std::string bytes);
// Whether bytes that are not UTF-8 read plausibly as Windows-1251 (see DecodeTable), and the
// text they read as.
bool PlausibleCp1251(std::string_view bytes, std::string* utf8 = nullptr);

// The lines of a text: split at LF or CR LF (a lone CR stays in its line, as a character of
// it); the last line without its end.
std::vector<std::string_view> TableLines(std::string_view text);

// Where a line's fields start and what they hold (quotes taken off, "" as one quote).
struct Fields {
    bool ok = false;
    std::vector<std::string> values;
    std::vector<size_t> starts;   // each field's position in the line, in code points
    TableError error;             // when not ok: a quote not closed, text after a closing quote
};
// A line's fields: `separator` is '\t', ';' or ','. A field that starts with a double quote
// (blanks before it aside) goes to the closing quote, "" inside is one quote; blanks around
// a field are kept (the caller trims what it needs).
Fields SplitFields(std::string_view line, char separator, size_t lineNumber);
// The separator of a table: of tab, «;» and «,» the one that gives the same number of fields,
// at least `fewest`, on most of the first lines with any (a tab before «;», «;» before «,» at a
// tie); 0 when none does.
char DetectSeparator(const std::vector<std::string_view>& lines, size_t fewest);

// Blanks (Characters.h IsBlank) cut from both ends.
std::string Trimmed(std::string_view text);
// Lower case of the Latin and Russian letters (Ё as е), for comparing a heading's or a form's
// word: «ДНФ» → «днф».
std::string Folded(std::string_view text);

}  // namespace method
