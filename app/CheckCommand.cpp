// zvl --check and --check-file: a learner's DNF or CNF of a function checked, one verdict line
// per answer: a fixed word (ВЕРНО, НЕ МИНИМАЛЬНАЯ, …), a colon and the evidence.
#include "Cli.h"

#include "Answer.h"
#include "FunctionText.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <cstdio>
#include <map>
#include <string>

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

int CheckFile(const Args& args)
{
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

    const method::Solution s = method::Solve(f);
    std::map<std::string, int> counts;
    int answers = 0;
    bool allRead = true;
    const std::string readError = method::VerdictWord(VerdictKind::ReadError, method::Side::Dnf);
    LineReader reader(file);
    std::string line;
    bool tooLong = false, tooDeep = false;
    for (int number = 1; reader.Next(line, tooLong, tooDeep); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)  // a byte order mark
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r' && !tooLong && !tooDeep)
            line.pop_back();
        if (Blank(line) && !tooLong && !tooDeep)
            continue;
        ++answers;
        const size_t tab = line.find('\t');
        std::string name, verdict, word;
        if (tab == std::string::npos) {
            name = "строка " + std::to_string(number);
            word = readError;
            verdict = word + (tooLong ? ": строка длиннее " + std::to_string(MaxLine / 1024) + " КиБ"
                                      : ": нет табуляции между именем и ответом");
        } else if (tooLong || tooDeep) {
            name = line.substr(0, tab);
            word = readError;
            verdict = word + (tooLong ? ": строка длиннее " + std::to_string(MaxLine / 1024) + " КиБ"
                                      : ": слишком много вложенных скобок (больше " + std::to_string(MaxDepth) + ")");
        } else {
            name = line.substr(0, tab);
            const method::Verdict v = method::CheckAnswer(s, line.substr(tab + 1));
            word = method::VerdictWord(v.kind, v.side);
            verdict = method::VerdictLine(v);
        }
        allRead = allRead && word != readError;
        ++counts[word];
        // Buffered; the summary's print flushes and says a failure.
        const std::string out = name + "\t" + verdict + "\n";
        errno = 0;
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
            CliError("не удалось вывести результат: " + ErrorText(errno ? errno : EIO));
            return 1;
        }
    }
    if (std::ferror(file))
        return unread();
    // The summary, the verdicts in the order they are checked.
    std::string out = "Итого ответов: " + std::to_string(answers);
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
    out += "\n";
    if (!CliPrint(out))
        return 1;
    return allRead ? 0 : 1;
}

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
    if (args.size() != 2) {
        CliError("--check-file: ожидаются функция в кавычках и файл ответов (в строке: имя, табуляция, ответ); "
                 "см. zvl --help");
        return 2;
    }
    return CliCaught(CheckFile, args);
}
