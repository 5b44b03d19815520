// zvl --grade KEY ANSWERS: a class's answers marked from an exercise sheet's key. KEY is the
// key's text (as --exercises writes it), or the sheet's command in quotes, which makes the same
// sheet again; ANSWERS a table, a row an answer (method/Grade.h). The marks as text on standard
// output, or with --output as a table (.csv) or a document (.html, .pdf; .txt), written through
// the one dispatch of report files (writers/ReportFile.h). Exit 0 when the table is made, 2 for
// input that does not read (the line named), 1 when the output is not written.
#include "Cli.h"

#include "Grade.h"
#include "InputFile.h"
#include "ReportFile.h"
#include "TextWriter.h"

#include <QString>

#include <sys/stat.h>

namespace {

// A key's file or a table of answers is kilobytes; these bounds only stop an endless stream.
constexpr size_t MaxKey = size_t(16) << 20;
constexpr size_t MaxAnswers = size_t(64) << 20;

// What a file that cannot be read is said as.
bool Unread(const InputFile& in, const std::string& what, size_t limit)
{
    if (in.fault == InputFile::Fault::TooBig)
        CliError("--grade: " + what + " длиннее " + std::to_string(limit >> 20) + " МиБ — чтение прекращено");
    else
        CliError("--grade: не удалось прочитать " + what + ": " + ErrorText(in.error));
    return false;
}

// The sheet made again from its command; `where` says where the command was found.
bool KeyOfCommand(const std::string& command, const std::string& where, method::GradeKey& key)
{
    const method::SheetCommandReading r = method::ReadSheetCommand(command);
    if (!r.ok) {
        CliError("--grade: " + where + " «" + command + "», позиция " + std::to_string(r.error.position + 1) + ": " +
                 r.error.message);
        return false;
    }
    const method::ExerciseSheet sheet = method::MakeExercises(r.options);
    if (!sheet.ok) {
        CliError("--grade: лист по команде «" + command + "» не составить: " + sheet.message);
        return false;
    }
    key = method::KeyOfSheet(sheet);
    return true;
}

// The key: a file, else the sheet's command itself. `name` is how the report names it.
bool ReadKeyArgument(const std::string& argument, method::GradeKey& key, std::string& name, InputFile& in)
{
    struct stat st {};
    if (stat(argument.c_str(), &st) != 0 && argument.find("--exercises") != std::string::npos) {
        name = "лист по команде " + argument;
        return KeyOfCommand(argument, "команда листа", key);
    }
    name = argument == "-" ? "стандартный ввод" : Quoted(argument);
    if (!in.Read(argument, MaxKey))
        return Unread(in, "ключ " + Quoted(argument), MaxKey);
    method::KeyReading r = method::ReadKey(std::move(in.bytes));
    if (r.ok) {
        key = std::move(r.key);
        return true;
    }
    if (!r.command.empty()) {
        name += " (лист по его команде)";
        return KeyOfCommand(r.command, "ключ " + Quoted(argument) + ": команда листа", key);
    }
    CliError("--grade: ключ " + Quoted(argument) + ": " + method::TableErrorText(r.error));
    return false;
}

}  // namespace

int GradeCommand(const CommandLine& c)
{
    method::GradeOptions options;
    if (c.deadEndPoints && !method::ReadPointShare(*c.deadEndPoints, options.deadEndPoints)) {
        CliError("--grade: --dead-end-points " + Quoted(*c.deadEndPoints) +
                 ": ожидается доля балла за тупиковую, но не минимальную форму — от 0 до 1, например 0.5");
        return 2;
    }
    if (c.key == "-" && c.answers == "-") {
        CliError("--grade: ключ и ответы — оба стандартный ввод («-»); задайте хотя бы одно файлом");
        return 2;
    }
    method::GradeKey key;
    std::string keyName;
    InputFile keyFile;
    if (!ReadKeyArgument(c.key, key, keyName, keyFile))
        return 2;

    const bool standardInput = c.answers == "-";
    const std::string source = standardInput ? "стандартный ввод" : "файл " + Quoted(c.answers);
    InputFile answers;
    if (!answers.Read(c.answers, MaxAnswers))
        return Unread(answers, source, MaxAnswers), 2;
    if (c.output && (answers.Is(*c.output) || keyFile.Is(*c.output))) {
        CliError("--grade: отчёт " + Quoted(*c.output) + " — это сам " + (answers.Is(*c.output) ? source + " с ответами" : "ключ") +
                 "; задайте другой файл");
        return 2;
    }
    const method::AnswerTableReading table = method::ReadAnswerTable(std::move(answers.bytes), key);
    if (!table.ok) {
        CliError("--grade: " + source + ": " + method::TableErrorText(table.error));
        return 2;
    }
    if (table.rows.empty()) {
        CliError("--grade: в " + (standardInput ? std::string("стандартном вводе") : "файле " + Quoted(c.answers)) +
                 " нет ни одного ответа — только " + (table.heading ? "заголовок" : "пустые строки и комментарии"));
        return 2;
    }
    const method::GradeResult result = method::Grade(key, table, options);
    method::GradeSources sources;
    sources.key = keyName;
    sources.answers = standardInput ? "стандартный ввод" : Quoted(c.answers);
    sources.encoding = table.encoding;
    sources.shown = [](const std::string& s) { return Escaped(s); };
    const std::vector<method::Block> blocks = method::GradeBlocks(result, key, sources);
    if (!c.output)
        return CliPrint(writers::BlocksText(blocks)) ? 0 : 1;
    QString error;
    bool inPlace = false;
    if (!writers::WriteReportFile(QString::fromStdString(*c.output), c.format, method::GradeTitle, blocks,
                                  {c.fragment}, error, {}, &inPlace)) {
        CliError("не удалось записать файл " + Quoted(*c.output) + ": " + error.toStdString());
        return 1;
    }
    SayIfWrittenInPlace(*c.output, inPlace);
    return 0;
}
