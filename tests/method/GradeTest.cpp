// Marking from a key: a generated sheet of three variants, its key read back from the text the
// program writes, a class of answers built from the solutions (minimal forms, other minimal
// forms, dead-end forms, wrong and unreadable answers, a name in Windows-1251) in every table
// layout, marked to the table expected; every verdict the one the answer check gives; the
// table's and the key's faults, each at its line; the encodings, decoded by iconv as the oracle.
#include "Grade.h"

#include "FunctionText.h"
#include "Text.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <map>

using namespace method;

namespace {

// Text in another encoding, by the C library's converter (not the program's tables).
std::string Converted(const std::string& utf8, const char* to)
{
    iconv_t cd = iconv_open(to, "UTF-8");
    EXPECT_NE(cd, iconv_t(-1));
    std::string in = utf8, out(utf8.size() * 4 + 4, '\0');
    char* inp = in.data();
    char* outp = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    EXPECT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), size_t(-1)) << utf8;
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Every `from` in `s` as `to`.
std::string Replaced(const std::string& s, const std::string& from, const std::string& to)
{
    std::string out;
    size_t at = 0;
    for (size_t next; (next = s.find(from, at)) != std::string::npos; at = next + from.size())
        out.append(s, at, next - at).append(to);
    return out.append(s, at, std::string::npos);
}

ExerciseSheet Sheet()
{
    ExerciseOptions o;
    o.count = 4;
    o.vars = 4;
    o.variants = 3;
    o.seed = 7;
    ExerciseSheet s = MakeExercises(o);
    EXPECT_TRUE(s.ok) << s.message;
    return s;
}

std::string KeyText(const ExerciseSheet& sheet) { return writers::BlocksText(MakeSheetReport(sheet).blocks); }

// An answer of the class and what it should be marked.
struct Planned {
    std::string student;
    int variant = 0, exercise = 0;
    Side side = Side::Dnf;
    std::string answer;
    std::string cell;   // the table's cell
    int points = 0;     // in hundredths
};

// A dead-end form with more literals than the minimum, when the side has one listed.
const std::vector<int>* LongerDeadEnd(const SideSolution& s)
{
    for (const std::vector<int>& form : s.deadEnds)
        if (s.Literals(form) > s.minimumLiterals)
            return &form;
    return nullptr;
}

// Five students on three variants: Иванов right everywhere (the first minimal forms), Петрова
// the last minimal forms the key lists, Сидоров dead-end forms where there are some (else the
// reduced DNF, redundant), Кузнецова wrong and unreadable answers and one exercise left out,
// Ёлкина (the name a Windows table mangles first) a single answer.
std::vector<Planned> ClassOf(const ExerciseSheet& sheet)
{
    std::vector<Planned> plan;
    auto exercise = [&](int variant, int e) -> const Solution& {
        return sheet.exercises[size_t((variant - 1) * sheet.options.count + e - 1)].solution;
    };
    for (int e = 1; e <= sheet.options.count; ++e) {
        for (const Side side : {Side::Dnf, Side::Cnf}) {
            const Solution& a = exercise(1, e);
            const SideSolution& as = side == Side::Dnf ? a.dnf : a.cnf;
            const MinimalForms m = KnownMinimalForms(as);
            plan.push_back({"Иванов Иван", 1, e, side, FormText(as, as.deadEnds[size_t(m.forms[0])]), "✓", 100});

            const Solution& b = exercise(2, e);
            const SideSolution& bs = side == Side::Dnf ? b.dnf : b.cnf;
            const MinimalForms bm = KnownMinimalForms(bs);
            plan.push_back({"Петрова А. В.", 2, e, side, FormText(bs, bs.deadEnds[size_t(bm.forms.back())]), "✓", 100});

            const Solution& c = exercise(3, e);
            const SideSolution& cs = side == Side::Dnf ? c.dnf : c.cnf;
            if (const std::vector<int>* longer = LongerDeadEnd(cs)) {
                plan.push_back({"Сидоров", 3, e, side, FormText(cs, *longer), "НЕ МИНИМАЛЬНАЯ (0,5)", 50});
            } else {
                std::vector<int> all(cs.primes.size());
                for (size_t i = 0; i < all.size(); ++i)
                    all[i] = int(i);
                // Every prime: a redundant one among them, as the sheet has at least two dead-end forms.
                plan.push_back({"Сидоров", 3, e, side, FormText(cs, all), "ЛИШНЯЯ", 0});
            }
        }
    }
    // Кузнецова, variant 2: a form that misses a set, the other side's form, an unreadable
    // answer, the constant 1, nothing for exercise 4.
    const Solution& k1 = exercise(2, 1);
    std::vector<int> minimal = k1.dnf.deadEnds[0];
    minimal.pop_back();
    plan.push_back({"Кузнецова", 2, 1, Side::Dnf, FormText(k1.dnf, minimal), "НЕ РАВНА", 0});
    plan.push_back({"Кузнецова", 2, 1, Side::Cnf, FormText(k1.dnf, k1.dnf.deadEnds[0]), "НЕ КНФ", 0});
    plan.push_back({"Кузнецова", 2, 2, Side::Dnf, "x1 ∨ (x2", "ОШИБКА ЗАПИСИ", 0});
    plan.push_back({"Кузнецова", 2, 2, Side::Cnf, "1", "НЕ ИМПЛИКАНТА", 0});
    plan.push_back({"Кузнецова", 2, 3, Side::Dnf, "x1 x5", "ОШИБКА ЗАПИСИ", 0});
    plan.push_back({"Ёлкина Жанна", 1, 2, Side::Cnf, FormText(exercise(1, 2).cnf, exercise(1, 2).cnf.deadEnds[0]), "✓", 100});
    return plan;
}

