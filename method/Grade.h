// A class's work marked from an exercise sheet's key: the key read (its text as `zvl
// --exercises` writes it, or the sheet's command, which makes the same sheet again), a table of
// answers read (a row an answer: student, variant, exercise, ДНФ or КНФ, the answer), each
// answer checked exactly as `zvl --check` checks it, and the marks as report blocks: a student ×
// exercise table with each student's points, the counts of each exercise, and every answer
// with its verdict. Plain C++, no Qt.
#pragma once

#include "Answer.h"
#include "AnswerTable.h"
#include "Exercises.h"
#include "Report.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace method {

// The exercises of a sheet, variant by variant.
struct GradeKey {
    int variants = 0, count = 0;           // count: the exercises of each variant
    std::vector<Function> functions;       // variants × count, variant 1's first
    std::vector<Solution> solutions;       // the same order, when the sheet was made here; else empty
    std::string title;                     // the sheet's title when the key says it

    const Function& At(int variant, int exercise) const  // both from 1
    {
        return functions[size_t((variant - 1) * count + exercise - 1)];
    }
};

struct KeyReading {
    bool ok = false;
    GradeKey key;
    // When the key holds no exercise but the command that makes its sheet («zvl --exercises …
    // --seed 7», as the key's document says it): that command (ok stays false, no error).
    std::string command;
    TableError error;
};
// A key's file: the text `zvl --exercises … --output ключ.txt` writes (the exercises under
// «Ответы» or «Ответы, вариант k», each as «1. 4: 0, 1, 5–7; d: 2»), the sheet's own text (the
// exercises under «Вариант k» as «1. f(x1, …) = Σ(…)»), either also as the HTML page; decoded
// as a table is (DecodeTable). A PDF is refused, saying what to give instead.
KeyReading ReadKey(std::string bytes);
// The key of a sheet made here, with its solutions.
GradeKey KeyOfSheet(const ExerciseSheet& sheet);

// The sheet's command, «zvl --exercises 5 --vars 4 --variants 3 --seed 7» («zvl» may be left
// out; --title's value in quotes as the key writes it; --output is passed over): its options,
// or the error with its position in the text. --seed is required: without it the sheet
// cannot be made again.
struct SheetCommandReading {
    bool ok = false;
    ExerciseOptions options;
    TextError error;
};
SheetCommandReading ReadSheetCommand(std::string_view text);

// One row of the answers' table.
struct AnswerRow {
    size_t line = 0;
    std::string student;
    int variant = 0;     // from 1; the student's from another row, or 1 when the key has one
    int exercise = 0;    // from 1
    Side side = Side::Dnf;
    std::string answer;  // as written, blanks around it cut; empty: no answer
};

struct AnswerTableReading {
    bool ok = false;
    TableEncoding encoding = TableEncoding::Utf8;
    char separator = '\t';
    size_t heading = 0;                  // the heading's line, 0 when the table has none
    std::vector<AnswerRow> rows;         // in the file's order
    std::vector<std::string> students;   // in the order they first appear
    TableError error;
};
// The answers' table: TSV or CSV («,» or «;», fields in quotes as CSV writes them), decoded as
// DecodeTable says; blank lines and lines starting with # skipped. A first line that is no row
// is the heading: its columns are found by their names («Студент»/«ФИО»/«Фамилия»,
// «Вариант», «Упражнение»/«Задание»/«№», «Форма»/«ДНФ/КНФ», «Ответ»; other columns are passed
// over), else they are in this order: student, variant, exercise, form, answer (the variant
// left out when there are four). A row's form is ДНФ or КНФ (also МДНФ, МКНФ, DNF, CNF, in any
// case). The variant may be left out when the key has one, or on rows of a student whose other
// row says it. Faults, each naming the line (and the position where there is one): too few
// fields, no name, a variant or an exercise the key does not have, a form that is neither, a
// student with two variants, a second answer to the same exercise and form.
AnswerTableReading ReadAnswerTable(std::string bytes, const GradeKey& key);
// More rows are not read; a longer line is a fault.
constexpr size_t MaxAnswerRows = 250000;
constexpr size_t MaxAnswerLine = 256 * 1024;

// Points are counted in hundredths.
struct GradeOptions {
    int deadEndPoints = 50;  // a dead-end form that is not minimal; a minimal one is 100
};
// "0.5", "0,5", "1", "0" … : a share of a point from 0 to 1 with at most two decimals.
bool ReadPointShare(std::string_view text, int& hundredths);
// 150 → "1,5", 100 → "1", 25 → "0,25".
std::string PointsText(int hundredths);

enum class Mark {
    Right,      // ВЕРНО (or НЕ ДОКАЗАНО: as short as the best form known): a whole point
    DeadEnd,    // НЕ МИНИМАЛЬНАЯ: the dead-end share
    Wrong,      // any other verdict
    WrongSide,  // a form of the other side (a DNF where the row says КНФ): no point
    Unread,     // ОШИБКА ЗАПИСИ
};

struct GradedAnswer {
    AnswerRow row;
    // What was checked: the answer as written, or, when it is as well a form of the row's side
    // and was read as the other one («x1 ∨ x2» for a КНФ, «x1·x2» for a ДНФ … ), that form as
    // the row's side writes it («(x1 ∨ x2)»). `--check` gives `verdict` for `checked`.
    std::string checked;
    Verdict verdict;
    Mark mark = Mark::Wrong;
    int points = 0;
};

struct GradeColumn {
    int exercise = 0;
    Side side = Side::Dnf;
};

struct StudentMarks {
    std::string name;
    int variant = 0;
    std::vector<int> answers;  // a column each: an index into GradeResult::answers, or -1
    int points = 0;
};

struct ColumnCounts {
    int answers = 0, right = 0, deadEnd = 0, wrong = 0, unread = 0, missing = 0;
    int points = 0;
};

struct GradeResult {
    GradeOptions options;
    std::vector<GradeColumn> columns;    // each exercise's ДНФ, then КНФ, of the forms the table has
    std::vector<GradedAnswer> answers;   // the rows with an answer, in order
    std::vector<StudentMarks> students;  // in the table's order
    std::vector<ColumnCounts> counts;    // a column each
    int MaxPoints() const { return int(columns.size()) * 100; }
};
// Checks every answer of the table (each exercise solved once). Called after each answer with
// the number done and in all; false stops (the result is then partial).
using GradeProgress = std::function<bool(size_t done, size_t total)>;
GradeResult Grade(const GradeKey& key, const AnswerTableReading& table, const GradeOptions& options,
                  const GradeProgress& progress = {});

// A cell of the marks' table: ✓, the verdict's word («НЕ МИНИМАЛЬНАЯ (0,5)» with its share),
// «НЕ КНФ» for a form of the other side.
std::string MarkText(const GradedAnswer& a);
// "1 ДНФ"
std::string ColumnName(const GradeColumn& c);

// What the report says of its inputs: the key and the answers as named, and how text from the
// answers (names, answers) is shown (the command line escapes it).
struct GradeSources {
    std::string key, answers;
    TableEncoding encoding = TableEncoding::Utf8;
    std::function<std::string(const std::string&)> shown;
};
// The report: the title, the key and the answers, the points rule; the marks' table (student,
// variant, a column each exercise and form, points); each column's counts; every answer with
// its verdict line.
std::vector<Block> GradeBlocks(const GradeResult& r, const GradeKey& key, const GradeSources& sources);
constexpr const char* GradeTitle = "Оценки по ключу";

}  // namespace method
