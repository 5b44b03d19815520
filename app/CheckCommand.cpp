// zvl --check and --check-file: a learner's DNF or CNF of a function checked, one verdict line
// per answer: a fixed word (ВЕРНО, НЕ МИНИМАЛЬНАЯ, …), a colon and the evidence; --check can
// write the check as a document (--output, as «Проверка» saves it). --check-file
// ends with the score and can write the verdicts as a table (--output): one report of blocks
// (method/Report.h) written as text, CSV, HTML or PDF. Its file is read whole (at most 64 MiB)
// and decoded as a table is (method/AnswerTable.h: UTF-8, UTF-16, Windows-1251, or refused);
// a line is a name and an answer, split at a tab, a «;» or «,», two spaces, or after the name's
// words.
#include "Cli.h"

#include "Answer.h"
#include "AnswerTable.h"
#include "FunctionArgument.h"
#include "HtmlWriter.h"
#include "InputFile.h"
#include "ReportFile.h"
#include "TextWriter.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>


using method::VerdictKind;

int CheckCommand(const CommandLine& c)
{
    FunctionArgument read;
    if (!ReadFunctionArgument(c.function, read))
        return 2;
    const method::Solution s = method::Solve(read.reading.function);
    const method::AnswerReading reading = method::ReadAnswer(c.answer, s.function.vars);
    const method::Verdict v = method::CheckAnswer(s, reading);
    if (!CliPrint(method::VerdictLine(v) + "\n"))
        return 1;
    // --output: the check as «Проверка» saves it — the function, the answer, the verdict, the map.
    if (c.output) {
        QString error;
        bool inPlace = false;
        if (!writers::WriteReportFile(QString::fromStdString(*c.output), c.format, "Проверка ответа",
                                      method::CheckBlocks(s.function, c.answer, reading, v), {c.fragment}, error, {},
                                      &inPlace)) {
            CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
            return 1;
        }
        SayIfWrittenInPlace(*c.output, inPlace);
    }
    return v.kind == VerdictKind::Correct    ? 0
           : v.kind == VerdictKind::ReadError ? 2
           : v.kind == VerdictKind::Unproven  ? 3
                                              : 1;
}

namespace {

bool Blank(const std::string_view line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The longest line read whole: far more than any answer of 8 variables (a few kilobytes); a
// longer one is reported, not checked.
constexpr size_t MaxLine = 256 * 1024;
// Deeper parentheses than the answer's reader takes.
constexpr int MaxDepth = 50;
// What a file of answers never comes near: a class's answers are kilobytes. Past either the
// reading stops, so that an endless stream (/dev/zero, a pipe that never closes) ends.
constexpr size_t MaxFile = size_t(64) << 20;
constexpr int MaxAnswers = 250000;
// An answer shown in the report: this many bytes at most, then «…».
constexpr size_t ShownAnswer = 300;

// Where a line's parentheses first nest deeper than MaxDepth, or npos.
size_t TooDeepAt(std::string_view line)
{
    int depth = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        depth += line[i] == '(' ? 1 : line[i] == ')' ? -1 : 0;
        if (depth > MaxDepth)
            return i;
    }
    return std::string_view::npos;
}

// A letter no answer has: Cyrillic (but х, the Russian keyboard's x) or Latin other than the
// variables' letters (a–h, x, y, z, w, either case) and the v of «or».
bool NameLetter(char32_t c)
{
    if (c >= 0x0400 && c <= 0x04FF)
        return c != U'х' && c != U'Х';
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        const char l = char(c | 0x20);
        return !((l >= 'a' && l <= 'h') || l == 'x' || l == 'y' || l == 'z' || l == 'w' || l == 'v');
    }
    return false;
}