// The class as a table: `sep` between fields, the heading first when asked, each field in
// quotes when asked; `plus`: ∨ written as +, as a Windows-1251 file must.
std::string TableOf(const std::vector<Planned>& plan, char sep, bool heading, bool quoted, bool plus)
{
    auto field = [&](std::string s) {
        if (plus)
            s = Replaced(s, "∨", "+");
        if (!quoted)
            return s;
        std::string q = "\"";
        for (char c : s)
            q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    };
    std::string t = heading ? field("Фамилия, имя") + sep + field("Вариант") + sep + field("Упражнение") + sep +
                                  field("ДНФ/КНФ") + sep + field("Ответ") + "\r\n"
                            : "";
    for (const Planned& p : plan)
        t += field(p.student) + sep + field(std::to_string(p.variant)) + sep + field(std::to_string(p.exercise)) + sep +
             field(p.side == Side::Dnf ? "ДНФ" : "кнф") + sep + field(p.answer) + "\r\n";
    return t;
}

TEST(Grade, KeyReadBackFromItsText)
{
    const ExerciseSheet sheet = Sheet();
    const KeyReading k = ReadKey(KeyText(sheet));
    ASSERT_TRUE(k.ok) << TableErrorText(k.error);
    EXPECT_EQ(k.key.variants, 3);
    EXPECT_EQ(k.key.count, 4);
    EXPECT_EQ(k.key.title, DefaultSheetTitle);
    ASSERT_EQ(k.key.functions.size(), sheet.exercises.size());
    for (size_t i = 0; i < sheet.exercises.size(); ++i) {
        EXPECT_EQ(k.key.functions[i].ones, sheet.exercises[i].solution.function.ones) << i;
        EXPECT_EQ(k.key.functions[i].dontCares, sheet.exercises[i].solution.function.dontCares) << i;
    }
    // The sheet's part alone (no key): its «Вариант k» and «1. f(x1, …) = Σ(…)».
    const std::string text = KeyText(sheet);
    const KeyReading alone = ReadKey(text.substr(0, text.find("Ответы")));
    ASSERT_TRUE(alone.ok) << TableErrorText(alone.error);
    EXPECT_EQ(alone.key.variants, 3);
    for (size_t i = 0; i < sheet.exercises.size(); ++i)
        EXPECT_EQ(alone.key.functions[i].ones, sheet.exercises[i].solution.function.ones) << i;
    // The same in Windows-1251 and in UTF-16, as an editor may save it.
    for (const char* encoding : {"UTF-16", "CP1251"}) {
        const std::string bytes = Replaced(Replaced(text, "∨", "+"), "Σ", "m");
        const KeyReading again = ReadKey(Converted(bytes, encoding));
        ASSERT_TRUE(again.ok) << encoding << ": " << TableErrorText(again.error);
        EXPECT_EQ(again.key.functions.size(), sheet.exercises.size()) << encoding;
    }
    // The sheet's command, as its document says it, is read to the same options.
    const SheetCommandReading c = ReadSheetCommand(SheetCommand(sheet.options));
    ASSERT_TRUE(c.ok) << c.error.message;
    const ExerciseSheet again = MakeExercises(c.options);
    ASSERT_EQ(again.exercises.size(), sheet.exercises.size());
    for (size_t i = 0; i < sheet.exercises.size(); ++i)
        EXPECT_EQ(again.exercises[i].solution.function.ones, sheet.exercises[i].solution.function.ones);
    // A key with only the command gives it back.
    const KeyReading command = ReadKey("Тот же лист даёт " + SheetCommand(sheet.options) + ".\n");
    EXPECT_FALSE(command.ok);
    EXPECT_EQ(command.command, SheetCommand(sheet.options).substr(4));
}

