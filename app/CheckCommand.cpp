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
#include <sstream>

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
    return v.kind == VerdictKind::Correct ? 0 : v.kind == VerdictKind::ReadError ? 2 : 1;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

int CheckFile(const Args& args)
{
    method::Function f;
    if (!ReadFunction(args[0], f))
        return 2;
    std::string text;
    errno = 0;
    std::FILE* file = std::fopen(args[1].c_str(), "rb");
    bool read = file != nullptr;
    if (file) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        read = !std::ferror(file);
        std::fclose(file);
    }
    if (!read) {
        CliError("не удалось прочитать файл «" + args[1] + "»: " + std::strerror(errno ? errno : EIO));
        return 2;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)  // a byte order mark
        text.erase(0, 3);

    const method::Solution s = method::Solve(f);
    std::map<std::string, int> counts;
    int answers = 0;
    bool allRead = true;
    std::string out;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Blank(line))
            continue;
        ++answers;
        const size_t tab = line.find('\t');
        std::string name, verdict, word;
        if (tab == std::string::npos) {
            name = "строка " + std::to_string(number);
            word = method::VerdictWord(VerdictKind::ReadError, method::Side::Dnf);
            verdict = word + ": нет табуляции между именем и ответом";
        } else {
            name = line.substr(0, tab);
            const method::Verdict v = method::CheckAnswer(s, line.substr(tab + 1));
            word = method::VerdictWord(v.kind, v.side);
            verdict = method::VerdictLine(v);
        }
        allRead = allRead && word != method::VerdictWord(VerdictKind::ReadError, method::Side::Dnf);
        ++counts[word];
        out += name + "\t" + verdict + "\n";
    }
    // The summary, the verdicts in the order they are checked.
    out += "Итого ответов: " + std::to_string(answers);
    std::string sep = "; ";
    for (auto [kind, side] : {std::pair{VerdictKind::NotImplicant, method::Side::Dnf},
                              std::pair{VerdictKind::NotImplicant, method::Side::Cnf},
                              std::pair{VerdictKind::NotEqual, method::Side::Dnf},
                              std::pair{VerdictKind::NotPrime, method::Side::Dnf},
                              std::pair{VerdictKind::Redundant, method::Side::Dnf},
                              std::pair{VerdictKind::NotMinimal, method::Side::Dnf},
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
