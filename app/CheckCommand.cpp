// zvl --check and --check-file: a learner's DNF or CNF of a function checked, one verdict line
// per answer: a fixed word (ВЕРНО, НЕ МИНИМАЛЬНАЯ, …), a colon and the evidence; --check can
// write the check as a document (--output, as «Проверка» saves it). --check-file
// ends with the score and can write the verdicts as a table (--output): one report of blocks
// (method/Report.h) written as text, HTML or PDF.
#include "Cli.h"

#include "Answer.h"
#include "Document.h"
#include "FunctionArgument.h"
#include "HtmlWriter.h"
#include "ReportFile.h"
#include "TextWriter.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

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

bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The longest line read whole: far more than any answer of 8 variables (a few kilobytes); a
// longer one is reported, not kept.
constexpr size_t MaxLine = 256 * 1024;
// Deeper parentheses than the answer's reader takes.
constexpr int MaxDepth = 50;
// What a file of answers never comes near: a class's answers are kilobytes. Past either the
// reading stops, so that an endless stream (/dev/zero, a pipe that never closes) ends.
constexpr size_t MaxFile = size_t(64) << 20;
constexpr int MaxAnswers = 250000;

// The answers' file, line by line, each line bounded: memory stays flat whatever the file, and
// no more than MaxFile bytes are read.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    // The next line without its end; false at the end of the file, on a read error, or past
    // MaxFile bytes (TooBig). `tooLong`: the line was longer than MaxLine (only its beginning
    // is kept); `tooDeep`: its parentheses nest deeper than MaxDepth (only the part up to
    // there is kept).
    bool Next(std::string& line, bool& tooLong, bool& tooDeep)
    {
        line.clear();
        tooLong = tooDeep = false;
        int depth = 0;
        bool any = false, keep = true;
        for (;;) {
            if (at_ == size_) {
                size_ = std::fread(buffer_, 1, sizeof buffer_, file_);
                at_ = 0;
                read_ += size_;
                if (read_ > MaxFile) {
                    tooBig_ = true;
                    return false;
                }
                if (size_ == 0)
                    return any;
            }
            any = true;
            const char* begin = buffer_ + at_;
            const char* end = static_cast<const char*>(std::memchr(begin, '\n', size_ - at_));
            const size_t n = size_t((end ? end : buffer_ + size_) - begin);
            if (keep) {
                for (size_t i = 0; i < n && keep; ++i) {
                    depth += begin[i] == '(' ? 1 : begin[i] == ')' ? -1 : 0;
                    if (depth > MaxDepth) {
                        tooDeep = true;
                        keep = false;
                        line.append(begin, i);
                    }
                }
                if (keep) {
                    line.append(begin, n);
                    if (line.size() > MaxLine) {
                        tooLong = true;
                        keep = false;
                        line.resize(MaxLine);
                    }
                }
            }
            at_ += n + (end ? 1 : 0);
            if (end)
                return true;
        }
    }

    bool TooBig() const { return tooBig_; }

private:
    std::FILE* file_;
    char buffer_[65536];
    size_t at_ = 0, size_ = 0;
    size_t read_ = 0;
    bool tooBig_ = false;
};

// A first line taken as the columns' heading: its answer (the whole line when there is no tab)
// cannot be read and has no digit, so it is no attempt at a formula (x1, 0 or 1).
bool Heading(const std::string& line, int vars)
{
    const size_t tab = line.find('\t');
    const std::string answer = tab == std::string::npos ? line : line.substr(tab + 1);
    if (answer.find_first_of("0123456789") != std::string::npos)
        return false;
    return tab == std::string::npos || !method::ReadAnswer(answer, vars).ok;
}

method::Cell TextCell(const std::string& text, method::Look look = method::Look::Plain)
{
    method::Cell cell;
    cell.line = {method::TextSpan(text, look)};
    return cell;
}

// The verdicts' table: a row an answer, the reason with its terms as terms. Plain text writes
// its columns with a tab between them.
method::Table VerdictTable()
{
    method::Table t;
    t.header = {TextCell("Студент"), TextCell("Заключение"), TextCell("Причина")};
    t.plain = {{0, false, false, ""}, {0, false, false, "\t"}, {0, false, false, "\t"}};
    return t;
}

