/*
 * Marks a table of student answers against a key of exercises and lays the result out as report
 * blocks. A key comes from ReadKey, which takes a text or HTML page, or from KeyOfSheet, which
 * takes a sheet made from the options ReadSheetCommand parses. ReadAnswerTable needs that key to
 * check variant and exercise numbers, Grade needs both, and GradeBlocks turns Grade's result into
 * tables. They share one layout: the key's functions lie variant after variant with the same count
 * in each, so a variant and an exercise give an index by arithmetic. The readers stop at the first
 * error and report it with its line or position.
 */
#include "Grade.h"

#include "FunctionText.h"
#include "Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>

namespace method {

namespace {

// Lines count from 1, so callers pass index + 1; 0 stands for an error that belongs to no single
// line, such as an empty table. The position and length mean something only when `positioned` is
// true.
TableError LineError(size_t line, std::string message, bool positioned = false, size_t position = 0,
                     size_t length = 0)
{
    TableError e;
    e.line = line;
    e.positioned = positioned;
    e.error.position = position;
    e.error.length = length;
    e.error.message = std::move(message);
    return e;
}

// ASCII digits only: the bytes of a multi-byte UTF-8 character never match, so byte loops over
// UTF-8 text can use it.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of at most 9 digits.
std::optional<int> SmallNumber(std::string_view s)
{
    // Nine digits at most keep the sum within int: 999999999 is below 2^31 - 1, while ten digits
    // might not be. Callers get nullopt both for an empty string and for a longer number.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), IsDigit))
        return std::nullopt;
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// A number in a cell: «3», «3.», «№3», «упр. 3», «вариант 2»; nullopt when the cell is not one.
std::optional<int> CellNumber(const std::string& cell)
{
    // The cell is cut in three at its first run of digits, and each part is checked by itself:
    // what follows, what precedes, then the number.
    const std::string t = Trimmed(cell);
    const size_t digit = t.find_first_of("0123456789");
    if (digit == std::string::npos)
        return std::nullopt;
    size_t end = digit;
    while (end < t.size() && IsDigit(t[end]))
        ++end;
    // Only a full stop or a closing parenthesis may follow the number, so «3)» is 3, but «3а»,
    // «1-2» and «3 4» are refused rather than cut down to their first number.
    const std::string rest = Trimmed(t.substr(end));
    if (!rest.empty() && rest != "." && rest != ")")
        return std::nullopt;
    // Before the number only letters, «№», dots and blanks.
    for (const char32_t c : Decode(t.substr(0, digit)))
        if (!(c == U'№' || c == '.' || IsBlank(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= 0x0400 && c <= 0x045F)))
            return std::nullopt;
    // The run may still be longer than nine digits, in which case SmallNumber makes the whole cell
    // no number.
    return SmallNumber(t.substr(digit, end - digit));
}

// The whole cell must equal one of the names once case and outer blanks are gone; «ДНФ и КНФ» is
// neither. ReadAnswerTable also uses this to tell a first row of data from a heading.
std::optional<Side> CellSide(const std::string& cell)
{
    const std::string f = Folded(Trimmed(cell));
    for (const char* d : {"днф", "мднф", "dnf", "mdnf", "д"})
        if (f == d)
            return Side::Dnf;
    for (const char* k : {"кнф", "мкнф", "cnf", "mcnf", "к"})
        if (f == k)
            return Side::Cnf;
    return std::nullopt;
}

std::string SideName(Side side) { return side == Side::Dnf ? "ДНФ" : "КНФ"; }

// ---- The key ---------------------------------------------------------------------------------

// An HTML page as lines of text: tags dropped, a paragraph, heading, row or break ends a line,
// the entities the writers use decoded.
std::string PageText(std::string_view html)
{
    // One pass over the bytes: a tag is consumed whole, an entity is replaced when it is known,
    // and anything else is copied. ReadKey then treats the result like a plain text key.
    std::string out;
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            // A tag that never closes ends the page: what was gathered so far is returned.
            if (end == std::string_view::npos)
                break;
            // Six characters of the tag are enough for the comparisons below, the longest name
            // being "script"; attributes are cut off or ignored because the names are matched as
            // prefixes.
            const std::string tag = Folded(html.substr(i + 1, std::min<size_t>(end - i - 1, 6)));
            // What a page holds besides its text: its title, its styles.
            bool skipped = false;
            for (const char* element : {"style", "title", "script"})
                if (tag.rfind(element, 0) == 0) {
                    // Jumps to the closing tag, which the next turn of the loop drops like other
                    // tags. When the element is never closed, the rest of the page is skipped with
                    // it.
                    const size_t close = Folded(html.substr(end)).find(std::string("</") + element);
                    i = close == std::string::npos ? html.size() : end + close;
                    skipped = true;
                }
            if (skipped)
                continue;
            // An opening tag with attributes and its closing tag may both break the line; the
            // blank lines this makes do no harm, as ReadKey passes over them.
            for (const char* breaking : {"/p", "br", "/h1", "/h2", "/h3", "/tr", "/div", "/li", "p ", "p>"})
                if (tag.rfind(breaking, 0) == 0) {
                    out += '\n';
                    break;
                }
            // Keeps neighbouring cells apart: a row with «1.» in one cell and the function in the
            // next becomes «1. 4: 0, 1», and NumberedLine needs that blank after the dot.
            if (tag.rfind("td", 0) == 0 || tag.rfind("th", 0) == 0)
                out += ' ';
            i = end + 1;
            continue;
        }
        if (html[i] == '&') {
            // An ampersand counts as the start of an entity only if a semicolon follows within ten
            // bytes; otherwise it is copied as an ordinary character.
            const size_t end = html.find(';', i);
            if (end != std::string_view::npos && end - i <= 10) {
                const std::string_view name = html.substr(i + 1, end - i - 1);
                // Zero means not decoded: an unknown entity then falls through and stays in the
                // text as it was written.
                char32_t c = 0;
                if (name == "nbsp")
                    c = 0xA0;
                else if (name == "amp")
                    c = '&';
                else if (name == "lt")
                    c = '<';
                else if (name == "gt")
                    c = '>';
                else if (name == "quot")
                    c = '"';
                else if (name.size() > 1 && name[0] == '#') {
                    // Numeric entities come in two bases: "&#8211;" gathers 8, 82, 821, 8211,
                    // which is U+2013, the same dash as "&#x2013;", so a range written with either
                    // reads as a range.
                    const bool hex = name[1] == 'x' || name[1] == 'X';
                    uint32_t v = 0;
                    for (char d : name.substr(hex ? 2 : 1))
                        v = v * (hex ? 16 : 10) + uint32_t(IsDigit(d) ? d - '0' : (d | 0x20) - 'a' + 10);
                    // Values past the last Unicode code point, 0x10FFFF, are treated as not
                    // decoded.
                    c = v < 0x110000 ? char32_t(v) : 0;
                }
                if (c) {
                    AppendUtf8(out, c);
                    i = end + 1;
                    continue;
                }
            }
        }
        // In a page the source's own line ends are mere blanks; only the tags above start a new
        // line.
        out += html[i] == '\n' || html[i] == '\r' ? ' ' : html[i];
        ++i;
    }
    return out;
}

// A key's line as a reader takes it: the joiners a document keeps a range or a command together
// with dropped, its no-break spaces plain ones.
std::string Plain(std::string_view line)
{
    // Works on code points because the characters replaced are several bytes long in UTF-8. The
    // no-break hyphen must become a plain one, or the search for "--exercises" and for option
    // names would miss a command copied from a document.
    Text t = Decode(line);
    Text out;
    for (char32_t c : t) {
        if (c == 0x2060 || c == 0x200B || c == 0xFEFF)
            continue;
        out += c == 0xA0 || c == 0x202F ? U' ' : c == 0x2011 ? U'-' : c;
    }
    return Trimmed(Utf8(out));
}

// «Ответы, вариант 2 (--seed 7):» → 2; «Ответы» → 1. Not a key's heading: 0.
int KeyHeading(const std::string& folded)
{
    // Expects text already folded and trimmed. Three kinds of result: 0 for another line, the
    // variant's number, or -1 for a heading that names a variant without a readable number, which
    // ReadKey reports as an error.
    if (folded.rfind("ответы", 0) != 0)
        return 0;
    const size_t at = folded.find("вариант");
    if (at == std::string::npos)
        return 1;
    size_t i = at + std::string("вариант").size();
    while (i < folded.size() && folded[i] == ' ')
        ++i;
    size_t end = i;
    while (end < folded.size() && IsDigit(folded[end]))
        ++end;
    // No digits, or more than nine, give nullopt here and so -1.
    return SmallNumber(folded.substr(i, end - i)).value_or(-1);
}

// The sheet's «Вариант 2» line → 2; else 0.
int SheetHeading(const std::string& folded)
{
    // Stricter than KeyHeading: the rest of the line must be digits alone, so a sentence such as
    // «вариант 2 решите дома» is not taken for a heading.
    const std::string word = "вариант ";
    if (folded.rfind(word, 0) != 0)
        return 0;
    return SmallNumber(folded.substr(word.size())).value_or(0);
}

// An exercise as found in the key: its text has been read successfully once, and its line is kept
// for messages about numbering.
struct KeyExercise {
    int number = 0;
    std::string text;
    size_t line = 0;
};

// «12. …» → 12 and the rest.
std::optional<std::pair<int, std::string>> NumberedLine(const std::string& line)
{
    // The dot must be followed by a blank and some text: «1.5» and a bare «12.» are not numbered
    // lines. «12. 4: 0, 1» gives 12 and «4: 0, 1».
    size_t end = 0;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    if (end == 0 || end + 1 >= line.size() || line[end] != '.' || line[end + 1] != ' ')
        return std::nullopt;
    const std::optional<int> n = SmallNumber(line.substr(0, end));
    if (!n)
        return std::nullopt;
    return std::pair{*n, Trimmed(line.substr(end + 2))};
}

}  // namespace

