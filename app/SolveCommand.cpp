// zvl --solve: the whole solution of a function as plain text, or as the document that
// «Сохранить…» writes.
#include "Cli.h"

#include "AtomicFile.h"
#include "EngineRun.h"
#include "FunctionArgument.h"
#include "SolutionDocument.h"
#include "TextWriter.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// The length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes there are not one.
size_t Utf8At(const std::string& s, size_t i, char32_t& c)
{
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (d & 0x3F);
    }
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

bool ValidUtf8(const std::string& s)
{
    char32_t c;
    for (size_t i = 0, n; i < s.size(); i += n)
        if ((n = Utf8At(s, i, c)) == 0)
            return false;
    return true;
}

// One line, every character readable: what a terminal would act on or cannot show is escaped.
std::string Escaped(const std::string& s)
{
    std::string out;
    char hex[16];
    for (size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const size_t n = Utf8At(s, i, c);
        if (n == 0) {
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
            out += hex;
            ++i;
            continue;
        }
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
            out += hex;
        } else if ((c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
                   (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            std::snprintf(hex, sizeof hex, "\\u%04X", unsigned(c));
            out += hex;
        } else {
            out.append(s, i, n);
        }
        i += n;
    }
    return out;
}

// "Набор 3 …" → "набор 3 …"; "ДНФ …" and "--solve: …" stay.
std::string LowerFirst(std::string s)
{
    char32_t first = 0, second = 0;
    const size_t n = s.empty() ? 0 : Utf8At(s, 0, first);
    if (n == 0 || n >= s.size() || Utf8At(s, n, second) == 0)
        return s;
    const bool lowerNext = (second >= U'а' && second <= U'я') || second == U'ё' || (second >= 'a' && second <= 'z');
    if (!lowerNext)
        return s;
    if (first >= U'А' && first <= U'Я') {
        const char32_t lower = first + 0x20;  // а–я follow А–Я
        std::string l;
        l += char(0xC0 | (lower >> 6));
        l += char(0x80 | (lower & 0x3F));
        s.replace(0, n, l);
    } else if (first >= 'A' && first <= 'Z') {
        s[0] = char(first + 0x20);
    }
    return s;
}

}  // namespace

void CliError(const std::string& message)
{
    const std::string line = "zvl: " + Escaped(LowerFirst(message)) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

std::string ErrorText(int errnum) { return SystemErrorText(errnum); }

bool CliPrint(const std::string& text)
{
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!ok)
        CliError("не удалось вывести результат: " + ErrorText(errno ? errno : EIO));
    return ok;
}

bool OutputFormatOf(const std::string& command, const std::string& path, writers::Format& format)
{
    if (!ValidUtf8(path)) {
        CliError(command + ": имя файла " + Quoted(path) + " не в кодировке UTF-8");
        return false;
    }
    const std::optional<writers::Format> named = writers::FormatOfPath(QString::fromStdString(path));
    if (!named) {
        CliError(command + ": файл " + Quoted(path) + " — ожидается имя с расширением .pdf, .html, .htm или .txt");
        return false;
    }
    format = *named;
    return true;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes)
{
    QString error;
    if (WriteFileAtomically(QString::fromStdString(path), QByteArray(bytes.data(), qsizetype(bytes.size())), error))
        return true;
    CliError("не удалось записать файл " + Quoted(path) + ": " + error.toStdString());
    return false;
}

int WithOffscreenApp(int (*body)(const Args&), const Args& args)
{
    // Documents are laid out with the program's fonts; no display is needed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's notes (a missing runtime folder, fonts) are not the command's messages.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            CliError(message.toStdString());
    });
    int argc = 1;
    char name[] = "zvl";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    return body(args);
}

namespace {

// The arguments of --solve: the function, then --output FILE and --full in any order.
struct SolveArgs {
    std::string function;
    bool hasOutput = false;  // else standard output
    std::string output;
    bool full = false;   // a document of every step, also for 7–8 variables
};

bool ReadSolveArgs(const Args& args, SolveArgs& out)
{
    if (args.empty())
        return false;
    out.function = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--output" && !out.hasOutput && i + 1 < args.size()) {
            out.hasOutput = true;
            out.output = args[++i];
        } else if (args[i] == "--full" && !out.full) {
            out.full = true;
        } else {
            return false;
        }
    }
    return true;
}

int Solve(const Args& args)
{
    SolveArgs a;
    ReadSolveArgs(args, a);
    const ReadResult read = ReadFunctionArgument(a.function);
    if (!read.ok) {
        CliError(read.message);
        return 2;
    }
    std::unique_ptr<method::Boxes> boxes;
    if (read.fitsGrid)
        boxes = std::make_unique<method::Boxes>(MinimiseInEngine(read.function.vars, read.entered));
    const method::Solution solution =
        method::Solve(read.function, {}, read.fitsGrid ? &read.entered : nullptr);
    // A formula's report opens with its truth table; the reading is the formula fully
    // parenthesised, which reads back as the same tree.
    const method::FormulaReading formula =
        read.formula.empty() ? method::FormulaReading{} : method::ReadFormula(read.formula, read.function.vars);
    const method::Formula* parsed = formula.ok ? &formula.formula : nullptr;
    if (a.hasOutput) {
        writers::Format format = writers::Format::Text;
        OutputFormatOf("--solve", a.output, format);
        // The text is always whole; a document summarises a large function unless --full.
        if (format == writers::Format::Text)
            return WriteOutputFile(a.output, writers::ReportText(method::MakeReport(solution, boxes.get(), parsed)))
                       ? 0
                       : 1;
        const method::Report report = method::MakeReport(solution, boxes.get(), parsed,
                                                         a.full ? method::Extent::Full : method::Extent::Summary);
        QString error;
        if (!WriteSolutionDocument(QString::fromStdString(a.output), solution, report, error)) {
            CliError("не удалось записать файл " + Quoted(a.output) + ": " + error.toStdString());
            return 1;
        }
        return 0;
    }
    const method::Report report = method::MakeReport(solution, boxes.get(), parsed);
    const std::string reading = read.formula.empty() ? "" : "Формула, как она прочитана: " + read.formula + "\n\n";
    return CliPrint(reading + writers::ReportText(report)) ? 0 : 1;
}

int SolveCaught(const Args& args) { return CliCaught(Solve, args); }

}  // namespace

int CliCaught(int (*body)(const Args&), const Args& args)
{
    try {
        return body(args);
    } catch (const std::bad_alloc&) {
        CliError("недостаточно памяти");
    } catch (...) {
        CliError("внутренняя ошибка программы");
    }
    return 1;
}

int SolveCommand(const Args& args)
{
    SolveArgs a;
    if (!ReadSolveArgs(args, a) || (a.full && !a.hasOutput)) {
        CliError("--solve: ожидается одна функция в кавычках, например --solve \"3: 0, 1, 2, 5-7\", и, по желанию, "
                 "--output ФАЙЛ и (для документа) --full; см. zvl --help");
        return 2;
    }
    const bool output = a.hasOutput;
    writers::Format format = writers::Format::Text;
    if (output && !OutputFormatOf("--solve", a.output, format))
        return 2;
    if (output && format != writers::Format::Text)
        return WithOffscreenApp(SolveCaught, args);
    return SolveCaught(args);
}