// The report: the title and the function (documents only), the heading line when the file had
// one, the table and the score. Plain text: the heading line and a blank line, the table with
// its column heads, a blank line and the score.
std::vector<method::Block> ReportBlocks(const std::string& function, const std::string& heading,
                                        method::Table table, const std::string& total)
{
    using method::Block;
    auto paragraph = [](method::Line line, method::Detail detail, method::Look look = method::Look::Plain) {
        Block b;
        b.kind = Block::Kind::Paragraph;
        b.detail = detail;
        b.look = look;
        b.line = std::move(line);
        return b;
    };
    std::vector<Block> blocks;
    Block title;
    title.kind = Block::Kind::Heading;
    title.level = 1;
    title.detail = method::Detail::Full;
    title.line = {method::TextSpan("Проверка ответов")};
    blocks.push_back(std::move(title));
    blocks.push_back(paragraph({method::TextSpan("Функция: " + Escaped(function))}, method::Detail::Full));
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

bool WriteReport(const CommandLine& c, const std::vector<method::Block>& blocks)
{
    if (c.format == writers::Format::Text)
        return WriteOutputFile(*c.output, writers::BlocksText(blocks));
    // HTML, PDF and LaTeX: the one dispatch every report goes through.
    QString error;
    bool inPlace = false;
    if (writers::WriteReportFile(QString::fromStdString(*c.output), c.format, "Проверка ответов", blocks, {c.fragment},
                                 error, {}, &inPlace)) {
        SayIfWrittenInPlace(*c.output, inPlace);
        return true;
    }
    CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
    return false;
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
    auto unread = [&] {
        CliError("не удалось прочитать " + source + ": " + ErrorText(errno ? errno : EIO));
        return 2;
    };
    errno = 0;
    std::FILE* file = standardInput ? stdin : std::fopen(c.answers.c_str(), "rb");
    if (!file)
        return unread();
    struct Closer {
        std::FILE* f;
        ~Closer()
        {
            if (f != stdin)
                std::fclose(f);
        }
    } closer{file};
    // The report written over the answers it is made of would lose them.
    struct stat answersFile {}, reportFile {};
    if (c.output && fstat(fileno(file), &answersFile) == 0 && stat(c.output->c_str(), &reportFile) == 0 &&
        answersFile.st_dev == reportFile.st_dev && answersFile.st_ino == reportFile.st_ino) {
        CliError("--check-file: отчёт " + Quoted(*c.output) + " — это сам " + source + " с ответами; задайте другой файл");
        return 2;
    }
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
    LineReader reader(file);
    std::string line;
    bool tooLong = false, tooDeep = false;
    for (int number = 1; reader.Next(line, tooLong, tooDeep); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)  // a byte order mark
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r' && !tooLong && !tooDeep)
            line.pop_back();
        if (!tooLong && !tooDeep && (Blank(line) || line[line.find_first_not_of(" \t")] == '#'))
            continue;  // a blank line or a comment
        // Everything taken from the file is shown escaped: a name or a heading cannot change
        // the terminal, the lines or the report (the heading's tabs separate its columns).
        if (answers == 0 && heading.empty() && !tooLong && !tooDeep && Heading(line, f.vars)) {
            heading = "Строка " + std::to_string(number) + " — заголовок, не ответ: " + Escaped(line, true);
            if (!print(heading + "\n"))
                return 1;
            continue;
        }
        if (answers == MaxAnswers) {
            CliError("--check-file: в " + in + " больше " + std::to_string(MaxAnswers) + " ответов — чтение прекращено");
            return 2;
        }
        ++answers;
        const size_t tab = line.find('\t');
        std::string name, word;
        method::Line reason;
        auto readErrorRow = [&](const std::string& why) {
            word = readError;
            reason = {method::TextSpan(why)};
        };
        const std::string tooLongWhy = "строка длиннее " + std::to_string(MaxLine / 1024) + " КиБ";
        if (tab == std::string::npos) {
            name = "строка " + std::to_string(number);
            readErrorRow(tooLong ? tooLongWhy : "нет табуляции между именем и ответом");
        } else if (tooLong || tooDeep) {
            name = Escaped(line.substr(0, tab));
            readErrorRow(tooLong ? tooLongWhy
                                 : "слишком много вложенных скобок (больше " + std::to_string(MaxDepth) + ")");
        } else {
            name = Escaped(line.substr(0, tab));
            const method::Verdict v = method::CheckAnswer(s, line.substr(tab + 1));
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
            table.rows.push_back({TextCell(name), TextCell(word),
                                  c.WritesDocument() ? method::Cell{std::move(reason)} : TextCell(why)});
    }
    if (reader.TooBig()) {
        CliError("--check-file: " + source + " длиннее " + std::to_string(MaxFile >> 20) +
                 " МиБ — чтение прекращено: в файле ответов столько не бывает");
        return 2;
    }
    if (std::ferror(file))
        return unread();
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
    if (c.output && !WriteReport(c, ReportBlocks(c.function, heading, std::move(table), total)))
        return 1;
    if (answers == 0) {
        CliError("--check-file: в " + in + " нет ни одного ответа");
        return 1;
    }
    return right == answers ? 0 : 1;
}
