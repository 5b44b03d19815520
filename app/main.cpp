// Start-up: the application titled "Мак-Класки", the main window, the hidden About dialog,
// the event loop; the exit code is 0, also when SIGTERM or SIGINT ended the program. The
// command line is read once (Cli.h): a command without a window, --help, --version, or the
// window, which takes no arguments but --open FILE (any other is an error, exit 2; so is a
// file --open cannot read); a display that cannot be reached is exit 1.
#include "Cli.h"
#include "FileButtons.h"
#include "PasteGuard.h"
#include "UnitInfo.h"
#include "UnitZVL.h"
#include "Version.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QHashSeed>
#include <QIcon>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace vcl;

namespace {

const char* const NoDisplay =
    "zvl: окно не открыть: нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY, или к дисплею нет доступа); "
    "без окна работают --solve, --check, --check-file, --check-steps и --exercises\n";

// SIGTERM and SIGINT (the session ending, Ctrl+C in a terminal) close the main window as its
// close box does, so the program releases everything and returns 0. The handler only writes
// a byte; the event loop reads it.
int signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    char b = 1;
    ssize_t n = write(signalPipe[1], &b, 1);
    (void)n;
}

void CloseOnSignals()
{
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char b;
        ssize_t n = read(signalPipe[0], &b, 1);
        (void)n;
        if (FormInfo && FormInfo->Visible())
            FormInfo->Close();
        if (Form1)
            Form1->Close();
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// The window's start-up: Qt's lines are kept back until the window's platform is up. When no
// display can be reached (Qt would end the program with an abort), one Russian line, exit 1.
std::vector<std::pair<QtMsgType, QString>>* startLines = nullptr;

void StartMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplay, stderr);
        std::fflush(stderr);
        _exit(1);
    }
    if (startLines)
        startLines->push_back({type, text});
}

bool DisplayNamed()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv)
{
    // A file that may not grow (ulimit -f) is a write error the writer reports, not a signal
    // that ends the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The same hashing in every run: a PDF's fonts are written in the same order.
    QHashSeed::setDeterministicGlobalSeed();
    CommandLine c;
    if (!ReadCommandLine(argc, argv, c))
        return 2;
    switch (c.command) {
    case CommandLine::Command::Help: return PrintHelp();
    case CommandLine::Command::Version: return PrintVersion();
    case CommandLine::Command::Solve: return RunCommand(SolveCommand, c);
    case CommandLine::Command::Check: return RunCommand(CheckCommand, c);
    case CommandLine::Command::CheckFile: return RunCommand(CheckFileCommand, c);
    case CommandLine::Command::Exercises: return RunCommand(ExercisesCommand, c);
    case CommandLine::Command::CheckSteps: return RunCommand(CheckStepsCommand, c);
    case CommandLine::Command::Circuit: return RunCommand(CircuitCommand, c);
    case CommandLine::Command::Complete: return RunCommand(CompleteCommand, c);
    case CommandLine::Command::Grade: return RunCommand(GradeCommand, c);
    case CommandLine::Command::SolveSystem: return RunCommand(SystemCommand, c);
    case CommandLine::Command::Window: break;
    }
    // --open: the file is read before the window opens; one that cannot be read is exit 2.
    files::FunctionFile opened;
    if (c.open) {
        opened = files::ReadFunctionFile(QFile::decodeName(c.open->c_str()));
        if (!opened.ok) {
            CliError(opened.message);
            return 2;
        }
    }
    if (!DisplayNamed()) {
        std::fputs(NoDisplay, stderr);
        return 1;
    }
    InstallFontSubstitutes();
    int qtArgc = 1;  // the window takes no arguments
    std::vector<std::pair<QtMsgType, QString>> lines;
    startLines = &lines;
    const QtMessageHandler usual = qInstallMessageHandler(StartMessage);
    TQtApplication qt(qtArgc, argv);
    InstallPasteGuard();
    qInstallMessageHandler(usual);
    startLines = nullptr;
    for (const auto& [type, text] : lines)
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    QGuiApplication::setDesktopFileName(ZVL_DESKTOP_ID);
    QCoreApplication::setApplicationName(ZVL_INTERNAL_NAME);
    QCoreApplication::setApplicationVersion(ZVL_VERSION);
    InstallTranslations();
    InitResources();
    QGuiApplication::setWindowIcon(QIcon(":/icons/zvl.png"));
    CloseOnSignals();

    auto* app = new TApplication;
    try {
        app->Initialize();
        app->SetTitle("Мак-Класки");
        app->CreateForm(Form1);
        app->CreateForm(FormInfo);
        if (c.open)  // once the window is shown
            QTimer::singleShot(0, Form1->Handle(), [&opened, path = QFile::decodeName(c.open->c_str())] {
                Dispatch([&] {
                    files::AddRecentFile(path);
                    files::ShowFunctionFile(opened);
                });
            });
        app->Run();
    } catch (const std::exception&) {
        app->ShowException(DescribeException(std::current_exception()));
    }
    delete app;
    return 0;
}