// A line split into the name and the answer: at its first tab; else at the file's «;» or «,»
// (CSV quotes taken off), or at a «;»; else at the first run of two or more spaces; else after
// the words at its start that hold a letter no answer has («Иванов И. x1 ∨ x2»). No name found:
// `name` is empty and the whole line is the answer.
struct NameAndAnswer {
    std::string name, answer;
};
NameAndAnswer SplitLine(std::string_view line, char separator)
{
    if (const size_t tab = line.find('\t'); tab != std::string_view::npos)
        return {std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
    for (const char sep : {separator, ';'}) {
        if ((sep != ';' && sep != ',') || line.find(sep) == std::string_view::npos)
            continue;
        const method::Fields f = method::SplitFields(line, sep, 0);
        if (!f.ok || f.values.size() < 2)
            break;
        std::string answer = f.values[1];
        for (size_t i = 2; i < f.values.size(); ++i)
            answer += sep + f.values[i];
        return {method::Trimmed(f.values[0]), method::Trimmed(answer)};
    }
    if (const size_t spaces = line.find("  "); spaces != std::string_view::npos && !Blank(line.substr(0, spaces)))
        return {method::Trimmed(line.substr(0, spaces)), method::Trimmed(line.substr(spaces))};
    // Words that hold a name's letter, from the start.
    const method::Text t = method::Decode(line);
    size_t end = 0;  // after the last name word
    for (size_t i = 0; i < t.size();) {
        while (i < t.size() && t[i] == ' ')
            ++i;
        size_t j = i;
        bool name = false;
        while (j < t.size() && t[j] != ' ')
            name = NameLetter(t[j++]) || name;
        if (!name || j == i)
            break;
        end = j;
        i = j;
    }
    if (end == 0)
        return {{}, std::string(line)};
    return {method::Trimmed(method::Utf8(t.substr(0, end))), method::Trimmed(method::Utf8(t.substr(end)))};
}

// A first line taken as the columns' heading: its answer (nothing when it has none) cannot be
// read and has no digit, so it is no attempt at a formula (x1, 0 or 1).
bool Heading(const NameAndAnswer& split, int vars)
{
    if (split.answer.find_first_of("0123456789") != std::string::npos)
        return false;
    return split.answer.empty() || !method::ReadAnswer(split.answer, vars).ok;
}

method::Cell TextCell(const std::string& text, method::Look look = method::Look::Plain)
{
    method::Cell cell;
    cell.line = {method::TextSpan(text, look)};
    return cell;
}

// The verdicts' table: a row an answer — the name, the answer as written, the verdict and the
// reason with its terms as terms. Plain text writes its columns with a tab between them.
method::Table VerdictTable()
{
    method::Table t;
    t.header = {TextCell("Студент"), TextCell("Ответ"), TextCell("Заключение"), TextCell("Причина")};
    t.plain = {{0, false, false, ""}, {0, false, false, "\t"}, {0, false, false, "\t"}, {0, false, false, "\t"}};
    return t;
}

// The report: the title and the function (documents only), the heading line when the file had
// one, the table and the score. Plain text: the heading line and a blank line, the table with
// its column heads, a blank line and the score.
std::vector<method::Block> ReportBlocks(const std::string& function, const std::string& encoding,
                                        const std::string& heading, method::Table table, const std::string& total)
{
    using method::Block;
    auto paragraph = [](method::Line line, method::Detail detail, method::Look look = method::Look::Plain) {
        return method::ParaBlock(std::move(line), detail, look);
    };
    std::vector<Block> blocks;
    blocks.push_back(method::HeadingBlock("Проверка ответов", 1, method::Detail::Full));
    blocks.push_back(paragraph({method::TextSpan("Функция: " + Escaped(function))}, method::Detail::Full));
    if (!encoding.empty())
        blocks.push_back(paragraph({method::TextSpan("Файл ответов прочитан в кодировке " + encoding + ".")},
                                   method::Detail::Full, method::Look::Note));
    if (!heading.empty()) {
        blocks.push_back(paragraph({method::TextSpan(heading)}, method::Detail::Both, method::Look::Note));
        blocks.push_back(paragraph({}, method::Detail::Compact));
    }
    Block rows;
    rows.kind = Block::Kind::Table;
    rows.table = std::move(table);
    blocks.push_back(std::move(rows));
    blocks.push_back(paragraph({}, method::Detail::Compact));
    blocks.push_back(paragraph({method::TextSpan(total, method::Look::Bold)}, method::Detail::Both));
    return blocks;
}

// The answer as the report shows it: escaped, and cut past ShownAnswer bytes.
std::string ShownAnswerText(const std::string& answer)
{
    if (answer.size() <= ShownAnswer)
        return Escaped(answer);
    size_t cut = ShownAnswer;
    while (cut > 0 && (static_cast<unsigned char>(answer[cut]) & 0xC0) == 0x80)
        --cut;
    return Escaped(answer.substr(0, cut)) + "…";
}

}  // namespace

