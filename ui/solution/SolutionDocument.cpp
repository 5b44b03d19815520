#include "SolutionDocument.h"

#include "KarnaughTab.h"

#include <algorithm>

using namespace method;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Sets(const std::vector<uint32_t>& sets) { return Q(SetList(sets)); }

QString Dash(const Term& t, int n) { return Q(DashText(t, n)); }

QString P(int p) { return QString("P%1").arg(p + 1); }

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Literals: x with its index below (subscript digits) and, for a negation, a bar over the x
// (a combining overline): plain characters, quick to lay out even in long lists.
QString Literal(int index, bool negated)
{
    QString s("x");
    if (negated)
        s += QChar(0x0305);
    s += QChar(0x2080 + index);
    return s;
}

struct SideWords {
    QString form, perfect, dead, terms, term, prime, primes, targets, chart;
};

SideWords WordsOf(Side side)
{
    if (side == Side::Dnf)
        return {"ДНФ", "СДНФ", "ТДНФ", "конъюнкций", "Конъюнкция", "импликанта", "Простые импликанты", "единицы",
                "Импликантная таблица"};
    return {"КНФ", "СКНФ", "ТКНФ", "дизъюнкций", "Дизъюнкция", "имплицента", "Простые имплиценты", "нули",
            "Имплицентная таблица"};
}

const SideSolution& SideOf(const Solution& s, Side side) { return side == Side::Dnf ? s.dnf : s.cnf; }

QString PrimeRef(const SideSolution& s, int p)
{
    return P(p) + " (" + TermHtml(s.primes[p], s.vars, s.side) + ")";
}

QString FunctionPart(const Solution& sol, Side side)
{
    const SideSolution& s = SideOf(sol, side);
    const SideWords w = WordsOf(side);
    const int n = s.vars;
    QString h;
    h += QString("<p>Функция от %1 переменных. Единицы: %2.").arg(n).arg(sol.function.ones.empty() ? "нет" : Sets(sol.function.ones));
    if (!sol.function.dontCares.empty())
        h += QString(" Безразличные наборы: %1.").arg(Sets(sol.function.dontCares));
    h += "</p>";
    if (sol.function.ones.empty())
        h += "<p>Функция не равна 1 ни на одном наборе: ДНФ — константа 0.</p>";
    else if (sol.function.ones.size() + sol.function.dontCares.size() == sol.function.Sets())
        h += "<p>Функция не равна 0 ни на одном наборе: ДНФ и КНФ — константа 1.</p>";
    h += QString("<h2>Исходная %1</h2>").arg(w.perfect);
    if (s.targets.empty()) {
        h += QString("<p>Нет: функция не равна %1 ни на одном наборе.</p>").arg(side == Side::Dnf ? 1 : 0);
        return h;
    }
    h += QString("<table border=\"1\" cellspacing=\"0\"><thead><tr><th>№</th><th>%1</th><th>Набор</th><th>Номер</th>"
                 "</tr></thead>")
             .arg(w.term);
    for (size_t i = 0; i < s.targets.size(); ++i) {
        const Term t{(1u << n) - 1, s.targets[i]};
        h += QString("<tr><td align=\"right\">%1</td><td>%2</td><td class=\"mono\">%3</td><td align=\"right\">%4</td></tr>")
                 .arg(i + 1)
                 .arg(TermHtml(t, n, side), Dash(t, n))
                 .arg(s.targets[i]);
    }
    h += "</table>";
    return h;
}