// One pass sorts the numbered lines into the answers' sections and the sheet's; then one of the
// two sets is chosen, its numbering is checked, and its functions are laid out flat for Grade. If
// there are no exercises but a sheet command was seen, the command is returned instead, for
// ReadSheetCommand to parse.
KeyReading ReadKey(std::string bytes)
{
    KeyReading r;
    // Tested on the raw bytes before any decoding, so that the message can say what to supply
    // instead.
    if (bytes.rfind("%PDF", 0) == 0) {
        r.error = LineError(0, "ключ — PDF, из него не прочитать; задайте ключ текстом (zvl --exercises … --output "
                               "ключ.txt) или командой листа в кавычках: \"zvl --exercises … --seed …\"");
        return r;
    }
    DecodedTable d = DecodeTable(std::move(bytes));
    if (!d.ok) {
        r.error = d.error;
        return r;
    }
    // Only the first 4096 bytes are searched for the marks of a page; a later "<html" leaves the
    // key a plain text.
    const std::string folded = Folded(d.utf8.substr(0, 4096));
    const bool html = folded.find("<html") != std::string::npos || folded.find("<!doctype") != std::string::npos;
    const std::string text = html ? PageText(d.utf8) : std::move(d.utf8);
    // The lines are views, so `text` has to stay alive and unchanged until the loop below ends.
    const std::vector<std::string_view> lines = TableLines(text);

    // The key's sections («Ответы, вариант k») and the sheet's («Вариант k»), each with its
    // numbered lines.
    std::map<int, std::vector<KeyExercise>> key, sheet;
    // Where a variant's heading stands, for the messages about missing variants and unequal
    // counts.
    std::map<int, size_t> keyLine, sheetLine;
    // The section that numbered lines now go to; null until a heading, or a first readable
    // exercise, opens one.
    std::map<int, std::vector<KeyExercise>>* section = nullptr;
    int variant = 0;
    std::string command;
    size_t commandLine = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::string line = Plain(lines[l]);
        if (line.empty())
            continue;
        const std::string f = Folded(line);
        // The title is the first line before any section that is not an exercise, a variant line,
        // a key heading or the command itself.
        if (r.key.title.empty() && !section && !NumberedLine(line) && f.rfind("вариант", 0) != 0 &&
            KeyHeading(f) == 0 && f.find("--exercises") == std::string::npos)
            r.key.title = line;
        // The first command in the key wins. It is cut from "--exercises" on, without the
        // program's name, which ReadSheetCommand does not require.
        if (const size_t at = line.find("--exercises"); at != std::string::npos && command.empty()) {
            command = line.substr(at);
            // A command that closes a sentence loses its full stop here: "--seed 7." would
            // otherwise carry the dot into the seed's value.
            while (!command.empty() && (command.back() == '.' || command.back() == ' '))
                command.pop_back();
            commandLine = l + 1;
        }
        if (const int k = KeyHeading(f); k != 0) {
            if (k < 0)
                return r.error = LineError(l + 1, "не прочитать номер варианта в «" + line + "»"), r;
            // Two answer sections of one variant could disagree, so the second is refused and not
            // merged with the first.
            if (keyLine.count(k))
                return r.error = LineError(l + 1, "ответы варианта " + std::to_string(k) + " второй раз (первый — в строке " +
                                                      std::to_string(keyLine[k]) + ")"),
                       r;
            keyLine[k] = l + 1;
            // Creates the variant's entry even if no exercise follows: a variant without exercises
            // then fails the equal-count check instead of vanishing. It also makes the answers
            // take precedence over the sheet.
            key[k];
            section = &key;
            variant = k;
            continue;
        }
        // Once the answers have begun, a «Вариант k» line no longer switches back to the sheet.
        if (const int k = SheetHeading(f); k != 0 && section != &key) {
            // Unlike an answers' heading, a sheet's may come again: its exercises join the same
            // list, and the first line is kept for messages.
            sheetLine.try_emplace(k, l + 1);
            sheet[k];
            section = &sheet;
            variant = k;
            continue;
        }
        const auto numbered = NumberedLine(line);
        if (!numbered)
            continue;
        // Whether the line reads as a function decides what it is: in the sheet's part an
        // unreadable numbered line is passed over as ordinary text, while under «Ответы» it is an
        // error.
        const FunctionReading fr = ReadFunctionText(numbered->second);
        if (!section) {  // a sheet of one variant has no «Вариант» line
            if (!fr.ok)
                continue;
            section = &sheet;
            variant = 1;
            sheetLine.try_emplace(1, l + 1);
        }
        if (!fr.ok) {
            if (section == &key)
                return r.error = LineError(l + 1, "упражнение " + std::to_string(numbered->first) +
                                                      " не читается: " + fr.message),
                       r;
            continue;
        }
        (*section)[variant].push_back({numbered->first, numbered->second, l + 1});
    }
    // With at least one answers' heading the sheet's own lines are ignored, so exercises printed
    // in both places are not counted twice.
    std::map<int, std::vector<KeyExercise>>& chosen = key.empty() ? sheet : key;
    size_t exercises = 0;
    for (const auto& [k, list] : chosen)
        exercises += list.size();
    if (exercises == 0) {
        // Exercises written out take precedence; the command counts only when there are none. The
        // result then carries `command` and neither an error nor ok.
        if (!command.empty()) {
            r.command = command;
            return r;
        }
        r.error = LineError(0, "в ключе нет ни одного упражнения: ожидаются строки вида «1. 4: 0, 1, 5–7» под "
                               "«Ответы» (ключ, который пишет zvl --exercises … --output ключ.txt) или команда листа "
                               "«zvl --exercises … --seed …»");
        (void)commandLine;
        return r;
    }
    const std::map<int, size_t>& headings = key.empty() ? sheetLine : keyLine;
    // The map goes through the variants in ascending order, so comparing with a running number
    // finds the first gap: 1, 2, 4 stops at 4 with 3 expected.
    int expected = 1;
    for (const auto& [k, list] : chosen) {
        if (k != expected)
            return r.error = LineError(headings.at(k), "вариант " + std::to_string(k) + ", а ожидался вариант " +
                                                           std::to_string(expected)),
                   r;
        ++expected;
        // Exercises must stand in order 1, 2, 3… within the variant; a repeat, a gap or a swap all
        // show up as a number different from its place.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].number != int(i) + 1)
                return r.error = LineError(list[i].line, "упражнение " + std::to_string(list[i].number) +
                                                             ", а ожидалось " + std::to_string(i + 1)),
                       r;
        // Grade finds a function by a fixed step of `count` for each variant, so one shorter or
        // longer variant would shift all those after it.
        if (list.size() != chosen.begin()->second.size())
            return r.error = LineError(headings.at(k), "в варианте " + std::to_string(k) + " упражнений " +
                                                           std::to_string(list.size()) + ", а в варианте 1 — " +
                                                           std::to_string(chosen.begin()->second.size())),
                   r;
        // These texts were read without error when they were collected, so the function is taken
        // here without checking ok again.
        for (const KeyExercise& e : list)
            r.key.functions.push_back(ReadFunctionText(e.text).function);
    }
    r.key.variants = int(chosen.size());
    r.key.count = int(chosen.begin()->second.size());
    r.ok = true;
    return r;
}