int CheckFileCommand(const CommandLine& c)
{
    FunctionArgument read;
    if (!ReadFunctionArgument(c.function, read))
        return 2;
    const method::Function& f = read.reading.function;
    const bool standardInput = c.answers == "-";
    // The answers' source in a message: what is read, and where an answer is.
    const std::string source = standardInput ? "стандартный ввод" : "файл " + Quoted(c.answers);
    const std::string in = standardInput ? "стандартном вводе" : "файле " + Quoted(c.answers);
    InputFile input;
    if (!input.Read(c.answers, MaxFile)) {
        if (input.fault == InputFile::Fault::TooBig)
            CliError("--check-file: " + source + " длиннее " + std::to_string(MaxFile >> 20) +
                     " МиБ — чтение прекращено: в файле ответов столько не бывает");
        else
            CliError("не удалось прочитать " + source + ": " + ErrorText(input.error));
        return 2;
    }
    // The report written over the answers it is made of would lose them.
    if (c.output && input.Is(*c.output)) {
        CliError("--check-file: отчёт " + Quoted(*c.output) + " — это сам " + source + " с ответами; задайте другой файл");
        return 2;
    }
    method::DecodedTable text = method::DecodeTable(std::move(input.bytes));
    if (!text.ok) {
        CliError("--check-file: " + source + ": " + method::TableErrorText(text.error));
        return 2;
    }
    const bool recoded = text.encoding == method::TableEncoding::Cp1251 || text.encoding == method::TableEncoding::Utf16;
    const std::string encoding = recoded ? method::EncodingName(text.encoding) : std::string();
    if (recoded)
        CliError("--check-file: " + source + " прочитан в кодировке " + encoding);
    const std::vector<std::string_view> lines = method::TableLines(text.utf8);
    const char separator = method::DetectSeparator(lines, 2);
    // Buffered; the summary's print flushes and says a failure.
    auto print = [](const std::string& out) {
        errno = 0;
        if (std::fwrite(out.data(), 1, out.size(), stdout) == out.size())
            return true;
        CliError("не удалось вывести результат: " + ErrorText(errno ? errno : EIO));
        return false;
    };

    const method::Solution s = method::Solve(f);
    std::map<std::string, int> counts;
    int answers = 0, right = 0;
    method::Table table = VerdictTable();  // filled only for the report
    std::string heading;
    const std::string readError = method::VerdictWord(VerdictKind::ReadError, method::Side::Dnf);
    for (size_t index = 0; index < lines.size(); ++index) {
        const size_t number = index + 1;
        std::string_view line = lines[index];
        const bool tooLong = line.size() > MaxLine;
        if (tooLong)
            line = line.substr(0, MaxLine);
        const size_t deep = tooLong ? std::string_view::npos : TooDeepAt(line);
        const bool tooDeep = deep != std::string_view::npos;
        if (!tooLong && !tooDeep && (Blank(line) || line[line.find_first_not_of(" \t")] == '#'))
            continue;  // a blank line or a comment
        const NameAndAnswer split = SplitLine(tooDeep ? line.substr(0, deep) : line, separator);
        // Everything taken from the file is shown escaped: a name or a heading cannot change
        // the terminal, the lines or the report (the heading's tabs separate its columns).
        if (answers == 0 && heading.empty() && !tooLong && !tooDeep && Heading(split, f.vars)) {
            heading = "Строка " + std::to_string(number) + " — заголовок, не ответ: " + Escaped(std::string(line), true);
            if (!print(heading + "\n"))
                return 1;
            continue;
        }
        if (answers == MaxAnswers) {
            CliError("--check-file: в " + in + " больше " + std::to_string(MaxAnswers) + " ответов — чтение прекращено");
            return 2;
        }
        ++answers;
        const std::string name = split.name.empty() ? "строка " + std::to_string(number) : Escaped(split.name);
        std::string word;
        method::Line reason;
        auto readErrorRow = [&](const std::string& why) {
            word = readError;
            reason = {method::TextSpan(why)};
        };
        if (tooLong) {
            readErrorRow("строка длиннее " + std::to_string(MaxLine / 1024) + " КиБ");
        } else if (tooDeep) {
            readErrorRow("слишком много вложенных скобок (больше " + std::to_string(MaxDepth) + ")");
        } else if (split.answer.empty() || Blank(split.answer)) {
            readErrorRow("после имени нет ответа");
        } else {
            const method::Verdict v = method::CheckAnswer(s, split.answer);
            word = method::VerdictWord(v.kind, v.side);
            reason = v.evidenceLine;
            right += v.kind == VerdictKind::Correct;
        }
        ++counts[word];
        const std::string why = writers::LineText(reason);
        if (!print(name + "\t" + word + (why.empty() ? "" : ": " + why) + "\n"))
            return 1;
        // A document writes the reason's terms in its notation; the text needs only the text.
        if (c.output)
            table.rows.push_back({TextCell(name), TextCell(ShownAnswerText(split.answer)), TextCell(word),
                                  c.WritesDocument() ? method::Cell{std::move(reason)} : TextCell(why)});
    }
    if (answers == 0) {
        CliError("--check-file: в " + in + " нет ни одного ответа" +
                 (heading.empty() ? "" : " — только заголовок"));
        return 2;
    }
    // The verdicts counted in the order they are checked, then the score.
    std::string out = "Ответов: " + std::to_string(answers);
    std::string sep = "; ";
    for (auto [kind, side] : {std::pair{VerdictKind::NotImplicant, method::Side::Dnf},
                              std::pair{VerdictKind::NotImplicant, method::Side::Cnf},
                              std::pair{VerdictKind::NotEqual, method::Side::Dnf},
                              std::pair{VerdictKind::NotPrime, method::Side::Dnf},
                              std::pair{VerdictKind::Redundant, method::Side::Dnf},
                              std::pair{VerdictKind::NotMinimal, method::Side::Dnf},
                              std::pair{VerdictKind::Unproven, method::Side::Dnf},
                              std::pair{VerdictKind::Correct, method::Side::Dnf},
                              std::pair{VerdictKind::ReadError, method::Side::Dnf}}) {
        const std::string word = method::VerdictWord(kind, side);
        if (counts[word] > 0 || kind == VerdictKind::Correct) {
            out += sep + word + ": " + std::to_string(counts[word]);
            sep = ", ";
        }
    }
    const std::string total = "Итого: верно " + std::to_string(right) + " из " + std::to_string(answers);
    if (!CliPrint(out + "\n" + total + "\n"))
        return 1;
    if (c.output) {
        QString error;
        bool inPlace = false;
        if (!writers::WriteReportFile(QString::fromStdString(*c.output), c.format, "Проверка ответов",
                                      ReportBlocks(c.function, encoding, heading, std::move(table), total),
                                      {c.fragment}, error, {}, &inPlace)) {
            CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
            return 1;
        }
        SayIfWrittenInPlace(*c.output, inPlace);
    }
    return right == answers ? 0 : 1;
}
