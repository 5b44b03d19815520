/*
 * Turns a solution into plain text: a term becomes a string, strings are joined into forms, and
 * SolutionText writes the function's own lines and then one long listing for the DNF and one for
 * the CNF. Both sides go through SideText, which appends to a shared string in reading order, so
 * every section sees the same prime and form numbers. Nothing is solved here; apart from relating
 * the window's boxes to the listed forms, the text is read off a finished solution. Indices are
 * zero-based in the data and printed one higher.
 */
#include "Text.h"

#include "Karnaugh.h"

#include <algorithm>

namespace method {

// Bit vars-1 is x1 and bit 0 is the last variable, so going down the bits writes the variables in
// order. A clear mask bit means the variable is absent. With vars 3, mask 101 and value 001 the
// result is ¬x1·x3. A term with no literals covers every set, hence "1".
std::string ConjunctionText(const Term& t, int vars)
{
    std::string s;
    for (int b = vars - 1; b >= 0; --b) {
        if (!((t.mask >> b) & 1))
            continue;
        if (!s.empty())
            s += "·";
        if (!((t.value >> b) & 1))
            s += "¬";
        s += 'x';
        s += std::to_string(vars - b);
    }
    return s.empty() ? "1" : s;
}

// Writes the clause that is 0 exactly on the cube's sets, so negation is the reverse of
// ConjunctionText: a value bit of 1 gets the ¬. Mask 101 with value 001 gives (x1 ∨ ¬x3). The
// parentheses are there even for one literal, so that FormText can join clauses with a dot; an
// empty clause is a bare "0".
std::string DisjunctionText(const Term& cube, int vars)
{
    std::string s;
    for (int b = vars - 1; b >= 0; --b) {
        if (!((cube.mask >> b) & 1))
            continue;
        if (!s.empty())
            s += " ∨ ";
        if ((cube.value >> b) & 1)
            s += "¬";
        s += 'x';
        s += std::to_string(vars - b);
    }
    return s.empty() ? "0" : "(" + s + ")";
}

std::string TermText(const Term& t, int vars, Side side)
{
    return side == Side::Dnf ? ConjunctionText(t, vars) : DisjunctionText(t, vars);
}

std::string FormText(const std::vector<Term>& terms, int vars, Side side)
{
    // An empty sum is 0 and an empty product is 1. This differs from a form holding one term
    // without literals, which TermText writes the other way round.
    if (terms.empty())
        return side == Side::Dnf ? "0" : "1";
    std::string s;
    for (const Term& t : terms) {
        if (!s.empty())
            s += side == Side::Dnf ? " ∨ " : "·";
        s += TermText(t, vars, side);
    }
    return s;
}

// `which` holds indices into s.primes and they are not checked, so they must come from the same
// SideSolution.
std::string FormText(const SideSolution& s, const std::vector<int>& which)
{
    std::vector<Term> terms;
    for (int p : which)
        terms.push_back(s.primes[p]);
    return FormText(terms, s.vars, s.side);
}

// One sign per variable, x1 first: mask 101 with value 001 gives 0–1. The dash is not an ASCII
// character, so columns of these strings are set with PadRight rather than by size().
std::string DashText(const Term& t, int vars)
{
    std::string s;
    for (int b = vars - 1; b >= 0; --b)
        s += ((t.mask >> b) & 1) ? (((t.value >> b) & 1) ? "1" : "0") : "–";
    return s;
}

// Entry k belongs to box k, an order that BoxHolding and SideText rely on when they number the
// window's forms. Without boxes the list is empty, and BoxHolding then finds nothing.
std::vector<FormRelation> RelateBoxes(const SideSolution& s, const Boxes* boxes)
{
    std::vector<FormRelation> rel;
    if (boxes)
        for (const auto& box : *boxes)
            rel.push_back(RelateForm(s, box));
    return rel;
}

// When several boxes match the same dead-end form, the first one wins. Callers pass an index of a
// listed form, so the negative codes in FormRelation::deadEnd never match.
int BoxHolding(const std::vector<FormRelation>& rel, int deadEnd)
{
    for (size_t k = 0; k < rel.size(); ++k)
        if (rel[k].deadEnd == deadEnd)
            return int(k);
    return -1;
}

namespace {

// A term after its number: a conjunction in parentheses, a disjunction has its own.
std::string Parenthesised(const std::string& term) { return term[0] == '(' ? term : "(" + term + ")"; }

// Zero-based prime index to its printed name: 0 becomes P1.
std::string P(int p)
{
    std::string s = "P";
    s += std::to_string(p + 1);
    return s;
}

// The words of a side: ДНФ / КНФ, конъюнкция / дизъюнкция …
struct Words {
    const char* form;      // ДНФ
    const char* perfect;   // СДНФ
    const char* dead;      // ТДНФ
    // Genitive plural, because it stands before a count.
    const char* terms;     // конъюнкций
    const char* prime;     // импликанта
    // Capitalised, because it opens a line.
    const char* primes;    // простые импликанты
    const char* targets;   // единицы
};

// The values are matched to the fields of Words by position, so a new or moved field must be
// changed in both lists here.
Words WordsOf(Side side)
{
    if (side == Side::Dnf)
        return {"ДНФ", "СДНФ", "ТДНФ", "конъюнкций", "импликанта", "Простые импликанты", "единиц"};
    return {"КНФ", "СКНФ", "ТКНФ", "дизъюнкций", "имплицента", "Простые имплиценты", "нулей"};
}

std::string ProductText(const std::vector<int>& product)
{
    std::string s;
    for (int p : product) {
        if (!s.empty())
            s += "·";
        s += P(p);
    }
    return s;
}

// SideText writes sums one after another with no sign between them, so a sum of several primes
// needs its parentheses: {0, 1} then {2} reads (P1 ∨ P2)P3.
std::string SumText(const std::vector<int>& sum)
{
    std::string s;
    for (int p : sum) {
        if (!s.empty())
            s += " ∨ ";
        s += P(p);
    }
    return sum.size() > 1 ? "(" + s + ")" : s;
}

// Appends one side's whole listing to `out`. The sections refer to each other by prime and form
// number, so those numbers must stay plain positions in s.primes and s.deadEnds. `boxes` may be
// null, which leaves out what concerns the main window.
void SideText(std::string& out, const Solution& sol, const SideSolution& s, const Boxes* boxes)
{
    const int n = s.vars;
    const Words w = WordsOf(s.side);
    const bool dnf = s.side == Side::Dnf;

    // The perfect form.
    out += std::string("Исходная ") + w.perfect + " (переменных: " + std::to_string(n) + ", " + w.terms + ": " +
           std::to_string(s.targets.size()) + "):\n";
    if (s.targets.empty())
        out += dnf ? "  нет: функция не равна 1 ни на одном наборе\n" : "  нет: функция не равна 0 ни на одном наборе\n";
    size_t width = 0;
    // The widest term is found before any row is written, so the dash words line up. A target is a
    // full term: with n = 3 the mask is 7, and set 5 reads x1·¬x2·x3 on the DNF side and (¬x1 ∨ x2
    // ∨ ¬x3) on the CNF side.
    for (uint32_t t : s.targets)
        width = std::max(width, Width(TermText({(1u << n) - 1, t}, n, s.side)));
    for (size_t i = 0; i < s.targets.size(); ++i) {
        const Term t{(1u << n) - 1, s.targets[i]};
        out += "  " + PadRight(std::to_string(i + 1) + ".", 4) + PadRight(TermText(t, n, s.side), width) + "  " + DashText(t, n) +
               "  " + std::to_string(s.targets[i]) + "\n";
    }

    // Gluing.
    out += std::string("\nСклеивание (наборы ") + w.targets + (s.dontCares.empty() ? "" : " и безразличные наборы") +
           "):\n";
    for (size_t k = 0; k < s.levels.size(); ++k) {
        const GlueLevel& level = s.levels[k];
        out += "  Шаг " + std::to_string(k) + " (термы из " + std::to_string(level.literals) + " литералов" +
               (k == 0 ? ": исходные наборы" : "") + "):\n";
        // Only a group's first term carries the label; the others get ten blanks in its place. An
        // empty group writes nothing, but the groups after it keep their numbers.
        for (size_t g = 0; g < level.groups.size(); ++g)
            for (size_t i = 0; i < level.groups[g].size(); ++i) {
                const GlueTerm& t = level.groups[g][i];
                out += "    " + PadRight(i == 0 ? "группа " + std::to_string(g) + ":" : "", 10) + DashText(t.term, n) +
                       " (" + SetList(t.sets) + ")" + (t.glued ? " ✓" : " *");
                if (t.dontCareOnly)
                    out += " — только безразличные наборы";
                out += "\n";
            }
        if (level.duplicatesRemoved)
            out += "    удалено повторов: " + std::to_string(level.duplicatesRemoved) + "\n";
    }
    out += std::string("  ✓ — терм склеился; он поглощается термом, в который склеился (поглощение);\n"
                       "  * — терм ни с чем не склеился: простая ") + w.prime + "\n";
    out += std::string("\n") + w.primes + ":\n";
    for (size_t p = 0; p < s.primes.size(); ++p)
        out += "  " + PadRight(P(int(p)) + ".", 5) + DashText(s.primes[p], n) + "  " + TermText(s.primes[p], n, s.side) + "\n";
    // These primes keep their numbers in the list above, so the chart, which leaves them out, can
    // have gaps in its numbering.
    if (!s.uselessPrimes.empty()) {
        out += "  Покрывают только безразличные наборы и в таблицу не входят:";
        for (size_t i = 0; i < s.uselessPrimes.size(); ++i)
            out += std::string(i ? "," : "") + " " + P(s.uselessPrimes[i]);
        out += "\n";
    }

    // The map, with the groups of the minimal form.
    out += "\n" + KarnaughText(sol.function, s, s.minimum);

    // The chart.
    const size_t labelWidth = 5 + size_t(n) + 2;
    out += std::string("\n") + (dnf ? "Импликантная" : "Имплицентная") +
           " таблица (× — покрывает набор, - — не покрывает; * — ядро):\n";
    if (s.targets.empty()) {
        out += "  столбцов нет\n";
    } else {
        std::vector<size_t> cw;
        // The header is shifted by the row indent of 2 plus the label, whose parts are the same 5
        // and n + 2 used for padding the rows below. Change one and the columns drift from their
        // headings.
        std::string head = std::string(2 + labelWidth, ' ');
        for (size_t c = 0; c < s.targets.size(); ++c) {
            std::string h = std::to_string(s.targets[c]) + (s.essentialColumn[c] ? "*" : "");
            // A column is one wider than its heading, which leaves a space between neighbours:
            // "12*" takes 4. The marks in the rows are padded to these same widths.
            cw.push_back(std::max<size_t>(Width(h), 1) + 1);
            head += PadLeft(h, cw.back());
        }
        out += head + "\n";
        for (size_t p = 0; p < s.primes.size(); ++p) {
            if (std::find(s.uselessPrimes.begin(), s.uselessPrimes.end(), int(p)) != s.uselessPrimes.end())
                continue;
            const bool core = std::find(s.core.begin(), s.core.end(), int(p)) != s.core.end();
            std::string row = "  " + PadRight(P(int(p)) + (core ? "*" : ""), 5) + PadRight(DashText(s.primes[p], n), size_t(n) + 2);
            for (size_t c = 0; c < s.targets.size(); ++c)
                row += PadLeft(s.chart[p][c] ? "×" : "-", cw[c]);
            out += row + "\n";
        }
    }
    out += "  Ядро: ";
    if (s.core.empty())
        out += "нет";
    for (size_t i = 0; i < s.core.size(); ++i)
        out += std::string(i ? ", " : "") + P(s.core[i]) + " " + Parenthesised(TermText(s.primes[s.core[i]], n, s.side));
    out += "\n";

    // Petrick's method.
    out += "\nМетод Петрика:\n";
    // Must be tested before petrickColumns: those are indices into targets, so they are empty here
    // too, and the next branch would speak of a core covering sets that do not exist.
    if (s.targets.empty()) {
        out += std::string("  Покрывать нечего: ") + w.form + " — константа " + (dnf ? "0" : "1") + ".\n";
    } else if (s.petrickColumns.empty()) {
        out += std::string("  Ядро покрывает все наборы: тупиковая ") + w.form + " одна — это ядро.\n";
    } else {
        std::vector<uint32_t> left;
        // petrickColumns holds column positions, not set numbers: with targets 1, 3, 7 the columns
        // 0 and 2 mean sets 1 and 7.
        for (int c : s.petrickColumns)
            left.push_back(s.targets[c]);
        out += "  Наборы, не покрытые ядром: " + SetList(left) + "\n";
        std::string product;
        for (const auto& sum : s.petrickSums)
            product += SumText(sum);
        out += "  Произведение сумм: " + product + "\n";
        // Equal sizes mean that absorption dropped no sum, and repeating the same product would
        // tell nothing.
        if (s.petrickKept.size() != s.petrickSums.size()) {
            std::string kept;
            for (int k : s.petrickKept)
                kept += SumText(s.petrickSums[k]);
            out += "  После поглощения: " + kept + "\n";
        }
        out += "  Раскрытие скобок с поглощением:\n";
        for (size_t k = 0; k < s.petrickSteps.size(); ++k) {
            const PetrickStep& step = s.petrickSteps[k];
            std::string line;
            for (size_t i = 0; i < step.products.size(); ++i)
                line += std::string(i ? " ∨ " : "") + ProductText(step.products[i]);
            out += "    " + std::to_string(step.sums) + ": " + line;
            // A step may store fewer products than it had; `count` is the full number, so the line
            // shows that it was cut.
            if (step.count > step.products.size())
                out += " ∨ … (всего произведений: " + std::to_string(step.count) + ")";
            out += "\n";
        }
        // The steps stored before the limit was reached are still printed above this line.
        if (!s.petrickExpanded)
            out += "    дальше произведений больше " + std::to_string(s.petrickLimit) +
                   ": раскрытие не показано, тупиковые формы ниже найдены перебором\n";
        out += std::string("  Каждое произведение вместе с ядром даёт тупиковую ") + w.form + ".\n";
    }

    // The forms.
    out += std::string("\nСокращенная ") + w.form + ": " + FormText(s.primes, n, s.side) + "\n";
    // Used twice: to mark the listed forms that the window also has, and further down to describe
    // each of the window's forms.
    const std::vector<FormRelation> rel = RelateBoxes(s, boxes);
    for (size_t d = 0; d < s.deadEnds.size(); ++d) {
        const auto& de = s.deadEnds[d];
        out += std::string(w.dead) + " " + std::to_string(d + 1) + ": " + FormText(s, de) + " — " + w.terms + ": " +
               std::to_string(de.size()) + ", литералов: " + std::to_string(s.Literals(de));
        // Judged by literals alone, so several forms can carry the mark, and none does while the
        // minimum is unproven.
        if (s.minimumProven && s.Literals(de) == s.minimumLiterals)
            out += " — минимальная";
        if (const int k = BoxHolding(rel, int(d)); k >= 0)
            out += " — в главном окне №" + std::to_string(k + 1);
        out += "\n";
    }
    out += std::string("Тупиковых ") + w.form + ": " + (s.deadEndCountExact ? "" : "больше ") +
           std::to_string(s.deadEndCount);
    // With 10 of 120 forms stored, the line ends with the 10 shown. An inexact count is only a
    // lower bound, so the number shown is given even when it equals the count.
    if (s.deadEnds.size() < s.deadEndCount || !s.deadEndCountExact)
        out += "; показаны " + std::to_string(s.deadEnds.size());
    out += "\n";
    if (!s.deadEndsInOrder)
        out += std::string("(перебор остановлен: показаны ") + (s.minimumProven ? "минимальная" : "лучшая найденная") +
               " и найденные первыми)\n";
    if (!s.primesInNoDeadEnd.empty()) {
        out += std::string("Не входят ни в одну тупиковую ") + w.form + ":";
        for (size_t i = 0; i < s.primesInNoDeadEnd.size(); ++i)
            out += std::string(i ? "," : "") + " " + P(s.primesInNoDeadEnd[i]) + " " +
                   Parenthesised(TermText(s.primes[s.primesInNoDeadEnd[i]], n, s.side));
        out += "\n";
    }
    if (boxes) {
        for (size_t k = 0; k < rel.size(); ++k) {
            out += "В главном окне №" + std::to_string(k + 1) + ": " + FormText((*boxes)[k], n, s.side);
            // The codes: 0 or more is the index of a listed dead-end form, -2 is a dead-end form
            // that is not in the list, and anything else is a cover with redundant terms.
            if (rel[k].deadEnd >= 0) {
                out += std::string(" — ") + w.dead + " " + std::to_string(rel[k].deadEnd + 1);
            } else if (rel[k].deadEnd == -2) {
                out += " — тупиковая (среди показанных её нет)";
            } else {
                out += " — не тупиковая: лишняя ";
                // `redundant` indexes the terms of this box, not s.primes.
                for (size_t i = 0; i < rel[k].redundant.size(); ++i)
                    out += std::string(i ? ", " : "") + TermText((*boxes)[k][rel[k].redundant[i]], n, s.side);
            }
            out += "\n";
        }
        // The wording names the DNF outright, which fits because SolutionText passes boxes for
        // that side only.
        if (!rel.empty())
            out += "Главное окно перечисляет то, что находит его поиск, в своём порядке: этот список может пропустить "
                   "тупиковую ДНФ и содержать покрытие с лишней конъюнкцией.\n";
    }
    if (!s.minimumProven)
        out += std::string("\nМинимальность не доказана: перебор слишком долог. Лучшая найденная ") + w.form + ": " +
               FormText(s, s.minimum) + "\n";
    else
        out += std::string("\nМинимальная ") + w.form + ": " + FormText(s, s.minimum) + "\n";
    // Calling the minimum number 1 holds only while s.deadEnds starts with it; a different sort
    // order there would make this line false.
    out += std::string("  ") + w.terms + ": " + std::to_string(s.minimum.size()) + ", литералов: " +
           std::to_string(s.minimumLiterals) + "; это " + w.dead + " 1\n";  // the minimum heads the list
}

}  // namespace

// The DNF side comes first and alone receives the boxes, since they are the window's DNF forms.
std::string SolutionText(const Solution& s, const Boxes* boxes)
{
    const Function& f = s.function;
    std::string out;
    out += "Функция от " + std::to_string(f.vars) + " переменных\n";
    out += "Единицы: " + (f.ones.empty() ? std::string("нет") : SetList(f.ones)) + "\n";
    if (!f.dontCares.empty())
        out += "Безразличные наборы: " + SetList(f.dontCares) + "\n";
    const bool noOnes = f.ones.empty();
    // Zeros are not stored, so their absence is found by counting: with 8 sets, 5 ones and 3
    // don't-cares leave none. The count works because no set is in both lists.
    const bool noZeros = f.ones.size() + f.dontCares.size() == f.Sets();
    // When every set is a don't-care both conditions hold, and only this first sentence is
    // written.
    if (noOnes)
        out += "Функция не равна 1 ни на одном наборе: ДНФ — константа 0.\n";
    else if (noZeros)
        out += "Функция не равна 0 ни на одном наборе: ДНФ и КНФ — константа 1.\n";
    out += "\n";
    SideText(out, s, s.dnf, boxes);
    out += "\n\n";
    SideText(out, s, s.cnf, nullptr);
    return out;
}

}  // namespace method
