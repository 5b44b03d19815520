// zvl --solve: the whole solution of a function as plain text, or as the document that
// «Сохранить…» writes.
#include "Cli.h"

#include "EngineBoxes.h"
#include "FunctionArgument.h"
#include "SolutionDocument.h"
#include "Text.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

void CliError(const std::string& message) { std::fprintf(stderr, "zvl: %s\n", message.c_str()); }

bool CliPrint(const std::string& text)
{
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!ok)
        CliError(std::string("не удалось вывести результат: ") + std::strerror(errno ? errno : EIO));
    return ok;
}

int WithOffscreenApp(int (*body)(const Args&), const Args& args)
{
    // Documents are laid out with the program's fonts; no display is needed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's notes (a missing runtime folder, fonts) are not the command's messages.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "zvl: %s\n", message.toLocal8Bit().constData());
    });
    int argc = 1;
    char name[] = "zvl";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    return body(args);
}

namespace {

int Solve(const Args& args)
{
    const ReadResult read = ReadFunctionArgument(args[0]);
    if (!read.ok) {
        CliError(read.message);
        return 2;
    }
    std::unique_ptr<method::Boxes> boxes;
    if (read.fitsGrid)
        boxes = std::make_unique<method::Boxes>(EngineBoxes(read.function.vars, read.entered));
    const method::Solution solution =
        method::Solve(read.function, {}, read.fitsGrid ? &read.entered : nullptr);
    if (args.size() == 3) {
        QString error;
        const QString path = QString::fromLocal8Bit(args[2].c_str());
        if (!WriteSolutionDocument(path, solution, boxes.get(), error)) {
            CliError("не удалось записать файл «" + args[2] + "»: " + error.toStdString());
            return 1;
        }
        return 0;
    }
    const std::string reading = read.formula.empty() ? "" : "Формула, как она прочитана: " + read.formula + "\n\n";
    return CliPrint(reading + method::SolutionText(solution, boxes.get())) ? 0 : 1;
}

int SolveCaught(const Args& args) { return CliCaught(Solve, args); }

}  // namespace

int CliCaught(int (*body)(const Args&), const Args& args)
{
    try {
        return body(args);
    } catch (const std::exception& e) {
        CliError(std::string("ошибка: ") + e.what());
    } catch (...) {
        CliError("неизвестная ошибка");
    }
    return 1;
}

int SolveCommand(const Args& args)
{
    const bool output = args.size() == 3 && args[1] == "--output";
    if (args.size() != 1 && !output) {
        CliError("--solve: ожидается одна функция в кавычках, например --solve \"3: 0, 1, 2, 5-7\", и, по желанию, "
                 "--output ФАЙЛ; см. zvl --help");
        return 2;
    }
    if (output)
        return WithOffscreenApp(SolveCaught, args);
    return SolveCaught(args);
}
