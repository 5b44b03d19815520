/*
 * Turns the raw bytes of a table file into UTF-8 text and cuts that into lines and fields.
 * DecodeTable picks the encoding: UTF-16 by its mark, then strict UTF-8, then Windows-1251 if the
 * text looks Russian. TableLines gives views into the decoded text, which must outlive them;
 * DetectSeparator tries SplitFields on a sample of those lines, and SplitFields then cuts a line
 * by the separator chosen. Errors carry a line from 1 and a position from 0 in code points, so
 * they do not depend on the encoding of the file.
 */
#include "AnswerTable.h"

#include <algorithm>
#include <array>
#include <map>

namespace method {

namespace {

// Windows-1251, bytes 0x80–0xBF (0xC0–0xFF are А–я in order); 0 where it has no character.
constexpr std::array<char16_t, 64> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Small letters follow the capitals without a gap in both encodings, so one offset serves: 0xE0
// gives 0x0410 + 0x20 = 0x0430, «а». Byte 0x98 gives 0, which RussianTextCharacter refuses.
char32_t Cp1251(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return char32_t(0x0410 + (b - 0xC0));
    return Cp1251High[b - 0x80];
}

// Ґ and ґ lie outside the main run of the block, hence the separate tests.
bool IsCyrillicLetter(char32_t c) { return (c >= 0x0400 && c <= 0x045F) || c == 0x0490 || c == 0x0491; }
bool IsCyrillicUpper(char32_t c) { return (c >= 0x0400 && c <= 0x042F) || c == 0x0490; }
bool IsLatinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What a Russian text in Windows-1251 has past ASCII: the letters of the Cyrillic alphabets
// (Ђ, Љ, Џ and the like of Serbian and Macedonian aside), and quotes, dashes, «», №, the
// no-break space, and the ¬ and · an answer may hold.
bool RussianTextCharacter(char32_t c)
{
    if (c >= 0x0410 && c <= 0x044F)
        return true;
    switch (c) {
    case 0x0401: case 0x0451:  // Ё ё
    case 0x0406: case 0x0456: case 0x0407: case 0x0457: case 0x0404: case 0x0454:  // І і Ї ї Є є
    case 0x0490: case 0x0491: case 0x040E: case 0x045E:  // Ґ ґ Ў ў
    case 0x201E: case 0x2026: case 0x2018: case 0x2019: case 0x201C: case 0x201D:  // „ … ‘ ’ “ ”
    case 0x2022: case 0x2013: case 0x2014: case 0x00A0: case 0x00AB: case 0x00BB:  // • – — nbsp « »
    case 0x2116: case 0x00AC: case 0x00B7: case 0x00B0: case 0x00A7: case 0x00B1:  // № ¬ · ° § ±
        return true;
    default:
        return false;
    }
}

// The length of the well-formed UTF-8 sequence at p (n bytes left), 0 when there is none.
size_t Utf8Length(const unsigned char* p, size_t n)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    // The bound is checked before the byte is read, so a sequence cut off by the end of the text
    // counts as malformed. The limits narrow the second byte where the lead byte alone would admit
    // too much.
    auto cont = [&](size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < n && p[i] >= low && p[i] <= high;
    };
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to 0.
    if (b >= 0xC2 && b <= 0xDF)
        return cont(1) ? 2 : 0;
    // A second byte below 0xA0 would be an overlong form of a code point under 0x800.
    if (b == 0xE0)
        return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
        return cont(1) && cont(2) ? 3 : 0;
    // Second bytes from 0xA0 up would encode the surrogates 0xD800–0xDFFF, which UTF-8 forbids.
    if (b == 0xED)
        return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    // Below 0x90 the form is overlong; after 0xF4, a second byte above 0x8F would pass 0x10FFFF.
    if (b == 0xF0)
        return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (b == 0xF4)
        return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// The line (from 1) and the position in it (in code points, from 0) of byte `at` of UTF-8 text
// valid up to there.
std::pair<size_t, size_t> LineAndPosition(std::string_view text, size_t at)
{
    size_t line = 1, position = 0;
    for (size_t i = 0; i < at; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            ++line;
            position = 0;
        } else if (!(b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') && (b & 0xC0) != 0x80) {
            ++position;
        }
    }
    return {line, position};
}

TableError ErrorAt(std::string_view text, size_t at, size_t length, std::string message)
{
    const auto [line, position] = LineAndPosition(text, at);
    TableError e;
    e.line = line;
    e.error.position = position;
    e.error.length = length;
    e.error.message = std::move(message);
    return e;
}

std::string ByteText(unsigned char b)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

size_t CodePoints(std::string_view s, size_t bytes)
{
    size_t n = 0;
    for (size_t i = 0; i < bytes && i < s.size(); ++i)
        n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return n;
}

// On failure `out` keeps the text decoded before the fault, and its end is the position reported.
bool DecodeUtf16(std::string_view bytes, bool little, std::string& out, TableError& error)
{
    // Positions are counted in what is decoded so far.
    out.clear();
    auto unit = [&](size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return char32_t(little ? a | b << 8 : a << 8 | b);
    };
    // Starts past the two bytes of the mark.
    for (size_t i = 2; i < bytes.size(); i += 2) {
        if (i + 1 >= bytes.size()) {
            error = ErrorAt(out, out.size(), 0, "файл в UTF-16 оборван: нечётное число байтов");
            return false;
        }
        char32_t c = unit(i);
        // The length test must come before unit(i + 2), which reads bytes i + 2 and i + 3. The
        // pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            error = ErrorAt(out, out.size(), 1, "в файле UTF-16 половина суррогатной пары без второй");
            return false;
        }
        AppendUtf8(out, c);
    }
    return true;
}

}  // namespace

