// The one reading of the command line: every command's options on one QCommandLineParser, the
// same rules for all of them, and the text of `zvl --help`.
#include "Cli.h"

#include "Characters.h"
#include "Exercises.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

using Command = CommandLine::Command;

// The text is written by hand and not built from the Options table below, so a new option has to
// be added in both places. PrintHelp writes these bytes to stdout as they stand; the columns are
// padded with spaces inside each literal, and the adjacent literals join into one string, so each
// line needs its own \n.
const char* const Usage =
    "Использование:\n"
    "  zvl [--open ФАЙЛ]                     окно программы; с --open — с функцией из файла\n"
    "                                        (его пишет «Сохранить функцию…»: строка «функция: 4: 1, 3;\n"
    "                                        d: 7» и, по желанию, «ответ: …»)\n"
    "  zvl --solve \"ФУНКЦИЯ\" [--output ФАЙЛ [--full]]\n"
    "                                        ход решения (ДНФ и КНФ) текстом, без окна;\n"
    "                                        с --output — документ .html, .pdf или текст .txt;\n"
    "                                        документ функции от 7–8 переменных сокращён (длинные\n"
    "                                        списки — первые пункты), с --full — полный\n"
    "  zvl --solve \"ФУНКЦИЯ\" --map [--side dnf|cnf] --output КАРТА.svg\n"
    "                                        карта Карно (2–6 переменных) с группами минимальной\n"
    "                                        ДНФ (--side cnf — КНФ) в файл SVG\n"
    "  zvl --solve-system \"F1\" \"F2\" … [--output ФАЙЛ [--full]]\n"
    "                                        система от 2 до 16 функций одних и тех же переменных,\n"
    "                                        минимизированная совместно (общая конъюнкция считается\n"
    "                                        один раз): склеивание с метками функций, простые\n"
    "                                        импликанты системы, совместная таблица, ядро, минимум\n"
    "                                        ДНФ и КНФ, каждая функция отдельно; каждая F — как у\n"
    "                                        --solve; с --output — документ .html, .pdf или .txt\n"
    "  zvl --check \"ФУНКЦИЯ\" \"ОТВЕТ\"        проверка ответа: ДНФ или КНФ этой функции\n"
    "      [--output ФАЙЛ]                   с --output — проверка документом (с картой Карно):\n"
    "                                        .html, .pdf, .tex или текст .txt\n"
    "  zvl --check-file \"ФУНКЦИЯ\" ФАЙЛ [--output ОТЧЁТ]\n"
    "                                        проверка ответов из файла (строка: имя, табуляция, ответ;\n"
    "                                        вместо табуляции годятся «;», «,» (CSV) и два пробела, имя\n"
    "                                        без них — слова в начале строки; UTF-8, UTF-16 или\n"
    "                                        Windows-1251; пустые строки и строки с # пропускаются; первая\n"
    "                                        строка, не похожая на ответ, — заголовок; файл без ответов —\n"
    "                                        код 2), в конце «Итого: верно a из b»;\n"
    "                                        ФАЙЛ «-» — стандартный ввод; строка длиннее 256 КиБ — ошибка\n"
    "                                        записи; файл длиннее 64 МиБ или больше 250000 ответов не\n"
    "                                        дочитывается (код 2); с --output — таблица .html, .pdf, .csv\n"
    "                                        или .txt (с ответом каждого студента)\n"
    "  zvl --check-steps \"ФУНКЦИЯ\" ФАЙЛ     проверка решения по шагам: строки «ДНФ» или «КНФ» (первой,\n"
    "                                        по желанию), «шаг K: T, T, …» (члены K-го склеивания),\n"
    "                                        «простые: T, …», «ядро: T, …», «ответ: ФОРМА»; T — куб из\n"
    "                                        0, 1, – (x1 первой) или конъюнкция (дизъюнкция для КНФ);\n"
    "                                        на каждый шаг строка «…: ВЕРНО» или «…: ОШИБКА: » со всеми\n"
    "                                        ошибками, в конце «Итого: верно a из b»; ФАЙЛ «-» —\n"
    "                                        стандартный ввод; код 0 — все шаги верны, 1 — есть ошибка,\n"
    "                                        2 — файл без шагов или не прочитан (строка и позиция)\n"
    "  zvl --exercises N --vars n [--ones k] [--dont-cares k] [--seed s] [--unique]\n"
    "      [--literals a-b] [--any-function] [--variants k] [--title \"ЗАГОЛОВОК\"] [--output ФАЙЛ]\n"
    "                                        N упражнений с ответами: текстом, с --output — .pdf,\n"
    "                                        .html или .txt;\n"
    "                                        --unique — ровно одна минимальная ДНФ и одна КНФ;\n"
    "                                        --literals a-b — литералов в минимальной ДНФ;\n"
    "                                        без --any-function у функции не меньше двух единиц,\n"
    "                                        двух нулей и двух тупиковых ДНФ и КНФ (при 3 переменных\n"
    "                                        и меньше — ДНФ или КНФ); --variants k —\n"
    "                                        k вариантов, каждый со своими ответами; на листе\n"
    "                                        строка для фамилии и группы\n"
    "  zvl --circuit БАЗИС \"ФУНКЦИЯ\" [--from dnf|cnf] [--fan-in K] [--inverted-inputs]\n"
    "      [--output ФАЙЛ]\n"
    "                                        схема из минимальной ДНФ (по умолчанию) или КНФ в базисе\n"
    "                                        и-или-не, и-не или или-не (and-or-not, nand, nor): двойное\n"
    "                                        отрицание, закон де Моргана, формула в базисе, элементы\n"
    "                                        по строке «  Э<k> = И-НЕ(x1, ¬x2, Э<j>)», выход «  f = Э<k>»,\n"
    "                                        цена «Элементов: g, входов: v»; --fan-in K — не больше K\n"
    "                                        входов у элемента (2, 3, 4…; без него — без ограничения);\n"
    "                                        --inverted-inputs — даны и ¬x1…¬xn, иначе отрицание —\n"
    "                                        инвертор (в и-не и или-не — элемент с одним входом), один\n"
    "                                        на переменную; с --output — .svg (рисунок), .pdf, .html, .txt\n"
    "  zvl --complete \"ФУНКЦИЯ\" [\"ФУНКЦИЯ\" …]\n"
    "                                        полнота системы функций (теорема Поста): таблица Поста\n"
    "                                        (классы T0, T1, S, M, L; + — лежит в классе, – — нет),\n"
    "                                        затем «Система полна» и базис (наименьшая полная\n"
    "                                        подсистема) или «Система не полна: все функции лежат в\n"
    "                                        классе …»; код 0 в обоих случаях, 2 — неверная функция\n"
    "  zvl --grade КЛЮЧ ОТВЕТЫ [--dead-end-points ДОЛЯ] [--output ФАЙЛ]\n"
    "                                        оценки класса по ключу листа упражнений: КЛЮЧ — ключ\n"
    "                                        текстом (zvl --exercises … --output ключ.txt) или команда\n"
    "                                        листа в кавычках (\"zvl --exercises 5 --vars 4 --seed 7\");\n"
    "                                        ОТВЕТЫ — таблица TSV или CSV (через «,» или «;»; UTF-8,\n"
    "                                        UTF-16 или Windows-1251), строка — ответ: студент, вариант\n"
    "                                        (можно без него при одном варианте), упражнение, ДНФ или\n"
    "                                        КНФ, ответ; строка заголовка узнаётся по названиям столбцов;\n"
    "                                        «-» — стандартный ввод. Каждый ответ проверяется как в\n"
    "                                        --check; балл — 1 за минимальную форму, ДОЛЯ (0.5) за\n"
    "                                        тупиковую не минимальную, иначе 0; таблица студент ×\n"
    "                                        упражнение (✓, слово заключения, – — нет ответа), сумма\n"
    "                                        баллов, итоги по упражнениям, все заключения; с --output —\n"
    "                                        .csv, .html, .pdf, .tex или .txt; код 0 — таблица составлена,\n"
    "                                        2 — ключ или таблица не читаются (с номером строки)\n"
    "  --name \"ИМЯ\" --group \"ГРУППА\"       с --solve или --exercises и --output .pdf или .html:\n"
    "                                        строка над каждой страницей — имя, группа и дата;\n"
    "                                        страницы PDF пронумерованы\n"
    "  zvl --help                            эта справка\n"
    "  zvl --version                         версия программы\n"
    "\n"
    "--output ФАЙЛ.tex (у --solve, --check, --check-file и --exercises) — документ LaTeX для pdflatex;\n"
    "с --fragment — без преамбулы, для вставки в свой документ (нужные пакеты названы в его начале).\n"
    "\n"
    "Параметры пишутся в любом порядке, каждый не больше одного раза; значение — следующим\n"
    "аргументом или через «=»: --output отчёт.pdf, --output=отчёт.pdf, --solve=\"3: 0, 1\".\n"
    "Аргумент с одним «-» в начале — не параметр (ответ \"-x1 ∨ x2\", ФАЙЛ -), после «--» —\n"
    "только аргументы. С --help или --version команда не выполняется.\n"
    "\n"
    "ФУНКЦИЯ — число переменных (от 2 до 8), двоеточие и номера наборов, на которых функция\n"
    "равна 1: числа и диапазоны вроде 5-7 через запятую или пробел; после «; d:» — безразличные\n"
    "наборы. Или число переменных, двоеточие и столбец таблицы истинности из 0, 1 и - (не\n"
    "определена). x1 — старший разряд. Примеры: \"3: 0, 1, 2, 5-7\", \"4: 1, 3, 5; d: 2, 7\",\n"
    "\"3: 1110-111\".\n"
    "Или как в задачнике: \"4: Σ(0, 1, 3) + d(7)\" (также ∑, Σm, m; по нулям — Π, ΠM, M,\n"
    "остальные наборы — единицы; безразличные — d, Σd, «; d:», «безразличные:»), строка листа\n"
    "упражнений \"f(x1, x2, x3, x4) = Σ(0, 1, 3, 7), d(2)\" (число переменных — по f(…));\n"
    "константа — \"3: константа 0\", \"f = 0\" или \"3: Σ()\". В столбце таблицы истинности\n"
    "только 0, 1 и - (x и * — не безразличные).\n"
    "Или формула; формула и ответ читаются одинаково: переменные x1…x8 или буквы a…h, A…H,\n"
    "x, y, z, w (a = x1, b = x2, …; x = x1, y = x2, z = x3, w = x4), в одной записи — одного\n"
    "вида; константы 0 и 1; отрицание ¬x1, !x1, ~x1, -x1, x1', (…)', черта над переменной;\n"
    "конъюнкция x1x2, ab, x1·x2, x1*x2, x1&x2, x1∧x2; ⊕ (^, xor); ∨ (+, |, ||, v между\n"
    "пробелами; штрих Шеффера — ↑); → (->, =>); ↔ (<->, ≡); ↑ и ↓ только в скобках. Порядок:\n"
    "сначала отрицание, затем конъюнкция, ⊕, ∨, →, ↔ (x1 → x2 → x3 — это x1 → (x2 → x3)).\n"
    "Число переменных — наибольший номер (не меньше 2), перед двоеточием (\"4: x1 → x3\") или\n"
    "по f(a, b, c) = …. --solve показывает формулу со всеми скобками, как она прочитана, и\n"
    "какой букве какая переменная соответствует.\n"
    "Коды выхода: 0 — готово; 1 — файл или вывод не записан, нет дисплея для окна (для --check:\n"
    "ответ неверен; для --check-file: не все ответы верны); 2 — неверные\n"
    "параметры, функция, запись ответа или имя файла, лист, для которого не нашлось функций;\n"
    "3 — для --check: ответ тупиковый и не\n"
    "длиннее лучшего найденного, но минимальность не доказана (НЕ ДОКАЗАНО).\n";