TEST(Grade, SheetCommands)
{
    struct Case {
        const char* text;
        bool ok;
        size_t position;  // of the error, from 0
        const char* says;
    };
    const Case cases[] = {
        {"zvl --exercises 5 --vars 4 --seed 7", true, 0, ""},
        {"--exercises=5 --vars=4 --variants 3 --unique --seed=9", true, 0, ""},
        {"/usr/bin/zvl --exercises 2 --vars 3 --title \"Контрольная \\\"1\\\"\" --seed 2 --output x.pdf", true, 0, ""},
        {"zvl --exercises 5 --vars 9 --seed 7", false, 25, "от 2 до 8"},
        {"zvl --exercises 5 --vars 4", false, 26, "--seed"},
        {"zvl --exercises 5 --vars 4 --seed 7 --color", false, 36, "не из команды листа"},
        {"zvl --solve 3:1", false, 4, "команда листа"},
        {"zvl --exercises 5 --vars 4 --title \"abc --seed 7", false, 35, "кавычка"},
    };
    for (const Case& c : cases) {
        const SheetCommandReading r = ReadSheetCommand(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text << ": " << r.error.message;
        if (c.ok)
            continue;
        EXPECT_EQ(r.error.position, c.position) << c.text;
        EXPECT_NE(r.error.message.find(c.says), std::string::npos) << c.text << ": " << r.error.message;
    }
    const SheetCommandReading titled = ReadSheetCommand(cases[2].text);
    EXPECT_EQ(titled.options.title, "Контрольная \"1\"");
    EXPECT_EQ(titled.options.count, 2);
}

TEST(Grade, ClassMarkedInEveryLayout)
{
    const ExerciseSheet sheet = Sheet();
    const KeyReading k = ReadKey(KeyText(sheet));
    ASSERT_TRUE(k.ok);
    const std::vector<Planned> plan = ClassOf(sheet);
    struct Layout {
        const char* name;
        std::string bytes;
        TableEncoding encoding;
    };
    const Layout layouts[] = {
        {"TSV with a heading", TableOf(plan, '\t', true, false, false), TableEncoding::Utf8},
        {"CSV , quoted, BOM", "\xEF\xBB\xBF" + TableOf(plan, ',', true, true, false), TableEncoding::Utf8Bom},
        {"CSV ; without a heading", TableOf(plan, ';', false, false, false), TableEncoding::Utf8},
        {"CSV , after «sep=,»", "sep=,\r\n" + TableOf(plan, ',', true, true, false), TableEncoding::Utf8},
        {"CSV ; in Windows-1251", Converted(TableOf(plan, ';', true, false, true), "CP1251"), TableEncoding::Cp1251},
        {"TSV in UTF-16", Converted("\uFEFF" + TableOf(plan, '\t', true, false, false), "UTF-16LE"), TableEncoding::Utf16},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const AnswerTableReading t = ReadAnswerTable(layout.bytes, k.key);
        ASSERT_TRUE(t.ok) << TableErrorText(t.error);
        EXPECT_EQ(t.encoding, layout.encoding);
        const std::vector<std::string> students = {"Иванов Иван", "Петрова А. В.", "Сидоров", "Кузнецова",
                                                   "Ёлкина Жанна"};
        EXPECT_EQ(t.students, students);
        const GradeResult r = Grade(k.key, t, {});
        ASSERT_EQ(r.columns.size(), 8u);
        ASSERT_EQ(r.answers.size(), plan.size());
        // Each cell as planned, each verdict as the check of the same answer gives it.
        std::map<std::string, int> points;
        for (size_t i = 0; i < plan.size(); ++i) {
            const Planned& p = plan[i];
            const GradedAnswer& g = r.answers[i];
            EXPECT_EQ(g.row.student, p.student);
            EXPECT_EQ(MarkText(g), p.cell) << p.student << " " << p.exercise << ": " << p.answer << " — "
                                           << VerdictLine(g.verdict);
            EXPECT_EQ(g.points, p.points) << p.student << " " << p.exercise;
            points[p.student] += p.points;
            const Verdict check = CheckAnswer(Solve(sheet.exercises[size_t((p.variant - 1) * 4 + p.exercise - 1)].solution.function),
                                              g.checked);
            EXPECT_EQ(VerdictLine(g.verdict), VerdictLine(check)) << g.checked;
        }
        for (const StudentMarks& s : r.students)
            EXPECT_EQ(s.points, points[s.name]) << s.name;
        // Кузнецова left exercise 4 out, Ёлкина answered once: dashes.
        const StudentMarks& kuz = r.students[3];
        EXPECT_EQ(kuz.variant, 2);
        EXPECT_EQ(std::count(kuz.answers.begin(), kuz.answers.end(), -1), 3);
        EXPECT_EQ(std::count(r.students[4].answers.begin(), r.students[4].answers.end(), -1), 7);
        // The counts of exercise 1's DNF: Иванов, Петрова right, Сидоров a dead-end or redundant
        // form, Кузнецова wrong, Ёлкина none.
        const ColumnCounts& first = r.counts[0];
        EXPECT_EQ(first.answers, 4);
        EXPECT_EQ(first.right, 2);
        EXPECT_EQ(first.deadEnd + first.wrong, 2);
        EXPECT_EQ(first.missing, 1);
        int total = 0;
        for (const ColumnCounts& c : r.counts)
            total += c.points;
        int sum = 0;
        for (const StudentMarks& s : r.students)
            sum += s.points;
        EXPECT_EQ(total, sum);
        // The report: the text holds every student's total and each cell's word.
        const std::string text = writers::BlocksText(GradeBlocks(r, k.key, {"ключ.txt", "ответы.csv", t.encoding, {}}));
        for (const StudentMarks& s : r.students)
            EXPECT_NE(text.find(s.name), std::string::npos) << text;
        EXPECT_NE(text.find("Ёлкина Жанна"), std::string::npos);
        EXPECT_NE(text.find(EncodingName(layout.encoding)), std::string::npos);
        EXPECT_NE(text.find(PointsText(r.students[0].points) + " из 8"), std::string::npos) << text;
    }
}

TEST(Grade, FormsOfTheOtherSideReadAsTheRowSays)
{
    // f = x1 ∨ x2 and f = x1·x2: a single clause and a single conjunction are both forms.
    GradeKey key;
    key.variants = 1;
    key.count = 3;
    key.functions = {ReadFunctionText("2: 1-3").function, ReadFunctionText("2: 3").function,
                     ReadFunctionText("3: 0, 1, 2, 5-7").function};
    struct Case {
        const char* row;
        const char* cell;
        const char* checked;
    };
    const Case cases[] = {
        {"a\t1\tКНФ\tx1 ∨ x2", "✓", "(x1 ∨ x2)"},
        {"b\t1\tДНФ\t(x1 ∨ x2)", "✓", "x1 ∨ x2"},
        {"c\t2\tКНФ\tx1x2", "✓", "(x1)·(x2)"},
        {"d\t2\tДНФ\t(x1)(x2)", "✓", "x1·x2"},
        {"e\t2\tКНФ\tx1", "НЕ РАВНА", "(x1)"},
        {"f\t3\tКНФ\t¬x1¬x3 ∨ ¬x2x3 ∨ x1x2", "НЕ КНФ", "¬x1¬x3 ∨ ¬x2x3 ∨ x1x2"},
        {"g\t3\tДНФ\t(x1 ∨ ¬x2 ∨ ¬x3)(¬x1 ∨ x2 ∨ x3)", "НЕ ДНФ", "(x1 ∨ ¬x2 ∨ ¬x3)(¬x1 ∨ x2 ∨ x3)"},
        {"h\t3\tКНФ\t(x1 ∨ ¬x2 ∨ ¬x3)(¬x1 ∨ x2 ∨ x3)", "✓", "(x1 ∨ ¬x2 ∨ ¬x3)(¬x1 ∨ x2 ∨ x3)"},
    };
    std::string table;
    for (const Case& c : cases)
        table += std::string(c.row) + "\n";
    const AnswerTableReading t = ReadAnswerTable(table, key);
    ASSERT_TRUE(t.ok) << TableErrorText(t.error);
    const GradeResult r = Grade(key, t, {});
    ASSERT_EQ(r.answers.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(MarkText(r.answers[i]), cases[i].cell) << cases[i].row << ": " << VerdictLine(r.answers[i].verdict);
        EXPECT_EQ(r.answers[i].checked, cases[i].checked) << cases[i].row;
        EXPECT_EQ(VerdictLine(r.answers[i].verdict),
                  VerdictLine(CheckAnswer(Solve(key.At(1, r.answers[i].row.exercise)), r.answers[i].checked)));
    }
    // The other side's form gets no point.
    EXPECT_EQ(r.answers[5].points, 0);
    EXPECT_EQ(r.answers[5].verdict.kind, VerdictKind::Correct);
}

TEST(Grade, TableFaultsNameTheirLine)
{
    GradeKey key;
    key.variants = 3;
    key.count = 4;
    key.functions.assign(12, ReadFunctionText("2: 1-3").function);
    const std::string head = "Студент\tВариант\tУпражнение\tФорма\tОтвет\n";
    struct Case {
        std::string bytes;
        size_t line;
        bool positioned;
        size_t position;  // from 0
        const char* says;
    };
    const Case cases[] = {
        {head + "Иванов\t1\t3\n", 2, false, 0, "полей 3, а нужно 5"},
        {head + "Иванов\t4\t1\tДНФ\tx1", 2, true, 7, "варианта 4 в ключе нет: в нём варианты 1–3"},
        {head + "\n# комментарий\nИванов\t1\t9\tДНФ\tx1", 4, true, 9, "упражнения 9 в ключе нет: в каждом варианте упражнения 1–4"},
        {head + "Иванов\t1\tпервое\tДНФ\tx1", 2, true, 9, "не номер упражнения"},
        {head + "Иванов\t1\t1\tСДНФ\tx1", 2, true, 11, "ожидается ДНФ или КНФ"},
        {head + "Иванов\t1\t1\tДНФ\tx1\nИванов\t1\t1\tДНФ\tx2", 3, true, 15, "первый — в строке 2"},
        {head + "Иванов\t1\t1\tДНФ\tx1\nИванов\t2\t2\tДНФ\tx2", 3, true, 7, "в строке 2 — 1"},
        {head + "Иванов\t\t1\tДНФ\tx1", 2, false, 0, "не указан вариант студента «Иванов»"},
        {head + "\t1\t1\tДНФ\tx1", 2, true, 0, "нет имени"},
        {"Иванов;1;1;ДНФ;\"x1\nПетров;1;1;ДНФ;x2\n", 1, true, 15, "кавычка не закрыта"},
        {"Иванов;1;1;ДНФ;\"x1\"x2\nПетров;1;1;ДНФ;x2\n", 1, true, 19, "после закрывающей кавычки"},
        {"Студент Ответ\nИванов x1\n", 1, false, 0, "не разобрать столбцы"},
        {"\n\n# только комментарий\n", 0, false, 0, "нет ни одной строки"},
        {head + "Иванов\t1\t1\tДНФ\t" + std::string(300000, '(') + "\n", 2, false, 0, "строка длиннее 256 КиБ"},
        // Not UTF-8, not Windows-1251: KOI8-R, and UTF-8 with a stray byte.
        {Converted(head + "Иванов\t1\t1\tДНФ\tx1\n", "KOI8-R"), 1, true, 0, "не UTF-8"},
        {head + "Иванов\t1\t1\tДНФ\tx1 \xFF\n", 2, true, 18, "байт 0xFF"},
    };
    for (const Case& c : cases) {
        const AnswerTableReading t = ReadAnswerTable(c.bytes, key);
        ASSERT_FALSE(t.ok) << c.bytes;
        EXPECT_EQ(t.error.line, c.line) << c.bytes << ": " << TableErrorText(t.error);
        EXPECT_EQ(t.error.positioned, c.positioned) << c.bytes;
        if (c.positioned) {
            EXPECT_EQ(t.error.error.position, c.position) << c.bytes << ": " << TableErrorText(t.error);
        }
        EXPECT_NE(TableErrorText(t.error).find(c.says), std::string::npos) << TableErrorText(t.error);
    }
    // A variant given on one row of a student serves the others; one variant needs none.
    const AnswerTableReading inherited = ReadAnswerTable(head + "Иванов\t\t1\tДНФ\tx1\nИванов\t2\t2\tКНФ\tx2\n", key);
    ASSERT_TRUE(inherited.ok) << TableErrorText(inherited.error);
    EXPECT_EQ(inherited.rows[0].variant, 2);
    GradeKey one = key;
    one.variants = 1;
    one.functions.resize(4);
    const AnswerTableReading four = ReadAnswerTable("Иванов,1,ДНФ,x1 ∨ x2\nПетров,№2,КНФ,\n", one);
    ASSERT_TRUE(four.ok) << TableErrorText(four.error);
    EXPECT_EQ(four.rows[1].exercise, 2);
    EXPECT_EQ(four.rows[1].variant, 1);
    EXPECT_TRUE(four.rows[1].answer.empty());
    EXPECT_EQ(Grade(one, four, {}).answers.size(), 1u);
}

TEST(Grade, HeadingColumnsFoundByName)
{
    GradeKey key;
    key.variants = 2;
    key.count = 2;
    key.functions.assign(4, ReadFunctionText("2: 1-3").function);
    const AnswerTableReading t =
        ReadAnswerTable("Ответ;Группа;ФИО;Упр.;Вид;Вариант\nx1 ∨ x2;101;Иванов;1;ДНФ;1\n(x1 ∨ x2);101;Петров;№2;кнф;2\n", key);
    ASSERT_TRUE(t.ok) << TableErrorText(t.error);
    EXPECT_EQ(t.heading, 1u);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[1].student, "Петров");
    EXPECT_EQ(t.rows[1].variant, 2);
    EXPECT_EQ(t.rows[1].exercise, 2);
    EXPECT_EQ(t.rows[1].side, Side::Cnf);
    EXPECT_EQ(t.rows[1].answer, "(x1 ∨ x2)");
    const GradeResult r = Grade(key, t, {});
    EXPECT_EQ(r.students[0].points + r.students[1].points, 200);
    // A heading without the columns it needs names them.
    const AnswerTableReading bad = ReadAnswerTable("Имя;Ответ\nИванов;x1\n", key);
    ASSERT_FALSE(bad.ok);
    EXPECT_NE(TableErrorText(bad.error).find("не разобрать столбцы"), std::string::npos) << TableErrorText(bad.error);
}

