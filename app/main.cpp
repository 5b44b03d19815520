// Start-up: the application titled "Мак-Класки", the main window, the hidden About dialog,
// the event loop; the exit code is 0, also when SIGTERM or SIGINT ended the program. The
// window takes no arguments: besides the commands without a window (Cli.h) and --help, any
// argument is an error (exit 2), and so is a display that cannot be reached (exit 1).
#include "Cli.h"
#include "UnitInfo.h"
#include "UnitZVL.h"
#include "Version.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <QHashSeed>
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
    "  zvl --solve \"ФУНКЦИЯ\" [--output ФАЙЛ [--full]]\n"
    "                                        ход решения (ДНФ и КНФ) текстом, без окна;\n"
    "                                        с --output — документ .html, .pdf или текст .txt;\n"
    "                                        документ функции от 7–8 переменных сокращён (длинные\n"
    "                                        списки — первые пункты), с --full — полный\n"
    "  zvl --check \"ФУНКЦИЯ\" \"ОТВЕТ\"        проверка ответа: ДНФ или КНФ этой функции\n"
    "  zvl --check-file \"ФУНКЦИЯ\" ФАЙЛ [--output ОТЧЁТ]\n"
    "                                        проверка ответов из файла (строка: имя, табуляция, ответ;\n"
    "                                        пустые строки и строки с # пропускаются; первая строка, не\n"
    "                                        похожая на ответ, — заголовок), в конце «Итого: верно a из b»;\n"
    "                                        с --output — таблица .html, .pdf или .txt\n"
    "  zvl --exercises N --vars n [--ones k] [--dont-cares k] [--seed s] [--unique]\n"
    "      [--literals a-b] [--any-function] [--variants k] [--title \"ЗАГОЛОВОК\"] --output ФАЙЛ\n"
    "                                        N упражнений с ответами: .pdf, .html или .txt;\n"
    "                                        --unique — ровно одна минимальная ДНФ и одна КНФ;\n"
    "                                        --literals a-b — литералов в минимальной ДНФ;\n"
    "                                        без --any-function у функции не меньше двух единиц,\n"
    "                                        двух нулей и двух тупиковых ДНФ и КНФ (при 3 переменных\n"
    "                                        и меньше — ДНФ или КНФ); --variants k —\n"
    "                                        k вариантов, каждый со своими ответами; на листе\n"
    "                                        строка для фамилии и группы\n"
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
    "Коды выхода: 0 — готово; 1 — файл или вывод не записан, нет дисплея для окна (для --check:\n"
    "ответ неверен; для --check-file: не все ответы верны); 2 — неверные\n"
    "параметры, функция, запись ответа или имя файла, лист, для которого не нашлось функций;\n"
    "3 — для --check: ответ тупиковый и не\n"
    "длиннее лучшего найденного, но минимальность не доказана (НЕ ДОКАЗАНО).\n";

const char* const NoDisplay =
    "zvl: окно не открыть: нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY, или к дисплею нет доступа); "
    "без окна работают --solve, --check, --check-file и --exercises\n";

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
    if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        errno = 0;
        if (std::fputs(Usage, stdout) >= 0 && std::fflush(stdout) == 0)
            return 0;
        CliError("не удалось вывести справку: " + ErrorText(errno ? errno : EIO));
        return 1;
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
    if (argc > 1) {
        if (argv[1][0] == '-')
            CliError("неизвестный параметр " + Quoted(argv[1]) + "; см. zvl --help");
        else
            CliError("лишний аргумент " + Quoted(argv[1]) + ": окно программы открывается без аргументов, "
                     "а команды пишутся с параметром, например --solve; см. zvl --help");
        return 2;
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
        app->Run();
    } catch (const std::exception&) {
        app->ShowException(DescribeException(std::current_exception()));
    }
    delete app;
    return 0;
}