// The commands as bits, for the options that belong to some of them.
enum : unsigned {
    // Each bit is 1 shifted by the number of the Command, and the checks below undo it with
    // belongs >> int(command) & 1. The numbers must therefore stay distinct and smaller than the
    // width of unsigned. Command::Complete has no bit because no row of Options goes with
    // --complete, so --complete with --output is refused.
    OfWindow = 1u << int(Command::Window),
    OfSolve = 1u << int(Command::Solve),
    OfCheck = 1u << int(Command::Check),
    OfCheckFile = 1u << int(Command::CheckFile),
    OfExercises = 1u << int(Command::Exercises),
    OfCheckSteps = 1u << int(Command::CheckSteps),
    OfCircuit = 1u << int(Command::Circuit),
    OfGrade = 1u << int(Command::Grade),
    OfSolveSystem = 1u << int(Command::SolveSystem),
};

// A row is of one of two kinds. A row that names a command has that command and belongs 0; a row
// for an option of a command has Command::Window and at least one bit in belongs. Code below tells
// the kinds apart by comparing command with Window, so a row must not mix them.
struct Option {
    const char* name;
    const char* value;   // what the value is, as --help names it; nullptr: no value
    Command command;     // the option that names a command; Window: an option of a command
    unsigned belongs;    // an option of a command: the commands it goes with
};

