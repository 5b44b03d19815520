// zvl --check and --check-file: a learner's DNF or CNF of a function checked, one verdict line
// per answer: a fixed word (ВЕРНО, НЕ МИНИМАЛЬНАЯ, …), a colon and the evidence. --check-file
// ends with the score and can write the verdicts as a table (--output).
#include "Cli.h"

#include "Answer.h"
#include "Document.h"
#include "FunctionText.h"

#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>
#include <exception>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using method::VerdictKind;

// Reads the function argument; false (the message printed) when it cannot be read.
bool ReadFunction(const std::string& text, method::Function& f)
{
    const method::FunctionReading r = method::ReadFunctionText(text);
    if (!r.ok) {
        CliError(r.message);
        return false;
    }
    f = r.function;
    return true;
}

int Check(const Args& args)
{
    method::Function f;
    if (!ReadFunction(args[0], f))
        return 2;
    const method::Solution s = method::Solve(f);
    const method::Verdict v = method::CheckAnswer(s, args[1]);
    if (!CliPrint(method::VerdictLine(v) + "\n"))
        return 1;
    return v.kind == VerdictKind::Correct    ? 0
           : v.kind == VerdictKind::ReadError ? 2
           : v.kind == VerdictKind::Unproven  ? 3
                                              : 1;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The longest line read whole: far more than any answer of 8 variables (a few kilobytes); a
// longer one is reported, not kept.
constexpr size_t MaxLine = 256 * 1024;
// Deeper parentheses than the answer's reader takes.
constexpr int MaxDepth = 50;

// The answers' file, line by line, each line bounded: memory stays flat whatever the file.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    // The next line without its end; false at the end of the file or on a read error.
    // `tooLong`: the line was longer than MaxLine (only its beginning is kept); `tooDeep`:
    // its parentheses nest deeper than MaxDepth (only the part up to there is kept).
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

private:
    std::FILE* file_;
    char buffer_[65536];
    size_t at_ = 0, size_ = 0;
};

// One student's line of the report.
struct Row {
    std::string name, word, reason;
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

std::string ReportText(const std::vector<Row>& rows, const std::string& heading, const std::string& total)
{
    std::string out = heading.empty() ? "" : heading + "\n\n";
    out += "Студент\tЗаключение\tПричина\n";
    for (const Row& r : rows)
        out += r.name + "\t" + r.word + "\t" + r.reason + "\n";
    return out + "\n" + total + "\n";
}

QString ReportHtml(const std::string& function, const std::vector<Row>& rows, const std::string& heading,
                   const std::string& total)
{
    auto e = [](const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); };
    QString body = "<h1>Проверка ответов</h1>\n<p>Функция: <span class=\"mono\">" + e(function) + "</span></p>\n";
    if (!heading.empty())
        body += "<p class=\"note\">" + e(heading) + "</p>\n";
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr><th>Студент</th><th>Заключение</th>"
            "<th>Причина</th></tr></thead>\n";
    for (const Row& r : rows)
        body += "<tr><td>" + e(r.name) + "</td><td>" + e(r.word) + "</td><td>" + e(r.reason) + "</td></tr>\n";
    body += "</table>\n<p><b>" + e(total) + "</b></p>\n";
    return DocumentPage("Проверка ответов", body);
}

int CheckFile(const Args& args)
{
    const bool report = args.size() == 4;
    writers::Format format = writers::Format::Text;
    if (report && !OutputFormatOf("--check-file", args[3], format))
        return 2;
    method::Function f;
    if (!ReadFunction(args[0], f))
        return 2;
    errno = 0;
    std::FILE* file = std::fopen(args[1].c_str(), "rb");
    if (!file) {
        CliError("не удалось прочитать файл " + Quoted(args[1]) + ": " + ErrorText(errno ? errno : EIO));
        return 2;
    }
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{file};
    auto unread = [&] {
        CliError("не удалось прочитать файл " + Quoted(args[1]) + ": " + ErrorText(errno ? errno : EIO));
        return 2;
    };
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
    std::vector<Row> rows;  // kept only for the report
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
        if (answers == 0 && heading.empty() && !tooLong && !tooDeep && Heading(line, f.vars)) {
            heading = "Строка " + std::to_string(number) + " — заголовок, не ответ: " + line;
            if (!print(heading + "\n"))
                return 1;
            continue;
        }
        ++answers;
        const size_t tab = line.find('\t');
        Row row;
        if (tab == std::string::npos) {
            row.name = "строка " + std::to_string(number);
            row.word = readError;
            row.reason = tooLong ? "строка длиннее " + std::to_string(MaxLine / 1024) + " КиБ"
                                 : "нет табуляции между именем и ответом";
        } else if (tooLong || tooDeep) {
            row.name = line.substr(0, tab);
            row.word = readError;
            row.reason = tooLong ? "строка длиннее " + std::to_string(MaxLine / 1024) + " КиБ"
                                 : "слишком много вложенных скобок (больше " + std::to_string(MaxDepth) + ")";
        } else {
            row.name = line.substr(0, tab);
            const method::Verdict v = method::CheckAnswer(s, line.substr(tab + 1));
            row.word = method::VerdictWord(v.kind, v.side);
            row.reason = v.evidence;
            right += v.kind == VerdictKind::Correct;
        }
        ++counts[row.word];
        if (!print(row.name + "\t" + row.word + (row.reason.empty() ? "" : ": " + row.reason) + "\n"))
            return 1;
        if (report)
            rows.push_back(std::move(row));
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
    if (report) {
        if (format == writers::Format::Text) {
            if (!WriteOutputFile(args[3], ReportText(rows, heading, total)))
                return 1;
        } else {
            QString error;
            if (!WriteDocument(QString::fromStdString(args[3]), format,
                               ReportHtml(args[0], rows, heading, total), {}, error)) {
                CliError("не удалось записать файл " + Quoted(args[3]) + ": " + error.toStdString());
                return 1;
            }
        }
    }
    if (answers == 0) {
        CliError("--check-file: в файле " + Quoted(args[1]) + " нет ни одного ответа");
        return 1;
    }
    return right == answers ? 0 : 1;
}

int CaughtCheckFile(const Args& args) { return CliCaught(CheckFile, args); }

}  // namespace

int CheckCommand(const Args& args)
{
    if (args.size() != 2) {
        CliError("--check: ожидаются функция и ответ в кавычках, например --check \"3: 0, 1, 2, 5-7\" "
                 "\"¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\"; см. zvl --help");
        return 2;
    }
    return CliCaught(Check, args);
}

int CheckFileCommand(const Args& args)
{
    if (!(args.size() == 2 || (args.size() == 4 && args[2] == "--output"))) {
        CliError("--check-file: ожидаются функция в кавычках и файл ответов (в строке: имя, табуляция, ответ), "
                 "затем, если нужен отчёт, --output отчёт.pdf, .html или .txt; см. zvl --help");
        return 2;
    }
    // A PDF is laid out with the program's fonts: it needs the application, not a display.
    if (args.size() == 4 && writers::FormatOfPath(QString::fromStdString(args[3])) == writers::Format::Pdf)
        return WithOffscreenApp(CaughtCheckFile, args);
    return CaughtCheckFile(args);
}