QString GluingPart(const SideSolution& s)
{
    const SideWords w = WordsOf(s.side);
    const int n = s.vars;
    QString h = QString("<h2>Склеивание</h2><p class=\"note\">Склеиваются %1%2; рядом с термом — номера наборов, "
                        "которые он покрывает.</p>")
                    .arg(s.side == Side::Dnf ? "наборы, где функция равна 1" : "наборы, где функция равна 0")
                    .arg(s.dontCares.empty() ? "" : ", и безразличные наборы (в них функция может быть любой)");
    for (size_t k = 0; k < s.levels.size(); ++k) {
        const GlueLevel& level = s.levels[k];
        h += QString("<h3>Шаг %1 — термы из %2 литералов%3</h3>")
                 .arg(k)
                 .arg(level.literals)
                 .arg(k == 0 ? ", исходные наборы по группам (число единиц)" : "");
        h += QString("<table border=\"1\" cellspacing=\"0\"><thead><tr><th>Группа</th><th>Терм</th><th>Наборы</th>"
                     "<th>%1</th><th></th></tr></thead>")
                 .arg(w.term);
        // A level of thousands of terms (the zeros of a sparse function of 8 variables) is
        // shown in part: the table would run to dozens of pages.
        constexpr int RowsShown = 300;
        int rows = 0, total = 0;
        for (const auto& group : level.groups)
            total += int(group.size());
        for (size_t g = 0; g < level.groups.size(); ++g)
            for (size_t i = 0; i < level.groups[g].size() && rows < RowsShown; ++i, ++rows) {
                const GlueTerm& t = level.groups[g][i];
                QString mark = t.glued ? QString("✓") : QString("<span class=\"min\">* простая %1</span>").arg(w.prime);
                if (t.dontCareOnly)
                    mark += " <span class=\"note\">(только безразличные наборы)</span>";
                h += QString("<tr><td align=\"center\">%1</td><td class=\"mono\">%2</td><td>%3</td><td>%4</td>"
                             "<td>%5</td></tr>")
                         .arg(i == 0 ? QString::number(g) : QString())
                         .arg(Dash(t.term, n), Sets(t.sets), TermHtml(t.term, n, s.side), mark);
            }
        h += "</table>";
        if (total > RowsShown)
            h += QString("<p class=\"note\">Показаны первые %1 термов из %2 (все — в тексте: «Копировать»).</p>")
                     .arg(RowsShown)
                     .arg(total);
        if (level.duplicatesRemoved)
            h += QString("<p class=\"note\">Повторно полученные термы удалены: %1.</p>").arg(level.duplicatesRemoved);
    }
    h += QString("<p class=\"note\">✓ — терм склеился с другим: он поглощается термом, в который склеился "
                 "(поглощение), и дальше не нужен. * — терм ни с чем не склеился: это простая %1.</p>")
             .arg(w.prime);
    h += QString("<h2>%1</h2><p>").arg(w.primes);
    QStringList list;
    for (size_t p = 0; p < s.primes.size(); ++p)
        list << QString("<span class=\"f\">%1 = %2</span>").arg(P(int(p)), TermHtml(s.primes[p], n, s.side));
    h += list.join(", ") + "</p>";
    return h;
}

QString ChartPart(const SideSolution& s)
{
    const SideWords w = WordsOf(s.side);
    const int n = s.vars;
    QString h = QString("<h2>%1</h2>").arg(w.chart);
    if (!s.uselessPrimes.empty()) {
        QStringList u;
        for (int p : s.uselessPrimes)
            u << PrimeRef(s, p);
        h += "<p>Покрывают только безразличные наборы и в таблицу не входят: " + u.join(", ") + ".</p>";
    }
    if (s.targets.empty())
        return h + "<p>Столбцов нет: покрывать нечего.</p>";
    // Columns by set number with the word below; a chart wider than a page is cut into
    // tables of fewer columns, each with the primes' column.
    const int perTable = n <= 4 ? 16 : n <= 6 ? 12 : 9;
    std::vector<int> rows;
    for (size_t p = 0; p < s.primes.size(); ++p)
        if (!Has(s.uselessPrimes, int(p)))
            rows.push_back(int(p));
    const int C = int(s.targets.size());
    for (int from = 0; from < C; from += perTable) {
        const int to = std::min(C, from + perTable);
        if (C > perTable)
            h += QString("<p class=\"note\">Столбцы %1–%2 из %3</p>").arg(from + 1).arg(to).arg(C);
        h += "<table border=\"1\" cellspacing=\"0\"><thead><tr><th>№</th><th>" + w.prime.left(1).toUpper() +
             w.prime.mid(1) + "</th>";
        for (int c = from; c < to; ++c)
            h += QString("<th%1><span class=\"f\">%2</span><br><span class=\"w\">%3</span></th>")
                     .arg(s.essentialColumn[c] ? " class=\"core\"" : "")
                     .arg(s.targets[c])
                     .arg(Dash({(1u << n) - 1, s.targets[c]}, n));
        h += "</tr></thead>";
        for (int p : rows) {
            const bool core = Has(s.core, p);
            h += QString("<tr><td align=\"right\"%1>%2</td><td%1>%3</td>")
                     .arg(core ? " class=\"core\"" : "", P(p), TermHtml(s.primes[p], n, s.side));
            for (int c = from; c < to; ++c)
                h += !s.chart[p][c]           ? QString("<td></td>")
                     : s.essentialColumn[c]   ? QString("<td align=\"center\" bgcolor=\"#ffe9a8\">×</td>")
                                              : QString("<td align=\"center\">×</td>");
            h += "</tr>";
        }
        h += "</table>";
    }
    if (s.core.empty()) {
        h += "<p>Ядро пусто: каждый набор покрывают не меньше двух " +
             QString(s.side == Side::Dnf ? "импликант" : "имплицент") + ".</p>";
    } else {
        QStringList core;
        for (int p : s.core)
            core << PrimeRef(s, p);
        h += QString("<p><span class=\"core\">Ядро</span> (%1, которые одни покрывают выделенные наборы): ")
                 .arg(s.side == Side::Dnf ? "импликанты" : "имплиценты") +
             core.join(", ") + "</p>";
    }
    std::vector<int> all;
    for (size_t p = 0; p < s.primes.size(); ++p)
        all.push_back(int(p));
    h += QString("<p>Сокращенная %1: %2</p>").arg(w.form, FormHtml(s, all));
    return h;
}

