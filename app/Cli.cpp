// What every command shares: one-line messages, escaping, writing a file or standard output,
// running a command with its errors caught.
#include "Cli.h"

#include "AtomicFile.h"
#include "Characters.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// "Набор 3 …" → "набор 3 …"; "ДНФ …" and "--solve: …" stay.
std::string LowerFirst(std::string s)
{
    const method::Text t = method::Decode(s.substr(0, 8));
    if (t.size() < 2)
        return s;
    const char32_t first = t[0], second = t[1];
    const bool lowerNext = (second >= U'а' && second <= U'я') || second == U'ё' || (second >= 'a' && second <= 'z');
    if (!lowerNext)
        return s;
    if (first >= U'А' && first <= U'Я')
        s.replace(0, method::Utf8(first).size(), method::Utf8(first + 0x20));  // а–я follow А–Я
    else if (first >= 'A' && first <= 'Z')
        s[0] = char(first + 0x20);
    return s;
}

}  // namespace

std::string Escaped(const std::string& s, bool keepTabs)
{
    // Decode turns each byte that starts no well-formed sequence into one U+FFFD; the bytes
    // tell such a byte from a U+FFFD written as one.
    const method::Text text = method::Decode(s);
    std::string out;
    out.reserve(s.size());
    char hex[16];
    size_t at = 0;  // the byte text[i] starts at
    for (const char32_t c : text) {
        if (c == method::ReplacementCharacter && s.compare(at, 3, "\xEF\xBF\xBD") != 0) {
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(static_cast<unsigned char>(s[at])));
            out += hex;
            ++at;
            continue;
        }
        const size_t n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (c == '\t' && keepTabs)
            out += '\t';
        else if (!method::IsUnsafeToShow(c))
            out.append(s, at, n);
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else {
            std::snprintf(hex, sizeof hex, c < 0x80 ? "\\x%02X" : "\\u%04X", unsigned(c));
            out += hex;
        }
        at += n;
    }
    return out;
}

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

void SayIfWrittenInPlace(const std::string& path, bool inPlace)
{
    if (inPlace)
        CliError("файл " + Quoted(path) + " " + WrittenInPlaceNote);
}

bool WriteOutputFile(const std::string& path, const std::string& bytes)
{
    QString error;
    bool inPlace = false;
    if (WriteFileAtomically(QString::fromStdString(path), QByteArray(bytes.data(), qsizetype(bytes.size())), error,
                            &inPlace)) {
        SayIfWrittenInPlace(path, inPlace);
        return true;
    }
    CliError("не удалось записать файл " + Quoted(path) + ": " + error.toStdString());
    return false;
}

namespace {

int Caught(int (*command)(const CommandLine&), const CommandLine& c)
{
    try {
        return command(c);
    } catch (const std::bad_alloc&) {
        CliError("недостаточно памяти");
    } catch (...) {
        CliError("внутренняя ошибка программы");
    }
    return 1;
}

}  // namespace

int RunCommand(int (*command)(const CommandLine&), const CommandLine& c)
{
    if (!c.WritesDocument())
        return Caught(command, c);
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
    return Caught(command, c);
}