std::string TableErrorText(const TableError& e)
{
    if (e.line == 0)
        return e.error.message;
    std::string s = "строка " + std::to_string(e.line);
    if (e.positioned)
        s += ", позиция " + std::to_string(e.error.position + 1);
    return s + ": " + e.error.message;
}

std::string EncodingName(TableEncoding encoding)
{
    switch (encoding) {
    case TableEncoding::Utf8: return "UTF-8";
    case TableEncoding::Utf8Bom: return "UTF-8 с меткой BOM";
    case TableEncoding::Utf16: return "UTF-16";
    case TableEncoding::Cp1251: return "Windows-1251";
    }
    return {};
}

// Nearly any bytes can be read as Windows-1251, so this judges whether the result looks like
// Russian text. `utf8` may be null, and is written only on success.
bool PlausibleCp1251(std::string_view bytes, std::string* utf8)
{
    std::string out;
    if (utf8)
        out.reserve(bytes.size() + bytes.size() / 2);
    // Words: runs of letters. A word is odd when it mixes Latin and Cyrillic letters or has a
    // capital after a small letter inside («иВАНОВ»).
    size_t words = 0, odd = 0;
    bool latin = false, cyrillic = false, mixedCase = false, lowerSeen = false;
    size_t letters = 0;
    auto endWord = [&] {
        // Purely Latin words and single Cyrillic letters, such as «и» or the х of х1, count in
        // neither total.
        if (cyrillic && (letters >= 2 || latin)) {
            ++words;
            // Adds at most 1, even when a word is odd in both ways.
            odd += latin || mixedCase;
        }
        latin = cyrillic = mixedCase = lowerSeen = false;
        letters = 0;
    };
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        const char32_t c = Cp1251(b);
        if (b >= 0x80 && !RussianTextCharacter(c))
            return false;
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F)
            return false;
        if (IsLatinLetter(c) || IsCyrillicLetter(c)) {
            ++letters;
            if (IsLatinLetter(c)) {
                latin = true;
            } else {
                cyrillic = true;
                const bool upper = IsCyrillicUpper(c);
                // «Иванов» and «ИВАНОВ» pass, «иВАНОВ» does not. KOI8-R text read as Windows-1251
                // has its case swapped in this way.
                if (upper && lowerSeen)
                    mixedCase = true;
                lowerSeen = lowerSeen || !upper;
            }
        } else {
            endWord();
        }
        if (utf8)
            AppendUtf8(out, c);
    }
    // The last word may have no character after it to end it.
    endWord();
    // Up to a tenth of the words may be odd: 1 of 10 passes, 1 of 9 does not. With no words
    // counted the text passes.
    if (odd * 10 > words)
        return false;
    if (utf8)
        *utf8 = std::move(out);
    return true;
}

