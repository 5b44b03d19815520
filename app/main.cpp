// Start-up: the application titled "Мак-Класки", the main window, the hidden About dialog,
// the event loop; the exit code is 0, also when SIGTERM or SIGINT ended the program. Other
// arguments are ignored, except --solve (the solution as text, no window) and --help.
#include "Alloc.h"
#include "FunctionInput.h"
#include "Solution.h"
#include "UnitInfo.h"
#include "UnitZVL.h"
#include "Version.h"

#include <cstdio>
#include <cstring>

#include <QIcon>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace vcl;

namespace {

const char* const Usage =
    "Usage: zvl                      the window\n"
    "       zvl --solve \"N: SETS\"     the solution as text, without a window\n"
    "\n"
    "N is the number of variables (2 to 8), SETS the set numbers of the perfect DNF in\n"
    "the order of entry: decimal numbers and ranges such as 5-7, separated by commas,\n"
    "blanks or semicolons, 2 to 20 sets; x1 is the highest bit; a set given twice is\n"
    "entered twice. Example: zvl --solve \"3: 0, 1, 2, 5-7\"\n"
    "Exit status: 0, or 2 when the function cannot be read.\n";

// zvl --solve "N: SETS": the same engine calls as the window's minimisation, the solution
// printed as text.
int Solve(const char* arg)
{
    const QString text = QString::fromLocal8Bit(arg);
    const int colon = text.indexOf(':');
    bool ok = false;
    const int n = colon < 0 ? 0 : text.left(colon).trimmed().toInt(&ok);
    if (colon < 0 || !ok) {
        std::fprintf(stderr, "zvl: ожидается «число переменных: номера наборов», например \"3: 0, 1, 2, 5-7\"\n");
        return 2;
    }
    FunctionReading r = ReadFunction(n, FunctionForm::SetNumbers, text.mid(colon + 1));
    if (!r.ok) {
        std::fprintf(stderr, "zvl: %s\n", r.message.toUtf8().constData());
        return 2;
    }
    KolPer = uint8_t(n);
    KolKon = uint8_t(r.sets.size());
    GroupCount = int8_t(KolPer + 1);
    SdnfTerms = NewArray<TTerm>(KolKon);
    for (int i = 0; i < KolKon; ++i) {
        SdnfTerms[i].Mask = (1u << KolPer) - 1;
        SdnfTerms[i].Value = r.sets[i];
    }
    MinimiseAll();  // the command's engine steps, in its order
    std::fputs(SolutionText(ExplainSolution()).c_str(), stdout);
    FreeEngineResults();
    FreeArray(SdnfTerms);
    return 0;
}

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
    if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc > 1 && !std::strcmp(argv[1], "--solve")) {
        if (argc != 3) {
            std::fputs(Usage, stderr);
            return 2;
        }
        return Solve(argv[2]);
    }
    InstallFontSubstitutes();
    int qtArgc = 1;  // the window takes no arguments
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