// Brings the solutions along with the functions, so Grade need not solve them again. Grade looks
// them up by variant and exercise, so sheet.exercises must run variant after variant, `count` in
// each.
GradeKey KeyOfSheet(const ExerciseSheet& sheet)
{
    GradeKey k;
    k.variants = sheet.options.variants;
    k.count = sheet.options.count;
    k.title = sheet.options.title.empty() ? DefaultSheetTitle : sheet.options.title;
    for (const Exercise& e : sheet.exercises) {
        k.functions.push_back(e.solution.function);
        k.solutions.push_back(e.solution);
    }
    return k;
}

// ---- The sheet's command ---------------------------------------------------------------------

namespace {

// A word with its quotes removed, and where it began in the line, opening quote included, so that
// an error can point at it.
struct Word {
    std::string text;
    size_t position = 0;  // in code points
};

// Words as a shell splits them: blanks between, "…" (with \" \\ \$ \` inside) and '…' quoted.
bool SplitWords(std::string_view line, std::vector<Word>& words, TextError& error)
{
    // Decoded first so that indices are code points, the unit in which positions are reported.
    const Text t = Decode(line);
    for (size_t i = 0; i < t.size();) {
        if (IsBlank(t[i])) {
            ++i;
            continue;
        }
        Word w;
        w.position = i;
        Text text;
        // Quoted and bare pieces that touch form one word: --title="Лист 1" becomes the single
        // word --title=Лист 1. An empty pair of quotes still gives a word, an empty one.
        while (i < t.size() && !IsBlank(t[i])) {
            const char32_t q = t[i];
            if (q == '"' || q == '\'') {
                // Remembers the opening quote: if it is never closed, the error points there and
                // not at the end of the line.
                const size_t open = i++;
                bool closed = false;
                for (; i < t.size(); ++i) {
                    if (t[i] == q) {
                        closed = true;
                        ++i;
                        break;
                    }
                    // Inside double quotes a backslash vanishes only before the four characters
                    // listed: "a\"b" gives a"b, while in "a\n" the backslash stays. In single
                    // quotes and outside quotes it is an ordinary character.
                    if (q == '"' && t[i] == '\\' && i + 1 < t.size() && std::u32string_view(U"\"\\$`").find(t[i + 1]) != std::u32string_view::npos)
                        ++i;
                    text += t[i];
                }
                if (!closed) {
                    error = {open, 1, "кавычка не закрыта"};
                    return false;
                }
                continue;
            }
            text += t[i++];
        }
        w.text = Utf8(text);
        words.push_back(std::move(w));
    }
    return true;
}

}  // namespace

// Splits the line into words, passes over the program's name, reads options one by one into
// r.options, then checks that nothing required is missing and that the options agree with each
// other. Nothing is generated here.
SheetCommandReading ReadSheetCommand(std::string_view text)
{
    SheetCommandReading r;
    std::vector<Word> words;
    if (!SplitWords(text, words, r.error))
        return r;
    size_t i = 0;
    // The name may be bare or the end of a path such as ./zvl, or absent, as in the command
    // ReadKey cuts out of a key.
    if (i < words.size() && (words[i].text == "zvl" || (words[i].text.size() > 4 &&
                                                         words[i].text.compare(words[i].text.size() - 4, 4, "/zvl") == 0)))
        ++i;
    // Marks the word at issue and returns the reading with ok unset, so that a branch can report
    // and leave in one statement.
    auto fail = [&](const Word& w, std::string message) {
        r.error = {w.position, Decode(w.text).size(), std::move(message)};
        return r;
    };
    // Something missing has no word to point at, so its error is placed at the end of the text.
    const size_t end = Decode(text).size();
    // The command must open with --exercises. A prefix is enough here so that "--exercises=10"
    // passes; a longer unknown name is refused by the list of options below.
    if (i == words.size() || words[i].text.rfind("--exercises", 0) != 0) {
        r.error = {i < words.size() ? words[i].position : end, 0, "ожидается команда листа: zvl --exercises N --vars n … --seed s"};
        return r;
    }
    ExerciseOptions& o = r.options;
    bool count = false, vars = false, seed = false;
    for (; i < words.size(); ++i) {
        const Word& w = words[i];
        std::string name = w.text, value;
        const size_t eq = name.find('=');
        // Judged on the whole word: "--unique=1" is not a flag, and the last branch of the chain
        // refuses it.
        const bool flag = name == "--unique" || name == "--any-function";
        static const char* const known[] = {"--exercises", "--vars",  "--ones",   "--dont-cares", "--seed",  "--variants",
                                            "--literals",  "--title", "--output", "--unique",     "--any-function"};
        // Checked before a value is taken, so an unknown option is reported as such and not as one
        // lacking its value.
        if (std::none_of(std::begin(known), std::end(known),
                         [&](const char* k) { return name.substr(0, eq) == k; }))
            return fail(w, "параметр «" + name.substr(0, eq) + "» не из команды листа");
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        } else if (!flag) {
            // The next word is the value whatever it looks like: in "--vars --seed 7" the text
            // "--seed" is taken for the number of variables, and the number check then reports it.
            if (i + 1 == words.size())
                return fail(w, "после " + name + " ожидается значение");
            value = words[++i].text;
        }
        // The word that holds the value, for error positions: the option's own word in "--vars=4",
        // the following one in "--vars 4".
        const Word& at = eq != std::string::npos || flag ? w : words[i];
        uint64_t v = 0;
        if (name == "--exercises") {
            if (!WholeNumber(value, 1, MaxExercises, v))
                return fail(at, "ожидается число упражнений от 1 до " + std::to_string(MaxExercises));
            o.count = int(v);
            count = true;
        } else if (name == "--vars") {
            if (!WholeNumber(value, MinVars, MaxVars, v))
                return fail(at, "ожидается число переменных от 2 до 8");
            o.vars = int(v);
            vars = true;
        } else if (name == "--ones") {
            // The bound cannot depend on --vars, which may come later in the line; how the options
            // fit together is checked after the loop.
            if (!WholeNumber(value, 0, 256, v))
                return fail(at, "ожидается число единиц от 0");
            o.ones = int(v);
        } else if (name == "--dont-cares") {
            if (!WholeNumber(value, 0, 256, v))
                return fail(at, "ожидается число безразличных наборов от 0");
            o.dontCares = int(v);
        } else if (name == "--seed") {
            // Read straight into the option, since a seed may take the full 64 bits; the other
            // numbers pass through v and are narrowed to int once their range is known.
            if (!WholeNumber(value, 0, UINT64_MAX, o.seed))
                return fail(at, "ожидается целое число от 0 до 18446744073709551615");
            seed = true;
        } else if (name == "--variants") {
            if (!WholeNumber(value, 1, MaxVariants, v))
                return fail(at, "ожидается число вариантов от 1 до " + std::to_string(MaxVariants));
            o.variants = int(v);
        } else if (name == "--literals") {
            // One number stands for a range of itself: "8" gives 8 and 8, "6-10" gives 6 and 10,
            // and "10-6" is refused because the low end must not exceed the high one.
            const size_t dash = value.find('-');
            uint64_t low = 0, high = 0;
            const bool ok = dash == std::string::npos
                                ? WholeNumber(value, 1, 1024, low) && (high = low, true)
                                : WholeNumber(value.substr(0, dash), 1, 1024, low) &&
                                      WholeNumber(value.substr(dash + 1), 1, 1024, high) && low <= high;
            if (!ok)
                return fail(at, "ожидается диапазон числа литералов минимальной ДНФ, например 6-10");
            o.literalsLow = int(low);
            o.literalsHigh = int(high);
        } else if (name == "--title") {
            if (!IsSheetTitle(value))
                return fail(at, SheetTitleRule);
            o.title = value;
        } else if (name == "--output") {
            // where the sheet was written: nothing to do with its exercises
        } else if (flag && eq == std::string::npos) {
            (name == "--unique" ? o.unique : o.anyFunction) = true;
        } else {
            // Since the names were checked above, only a flag written with a value, such as
            // "--any-function=1", gets here.
            return fail(w, "параметр «" + name + "» не из команды листа");
        }
    }
    // The first word was --exercises, so `count` holds by now, and the message chooses between the
    // other two, --vars first.
    if (!count || !vars || !seed) {
        r.error = {end, 0, !vars ? "в команде листа нет --vars n" : "в команде листа нет --seed s: без него лист не повторить"};
        return r;
    }
    // Looks at the options together, once all are known; such a problem has no single word, so the
    // error spans the whole text.
    if (const std::string problem = ExerciseOptionsProblem(o); !problem.empty()) {
        r.error = {0, end, problem};
        return r;
    }
    r.ok = true;
    return r;
}