DecodedTable DecodeTable(std::string bytes)
{
    DecodedTable d;
    const std::string_view view(bytes);
    // A UTF-16 mark settles the encoding: a fault found after it is reported, and no other
    // encoding is tried.
    if (view.size() >= 2 && (view.substr(0, 2) == "\xFF\xFE" || view.substr(0, 2) == "\xFE\xFF")) {
        d.encoding = TableEncoding::Utf16;
        d.ok = DecodeUtf16(view, view[0] == '\xFF', d.utf8, d.error);
        return d;
    }
    const bool bom = view.substr(0, 3) == "\xEF\xBB\xBF";
    const size_t from = bom ? 3 : 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(view.data());
    size_t bad = std::string::npos;
    for (size_t i = from; i < view.size();) {
        const size_t n = Utf8Length(p + i, view.size() - i);
        if (n == 0) {
            bad = i;
            break;
        }
        i += n;
    }
    if (bad == std::string::npos) {
        d.ok = true;
        d.encoding = bom ? TableEncoding::Utf8Bom : TableEncoding::Utf8;
        // `view` and `p` point into `bytes` and must not be used from here on.
        bytes.erase(0, from);
        d.utf8 = std::move(bytes);
        return d;
    }
    // Tried only after UTF-8 has failed, since valid UTF-8 bytes might also pass as Windows-1251.
    // A UTF-8 mark rules it out.
    if (!bom && PlausibleCp1251(view, &d.utf8)) {
        d.ok = true;
        d.encoding = TableEncoding::Cp1251;
        return d;
    }
    d.error = ErrorAt(view.substr(from), bad - from, 1,
                      "байт " + ByteText(p[bad]) +
                          " — не UTF-8, и как текст в Windows-1251 файл не читается; сохраните таблицу в кодировке UTF-8");
    return d;
}

// Index + 1 is the line number that LineAndPosition would give. Empty lines are kept to hold this,
// but a final newline adds no line after it.
std::vector<std::string_view> TableLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n')
            continue;
        // The test i > start keeps an empty first line from reading before the text.
        const size_t end = i > start && text[i - 1] == '\r' ? i - 1 : i;
        lines.push_back(text.substr(start, end - start));
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start, text.back() == '\r' ? text.size() - start - 1 : std::string_view::npos));
    return lines;
}