QString ProductHtml(const std::vector<int>& product)
{
    QStringList l;
    for (int p : product)
        l << P(p);
    return "<span class=\"f\">" + l.join("·") + "</span>";
}

QString SumHtml(const std::vector<int>& sum)
{
    QStringList l;
    for (int p : sum)
        l << P(p);
    return "<span class=\"f\">" + (sum.size() > 1 ? "(" + l.join("&nbsp;∨&nbsp;") + ")" : l.join("")) + "</span>";
}

QString PetrickPart(const SideSolution& s)
{
    const SideWords w = WordsOf(s.side);
    QString h = "<h2>Метод Петрика</h2>";
    if (s.targets.empty())
        return h + QString("<p>Покрывать нечего: %1 — константа %2.</p>").arg(w.form, s.side == Side::Dnf ? "0" : "1");
    if (s.petrickColumns.empty())
        return h + QString("<p>Ядро покрывает все наборы: тупиковая %1 одна — это ядро.</p>").arg(w.form);
    std::vector<uint32_t> left;
    for (int c : s.petrickColumns)
        left.push_back(s.targets[c]);
    h += QString("<p>Наборы, не покрытые ядром: %1. Для каждого — %2, которые его покрывают "
                 "(хотя бы одна из них должна войти в форму):</p>")
             .arg(Sets(left), s.side == Side::Dnf ? "импликанты" : "имплиценты");
    h += "<table border=\"1\" cellspacing=\"0\"><thead><tr><th>Набор</th><th>Сумма</th></tr></thead>";
    for (size_t i = 0; i < s.petrickColumns.size(); ++i)
        h += QString("<tr><td align=\"right\">%1</td><td>%2</td></tr>")
                 .arg(s.targets[s.petrickColumns[i]])
                 .arg(SumHtml(s.petrickSums[i]));
    h += "</table>";
    QString product;
    for (const auto& sum : s.petrickSums)
        product += SumHtml(sum) + "&#8203;";
    h += "<p>Произведение сумм: " + product + "</p>";
    if (s.petrickKept.size() != s.petrickSums.size()) {
        QString kept;
        for (int k : s.petrickKept)
            kept += SumHtml(s.petrickSums[k]) + "&#8203;";
        h += "<p>После поглощения (сумма, содержащая другую, поглощается ею; повторы убраны): " + kept + "</p>";
    }
    h += "<p>Раскрытие скобок, после каждого шага — поглощение (A ∨ A·B = A):</p>";
    for (const PetrickStep& step : s.petrickSteps) {
        QStringList l;
        for (const auto& p : step.products)
            l << ProductHtml(p);
        QString line = l.join("&nbsp;∨ ");
        if (step.count > step.products.size())
            line += QString(" ∨ … <span class=\"note\">(всего произведений: %1)</span>").arg(step.count);
        h += QString("<p style=\"margin: 0 0 3px 0\"><b>%1:</b> %2</p>").arg(step.sums).arg(line);
    }
    if (!s.petrickExpanded)
        h += QString("<p class=\"note\">Дальше произведений больше %1: раскрытие не показано, тупиковые формы "
                     "найдены перебором.</p>")
                 .arg(s.petrickLimit);
    h += QString("<p>Каждое произведение вместе с ядром даёт тупиковую %1.</p>").arg(w.form);
    return h;
}