// ---- The answers' table ----------------------------------------------------------------------

namespace {

// The fields of an answer, in the order they are expected when the table has no usable heading.
// Columns is both their number and, from Named, the answer "none of these".
enum Column { StudentColumn, VariantColumn, ExerciseColumn, FormColumn, AnswerColumn, Columns };

// Names for error messages, indexed by Column: a change in the order of one needs the same change
// in the other.
const char* const ColumnTitles[Columns] = {"студент", "вариант", "упражнение", "форма (ДНФ или КНФ)", "ответ"};

// A heading's cell: which column its name says, or Columns.
Column Named(const std::string& cell)
{
    // Stems are compared with the start of the cell only, so «Номер упражнения» is the exercise
    // and «Форма ответа» the form, though it also contains the word for an answer.
    const std::string f = Folded(Trimmed(cell));
    auto starts = [&](std::initializer_list<const char*> stems) {
        return std::any_of(stems.begin(), stems.end(), [&](const char* s) { return f.rfind(s, 0) == 0; });
    };
    if (starts({"студент", "ученик", "учащ", "фио", "ф.и.о", "фамил", "имя", "name", "student"}))
        return StudentColumn;
    if (starts({"вар", "variant"}))
        return VariantColumn;
    if (starts({"упр", "задан", "задач", "№", "номер", "exercise", "task"}))
        return ExerciseColumn;
    if (starts({"форм", "сторон", "вид", "днф", "кнф", "мднф", "side", "form"}))
        return FormColumn;
    if (starts({"ответ", "answer", "решен"}))
        return AnswerColumn;
    return Columns;
}

}  // namespace