TEST(Grade, KeyFaults)
{
    const std::string good = "Ответы (--seed 7):\n\n1. 3: 0, 1\n2. 3: 2\n";
    struct Case {
        std::string text;
        size_t line;
        const char* says;
    };
    const Case cases[] = {
        {"Ответы (--seed 7):\n1. 3: 0, 1\n3. 3: 2\n", 3, "упражнение 3, а ожидалось 2"},
        {"Ответы, вариант 1:\n1. 3: 0\nОтветы, вариант 3:\n1. 3: 1\n", 3, "вариант 3, а ожидался вариант 2"},
        {"Ответы, вариант 1:\n1. 3: 0\n2. 3: 5\nОтветы, вариант 2:\n1. 3: 1\n", 4, "в варианте 2 упражнений 1"},
        {"Ответы:\n1. 3: 0, 9\n", 2, "упражнение 1 не читается"},
        {"Ответы, вариант 1:\n1. 3: 0\nОтветы, вариант 1:\n1. 3: 1\n", 3, "второй раз"},
        {"Список покупок\n", 0, "нет ни одного упражнения"},
        {"%PDF-1.4 …", 0, "PDF"},
    };
    EXPECT_TRUE(ReadKey(good).ok);
    for (const Case& c : cases) {
        const KeyReading k = ReadKey(c.text);
        ASSERT_FALSE(k.ok) << c.text;
        EXPECT_EQ(k.error.line, c.line) << c.text << ": " << TableErrorText(k.error);
        EXPECT_NE(TableErrorText(k.error).find(c.says), std::string::npos) << TableErrorText(k.error);
    }
}