QString FormsPart(const SideSolution& s, const Boxes* boxes)
{
    const SideWords w = WordsOf(s.side);
    const int n = s.vars;
    QString h = QString("<h2>Тупиковые %1</h2>").arg(w.form);
    const std::vector<FormRelation> rel = RelateBoxes(s, boxes);
    // One line per form: a table of a thousand rows lays out too slowly.
    for (size_t d = 0; d < s.deadEnds.size(); ++d) {
        const auto& de = s.deadEnds[d];
        const int k = BoxHolding(rel, int(d));
        const QString box = k >= 0 ? QString(", в главном окне №%1").arg(k + 1) : QString();
        h += QString("<p style=\"margin: 0 0 2px 0\"><b>%1&nbsp;%2</b> (%3: %4, литералов: %5%6)%7: %8</p>")
                 .arg(w.dead)
                 .arg(d + 1)
                 .arg(w.terms)
                 .arg(de.size())
                 .arg(s.Literals(de))
                 .arg(box)
                 .arg(s.minimumProven && s.Literals(de) == s.minimumLiterals ? " — <span class=\"min\">минимальная</span>" : "")
                 .arg(FormHtml(s, de));
    }
    QString count = QString("<p>Тупиковых %1: %2%3").arg(w.form, s.deadEndCountExact ? "" : "больше ").arg(s.deadEndCount);
    if (s.deadEnds.size() < s.deadEndCount || !s.deadEndCountExact)
        count += QString(s.deadEndsInOrder ? "; показаны %1 первых по числу литералов" : "; показаны %1")
                     .arg(s.deadEnds.size());
    h += count + ".</p>";
    if (!s.deadEndsInOrder)
        h += QString("<p class=\"note\">Перебор остановлен: показаны %1 и найденные первыми.</p>")
                 .arg(s.minimumProven ? "минимальная" : "лучшая найденная");
    if (!s.primesInNoDeadEnd.empty()) {
        QStringList l;
        for (int p : s.primesInNoDeadEnd)
            l << PrimeRef(s, p);
        h += QString("<p>Не входят ни в одну тупиковую %1: %2.</p>").arg(w.form, l.join(", "));
    }
    if (boxes && !boxes->empty()) {
        h += "<h2>Главное окно</h2><p class=\"note\">Главное окно перечисляет то, что находит его поиск, в своём "
             "порядке: этот список может пропустить тупиковую ДНФ и содержать покрытие с лишней конъюнкцией.</p>";
        for (size_t k = 0; k < boxes->size(); ++k) {
            QStringList terms;
            for (const Term& t : (*boxes)[k])
                terms << TermHtml(t, n, s.side);
            QString verdict;
            if (rel[k].deadEnd >= 0) {
                verdict = QString("%1&nbsp;%2").arg(w.dead).arg(rel[k].deadEnd + 1);
            } else if (rel[k].deadEnd == -2) {
                verdict = "тупиковая, среди показанных её нет";
            } else {
                QStringList extra;
                for (int i : rel[k].redundant)
                    extra << "<span class=\"bad\">" + TermHtml((*boxes)[k][i], n, s.side) + "</span>";
                verdict = "не тупиковая: лишняя " + extra.join(", ");
            }
            h += QString("<p style=\"margin: 0 0 2px 0\"><b>№%1</b>: %2 — %3</p>")
                     .arg(k + 1)
                     .arg(terms.join("&nbsp;∨ "), verdict);
        }
    }
    if (!s.minimumProven)
        h += "<p class=\"note\">Минимальность не доказана: полный перебор слишком долог. Ниже — лучшая найденная форма.</p>";
    h += QString("<h2>%8 %1</h2><p class=\"min\">%2</p><p>%3: %4, литералов: %5; это %6&nbsp;%7.</p>")
             .arg(w.form, FormHtml(s, s.minimum), w.terms.left(1).toUpper() + w.terms.mid(1))
             .arg(s.minimum.size())
             .arg(s.minimumLiterals)
             .arg(w.dead)
             .arg(1)  // the minimum heads the list
             .arg(s.minimumProven ? "Минимальная" : "Лучшая найденная");
    return h;
}

}  // namespace