// Finds the separator, then which field is which, then reads row after row against the key's
// ranges, and at the end fills in variants left blank. Afterwards each row has a variant and an
// exercise that exist in the key, and no student has two answers to the same exercise and form;
// Grade relies on both.
AnswerTableReading ReadAnswerTable(std::string bytes, const GradeKey& key)
{
    AnswerTableReading t;
    DecodedTable d = DecodeTable(std::move(bytes));
    // Set before the check, so the encoding is passed on even when decoding failed.
    t.encoding = d.encoding;
    if (!d.ok) {
        t.error = d.error;
        return t;
    }
    const std::vector<std::string_view> lines = TableLines(d.utf8);
    // A row counts unless it is blank or starts with #. The first 64 bytes decide, which keeps the
    // test cheap on very long lines that are refused later.
    auto content = [&](size_t l) {
        const std::string s = Trimmed(lines[l].substr(0, 64));
        return !s.empty() && s[0] != '#';
    };
    size_t first = 0;
    while (first < lines.size() && !content(first))
        ++first;
    if (first == lines.size()) {
        t.error = LineError(0, "в таблице ответов нет ни одной строки");
        return t;
    }
    // «sep=;», the line a spreadsheet may write first, names the separator.
    if (const std::string f = Trimmed(lines[first].substr(0, 16)); f.size() == 5 && f.rfind("sep=", 0) == 0 &&
                                                      std::string_view("\t;,").find(f[4]) != std::string_view::npos) {
        t.separator = f[4];
        // Steps over the separator line itself first, then over blank and # lines, to reach the
        // heading or the first row.
        do
            ++first;
        while (first < lines.size() && !content(first));
        if (first == lines.size()) {
            t.error = LineError(0, "в таблице ответов нет ни одной строки");
            return t;
        }
    } else {
        t.separator = DetectSeparator(lines, 4);
    }
    // Zero is the sign that no separator gave the lines enough fields.
    if (t.separator == 0) {
        t.error = LineError(first + 1, "не разобрать столбцы: ожидаются 4 или 5 полей через табуляцию, «;» или «,» — "
                                       "студент, вариант (можно без него), упражнение, ДНФ или КНФ, ответ");
        return t;
    }
    const char sep = t.separator;

    // The columns: by the heading's names, else by their order.
    int at[Columns];
    std::fill(std::begin(at), std::end(at), -1);
    Fields head = SplitFields(lines[first], sep, first + 1);
    if (!head.ok) {
        t.error = head.error;
        return t;
    }
    const size_t n = head.values.size();
    // With five fields or more the second is the variant; with fewer there is no variant column
    // and its place stays -1, which the code below tests before reading that cell.
    auto positional = [&](size_t fields) {
        std::fill(std::begin(at), std::end(at), -1);
        if (fields >= 5) {
            at[StudentColumn] = 0, at[VariantColumn] = 1, at[ExerciseColumn] = 2, at[FormColumn] = 3, at[AnswerColumn] = 4;
        } else {
            at[StudentColumn] = 0, at[ExerciseColumn] = 1, at[FormColumn] = 2, at[AnswerColumn] = 3;
        }
    };
    positional(n);
    // The first line is data if its exercise cell holds a number and its form cell names a form:
    // «Иванов;1;ДНФ;x1» is a row, «Студент;Упражнение;Форма;Ответ» a heading. The test of n comes
    // first because the places set by order may lie past the end of a shorter line.
    const bool isRow = n >= 4 && CellNumber(head.values[size_t(at[ExerciseColumn])]) && CellSide(head.values[size_t(at[FormColumn])]);
    if (!isRow) {
        t.heading = first + 1;
        int named[Columns];
        std::fill(std::begin(named), std::end(named), -1);
        for (size_t c = 0; c < n; ++c) {
            const Column col = Named(head.values[c]);
            // If two headings name the same column, the first is used.
            if (col != Columns && named[col] < 0)
                named[col] = int(c);
        }
        // The variant's name is not required. Names and order are not mixed: if one of these four
        // is missing, a heading of four or more fields is passed over and the order of columns
        // applies, while a shorter one is an error.
        const bool byName = named[StudentColumn] >= 0 && named[ExerciseColumn] >= 0 && named[FormColumn] >= 0 && named[AnswerColumn] >= 0;
        if (byName)
            std::copy(std::begin(named), std::end(named), std::begin(at));
        else if (n < 4) {
            std::string want;
            for (int c = 0; c < Columns; ++c)
                if (c != VariantColumn && named[c] < 0)
                    want += std::string(want.empty() ? "" : ", ") + "«" + ColumnTitles[c] + "»";
            t.error = LineError(first + 1, "в заголовке таблицы не найдены столбцы " + want);
            return t;
        }
        ++first;
    }
    // The least number of fields a row must have: one more than the rightmost column in use.
    // Columns further right are allowed.
    int needed = 0;
    for (int c = 0; c < Columns; ++c)
        needed = std::max(needed, at[c] + 1);
    // Extra fields can be pieces of the answer only when nothing in use stands to its right.
    const bool answerLast = at[AnswerColumn] + 1 == needed;

    std::map<std::string, std::pair<int, size_t>> variantOf;   // student → variant, its line
    std::map<std::string, size_t> firstRow;                     // student → the first row's line
    std::map<std::tuple<std::string, int, int>, size_t> seen;   // student, exercise, side → line
    for (size_t l = first; l < lines.size(); ++l) {
        if (!content(l))
            continue;
        // Tested before the next row is split, so exactly MaxAnswerRows rows are accepted and the
        // one after them stops the reading.
        if (t.rows.size() == MaxAnswerRows) {
            t.error = LineError(l + 1, "в таблице больше " + std::to_string(MaxAnswerRows) + " ответов — чтение прекращено");
            return t;
        }
        if (lines[l].size() > MaxAnswerLine) {
            t.error = LineError(l + 1, "строка длиннее " + std::to_string(MaxAnswerLine / 1024) +
                                           " КиБ: в таблице ответов таких не бывает");
            return t;
        }
        Fields f = SplitFields(lines[l], sep, l + 1);
        if (!f.ok) {
            t.error = f.error;
            return t;
        }
        if (f.values.size() < size_t(needed)) {
            std::string names;
            // Lists the columns by their place in this table, not in the order of the enumeration,
            // so the message matches what the reader sees.
            for (int i = 0; i < needed; ++i)
                for (int c = 0; c < Columns; ++c)
                    if (at[c] == i)
                        names += std::string(names.empty() ? "" : ", ") + ColumnTitles[c];
            t.error = LineError(l + 1, "полей " + std::to_string(f.values.size()) + ", а нужно " + std::to_string(needed) +
                                           ": " + names);
            return t;
        }
        // With a comma as the separator, «Иванов,1,ДНФ,a,b» splits into five fields where four are
        // needed; the fifth is joined back and the answer is «a,b».
        if (answerLast && f.values.size() > size_t(needed))  // the answer's own separators, unquoted
            for (size_t extra = size_t(needed); extra < f.values.size(); ++extra)
                f.values[size_t(at[AnswerColumn])] += sep + f.values[extra];
        // This and `fail` index by at[c], so they may be used for the variant only when the table
        // has that column.
        auto cell = [&](Column c) -> const std::string& { return f.values[size_t(at[c])]; };
        auto fail = [&](Column c, std::string message) {
            t.error = LineError(l + 1, std::move(message), true, f.starts[size_t(at[c])],
                                Decode(cell(c)).size());
            return t;
        };
        AnswerRow row;
        row.line = l + 1;
        row.student = Trimmed(cell(StudentColumn));
        if (row.student.empty())
            return fail(StudentColumn, "нет имени студента");
        // An empty cell is no error: the variant stays 0 and is filled in after the loop.
        if (at[VariantColumn] >= 0 && !Trimmed(cell(VariantColumn)).empty()) {
            const std::optional<int> v = CellNumber(cell(VariantColumn));
            if (!v)
                return fail(VariantColumn, "вариант «" + Trimmed(cell(VariantColumn)) + "» — не номер варианта");
            if (*v < 1 || *v > key.variants)
                return fail(VariantColumn, "варианта " + std::to_string(*v) + " в ключе нет: " +
                                         (key.variants == 1 ? std::string("в нём один вариант")
                                                            : "в нём варианты 1–" + std::to_string(key.variants)));
            row.variant = *v;
        }
        const std::optional<int> e = CellNumber(cell(ExerciseColumn));
        if (!e)
            return fail(ExerciseColumn, "упражнение «" + Trimmed(cell(ExerciseColumn)) + "» — не номер упражнения");
        if (*e < 1 || *e > key.count)
            return fail(ExerciseColumn, "упражнения " + std::to_string(*e) + " в ключе нет: " +
                                      (key.count == 1 ? std::string("в каждом варианте одно упражнение")
                                                      : "в каждом варианте упражнения 1–" + std::to_string(key.count)));
        row.exercise = *e;
        const std::optional<Side> side = CellSide(cell(FormColumn));
        if (!side)
            return fail(FormColumn, "ожидается ДНФ или КНФ, а не «" + Trimmed(cell(FormColumn)) + "»");
        row.side = *side;
        row.answer = Trimmed(cell(AnswerColumn));
        // Keeps the students in the order of their first rows, which is the order of the report.
        if (!firstRow.count(row.student)) {
            firstRow[row.student] = row.line;
            t.students.push_back(row.student);
        }
        // A student has one variant. The first row that states it is remembered, and a later row
        // may repeat it or leave it blank but not contradict it.
        if (row.variant) {
            const auto [it, added] = variantOf.try_emplace(row.student, row.variant, row.line);
            if (!added && it->second.first != row.variant)
                return fail(VariantColumn, "у студента «" + row.student + "» вариант " + std::to_string(row.variant) +
                                         ", а в строке " + std::to_string(it->second.second) + " — " +
                                         std::to_string(it->second.first));
        }
        // Blank answers may repeat; only a second written answer to the same exercise in the same
        // form is refused. The same exercise as ДНФ and as КНФ makes two separate answers.
        if (!row.answer.empty()) {
            const auto [it, added] = seen.try_emplace({row.student, row.exercise, int(row.side)}, row.line);
            if (!added)
                return fail(AnswerColumn, "второй ответ студента «" + row.student + "» на упражнение " +
                                        std::to_string(row.exercise) + " (" + SideName(row.side) +
                                        "); первый — в строке " + std::to_string(it->second));
        }
        t.rows.push_back(std::move(row));
    }
    // A separate pass, because a student's variant may be stated on a later row than the one that
    // lacks it. A key of one variant needs no statement at all.
    for (AnswerRow& row : t.rows) {
        if (row.variant)
            continue;
        const auto it = variantOf.find(row.student);
        if (it != variantOf.end())
            row.variant = it->second.first;
        else if (key.variants == 1)
            row.variant = 1;
        else {
            t.error = LineError(firstRow[row.student], "не указан вариант студента «" + row.student + "», а в ключе " +
                                                           CountedNoun(key.variants, "вариант", "варианта", "вариантов"));
            return t;
        }
    }
    t.ok = true;
    return t;
}

// ---- Marking ---------------------------------------------------------------------------------

