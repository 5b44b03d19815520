// Start-up: the application titled "Мак-Класки", the main window, the hidden About dialog,
// the event loop. Arguments are ignored; the exit code is 0, also when SIGTERM or SIGINT
// ended the program.
#include "UnitInfo.h"
#include "UnitZVL.h"
#include "Version.h"

#include <QIcon>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace vcl;

namespace {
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
}  // namespace

int main(int argc, char** argv)
{
    InstallFontSubstitutes();
    int qtArgc = 1;  // the program takes no arguments
    TQtApplication qt(qtArgc, argv);
    (void)argc;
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
        app->Run();
    } catch (const std::exception&) {
        app->ShowException(DescribeException(std::current_exception()));
    }
    delete app;
    return 0;
}