TEST(Grade, EncodingsDecided)
{
    // Russian text in Windows-1251 is taken, KOI8-R and Latin-1 are not; UTF-8 and UTF-16 with
    // their marks are read whatever they hold.
    struct Case {
        std::string utf8;
        const char* encoding;
        bool ok;
        TableEncoding as;
    };
    const Case cases[] = {
        {"Иванов\tx1\nЁлкина «Ж.»\t¬x1·x2 — №2\n", "CP1251", true, TableEncoding::Cp1251},
        {"Иванов\tx1\nПетрова\tx2\n", "KOI8-R", false, TableEncoding::Utf8},
        {"Müller\tx1\n", "ISO-8859-1", false, TableEncoding::Utf8},
        {"Иванов\tx1 ∨ x2\n", "UTF-8", true, TableEncoding::Utf8},
        {"\uFEFFИванов\tx1 ∨ x2\n", "UTF-16BE", true, TableEncoding::Utf16},
    };
    for (const Case& c : cases) {
        const DecodedTable d = DecodeTable(Converted(c.utf8, c.encoding));
        EXPECT_EQ(d.ok, c.ok) << c.encoding << ": " << d.utf8;
        if (!c.ok) {
            EXPECT_EQ(d.error.line, 1u) << c.encoding;
            continue;
        }
        EXPECT_EQ(d.encoding, c.as) << c.encoding;
        EXPECT_EQ(d.utf8, c.utf8.rfind("\uFEFF", 0) == 0 ? c.utf8.substr(3) : c.utf8) << c.encoding;
    }
}