// A row's index is the option's identity throughout ReadCommandLine: it indexes the counts and is
// what OptionOf returns. The order also fixes the order of names in CommandsOf. Counting from 0,
// solve, check, check-file and exercises take 0 to 3 and help takes 4, which HelpOption repeats,
// so new rows are best added at the end.
const Option Options[] = {
    {"solve", "ФУНКЦИЯ", Command::Solve, 0},
    {"check", "ФУНКЦИЯ", Command::Check, 0},
    {"check-file", "ФУНКЦИЯ", Command::CheckFile, 0},
    {"exercises", "N", Command::Exercises, 0},
    {"help", nullptr, Command::Help, 0},
    {"version", nullptr, Command::Version, 0},
    {"output", "ФАЙЛ", Command::Window, OfSolve | OfCheck | OfCheckFile | OfExercises | OfCircuit | OfGrade | OfSolveSystem},
    {"full", nullptr, Command::Window, OfSolve | OfSolveSystem},
    {"vars", "n", Command::Window, OfExercises},
    {"ones", "k", Command::Window, OfExercises},
    {"dont-cares", "k", Command::Window, OfExercises},
    {"seed", "s", Command::Window, OfExercises},
    {"unique", nullptr, Command::Window, OfExercises},
    {"literals", "a-b", Command::Window, OfExercises},
    {"any-function", nullptr, Command::Window, OfExercises},
    {"variants", "k", Command::Window, OfExercises},
    {"title", "ЗАГОЛОВОК", Command::Window, OfExercises},
    {"open", "ФАЙЛ", Command::Window, OfWindow},
    {"check-steps", "ФУНКЦИЯ", Command::CheckSteps, 0},
    {"fragment", nullptr, Command::Window, OfSolve | OfCheck | OfCheckFile | OfExercises | OfGrade},
    {"map", nullptr, Command::Window, OfSolve},
    {"side", "dnf|cnf", Command::Window, OfSolve},
    {"circuit", "БАЗИС", Command::Circuit, 0},
    {"from", "dnf|cnf", Command::Window, OfCircuit},
    {"fan-in", "K", Command::Window, OfCircuit},
    {"inverted-inputs", nullptr, Command::Window, OfCircuit},
    {"complete", "ФУНКЦИЯ", Command::Complete, 0},
    {"grade", "КЛЮЧ", Command::Grade, 0},
    {"dead-end-points", "ДОЛЯ", Command::Window, OfGrade},
    {"solve-system", "F1", Command::SolveSystem, 0},
    {"name", "ИМЯ", Command::Window, OfSolve | OfExercises},
    {"group", "ГРУППА", Command::Window, OfSolve | OfExercises},
};
// One past the last index, which also serves as the answer "no such option" from OptionOf and as
// "nothing missing" in ReadCommandLine.
constexpr size_t OptionCount = std::size(Options);
// Must equal the index of the "help" row. The parser gets the short name "h" through this number,
// so a row inserted before "help" requires changing it too.
constexpr size_t HelpOption = 4;