bool ReadPointShare(std::string_view text, int& hundredths)
{
    // Parses by hand to accept both a point and a comma and to stay in whole hundredths: «0,5»
    // gives 50, «0.25» gives 25, «1» gives 100. Callers must go by the result: «1,5» stores 150
    // and returns false.
    const std::string s = Trimmed(text);
    size_t i = 0;
    int whole = 0, digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits)
        whole = whole * 10 + (s[i] - '0');
    if (digits == 0 || digits > 3)
        return false;
    int fraction = 0;
    if (i < s.size()) {
        if (s[i] != '.' && s[i] != ',')
            return false;
        ++i;
        int places = 0;
        // Digits past the second place may only be zeros: «0,500» is 50, while «0,505» is refused
        // and not rounded.
        for (; i < s.size() && IsDigit(s[i]); ++i, ++places)
            if (places < 2)
                fraction = fraction * 10 + (s[i] - '0');
            else if (s[i] != '0')
                return false;
        // Refuses a separator with no digits after it, such as «1,», and anything left over after
        // the fraction.
        if (places == 0 || i != s.size())
            return false;
        // A single place is tenths: the 5 of «0,5» has to become 50 hundredths.
        if (places == 1)
            fraction *= 10;
    }
    hundredths = whole * 100 + fraction;
    return hundredths <= 100;
}

std::string PointsText(int hundredths)
{
    // 300 gives «3», 250 gives «2,5» and 205 gives «2,05»: tenths are written even when zero if
    // hundredths follow, and a trailing zero is dropped.
    std::string s = std::to_string(hundredths / 100);
    const int f = hundredths % 100;
    if (f)
        s += "," + std::to_string(f / 10) + (f % 10 ? std::to_string(f % 10) : "");
    return s;
}

namespace {

// The same form as the other side writes it, when it is one: a DNF of single literals is one
// clause, a DNF of one conjunction a CNF of single literals, and back. Each variable once.
std::optional<std::vector<Term>> AsOtherSide(const AnswerReading& r)
{
    const std::vector<Term>& terms = r.terms;
    if (terms.empty())
        return std::nullopt;
    // Gathers the variables and their values over all terms while checking that each term is one
    // literal. A variable met twice, as in x1 ∨ ¬x1, rules out the single-clause form.
    uint32_t mask = 0, value = 0;
    bool single = true;
    for (const Term& t : terms) {
        if (std::popcount(t.mask) != 1 || (mask & t.mask))
            single = false;
        mask |= t.mask;
        value |= t.value;
    }
    std::vector<Term> out;
    if (single) {  // x1 ∨ ¬x2 ↔ (x1 ∨ ¬x2); (x1)(¬x2) ↔ x1·¬x2
        // The values are inverted because a conjunction keeps the values that make it 1 and a
        // clause those that make it 0. For x1 ∨ ¬x2 the mask is 11 and the value 10; the clause
        // gets 01, the set x1 = 0, x2 = 1 where it is 0.
        out.push_back(Term{mask, mask & ~value});
        return out;
    }
    // The way back: one term is split into its literals, each inverted for the same reason. A lone
    // literal has been handled above, with the same result.
    if (terms.size() == 1) {  // x1·¬x2 ↔ (x1)(¬x2); (x1 ∨ ¬x2) ↔ x1 ∨ ¬x2
        for (uint32_t bit = 1u << 31; bit; bit >>= 1)  // x1, the highest bit, first
            if (terms[0].mask & bit)
                out.push_back(Term{bit, bit & ~terms[0].value});
        return out;
    }
    // Several terms, at least one of them longer than a literal, belong to one form only.
    return std::nullopt;
}

}  // namespace

// Lays out the columns and students first, then takes the answers in table order: read, convert if
// the form differs, check, mark, count. It expects the table ReadAnswerTable made with this same
// key, whose numbers it uses as indices without checking them.
GradeResult Grade(const GradeKey& key, const AnswerTableReading& table, const GradeOptions& options,
                  const GradeProgress& progress)
{
    GradeResult r;
    r.options = options;
    // Only the forms the table mentions get columns, but then for every exercise of the key, so an
    // exercise nobody answered still shows as missing.
    bool sides[2] = {false, false};
    for (const AnswerRow& row : table.rows)
        sides[row.side == Side::Dnf ? 0 : 1] = true;
    for (int e = 1; e <= key.count; ++e)
        for (const Side side : {Side::Dnf, Side::Cnf})
            if (sides[side == Side::Dnf ? 0 : 1])
                r.columns.push_back({e, side});
    // Rows from a checked table find their column, since the columns were made from the same forms
    // and the key's exercises; the 0 at the end is just a value to return.
    auto columnOf = [&](int exercise, Side side) {
        for (size_t c = 0; c < r.columns.size(); ++c)
            if (r.columns[c].exercise == exercise && r.columns[c].side == side)
                return c;
        return size_t(0);
    };
    std::map<std::string, size_t> studentAt;
    for (const std::string& name : table.students) {
        studentAt[name] = r.students.size();
        StudentMarks s;
        s.name = name;
        // -1 marks no answer; other values are indices into r.answers.
        s.answers.assign(r.columns.size(), -1);
        r.students.push_back(std::move(s));
    }
    r.counts.assign(r.columns.size(), {});
    // Solutions found so far for a key that brought none, so each function is solved at most once
    // however many students answered it. References into a std::map stay valid as it grows, which
    // the lambda below needs.
    std::map<size_t, Solution> solved;
    auto solution = [&](int variant, int exercise) -> const Solution& {
        // With 5 exercises in a variant, exercise 3 of variant 2 is at (2 - 1) * 5 + 3 - 1 = 7.
        const size_t i = size_t((variant - 1) * key.count + exercise - 1);
        if (i < key.solutions.size())
            return key.solutions[i];
        auto it = solved.find(i);
        if (it == solved.end())
            it = solved.emplace(i, Solve(key.functions[i])).first;
        return it->second;
    };
    size_t done = 0;
    for (const AnswerRow& row : table.rows) {
        StudentMarks& student = r.students[studentAt[row.student]];
        // The same value on all of a student's rows, as ReadAnswerTable has settled it, so
        // repeating the assignment changes nothing.
        student.variant = row.variant;
        // A blank answer gets no entry and no progress call; it is counted as missing at the end.
        if (row.answer.empty())
            continue;
        const Solution& s = solution(row.variant, row.exercise);
        GradedAnswer a;
        a.row = row;
        a.checked = row.answer;
        AnswerReading reading = ReadAnswer(row.answer, s.function.vars);
        bool wrongSide = false;
        // A form can be of both kinds: x1 ∨ x2 reads as a ДНФ, yet it is also a КНФ of one clause.
        // If the table asks for the other kind, this is tried before the answer is called wrong.
        // Constants belong to neither kind and skip the step.
        if (reading.ok && !reading.constant && reading.side != row.side) {
            const std::optional<std::vector<Term>> other = AsOtherSide(reading);
            // The converted terms are written out and read again, so the check gets the same kind
            // of reading as from a student who wrote that form; it is accepted only if the reader
            // names the form asked for.
            const AnswerReading again =
                other ? ReadAnswer(FormText(*other, s.function.vars, row.side), s.function.vars) : AnswerReading{};
            if (again.ok && again.side == row.side) {
                // The rewritten text goes to `checked` and the student's own stays in row.answer;
                // the report shows both when they differ.
                a.checked = FormText(*other, s.function.vars, row.side);
                reading = again;
            } else if (!(reading.terms.size() == 1 && std::popcount(reading.terms[0].mask) == 1)) {
                wrongSide = true;  // a single literal is a DNF and a CNF alike: checked as read
            }
        }
        // Readings that failed are passed on too: they come back as ReadError with a verdict the
        // report can print.
        a.verdict = CheckAnswer(s, reading);
        switch (a.verdict.kind) {
        case VerdictKind::ReadError: a.mark = Mark::Unread; break;
        // An answer whose minimality could not be proven earns full points, like a correct one;
        // MarkText keeps the two apart by its wording.
        case VerdictKind::Correct:
        case VerdictKind::Unproven: a.mark = Mark::Right; break;
        case VerdictKind::NotMinimal: a.mark = Mark::DeadEnd; break;
        default: a.mark = Mark::Wrong; break;
        }
        // Overrides even a right mark, so it has to come before the points are given. An answer
        // that could not be read stays unread.
        if (wrongSide && a.mark != Mark::Unread)
            a.mark = Mark::WrongSide;
        // Points are in hundredths: 100 is one whole point, and deadEndPoints is on the same
        // scale.
        a.points = a.mark == Mark::Right ? 100 : a.mark == Mark::DeadEnd ? options.deadEndPoints : 0;
        const size_t column = columnOf(row.exercise, row.side);
        // The size before the push below is the index this answer will get.
        student.answers[column] = int(r.answers.size());
        student.points += a.points;
        ColumnCounts& c = r.counts[column];
        ++c.answers;
        c.points += a.points;
        switch (a.mark) {
        case Mark::Right: ++c.right; break;
        case Mark::DeadEnd: ++c.deadEnd; break;
        case Mark::Wrong:
        case Mark::WrongSide: ++c.wrong; break;
        case Mark::Unread: ++c.unread; break;
        }
        r.answers.push_back(std::move(a));
        // The caller may stop the marking by returning false; the answer just marked is kept.
        // `done` counts written answers while the total counts all rows, so with blank answers it
        // ends below the total.
        if (progress && !progress(++done, table.rows.size()))
            break;
    }
    // A student has at most one answer in a column, so the difference cannot be negative. After an
    // early stop the answers not reached are counted as missing too.
    for (size_t c = 0; c < r.columns.size(); ++c)
        r.counts[c].missing = int(r.students.size()) - r.counts[c].answers;
    return r;
}