// With ';' the line `a; "b;c" ;d` gives a, b;c and d. `starts` holds where each field begins,
// blanks before a quote included. On an error `ok` stays false, and the fields read so far remain.
Fields SplitFields(std::string_view line, char separator, size_t lineNumber)
{
    Fields f;
    auto fail = [&](size_t at, size_t length, std::string message) {
        f.error.line = lineNumber;
        f.error.error.position = CodePoints(line, at);
        f.error.error.length = length;
        f.error.error.message = std::move(message);
        return f;
    };
    const std::string sep = separator == '\t' ? "табуляция" : std::string("«") + separator + "»";
    size_t i = 0;
    for (;;) {
        const size_t start = i;
        size_t j = i;
        // Looks past blanks only to find an opening quote; an unquoted field is taken from `i` and
        // keeps its blanks. A tab is no blank when it is the separator.
        while (j < line.size() && (line[j] == ' ' || (line[j] == '\t' && separator != '\t')))
            ++j;
        std::string value;
        if (j < line.size() && line[j] == '"') {
            const size_t open = j;
            bool closed = false;
            for (++j; j < line.size(); ++j) {
                if (line[j] != '"') {
                    value += line[j];
                } else if (j + 1 < line.size() && line[j + 1] == '"') {
                    value += '"';
                    ++j;
                } else {
                    closed = true;
                    ++j;
                    break;
                }
            }
            if (!closed)
                return fail(open, 1, "кавычка не закрыта: поле в кавычках кончается кавычкой (\"\" внутри — сама кавычка)");
            while (j < line.size() && (line[j] == ' ' || (line[j] == '\t' && separator != '\t')))
                ++j;
            if (j < line.size() && line[j] != separator)
                return fail(j, 1, "после закрывающей кавычки ожидается " + sep + " или конец строки");
        } else {
            // A quote inside an unquoted field is an ordinary character.
            j = line.find(separator, i);
            if (j == std::string_view::npos)
                j = line.size();
            value = std::string(line.substr(i, j - i));
        }
        f.values.push_back(std::move(value));
        f.starts.push_back(CodePoints(line, start));
        // Leaves only at the end of the line, so a separator at the very end yields one more empty
        // field: "a;" has two, and an empty line has one.
        if (j >= line.size())
            break;
        i = j + 1;
    }
    f.ok = true;
    return f;
}

// Scores each separator by how many sampled lines agree on one number of fields, at least
// `fewest`; returns 0 when none scores. On a tie the earlier one wins: lines like 1,5;2,5;3 have
// three fields by ';' and by ',', and ';' is chosen.
char DetectSeparator(const std::vector<std::string_view>& lines, size_t fewest)
{
    constexpr size_t Sample = 20;
    constexpr size_t MaxSampledLine = 64 * 1024;
    char best = 0;
    size_t bestScore = 0;
    for (const char sep : {'\t', ';', ','}) {
        std::map<size_t, size_t> counts;  // fields → lines
        size_t seen = 0;
        for (size_t l = 0; l < lines.size() && seen < Sample; ++l) {
            // A line longer than any row of a table (a runaway one) says nothing of the columns.
            if (lines[l].size() > MaxSampledLine)
                continue;
            const std::string t = Trimmed(lines[l]);
            if (t.empty() || t[0] == '#')
                continue;
            // Blank lines, # lines and overlong lines do not use up the sample.
            ++seen;
            const Fields f = SplitFields(lines[l], sep, l + 1);
            const size_t n = f.ok ? f.values.size() : 0;
            if (n >= fewest)
                ++counts[n];
        }
        size_t score = 0;
        for (const auto& [n, times] : counts)
            score = std::max(score, times);
        if (score > bestScore) {
            best = sep;
            bestScore = score;
        }
    }
    return best;
}

std::string Trimmed(std::string_view text)
{
    const Text t = Decode(text);
    size_t b = 0, e = t.size();
    while (b < e && IsBlank(t[b]))
        ++b;
    while (e > b && IsBlank(t[e - 1]))
        --e;
    // With nothing to trim the original bytes are returned, without encoding them again.
    if (b == 0 && e == t.size())
        return std::string(text);
    return Utf8(t.substr(b, e - b));
}

// Lowers A–Z and А–Я and turns Ё and ё into е, so "Ёлка X" becomes "елка x". Other letters, such
// as Ґ, keep their case.
std::string Folded(std::string_view text)
{
    Text t = Decode(text);
    for (char32_t& c : t) {
        if (c >= 'A' && c <= 'Z')
            c += 0x20;
        else if (c >= 0x0410 && c <= 0x042F)
            c += 0x20;
        else if (c == 0x0401 || c == 0x0451)
            c = 0x0435;
    }
    return Utf8(t);
}

}  // namespace method