// The option a name given to the parser stands for ("h" is --help), or OptionCount.
size_t OptionOf(const QString& name)
{
    // "h" is not the name of a row, so the search below would not find it. Mapping it here makes
    // -h and --help count as the same option.
    if (name == "h")
        return HelpOption;
    // The match is exact and case-sensitive: "Solve" or a shortened "sol" stands for nothing.
    for (size_t i = 0; i < OptionCount; ++i)
        if (name == Options[i].name)
            return i;
    // OptionCount is not a valid index, so a caller with a name typed by the user must compare
    // before it reads Options[o]. Callers that pass a literal such as "open" rely on that row
    // being in the table.
    return OptionCount;
}

// Arguments go through the parser as Latin-1, a character a byte: the bytes come back exactly,
// UTF-8 or not, and every option's name is ASCII.
QString FromBytes(const char* bytes) { return QString::fromLatin1(bytes); }
// The exact inverse of FromBytes, and only for text that came from it, where each character is
// below 256. For example, the UTF-8 bytes D0 A4 become the two characters U+00D0 and U+00A4 and
// come back here as D0 A4. Ordinary Cyrillic text in a QString would be lost, as Latin-1 cannot
// hold it.
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

std::string Dashed(const char* name) { return std::string("--") + name; }

// A usage error: the message with the pointer to --help; false for ReadCommandLine.
bool Refuse(const std::string& message)
{
    // The pointer is joined with a semicolon, so a message passed in should not end with a full
    // stop.
    CliError(message + "; см. zvl --help");
    return false;
}

// The commands an option goes with, for a message: "--solve, --check-file и --exercises".
std::string CommandsOf(unsigned belongs)
{
    // The names are gathered first because the separator before the last one differs, and which
    // one is last is known only when the table has been walked.
    std::vector<std::string> names;
    // Only rows that name a command can supply a name. Without the comparison with Window, an
    // option row such as "open" would be listed whenever the Window bit is set. As a result
    // CommandsOf(OfWindow) is empty, which is why ReadCommandLine words that case separately.
    for (const Option& o : Options)
        if (o.command != Command::Window && (belongs >> int(o.command) & 1))
            names.push_back(Dashed(o.name));
    std::string out;
    // The first name takes no separator, the last takes " и ", the others a comma. Testing i == 0
    // first matters for a single name, which is both first and last: OfCircuit gives just
    // "--circuit", while OfSolve | OfExercises gives "--solve и --exercises".
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " и " : ", ") + names[i];
    return out;
}