std::string ColumnName(const GradeColumn& c) { return std::to_string(c.exercise) + " " + SideName(c.side); }

// The short text of a table cell: a tick only for a proven right answer, and a verdict's word
// otherwise. «(1)» after an unproven answer's word shows that it still earned the full point.
std::string MarkText(const GradedAnswer& a)
{
    switch (a.mark) {
    case Mark::Right:
        return a.verdict.kind == VerdictKind::Correct ? "✓" : VerdictWord(a.verdict.kind, a.verdict.side) + " (1)";
    case Mark::DeadEnd: {
        const std::string word = VerdictWord(a.verdict.kind, a.verdict.side);
        // The points are shown only if a dead-end form earns something; at zero the word stands
        // alone.
        return a.points > 0 ? word + " (" + PointsText(a.points) + ")" : word;
    }
    case Mark::WrongSide: return "НЕ " + SideName(a.row.side);
    case Mark::Wrong:
    case Mark::Unread: return VerdictWord(a.verdict.kind, a.verdict.side);
    }
    return {};
}

// ---- The report ------------------------------------------------------------------------------

namespace {

Block ParagraphBlock(Line line, Detail detail = Detail::Both, Look look = Look::Plain)
{
    return ParaBlock(std::move(line), detail, look);
}

// The qualified name is needed: this two-argument function hides the one in `method`, and an
// unqualified call with three arguments would not find it.
Block HeadingBlock(std::string text, int level) { return method::HeadingBlock(std::move(text), level, Detail::Full); }

Cell TextCell(std::string text, Cell::Align align = Cell::Align::Left, Look look = Look::Plain)
{
    Cell c;
    c.line = {TextSpan(std::move(text), look)};
    c.align = align;
    return c;
}

// A section: its heading in a document, «Heading:» after a blank line in the text.
void Section(std::vector<Block>& out, const std::string& title)
{
    // Both versions of the heading are put in the list, and the detail on each block decides which
    // output takes it.
    out.push_back(ParagraphBlock({}, Detail::Compact));
    out.push_back(ParagraphBlock({TextSpan(title + ":")}, Detail::Compact));
    out.push_back(HeadingBlock(title, 2));
}

PlainColumn Fit(bool right = false) { return {0, true, right, "  "}; }

// A cell whose words are never broken inside (a document's narrow column breaks a line only
// between them).
Cell WordsCell(const std::string& text, Cell::Align align = Cell::Align::Left)
{
    Cell c;
    c.align = align;
    // «НЕ КНФ» becomes three spans: the two words, unbreakable, and an ordinary blank between them
    // where a line may end.
    for (size_t at = 0;;) {
        const size_t next = text.find(' ', at);
        if (at > 0)
            c.line.push_back(TextSpan(" "));
        // At the last word `next` is npos and the length becomes huge; substr cuts it at the end
        // of the text.
        c.line.push_back(TextSpan(text.substr(at, next - at), Look::NoBreak));
        if (next == std::string::npos)
            break;
        at = next + 1;
    }
    return c;
}

}  // namespace