QString TermHtml(const Term& t, int n, Side side)
{
    QStringList lits;
    for (int b = n - 1; b >= 0; --b)
        if ((t.mask >> b) & 1)
            lits << Literal(n - b, side == Side::Dnf ? !((t.value >> b) & 1) : ((t.value >> b) & 1));
    if (side == Side::Dnf)
        return "<span class=\"f\">" + (lits.isEmpty() ? QString("1") : lits.join("")) + "</span>";
    return "<span class=\"f\">" + (lits.isEmpty() ? QString("0") : "(" + lits.join("&nbsp;∨&nbsp;") + ")") + "</span>";
}

QString FormHtml(const SideSolution& s, const std::vector<int>& which)
{
    if (which.empty())
        return s.side == Side::Dnf ? "0" : "1";
    QStringList terms;
    for (int p : which)
        terms << TermHtml(s.primes[p], s.vars, s.side);
    // A break only after " ∨ " (the space before it does not break) or after a clause.
    return s.side == Side::Dnf ? terms.join("&nbsp;∨ ") : terms.join("&#8203;");
}

QString PartTitle(SolutionPart part, Side side)
{
    switch (part) {
    case PartFunction: return side == Side::Dnf ? "Исходная СДНФ" : "Исходная СКНФ";
    case PartGluing: return "Склеивание";
    case PartChart: return side == Side::Dnf ? "Импликантная таблица" : "Имплицентная таблица";
    case PartPetrick: return "Метод Петрика";
    default: return side == Side::Dnf ? "Тупиковые ДНФ" : "Тупиковые КНФ";
    }
}

QString PartHtml(const Solution& s, Side side, SolutionPart part, const Boxes* boxes)
{
    const SideSolution& ss = SideOf(s, side);
    switch (part) {
    case PartFunction: return FunctionPart(s, side);
    case PartGluing: return GluingPart(ss);
    case PartChart: return ChartPart(ss);
    case PartPetrick: return PetrickPart(ss);
    default: return FormsPart(ss, side == Side::Dnf ? boxes : nullptr);
    }
}

QString SummaryHtml(const Solution& s)
{
    return QString("<b>%5 ДНФ:</b> <span style=\"color: #1d6e31\">%1</span> (литералов: %2) &nbsp; "
                   "<b>%6 КНФ:</b> <span style=\"color: #1d6e31\">%3</span> (литералов: %4)")
        .arg(FormHtml(s.dnf, s.dnf.minimum))
        .arg(s.dnf.minimumLiterals)
        .arg(FormHtml(s.cnf, s.cnf.minimum))
        .arg(s.cnf.minimumLiterals)
        .arg(s.dnf.minimumProven ? "Минимальная" : "Лучшая найденная", s.cnf.minimumProven ? "Минимальная" : "Лучшая найденная");
}

QString SolutionPage(const Solution& s, const Boxes* boxes, bool mainWindowFunction)
{
    QString body = QString("<h1>Ход решения: функция от %1 переменных</h1>").arg(s.function.vars);
    if (!mainWindowFunction)
        body += "<p class=\"note\">Эта функция не из главного окна.</p>";
    body += "<p>" + SummaryHtml(s) + "</p>";
    for (Side side : {Side::Dnf, Side::Cnf}) {
        body += QString("<h1%1>%2</h1>")
                    .arg(side == Side::Cnf ? " class=\"key\"" : "")
                    .arg(side == Side::Dnf ? "ДНФ" : "КНФ");
        for (int part = 0; part < PartCount; ++part) {
            body += PartHtml(s, side, SolutionPart(part), boxes);
            if (part == PartGluing && s.function.vars <= 6) {
                const QString id = side == Side::Dnf ? "dnf" : "cnf";
                body += QString("<h2>Карта Карно</h2><p><img src=\"picture:%1\"></p>").arg(id) +
                        KarnaughLegendHtml(s, side);
            }
        }
    }
    return DocumentPage("Ход решения", body);
}

std::vector<DocumentPicture> SolutionPictures(const Solution& s)
{
    std::vector<DocumentPicture> pictures;
    if (s.function.vars > 6)
        return pictures;
    for (Side side : {Side::Dnf, Side::Cnf}) {
        DocumentPicture p = KarnaughPicture(s, side, side == Side::Dnf ? "dnf" : "cnf");
        if (!p.id.isEmpty())
            pictures.push_back(std::move(p));
    }
    return pictures;
}

bool WriteSolutionDocument(const QString& path, const Solution& s, const Boxes* boxes, QString& error)
{
    return WriteDocument(path, TypeOfPath(path), SolutionPage(s, boxes, boxes != nullptr), SolutionPictures(s), error);
}