// What a command takes besides its options, said when it is not given as it should be.
std::string Shape(Command c)
{
    // The answer is used alone when an operand is missing, and after the surplus argument when
    // there is one too many, so each text has to read as a sentence in both places.
    switch (c) {
    case Command::Solve:
        return "--solve: ожидается одна функция в кавычках, например --solve \"3: 0, 1, 2, 5-7\", и, по желанию, "
               "--output ФАЙЛ и (для документа) --full";
    case Command::Check:
        return "--check: ожидаются функция и ответ в кавычках, например --check \"3: 0, 1, 2, 5-7\" "
               "\"¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\"";
    case Command::CheckFile:
        return "--check-file: ожидаются функция в кавычках и файл ответов (в строке: имя, табуляция, ответ; "
               "- — стандартный ввод), затем, если нужен отчёт, --output отчёт.pdf, .html, .csv или .txt";
    case Command::CheckSteps:
        return "--check-steps: ожидаются функция в кавычках и файл шагов (строки «шаг 1: …», «простые: …», «ядро: …», "
               "«ответ: …»; - — стандартный ввод), например --check-steps \"4: 0-2, 5-10, 14\" шаги.txt";
    case Command::SolveSystem:
        return "--solve-system: ожидаются от 2 до 16 функций в кавычках, например --solve-system \"3: 1, 2, 4, 7\" "
               "\"3: 3, 5, 6, 7\", и, по желанию, --output ФАЙЛ и (для документа) --full";
    case Command::Exercises:
        return "--exercises: ожидаются число упражнений и параметры, например --exercises 10 --vars 4 "
               "--output лист.pdf";
    case Command::Circuit:
        return "--circuit: ожидаются базис и функция в кавычках, например --circuit и-не \"3: 0, 1, 2, 5-7\", и, по "
               "желанию, --from dnf|cnf, --fan-in K, --inverted-inputs и --output ФАЙЛ";
    case Command::Grade:
        return "--grade: ожидаются ключ (файл ключа или команда листа в кавычках) и таблица ответов, например "
               "--grade ключ.txt ответы.csv, затем, если нужен отчёт, --output оценки.csv, .html, .pdf, .tex или .txt";
    // This is the answer for Window. Complete also falls here, but ReadCommandLine accepts any
    // number of operands for it and so never asks for its shape.
    default:
        return "окно программы открывается без аргументов (или с --open ФАЙЛ), а команды пишутся с параметром, например --solve";
    }
}

// The kind of file an --output name asks for, by its suffix (writers/Format.h); false (the
// message printed, naming the accepted suffixes) when the name is not UTF-8 or has another suffix.
bool OutputFormatOf(const std::string& command, const std::string& path, writers::Format& format, bool csv)
{
    // The name is checked as bytes before it becomes a QString: the conversion below reads UTF-8
    // and would replace bad bytes with a substitute character, so the program would go on with a
    // different name. Only the position matters here; npos means that the whole name was decoded.
    size_t bad = 0;
    method::Decode(path, &bad);
    if (bad != method::Text::npos) {
        CliError(command + ": имя файла " + Quoted(path) + " не в кодировке UTF-8");
        return false;
    }
    const std::optional<writers::Format> named = writers::FormatOfPath(QString::fromStdString(path));
    // .csv is a known suffix, but it is accepted only where the caller passes csv, which
    // ReadCommandLine does for --grade and --check-file. .svg and .tex pass here for every
    // command; ReadDocumentKind decides afterwards whether they suit it.
    if (!named || (*named == writers::Format::Csv && !csv)) {
        // The list of suffixes is put together for the command at hand. For --solve it offers .tex
        // and, with --map, .svg; for --circuit it leaves out .tex and offers .svg for the drawing.
        // It should be kept in step with the refusals in ReadDocumentKind.
        CliError(command + ": файл " + Quoted(path) + " — ожидается имя с расширением .pdf, .html, .htm" +
                 (csv ? ", .csv" : "") + " или .txt" +
                 (command == "--solve-system" || command == "--circuit" ? "" : ", документ LaTeX — .tex") +
                 (command == "--solve" ? "; карта Карно (--map) — .svg" : "") +
                 (command == "--circuit" ? "; рисунок схемы — .svg" : ""));
        return false;
    }
    // Assigned only after both refusals, so a refused name leaves the caller's format as it was.
    format = *named;
    return true;
}