// Makes one list of blocks for all outputs: those marked Compact are for plain text, those marked
// Full for a document, the rest for both. The marks and the answers are therefore built more than
// once, with different details.
std::vector<Block> GradeBlocks(const GradeResult& r, const GradeKey& key, const GradeSources& sources)
{
    // File names, the title, student names and answers pass through the caller's function, if one
    // is given, before they are shown.
    auto shown = [&](const std::string& s) { return sources.shown ? sources.shown(s) : s; };
    const bool variants = key.variants > 1;
    std::vector<Block> out;
    out.push_back(HeadingBlock(GradeTitle, 1));
    out.push_back(ParagraphBlock({TextSpan(GradeTitle)}, Detail::Compact));
    std::string keyLine = "Ключ: " + shown(sources.key);
    if (!key.title.empty())
        keyLine += " («" + shown(key.title) + "»)";
    keyLine += " — " + (variants ? CountedNoun(key.variants, "вариант", "варианта", "вариантов") + ", в каждом "
                                 : std::string()) +
               CountedNoun(key.count, "упражнение", "упражнения", "упражнений");
    out.push_back(ParagraphBlock({TextSpan(keyLine)}));
    out.push_back(ParagraphBlock({TextSpan("Ответы: " + shown(sources.answers) + " (" + EncodingName(sources.encoding) +
                                           ") — " + CountedNoun(long(r.answers.size()), "ответ", "ответа", "ответов") +
                                           ", " + CountedNoun(long(r.students.size()), "студент", "студента", "студентов"))}));
    out.push_back(ParagraphBlock(
        {TextSpan("Баллы за ответ: минимальная форма — 1, тупиковая, но не минимальная — " +
                  PointsText(r.options.deadEndPoints) + ", иначе — 0; ✓ — верно, – — нет ответа, «НЕ КНФ» («НЕ ДНФ») — "
                  "записана форма другого вида. Всего баллов — " + PointsText(r.MaxPoints()) + ".")},
        Detail::Both, Look::Note));

    // The marks: for the text one table; for a document tables of as many columns as a page
    // holds, each with the names, the variants and the points.
    Section(out, "Оценки");
    // Builds a table of the columns from `from` up to but not including `to`. The points at the
    // end of a row are the student's total over all exercises, even when the table shows only some
    // of them.
    auto marksTable = [&](size_t from, size_t to, Detail detail) {
        Block marks;
        marks.kind = Block::Kind::Table;
        marks.detail = detail;
        Table& t = marks.table;
        t.header.push_back(TextCell("Студент"));
        t.plain.push_back({0, true, false, ""});
        if (variants) {
            t.header.push_back(WordsCell(detail == Detail::Full ? "Вар." : "Вариант", Cell::Align::Center));
            t.plain.push_back(Fit());
        }
        for (size_t c = from; c < to; ++c) {
            t.header.push_back(TextCell(ColumnName(r.columns[c]), Cell::Align::Center, Look::NoBreak));
            t.plain.push_back(Fit());
        }
        t.header.push_back(WordsCell("Баллы", Cell::Align::Right));
        t.plain.push_back(Fit(true));
        for (const StudentMarks& s : r.students) {
            std::vector<Cell> row{TextCell(shown(s.name))};
            if (variants)
                row.push_back(TextCell(std::to_string(s.variant), Cell::Align::Center));
            for (size_t c = from; c < to; ++c) {
                const int a = s.answers[c];
                if (a < 0) {
                    row.push_back(TextCell("–", Cell::Align::Center));
                    continue;
                }
                const GradedAnswer& g = r.answers[size_t(a)];
                // Only a plain tick takes the answer's look; other marks have words and may be
                // broken between them.
                row.push_back(g.verdict.kind == VerdictKind::Correct && g.mark == Mark::Right
                                  ? TextCell(MarkText(g), Cell::Align::Center, Look::Answer)
                                  : WordsCell(MarkText(g), Cell::Align::Center));
            }
            row.push_back(WordsCell(PointsText(s.points) + " из " + PointsText(r.MaxPoints()), Cell::Align::Right));
            t.rows.push_back(std::move(row));
        }
        out.push_back(std::move(marks));
    };
    marksTable(0, r.columns.size(), Detail::Compact);
    // A column is as wide as its longest word (a word is never broken), in characters.
    std::vector<size_t> widths(r.columns.size(), 5);
    for (const StudentMarks& s : r.students)
        for (size_t c = 0; c < r.columns.size(); ++c)
            if (s.answers[c] >= 0)
                for (size_t at = 0, next; at != std::string::npos; at = next == std::string::npos ? next : next + 1) {
                    // Goes through the mark word by word: for «НЕ КНФ» the first turn measures 2
                    // characters and the second 3, so the widest word is 3 and the column keeps
                    // its minimum of 5.
                    const std::string text = MarkText(r.answers[size_t(s.answers[c])]);
                    next = text.find(' ', at);
                    widths[c] = std::max(widths[c], Width(text.substr(at, next - at)));
                }
    constexpr size_t PageColumns = 40;  // capitals of marks a page's row holds beside the names (10 pt)
    for (size_t from = 0; from < r.columns.size();) {
        size_t to = from, used = 0;
        // Takes columns while they fit, each costing its width plus 2: at width 5 five columns use
        // 35, and a sixth would make 42, over 40. The first is taken whatever its width, so the
        // outer loop moves on at each turn.
        while (to < r.columns.size() && (to == from || used + widths[to] + 2 <= PageColumns))
            used += widths[to++] + 2;
        // A caption is needed only when the marks are split over several tables.
        if (from > 0 || to < r.columns.size())
            out.push_back(ParagraphBlock({TextSpan("Упражнения " + ColumnName(r.columns[from]) + "\u00A0– " +
                                                   ColumnName(r.columns[to - 1]))},
                                         Detail::Full, Look::Note));
        marksTable(from, to, Detail::Full);
        from = to;
    }

    // Each column's counts.
    Section(out, "По упражнениям");
    Block counts;
    counts.kind = Block::Kind::Table;
    Table& c = counts.table;
    for (const char* h : {"Упр.", "Ответов", "Верно", "Тупиковых", "Неверно", "Ошибок записи", "Нет ответа", "Баллы"})
        c.header.push_back(WordsCell(h, c.header.empty() ? Cell::Align::Left : Cell::Align::Right));
    c.plain.push_back({0, true, false, ""});
    for (size_t i = 1; i < c.header.size(); ++i)
        c.plain.push_back(Fit(true));
    for (size_t i = 0; i < r.columns.size(); ++i) {
        const ColumnCounts& n = r.counts[i];
        std::vector<Cell> row{TextCell(ColumnName(r.columns[i]), Cell::Align::Left, Look::NoBreak)};
        // The order must follow the headings above, from «Ответов» to «Нет ответа»; the points
        // come last, as they are formatted differently.
        for (const int v : {n.answers, n.right, n.deadEnd, n.wrong, n.unread, n.missing})
            row.push_back(TextCell(std::to_string(v), Cell::Align::Right));
        row.push_back(TextCell(PointsText(n.points), Cell::Align::Right));
        c.rows.push_back(std::move(row));
    }
    out.push_back(std::move(counts));

    // Every answer in the text (and the CSV); in a document the answers not right, each with
    // its verdict — the marks' table already says which are.
    auto answersTable = [&](Detail detail) {
        Block all;
        all.kind = Block::Kind::Table;
        all.detail = detail;
        Table& a = all.table;
        a.header = {TextCell("Строка", Cell::Align::Right), TextCell("Студент")};
        a.plain = {{0, true, true, ""}, Fit()};
        if (variants) {
            a.header.push_back(TextCell("Вар.", Cell::Align::Center));
            a.plain.push_back(Fit());
        }
        for (const char* h : {"Упр.", "Ответ", "Заключение"}) {
            a.header.push_back(TextCell(h));
            a.plain.push_back(Fit());
        }
        a.plain.back().fit = false;
        for (const GradedAnswer& g : r.answers) {
            // The document leaves out only answers proven right; one that earned full points
            // without proof stays, since its verdict explains the mark.
            if (detail == Detail::Full && g.mark == Mark::Right && g.verdict.kind == VerdictKind::Correct)
                continue;
            std::vector<Cell> row{TextCell(std::to_string(g.row.line), Cell::Align::Right),
                                  TextCell(shown(g.row.student))};
            if (variants)
                row.push_back(TextCell(std::to_string(g.row.variant), Cell::Align::Center));
            row.push_back(TextCell(ColumnName({g.row.exercise, g.row.side}), Cell::Align::Left, Look::NoBreak));
            std::string answer = shown(g.row.answer);
            // Shows the rewritten form as well when the answer was checked in the other notation.
            if (g.checked != g.row.answer)
                answer += " (проверена как " + SideName(g.row.side) + " " + g.checked + ")";
            row.push_back(TextCell(answer));
            Cell verdict;
            verdict.line = {TextSpan(VerdictWord(g.verdict.kind, g.verdict.side), Look::Bold), TextSpan(": ")};
            // The verdict's evidence is about the form as written, so the text first names that
            // form and the one the table asked for.
            if (g.mark == Mark::WrongSide)
                verdict.line.push_back(TextSpan("записана " + SideName(g.verdict.side) + ", а в таблице — " +
                                                SideName(g.row.side) + "; как " + SideName(g.verdict.side) + ": "));
            verdict.line.insert(verdict.line.end(), g.verdict.evidenceLine.begin(), g.verdict.evidenceLine.end());
            row.push_back(std::move(verdict));
            a.rows.push_back(std::move(row));
        }
        return all;
    };
    out.push_back(ParagraphBlock({}, Detail::Compact));
    out.push_back(ParagraphBlock({TextSpan("Ответы и заключения:")}, Detail::Compact));
    out.push_back(answersTable(Detail::Compact));
    Block notRight = answersTable(Detail::Full);
    // The rows left out of the document's table are the proven right answers, so the difference
    // counts them. It is taken here because the table is moved away below.
    const size_t right = r.answers.size() - notRight.table.rows.size();
    out.push_back(HeadingBlock("Ответы без ✓ и их заключения", 2));
    out.push_back(ParagraphBlock(
        {TextSpan(right == 0 ? std::string("Верных ответов нет.")
                             : "Верные ответы (✓ в таблице, " + CountedNoun(long(right), "ответ", "ответа", "ответов") +
                                   ") здесь не повторены; все заключения — в тексте и в CSV (zvl --grade … без "
                                   "--output или --output оценки.csv).")},
        Detail::Full, Look::Note));
    // When every answer is right the heading and the note remain, without an empty table beneath
    // them.
    if (!notRight.table.rows.empty())
        out.push_back(std::move(notRight));
    return out;
}

}  // namespace method
