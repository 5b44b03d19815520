// Start-up: the application titled "Мак-Класки", the main window, the hidden About dialog,
// the event loop; the exit code is 0, also when SIGTERM or SIGINT ended the program. Other
// arguments are ignored, except the commands without a window (Cli.h), --help, and an
// unknown option, which is an error.
#include "Cli.h"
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
    "Использование:\n"
    "  zvl                                   окно программы\n"
    "  zvl --solve \"ФУНКЦИЯ\" [--output ФАЙЛ]\n"
    "                                        ход решения (ДНФ и КНФ) текстом, без окна;\n"
    "                                        с --output — документ .html или .pdf\n"
    "  zvl --check \"ФУНКЦИЯ\" \"ОТВЕТ\"        проверка ответа: ДНФ или КНФ этой функции\n"
    "  zvl --check-file \"ФУНКЦИЯ\" ФАЙЛ      проверка ответов из файла (строка: имя, табуляция, ответ)\n"
    "  zvl --exercises N --vars n [--ones k] [--dont-cares k] [--seed s] --output ФАЙЛ\n"
    "                                        N упражнений с ответами: .pdf, .html или .txt\n"
    "  zvl --help                            эта справка\n"
    "\n"
    "ФУНКЦИЯ — число переменных (от 2 до 8), двоеточие и номера наборов, на которых функция\n"
    "равна 1: числа и диапазоны вроде 5-7 через запятую или пробел; после «; d:» — безразличные\n"
    "наборы. Или число переменных, двоеточие и столбец таблицы истинности из 0, 1 и - (не\n"
    "определена). x1 — старший разряд. Примеры: \"3: 0, 1, 2, 5-7\", \"4: 1, 3, 5; d: 2, 7\",\n"
    "\"3: 1110-111\".\n"
    "Или формула: переменные x1…x8, константы 0 и 1; отрицание ¬x1, !x1, ~x1, x1', (…)';\n"
    "конъюнкция x1x2, x1·x2, x1*x2, x1&x2, x1∧x2; ⊕ (^, xor); ∨ (+); → (->, =>); ↔ (<->, ≡);\n"
    "↑ и ↓ только в скобках. Порядок: сначала отрицание, затем конъюнкция, ⊕, ∨, →, ↔\n"
    "(x1 → x2 → x3 — это x1 → (x2 → x3)). Число переменных — наибольший номер (не меньше 2)\n"
    "или перед двоеточием: \"(x1 → x2) ⊕ x3\", \"4: x1 → x3\". --solve показывает формулу\n"
    "со всеми скобками, как она прочитана.\n"
    "Коды выхода: 0 — готово; 1 — файл или вывод не записан (для --check: ответ неверен);\n"
    "2 — неверные параметры, функция или запись ответа.\n";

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
        return std::fputs(Usage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc > 1) {
        const Args rest(argv + 2, argv + argc);
        const std::string option = argv[1];
        if (option == "--solve")
            return SolveCommand(rest);
        if (option == "--check")
            return CheckCommand(rest);
        if (option == "--check-file")
            return CheckFileCommand(rest);
        if (option == "--exercises")
            return ExercisesCommand(rest);
    }
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-') {
            CliError(std::string("неизвестный параметр «") + argv[i] + "»; см. zvl --help");
            return 2;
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
