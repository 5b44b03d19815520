#include "Exercises.h"

#include "FunctionText.h"
#include "Text.h"

#include <algorithm>
#include <numeric>

namespace method {

Draw::Draw(uint64_t seed) : engine_(seed) {}

uint32_t Draw::Below(uint32_t n)
{
    // Rejection keeps the draw uniform: only the largest multiple of n below 2^64 is used.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t x;
    do
        x = engine_();
    while (x >= limit);
    return uint32_t(x % n);
}

OnesRange DrawnOnes(int vars, int dontCares)
{
    const int sets = 1 << vars;
    const int most = sets - 1 - dontCares;  // one zero at least
    const int high = std::max(1, std::min(sets - sets / 4, most));
    const int low = std::max(1, std::min(sets / 4, high));
    return {low, high};
}

namespace {

// Draws per exercise before the wishes are given up.
int DrawBudget(int vars) { return vars <= 6 ? 400 : 60; }

Function DrawFunction(Draw& draw, const ExerciseOptions& o)
{
    const uint32_t sets = 1u << o.vars;
    int ones = o.ones;
    if (ones < 0) {
        const OnesRange r = DrawnOnes(o.vars, o.dontCares);
        ones = r.low + int(draw.Below(uint32_t(r.high - r.low + 1)));
    }
    std::vector<uint32_t> order(sets);
    std::iota(order.begin(), order.end(), 0u);
    const uint32_t picked = uint32_t(ones + o.dontCares);
    for (uint32_t j = 0; j < picked; ++j)  // the first steps of a Fisher–Yates shuffle
        std::swap(order[j], order[j + draw.Below(sets - j)]);
    Function f;
    f.vars = o.vars;
    f.ones.assign(order.begin(), order.begin() + ones);
    f.dontCares.assign(order.begin() + ones, order.begin() + picked);
    std::sort(f.ones.begin(), f.ones.end());
    std::sort(f.dontCares.begin(), f.dontCares.end());
    return f;
}

// How much of what is wished an exercise has: -1 when it is not worth solving at all.
int Worth(const Solution& s, bool wantPetrick)
{
    const Function& f = s.function;
    const size_t zeros = f.Sets() - f.ones.size() - f.dontCares.size();
    if (f.ones.empty() || zeros == 0)
        return -1;  // a constant
    if (s.dnf.minimumLiterals >= f.vars * int(f.ones.size()))
        return -1;  // the perfect DNF is already minimal
    if (s.dnf.primes.size() - s.dnf.uselessPrimes.size() < 2)
        return -1;
    int worth = 0;
    if (!wantPetrick || !s.dnf.petrickColumns.empty())
        worth += 2;
    if (s.cnf.minimumLiterals < f.vars * int(zeros))
        worth += 1;
    return worth;
}

std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Escaped, with a range of sets («25–29») kept on one line: word joiners on both sides of
// the dash, where a line may otherwise break.
std::string EscapeRanges(const std::string& s)
{
    std::string out = Escape(s);
    for (size_t at = 0; (at = out.find("–", at)) != std::string::npos; at += 9)
        out.replace(at, 3, "\u2060–\u2060");
    return out;
}

std::string Costs(const SideSolution& s, const std::vector<int>& which)
{
    return std::string(s.side == Side::Dnf ? "конъюнкций: " : "дизъюнкций: ") + std::to_string(which.size()) +
           ", литералов: " + std::to_string(s.Literals(which));
}

// "Минимальная ДНФ" only when proven; else the best form found.
std::string MinimumName(const SideSolution& s)
{
    if (s.side == Side::Dnf)
        return s.minimumProven ? "Минимальная ДНФ" : "Лучшая найденная ДНФ";
    return s.minimumProven ? "Минимальная КНФ" : "Лучшая найденная КНФ";
}

std::string DeadEndCount(const SideSolution& s)
{
    return (s.deadEndCountExact ? "" : "больше ") + std::to_string(s.deadEndCount);
}

// A form with no break inside a term: a DNF breaks after " ∨ ", a CNF after "·".
std::string FormHtml(const SideSolution& s, const std::vector<int>& which)
{
    if (which.empty())
        return s.side == Side::Dnf ? "0" : "1";
    std::string out;
    for (size_t i = 0; i < which.size(); ++i) {
        if (i)
            out += s.side == Side::Dnf ? " ∨ " : "·\u200B";
        out += "<nobr>" + Escape(TermText(s.primes[size_t(which[i])], s.vars, s.side)) + "</nobr>";
    }
    return out;
}

std::string VariableList(int vars)
{
    std::string s;
    for (int i = 1; i <= vars; ++i)
        s += (i > 1 ? ", x" : "x") + std::to_string(i);
    return s;
}

}  // namespace

ExerciseSheet MakeExercises(const ExerciseOptions& o)
{
    ExerciseSheet sheet;
    sheet.options = o;
    auto fail = [&](std::string m) {
        sheet.message = std::move(m);
        return sheet;
    };
    if (o.count < 1 || o.count > MaxExercises)
        return fail("число упражнений — от 1 до " + std::to_string(MaxExercises));
    if (o.vars < MinVars || o.vars > MaxVars)
        return fail("число переменных — от " + std::to_string(MinVars) + " до " + std::to_string(MaxVars));
    const int sets = 1 << o.vars;
    if (o.dontCares < 0 || o.dontCares > sets - 2)
        return fail("безразличных наборов при " + std::to_string(o.vars) + " переменных — от 0 до " +
                    std::to_string(sets - 2) + ": нужны хотя бы одна единица и один нуль");
    if (o.ones != -1 && (o.ones < 1 || o.ones + o.dontCares > sets - 1))
        return fail("единиц при " + std::to_string(o.vars) + " переменных и " + std::to_string(o.dontCares) +
                    (o.dontCares % 10 == 1 && o.dontCares % 100 != 11 ? " безразличном наборе" : " безразличных наборах") +
                    " — от 1 до " + std::to_string(sets - 1 - o.dontCares) +
                    ": нужен хотя бы один нуль");

    Draw draw(o.seed);
    for (int i = 0; i < o.count; ++i) {
        const bool wantPetrick = i % 2 == 0;  // exercises 1, 3, 5, …
        const int best = 3;
        int bestWorth = -1;
        Solution chosen;
        for (int attempt = 0; attempt < DrawBudget(o.vars) && bestWorth < best; ++attempt) {
            Function f = DrawFunction(draw, o);
            bool repeated = false;
            for (const Exercise& e : sheet.exercises)
                repeated = repeated || (e.solution.function.ones == f.ones &&
                                        e.solution.function.dontCares == f.dontCares);
            if (repeated)
                continue;
            Solution s = Solve(f);
            const int worth = Worth(s, wantPetrick);
            if (worth > bestWorth) {
                bestWorth = worth;
                chosen = std::move(s);
            }
        }
        if (bestWorth < 0)
            return fail("не удалось подобрать функцию, которую стоит решать, для упражнения " + std::to_string(i + 1) +
                        " (переменных: " + std::to_string(o.vars) +
                        (o.ones >= 0 ? ", единиц: " + std::to_string(o.ones) : std::string()) +
                        "); попробуйте другое число единиц или переменных");
        sheet.exercises.push_back({std::move(chosen)});
    }
    sheet.ok = true;
    return sheet;
}

MinimalForms KnownMinimalForms(const SideSolution& s)
{
    MinimalForms m;
    m.proven = s.minimumProven;
    m.literals = s.minimumLiterals;
    if (!s.minimumProven) {
        m.forms.push_back(0);  // deadEnds[0] is the best form found
        return m;
    }
    for (size_t i = 0; i < s.deadEnds.size(); ++i)
        if (s.Literals(s.deadEnds[i]) == s.minimumLiterals)
            m.forms.push_back(int(i));
    // In order, a form with more literals after them closes the minimal ones; else only a
    // list known to hold every dead-end form does.
    const bool closed = s.deadEndsInOrder && m.forms.size() < s.deadEnds.size();
    const bool everyForm = s.deadEndCountExact && s.deadEnds.size() == s.deadEndCount;
    m.complete = closed || everyForm;
    return m;
}

namespace {

// The key's lines for the minimal forms of one side, each form written by `form`, each line
// begun with `indent` and ended with `end`.
template <class FormWriter>
std::string MinimalLines(const SideSolution& s, FormWriter form, const std::string& indent, const std::string& end)
{
    const bool dnf = s.side == Side::Dnf;
    const std::string name = dnf ? "ДНФ" : "КНФ";
    const MinimalForms m = KnownMinimalForms(s);
    if (!m.proven)
        return MinimumName(s) + " (минимальность не доказана): " + form(s.deadEnds[0]) + " — " +
               Costs(s, s.deadEnds[0]) + end;
    if (m.complete && m.forms.size() == 1)
        return "Минимальная " + name + ": " + form(s.deadEnds[size_t(m.forms[0])]) +
               " — " + Costs(s, s.deadEnds[size_t(m.forms[0])]) + end;
    const std::string atLeast = m.complete ? "" : "не менее ";
    std::string out = "Минимальных " + name + ": " + atLeast + std::to_string(m.forms.size()) +
                      " (литералов: " + std::to_string(m.literals) + "):" + end;
    const size_t shown = std::min<size_t>(m.forms.size(), KeyFormsShown);
    for (size_t j = 0; j < shown; ++j)
        out += indent + std::to_string(j + 1) + ") " + form(s.deadEnds[size_t(m.forms[j])]) + end;
    if (m.forms.size() > shown)
        out += indent + "… и ещё " + atLeast + std::to_string(m.forms.size() - shown) + end;
    return out;
}

}  // namespace

std::string KeyText(const Solution& s)
{
    const SideSolution& d = s.dnf;
    const SideSolution& c = s.cnf;
    std::string out;
    out += "Сокращенная ДНФ: " + FormText(d.primes, d.vars, Side::Dnf) + "\n";
    for (const SideSolution* side : {&d, &c}) {
        out += MinimalLines(*side, [&](const std::vector<int>& f) { return FormText(*side, f); }, "  ", "\n");
        out += std::string("Тупиковых ") + (side->side == Side::Dnf ? "ДНФ" : "КНФ") + ": " + DeadEndCount(*side) + "\n";
    }
    return out;
}

std::string SheetText(const ExerciseSheet& sheet)
{
    std::string out = "Найти МДНФ и МКНФ функций (номера наборов, где функция равна 1; x1 — старший разряд";
    out += sheet.options.dontCares > 0 ? "; d — наборы, где функция не определена):\n" : "):\n";
    for (size_t i = 0; i < sheet.exercises.size(); ++i)
        out += std::to_string(i + 1) + ". " + FunctionText(sheet.exercises[i].solution.function) + "\n";
    out += "\nОтветы (--seed " + std::to_string(sheet.options.seed) + "):\n";
    for (size_t i = 0; i < sheet.exercises.size(); ++i) {
        const Solution& s = sheet.exercises[i].solution;
        out += '\n';
        out += std::to_string(i + 1) + ". " + FunctionText(s.function) + "\n" + KeyText(s);
    }
    return out;
}

std::string TruthTableHtml(const Function& f)
{
    const int n = f.vars;
    const uint32_t sets = f.Sets();
    auto cell = [&](uint32_t set) {
        const Value v = f.At(set);
        return std::string(v == Value::One ? "<td align=\"center\"><b>1</b></td>"
                           : v == Value::Zero ? "<td align=\"center\">0</td>"
                                              : "<td align=\"center\">–</td>");
    };
    // The names of variables first … last: x1x2x3, or x3…x6 past three.
    auto names = [](int first, int last) {
        if (last - first >= 3)
            return "x" + std::to_string(first) + "…x" + std::to_string(last);
        std::string s;
        for (int i = first; i <= last; ++i) {
            s += 'x';
            s += std::to_string(i);
        }
        return s;
    };
    // Words in a small monospaced face, nothing broken inside a heading.
    auto word = [](uint32_t set, int bits) { return "<span class=\"w\">" + SetWord(set, bits) + "</span>"; };
    std::string out = "<table class=\"truth\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
    if (n <= 4) {
        out += "<tr><th><nobr>набор</nobr></th>";
        for (uint32_t v = 0; v < sets; ++v)
            out += "<td align=\"center\">" + std::to_string(v) + "</td>";
        out += "</tr>\n<tr><th><nobr>" + names(1, n) + "</nobr></th>";
        for (uint32_t v = 0; v < sets; ++v)
            out += "<td align=\"center\"><nobr>" + word(v, n) + "</nobr></td>";
        out += "</tr>\n<tr><th>f</th>";
        for (uint32_t v = 0; v < sets; ++v)
            out += cell(v);
        out += "</tr>\n";
    } else {
        // Rows by the first n − 4 variables, columns by the last four.
        const int high = n - 4;
        out += "<tr><th><nobr>" + names(1, high) + " \\ " + names(high + 1, n) + "</nobr></th>";
        for (uint32_t c = 0; c < 16; ++c)
            out += "<th><nobr>" + word(c, 4) + "</nobr></th>";
        out += "</tr>\n";
        for (uint32_t r = 0; r < (1u << high); ++r) {
            out += "<tr><th align=\"left\"><nobr>" + word(r, high) + " (" + std::to_string(r * 16) + "–" +
                   std::to_string(r * 16 + 15) + ")</nobr></th>";
            for (uint32_t c = 0; c < 16; ++c)
                out += cell(r * 16 + c);
            out += "</tr>\n";
        }
    }
    return out + "</table>\n";
}

std::string SheetHtml(const ExerciseSheet& sheet)
{
    std::string out = "<h1>Упражнения: минимальные ДНФ и КНФ</h1>\n";
    out += "<p class=\"note\">Номер набора — слово x1…xn в двоичной записи, x1 — старший разряд. "
           "В таблице истинности «–» — функция на наборе не определена.</p>\n";
    for (size_t i = 0; i < sheet.exercises.size(); ++i) {
        const Function& f = sheet.exercises[i].solution.function;
        out += "<h3>Упражнение " + std::to_string(i + 1) + "</h3>\n";
        out += "<p>Найти МДНФ и МКНФ функции f(" + VariableList(f.vars) + "), равной 1 на наборах " +
               EscapeRanges(SetNumbersText(f.ones));
        if (!f.dontCares.empty())
            out += " и не определённой на наборах " + EscapeRanges(SetNumbersText(f.dontCares));
        out += " (на остальных наборах она равна 0).</p>\n";
        out += TruthTableHtml(f);
    }
    return out;
}

std::string KeyHtml(const ExerciseSheet& sheet)
{
    std::string out = "<h1 class=\"key\" style=\"page-break-before: always\">Ответы</h1>\n";
    out += "<p class=\"note\">Тот же лист даёт zvl --exercises " + std::to_string(sheet.exercises.size()) +
           " --vars " + std::to_string(sheet.options.vars);
    if (sheet.options.ones >= 0)
        out += " --ones " + std::to_string(sheet.options.ones);
    if (sheet.options.dontCares > 0)
        out += " --dont-cares " + std::to_string(sheet.options.dontCares);
    out += " --seed " + std::to_string(sheet.options.seed) + ".</p>\n";
    for (size_t i = 0; i < sheet.exercises.size(); ++i) {
        const Solution& s = sheet.exercises[i].solution;
        const SideSolution& d = s.dnf;
        const SideSolution& c = s.cnf;
        std::vector<int> all(d.primes.size());
        std::iota(all.begin(), all.end(), 0);
        out += "<h3>" + std::to_string(i + 1) + ". <span class=\"mono\">" + EscapeRanges(FunctionText(s.function)) +
               "</span></h3>\n<p>";
        out += "Сокращенная ДНФ: " + FormHtml(d, all) + "<br>\n";
        for (const SideSolution* side : {&d, &c}) {
            out += MinimalLines(
                *side, [&](const std::vector<int>& f) { return "<span class=\"min\">" + FormHtml(*side, f) + "</span>"; },
                "&nbsp;&nbsp;&nbsp;&nbsp;", "<br>\n");
            out += std::string("Тупиковых ") + (side->side == Side::Dnf ? "ДНФ" : "КНФ") + ": " + DeadEndCount(*side) +
                   (side == &d ? "<br>\n" : "</p>\n");
        }
    }
    return out;
}

}  // namespace method