TEST(Grade, MangledInputsNeverCrash)
{
    // A table and a key with bytes changed, cut and repeated at random: read or refused, and
    // what is read is within the key.
    const ExerciseSheet sheet = Sheet();
    const std::string keyText = KeyText(sheet);
    const KeyReading k = ReadKey(keyText);
    ASSERT_TRUE(k.ok);
    const std::string table = TableOf(ClassOf(sheet), ';', true, true, false);
    Draw draw(5);
    const char pieces[] = "\"\t;,\r\n#№ДНФКНФ0123456789()x\xD0\xFF\xC0\xE9";
    for (int round = 0; round < 300; ++round) {
        for (const std::string* source : {&table, &keyText}) {
            std::string bytes = *source;
            const int edits = 1 + int(draw.Below(12));
            for (int e = 0; e < edits && !bytes.empty(); ++e) {
                const size_t at = draw.Below(uint32_t(bytes.size()));
                switch (draw.Below(4)) {
                case 0: bytes[at] = pieces[draw.Below(sizeof pieces - 1)]; break;
                case 1: bytes.erase(at, draw.Below(40)); break;
                case 2: bytes.insert(at, bytes.substr(draw.Below(uint32_t(bytes.size())), draw.Below(60))); break;
                default: bytes.resize(at); break;
                }
            }
            if (source == &table) {
                const AnswerTableReading t = ReadAnswerTable(bytes, k.key);
                if (!t.ok) {
                    EXPECT_FALSE(t.error.error.message.empty());
                    continue;
                }
                for (const AnswerRow& row : t.rows) {
                    EXPECT_GE(row.variant, 1);
                    EXPECT_LE(row.variant, k.key.variants);
                    EXPECT_GE(row.exercise, 1);
                    EXPECT_LE(row.exercise, k.key.count);
                }
                if (round % 30 == 0) {
                    EXPECT_EQ(Grade(k.key, t, {}).answers.size(),
                              size_t(std::count_if(t.rows.begin(), t.rows.end(),
                                                   [](const AnswerRow& r) { return !r.answer.empty(); })));
                }
            } else {
                const KeyReading r = ReadKey(bytes);
                if (r.ok) {
                    EXPECT_EQ(r.key.functions.size(), size_t(r.key.variants * r.key.count));
                } else if (r.command.empty()) {
                    EXPECT_FALSE(r.error.error.message.empty());
                }
            }
        }
    }
}

TEST(Grade, PointShares)
{
    struct Case {
        const char* text;
        bool ok;
        int hundredths;
        const char* shown;
    };
    const Case cases[] = {{"0.5", true, 50, "0,5"}, {"0,25", true, 25, "0,25"}, {"1", true, 100, "1"},
                          {"0", true, 0, "0"},      {"0.500", true, 50, "0,5"}, {"1.5", false, 0, ""},
                          {"0.125", false, 0, ""},  {"-1", false, 0, ""},       {"", false, 0, ""},
                          {"половина", false, 0, ""}};
    for (const Case& c : cases) {
        int h = -1;
        EXPECT_EQ(ReadPointShare(c.text, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(h, c.hundredths) << c.text;
            EXPECT_EQ(PointsText(h), c.shown) << c.text;
        }
    }
    EXPECT_EQ(PointsText(1250), "12,5");
}

}  // namespace