// What --fragment, --map and --side ask of the --output file; false (the message printed) when
// they do not go with it: a fragment is of a LaTeX document, a map goes into an SVG file, and an
// SVG file holds only a map.
bool ReadDocumentKind(CommandLine& out, bool fragment, bool map,
                      const std::optional<std::string>& side)
{
    // The fields are filled before the checks, so after a refusal out holds a partly read command
    // line and must not be acted on.
    out.fragment = fragment;
    out.map = map;
    // The suffix alone was acceptable to OutputFormatOf, so the commands without a LaTeX form are
    // turned away here. The format says something about a file only when --output was given, hence
    // the test of out.output.
    if (out.command == Command::Circuit && out.output && out.format == writers::Format::Latex)
        return Refuse("--circuit: файл " + Quoted(*out.output) + " — схема пишется в .svg, .pdf, .html, .htm или .txt");
    if (out.command == Command::SolveSystem && out.output && out.format == writers::Format::Latex)
        return Refuse("--solve-system: файл " + Quoted(*out.output) + " — система пишется в .pdf, .html, .htm или .txt");
    // Asked before the format checks, so that --side on its own is told about --map and not about
    // the kind of file.
    if (side && !map)
        return Refuse("--solve: --side бывает только с --map: чья это карта, ДНФ или КНФ");
    // There is no test of out.output here or for --map below. Without --output the format keeps
    // the value CommandLine starts with, and these refusals work for a missing --output as long as
    // that value is neither Latex nor Svg.
    if (fragment && out.format != writers::Format::Latex)
        return Refuse(out.name + ": --fragment бывает только с --output ФАЙЛ.tex: это фрагмент документа LaTeX");
    if (map && out.format != writers::Format::Svg)
        return Refuse("--solve: --map пишет карту Карно в файл SVG: --map --output карта.svg");
    // The reverse of the check above: an .svg name without --map. --circuit is exempt because it
    // draws its own picture. --solve gets the advice to add --map, while another command, as in
    // --check … --output a.svg, is told that such a file holds only a map.
    if (!map && out.output && out.format == writers::Format::Svg && out.command != Command::Circuit) {
        if (out.command != Command::Solve)
            return Refuse(out.name + ": файл " + Quoted(*out.output) + " — в файл .svg пишется только карта Карно (--solve … --map)");
        return Refuse("--solve: файл " + Quoted(*out.output) + " — в .svg пишется карта Карно: добавьте --map");
    }
    // Three spellings of each form are accepted and nothing else, so "Dnf" is refused. When --side
    // is absent, out.side keeps its initial value.
    if (side) {
        const std::string& v = *side;
        if (v == "dnf" || v == "DNF" || v == "ДНФ")
            out.side = method::Side::Dnf;
        else if (v == "cnf" || v == "CNF" || v == "КНФ")
            out.side = method::Side::Cnf;
        else
            return Refuse("--side " + Quoted(v) + ": ожидается dnf (ДНФ) или cnf (КНФ)");
    }
    return true;
}

}  // namespace

// Works in stages: sort argv into options and operands, let the parser check the options, find the
// single command, check which options and how many operands go with it, then fill out. False means
// that a message has already been printed and out may be half filled. Numbers are handed on as
// text; their ranges are not judged here.
bool ReadCommandLine(int argc, char** argv, CommandLine& out)
{
    QCommandLineParser parser;
    // A value name is what makes the parser expect a value, so rows with a null value become plain
    // flags. Descriptions are left out because the help text is Usage, not the parser's own.
    for (const Option& o : Options) {
        const QStringList names = &o == &Options[HelpOption] ? QStringList{"h", o.name} : QStringList{o.name};
        parser.addOption(o.value ? QCommandLineOption(names, QString(), QString::fromUtf8(o.value))
                                 : QCommandLineOption(names));
    }
    // The options first, then "--" and the operands in their order: an operand may start with
    // a dash (an answer "-x1 ∨ x2", "-" for standard input), which the parser would take for
    // options. An option's value is the argument after it, whatever it starts with.
    QStringList options{"zvl"}, operands;
    std::vector<QString> given;  // the options as written, for the messages
    // Only the last argument can lack its value, since any earlier option takes whatever follows
    // it. One index is therefore enough.
    size_t missing = OptionCount;  // the last option, when it takes a value and none follows
    for (int i = 1; i < argc; ++i) {
        const QString a = FromBytes(argv[i]);
        // Everything after the first free-standing "--" is an operand, even "--full". The inner
        // loop moves the same i to the end, and the "--" itself is dropped because one is added
        // back below.
        if (a == "--") {
            for (++i; i < argc; ++i)
                operands << FromBytes(argv[i]);
            break;
        }
        // One dash does not make an option, -h excepted, so "-" and "-x1 ∨ x2" go to the operands
        // without needing "--" before them.
        if (!a.startsWith("--") && a != "-h") {
            operands << a;
            continue;
        }
        given.push_back(a);
        // The name ends at the first "=": "--solve=3: 0, 1" gives "solve". Later "=" signs belong
        // to the value, which matters for functions written as "f = 0".
        const size_t o = OptionOf(a.startsWith("--") ? a.mid(2).section('=', 0, 0) : a.mid(1));
        // The value is moved together with its option, so it is never examined as an option
        // itself: in --output --full the file name is "--full", and --full is not set.
        if (o < OptionCount && Options[o].value && !a.contains('=')) {
            // The bare option is kept back from the parser, whose failure on it would otherwise
            // end in the general refusal further down instead of the message that names the
            // expected value.
            if (i + 1 == argc) {  // said after the parser's own refusals
                missing = o;
                continue;
            }
            options << a;
            options << FromBytes(argv[++i]);
            continue;
        }
        // Flags, options written with "=" and unknown names arrive here. Unknown ones are passed
        // on deliberately, because it is the parser that reports them.
        options << a;
    }
    // The added "--" makes the parser return the operands untouched and in order through
    // positionalArguments(), whatever they start with.
    options << "--" << operands;

    // parse() only reports failure, where process() would print its own message and end the
    // program. It skips the first element as the program's name, which is why the list begins with
    // "zvl".
    if (!parser.parse(options)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return Refuse("неизвестный параметр " + Quoted("--" + ToBytes(unknown[0])));  // only -h has one dash
        // The parser's other refusal: a value after an option that takes none.
        for (const QString& a : given) {
            // Finds the flag that was given a value: for "--full=yes" the name is "full", its row
            // has no value, and the argument contains "=". For "-h" the name comes out empty and
            // matches no row.
            const size_t o = OptionOf(a.mid(2).section('=', 0, 0));
            if (o < OptionCount && !Options[o].value && a.contains('='))
                return Refuse("у параметра " + Dashed(Options[o].name) + " не бывает значения, а задано " +
                              Quoted(ToBytes(a)));
        }
        return Refuse("параметры не разобрать");
    }
    // Comes after the parser's refusals, so in --foo --output the unknown --foo is reported first.
    if (missing < OptionCount) {
        const std::string name = Dashed(Options[missing].name);
        return Refuse("после " + name + " ожидается значение: " + name + " " + Options[missing].value + " или " + name +
                      "=" + Options[missing].value);
    }

    // Each option once; one command at most, --help and --version before any other.
    size_t times[OptionCount] = {};
    std::vector<size_t> commands;
    for (const QString& name : parser.optionNames()) {
        const size_t o = OptionOf(name);
        // optionNames() repeats a name for each time it was given, so the second occurrence brings
        // the count to 2. -h together with --help is refused as well, since both count for the
        // same row.
        if (++times[o] == 2)
            return Refuse("параметр " + Dashed(Options[o].name) + " задан дважды, а бывает один раз");
        if (Options[o].command != Command::Window)
            commands.push_back(o);
    }
    // Help is looked for before Version, so --version --help shows the help. Returning here skips
    // the checks of operands and of options that do not belong, but unknown options, missing
    // values and repeated options have been refused already.
    for (const Command c : {Command::Help, Command::Version})
        for (const size_t o : commands)
            if (Options[o].command == c) {
                out.command = c;
                return true;
            }
    if (commands.size() > 1)
        return Refuse("заданы две команды, " + Dashed(Options[commands[0]].name) + " и " +
                      Dashed(Options[commands[1]].name) + ", а выполняется одна");
    const QStringList rest = parser.positionalArguments();
    // The three helpers take a row index, not a name. text turns the value back into the bytes of
    // argv; since each option occurs at most once, there is only one value to return.
    auto text = [&](size_t o) { return ToBytes(parser.value(Options[o].name)); };
    auto isSet = [&](size_t o) { return times[o] > 0; };
    // Keeps "not given" apart from "given but empty": without --title the result is nullopt, with
    // --title= it is an empty string.
    auto optional = [&](size_t o) { return isSet(o) ? std::optional<std::string>(text(o)) : std::nullopt; };

    if (commands.empty()) {
        out.command = Command::Window;
        // No command is set at this point, so only option rows can be set, and those without the
        // Window bit are refused with the names of the commands they need.
        for (size_t o = 0; o < OptionCount; ++o)
            if (isSet(o) && !(Options[o].belongs & OfWindow))
                return Refuse("параметр " + Dashed(Options[o].name) + " бывает только с командой: " +
                              CommandsOf(Options[o].belongs));
        if (!rest.isEmpty()) {
            const std::string a = ToBytes(rest[0]);
            // Without a command no answer is expected, so an operand with a dash in front, such as
            // "-solve", is more usefully reported as an unknown option than as a surplus argument.
            if (!a.empty() && a[0] == '-')
                return Refuse("неизвестный параметр " + Quoted(a));
            return Refuse("лишний аргумент " + Quoted(a) + ": " + Shape(Command::Window));
        }
        out.open = optional(OptionOf("open"));
        return true;
    }

    const size_t command = commands[0];
    const Command c = Options[command].command;
    out.command = c;
    out.name = Dashed(Options[command].name);
    // Options for the window alone need their own message, as CommandsOf would return an empty
    // list for them. The second test skips the row of the command itself, whose belongs is 0. For
    // example, --solve with --seed is told that --seed goes only with --exercises.
    for (size_t o = 0; o < OptionCount; ++o)
        if (isSet(o) && Options[o].belongs == OfWindow)
            return Refuse(out.name + ": параметр " + Dashed(Options[o].name) +
                          " бывает только без команды, для окна программы");
        else if (isSet(o) && Options[o].command == Command::Window && !(Options[o].belongs >> int(c) & 1))
            return Refuse(out.name + ": параметр " + Dashed(Options[o].name) + " бывает только с " +
                          CommandsOf(Options[o].belongs));
    // Counts the operands besides the command's own value: in --check F A the function F is the
    // value and A the one operand. Complete takes as many as there are, including none, so neither
    // comparison below can fail for it.
    const qsizetype wanted =
        c == Command::Complete ? rest.size()
        : c == Command::Check || c == Command::CheckFile || c == Command::CheckSteps || c == Command::Circuit ||
                c == Command::Grade
            ? 1
            : 0;
    // A system needs at least one operand besides its value, a minimum that wanted cannot express.
    // All the functions go into out.functions in the order written, with the option's value first.
    if (c == Command::SolveSystem) {
        if (rest.isEmpty())
            return Refuse(Shape(c));
        out.functions.push_back(text(command));
        for (const QString& f : rest)
            out.functions.push_back(ToBytes(f));
    } else if (rest.size() > wanted)
        return Refuse("лишний аргумент " + Quoted(ToBytes(rest[wanted])) + ". " + Shape(c));
    // Once this has passed, rest[0] exists for each command whose wanted is 1, and the assignments
    // below depend on that.
    if (rest.size() < wanted)
        return Refuse(Shape(c));

    const std::string value = text(command);
    // The command's value means different things: the number of sheets' exercises, still as text,
    // for --exercises, the basis for --circuit, whose function is the operand, and otherwise the
    // function. The last branch also runs for --grade, whose value is then stored again as the
    // key.
    if (c == Command::Exercises)
        out.count = value;
    else if (c == Command::Circuit)
        out.basis = value, out.function = ToBytes(rest[0]);
    else
        out.function = value;
    if (c == Command::Check)
        out.answer = ToBytes(rest[0]);
    if (c == Command::CheckFile || c == Command::Grade)
        out.answers = ToBytes(rest[0]);
    if (c == Command::CheckSteps)
        out.steps = ToBytes(rest[0]);
    // The assignment starts the list with the option's own value, so a single function without
    // operands gives a list of one.
    if (c == Command::Complete) {
        out.functions = {value};
        for (const QString& f : rest)
            out.functions.push_back(ToBytes(f));
    }
    if (c == Command::Grade)
        out.key = value;
    // From here on each option is read without asking about the command: those that do not go with
    // it were refused above, so their fields simply become nullopt or false.
    out.deadEndPoints = optional(OptionOf("dead-end-points"));
    out.output = optional(OptionOf("output"));
    out.full = isSet(OptionOf("full"));
    if (out.full && !out.output)
        return Refuse(out.name + ": --full бывает только с --output: это полный документ");
    // Has to run before ReadDocumentKind, which judges --fragment, --map and the .svg and .tex
    // suffixes by the format set here. OutputFormatOf prints its own message, so only false is
    // returned.
    if (out.output && !OutputFormatOf(out.name, *out.output, out.format, c == Command::Grade || c == Command::CheckFile))
        return false;
    if (!ReadDocumentKind(out, isSet(OptionOf("fragment")), isSet(OptionOf("map")), optional(OptionOf("side"))))
        return false;
    out.from = optional(OptionOf("from"));
    out.fanIn = optional(OptionOf("fan-in"));
    out.invertedInputs = isSet(OptionOf("inverted-inputs"));
    out.vars = optional(OptionOf("vars"));
    out.ones = optional(OptionOf("ones"));
    out.dontCares = optional(OptionOf("dont-cares"));
    out.seed = optional(OptionOf("seed"));
    out.literals = optional(OptionOf("literals"));
    out.variants = optional(OptionOf("variants"));
    out.title = optional(OptionOf("title"));
    out.unique = isSet(OptionOf("unique"));
    out.anyFunction = isSet(OptionOf("any-function"));
    out.headerName = optional(OptionOf("name"));
    out.headerGroup = optional(OptionOf("group"));
    // The loop runs over the addresses of the two fields, so comparing the pointer tells which
    // option the message should name. An option that was not given is skipped; one given as empty
    // is still checked.
    for (const auto* given : {&out.headerName, &out.headerGroup})
        if (*given && !method::IsSheetTitle(**given))
            return Refuse(out.name + ": " + (given == &out.headerName ? "--name" : "--group") + " " + Quoted(**given) +
                          ": ожидается непустой текст UTF-8 не длиннее 200 байт");
    // The question is put to out itself, so it must come after the output file and its format have
    // been stored.
    if ((out.headerName || out.headerGroup) && !out.WritesDocument())
        return Refuse(out.name + ": --name и --group бывают только с --output документа .pdf или .html: это строка над "
                      "каждой страницей");
    return true;
}

// Returns the exit code of the program: 0 when the whole text went out, 1 when it did not.
int PrintHelp()
{
    // Cleared so that an error left over from an earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    // The flush is part of the check: stdout is usually buffered, so a full disk or a closed pipe
    // may show only when the buffer is written out, after fputs has succeeded.
    if (std::fputs(Usage, stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    // A failure may leave errno at 0; EIO then stands in, so that the message does not describe an
    // error as success.
    CliError("не удалось вывести справку: " + ErrorText(errno ? errno : EIO));
    return 1;
}

// Like PrintHelp, turns a failed write into exit code 1, so a script can tell that the version was
// not printed.
int PrintVersion() { return CliPrint(std::string("zvl ") + ZVL_VERSION + "\n") ? 0 : 1; }
