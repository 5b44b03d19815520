// The LaTeX writer on its own (pdflatex itself compiles its documents in tests/cli/check-latex.sh):
// text escaped so that nothing typed can act as TeX, formulas in math mode with bars, a cube's
// free places as separate marks, a table long enough to run over pages as a longtable with its
// head repeated, a table too wide for a page cut by columns (every column in one part), and the
// fragment naming every package the whole document loads.
#include "FunctionText.h"
#include "LatexWriter.h"
#include "Method.h"
#include "ReportFile.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <random>
#include <set>

using namespace method;

namespace {

Block Paragraph(Line line)
{
    Block b;
    b.line = std::move(line);
    return b;
}

std::string Body(const std::vector<Block>& blocks) { return writers::BlocksLatex(blocks); }

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// What TeX would see in `latex` outside its commands: the characters a command does not
// escape. A backslash takes the command's name (letters) or the one character after it.
std::string Bare(const std::string& latex)
{
    std::string bare;
    for (size_t i = 0; i < latex.size(); ++i) {
        if (latex[i] != '\\') {
            bare += latex[i];
            continue;
        }
        ++i;
        if (i < latex.size() && std::isalpha(static_cast<unsigned char>(latex[i])))
            while (i + 1 < latex.size() && std::isalpha(static_cast<unsigned char>(latex[i + 1])))
                ++i;
    }
    return bare;
}

TEST(LatexWriter, EscapesEverySpecialCharacter)
{
    const struct {
        const char* text;
        const char* latex;
    } table[] = {
        {"50% & $5 #1", "50\\% \\& \\$5 \\#1"},
        {"a_b^c~d", "a\\_b\\textasciicircum{}c\\textasciitilde{}d"},
        {"{\\input{x}}", "\\{\\textbackslash{}input\\{x\\}\\}"},
        {"zvl --seed 7", "zvl \\mbox{-}\\mbox{-}seed 7"},
        {"Мак-Класки", "Мак\\mbox{-}Класки"},
        {"Ёлкин ё", "Ёлкин ё"},
        {"x₁x₂", "x\\textsubscript{1}x\\textsubscript{2}"},
        {"1\u00A0из\u200B2", "1~из\\allowbreak{}2"},
        {"a < b > c | d \"e\"", "a \\textless{} b \\textgreater{} c \\textbar{} d \\textquotedbl{}e\\textquotedbl{}"},
        {"x\u0305", "\\ensuremath{\\overline{\\mbox{x}}}"},
        {"\xF0\x9F\x98\x80 \xE4\xB8\xAD", "? ?"},
        {"line\x1B[31m\x07", "line[31m"},
        {"Имя: ______ a__b", "Имя: \\rule[-0.3ex]{3em}{0.4pt} a\\_\\_b"},
    };
    for (const auto& row : table)
        EXPECT_EQ(writers::LatexText(row.text), row.latex) << row.text;

    // Any mix of the special characters: what TeX sees bare has balanced braces and none of
    // the characters that act (a no-break space, ~, only where the text had one).
    const std::vector<std::string> alphabet = {"\\", "{", "}", "$", "&", "#", "%", "_", "^", "~", "-",  "\"",
                                               "a", "я", " ", "\u00A0", "x", "1", "|", "<", ">", "\t", "\n"};
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        size_t spaces = 0;
        for (int i = 0, n = int(random() % 30); i < n; ++i) {
            const std::string& piece = alphabet[random() % alphabet.size()];
            spaces += piece == "\u00A0";
            text += piece;
        }
        SCOPED_TRACE(text);
        const std::string bare = Bare(writers::LatexText(text));
        int depth = 0;
        for (char c : bare) {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            ASSERT_GE(depth, 0);
        }
        EXPECT_EQ(depth, 0);
        EXPECT_EQ(bare.find_first_of("$&#%_^\\\n"), std::string::npos);
        EXPECT_EQ(size_t(std::count(bare.begin(), bare.end(), '~')), spaces);
        // Two hyphens never meet (no dash ligature).
        EXPECT_EQ(writers::LatexText(text).find("--"), std::string::npos);
    }
}

TEST(LatexWriter, FormulasInMathWithBars)
{
    const Term t{0b1101, 0b0100};  // ¬x1 x2 x4 … of 4 variables: x1 = 0, x2 = 1, x4 = 0
    const std::string dnf = Body({Paragraph({TermSpan(t, 4, Side::Dnf)})});
    EXPECT_NE(dnf.find("${\\overline{x}_{1}x_{2}\\overline{x}_{4}}$"), std::string::npos) << dnf;
    // A clause is the cube of its zeros: (x1 ∨ ¬x2 ∨ x4).
    const std::string cnf = Body({Paragraph({TermSpan(t, 4, Side::Cnf)})});
    EXPECT_NE(cnf.find("${(x_{1} \\vee \\overline{x}_{2} \\vee x_{4})}$"), std::string::npos) << cnf;
    // A form breaks between its terms only; the constants.
    Span form;
    form.kind = Span::Kind::Form;
    form.vars = 3;
    form.terms = {{0b100, 0b100}, {0b011, 0b001}};
    EXPECT_NE(Body({Paragraph({form})}).find("${x_{1}} \\vee {\\overline{x}_{2}x_{3}}$"), std::string::npos);
    form.side = Side::Cnf;
    EXPECT_NE(Body({Paragraph({form})}).find("${(\\overline{x}_{1})}\\allowbreak {(x_{2} \\vee \\overline{x}_{3})}$"),
              std::string::npos);
    form.terms.clear();
    EXPECT_NE(Body({Paragraph({form})}).find("$1$"), std::string::npos);
    form.side = Side::Dnf;
    EXPECT_NE(Body({Paragraph({form})}).find("$0$"), std::string::npos);
    // A formula in the ¬ notation.
    Span formula;
    formula.kind = Span::Kind::Formula;
    formula.text = "¬(x1 → ¬x12) ⊕ x3";
    EXPECT_NE(Body({Paragraph({formula})}).find("$\\neg (x_{1} \\rightarrow \\overline{x}_{12}) \\oplus x_{3}$"),
              std::string::npos);
}

TEST(LatexWriter, CubesDashesAreSeparateMarks)
{
    // Every cube of 5 variables: its word has a mark per free place and the digits in order.
    for (uint32_t mask = 0; mask < 32; ++mask)
        for (uint32_t value = 0; value < 32; ++value) {
            if (value & ~mask)
                continue;
            Span word;
            word.kind = Span::Kind::Word;
            word.vars = 5;
            word.terms = {{mask, value}};
            const std::string latex = Body({Paragraph({word})});
            std::string expected = "\\zvlword{";
            for (int b = 4; b >= 0; --b)
                expected += (mask >> b) & 1 ? ((value >> b) & 1 ? "1" : "0") : "\\zvldash{}";
            EXPECT_NE(latex.find(expected + "}"), std::string::npos) << latex;
            EXPECT_EQ(Count(latex, "\\zvldash{}"), size_t(5 - __builtin_popcount(mask)));
        }
}

TEST(LatexWriter, LongTablesRunOverPagesWithTheirHead)
{
    for (size_t rows : {size_t(3), size_t(18), size_t(19), size_t(300)}) {
        SCOPED_TRACE(rows);
        Block b;
        b.kind = Block::Kind::Table;
        b.table.header = {Cell{{TextSpan("Номер")}}, Cell{{TextSpan("Имя")}}};
        for (size_t r = 0; r < rows; ++r)
            b.table.rows.push_back({Cell{{TextSpan(std::to_string(r + 1))}}, Cell{{TextSpan("Иванов")}}});
        const std::string latex = Body({b});
        const bool paged = rows > 18;
        EXPECT_EQ(Count(latex, "\\begin{longtable}"), paged ? 1u : 0u);
        EXPECT_EQ(Count(latex, "\\begin{tabular}"), paged ? 0u : 1u);
        EXPECT_EQ(Count(latex, "\\endhead"), paged ? 1u : 0u);
        // The head, then every row, each ruled.
        EXPECT_EQ(Count(latex, "\\\\ \\hline"), rows + 1);
        if (paged) {
            EXPECT_LT(latex.find("Номер & Имя \\\\ \\hline\n\\endhead"), latex.find("1 & Иванов"));
        }
    }
}

TEST(LatexWriter, WideChartCutByColumns)
{
    // The chart of 8 variables: each column in exactly one part, the parts in order.
    const FunctionReading r = ReadFunctionText("8: 0-99, 130, 177, 200-230");
    ASSERT_TRUE(r.ok);
    const Solution s = Solve(r.function);
    for (Extent extent : {Extent::Full, Extent::Summary}) {
        const Report report = MakeReport(s, nullptr, nullptr, extent);
        const std::string latex = Body(report.PartOf(Side::Dnf, Part::Chart).blocks);
        const size_t columns = s.dnf.targets.size();
        const QRegularExpression part("Столбцы (\\d+)\\\\nobreak\\{\\}\\\\textendash\\{\\}\\\\nobreak\\{\\}(\\d+) из (\\d+)");
        size_t next = 1;
        for (auto m = part.globalMatch(QString::fromStdString(latex)); m.hasNext();) {
            const auto match = m.next();
            EXPECT_EQ(match.captured(1).toULongLong(), next);
            EXPECT_EQ(match.captured(3).toULongLong(), columns);
            next = match.captured(2).toULongLong() + 1;
        }
        if (extent == Extent::Full)
            EXPECT_EQ(next, columns + 1);
        else  // the summary's first part and what it leaves out
            EXPECT_NE(latex.find("Показаны первые " + std::to_string(next - 1) + " из " + std::to_string(columns)),
                      std::string::npos);
        EXPECT_GT(next, 2u);
    }
}

TEST(LatexWriter, FragmentNamesThePackagesItNeeds)
{
    const FunctionReading r = ReadFunctionText("4: 0, 1, 2, 5-7, 9; d: 12");
    ASSERT_TRUE(r.ok);
    const std::vector<Block> blocks = writers::DocumentBlocks(MakeReport(Solve(r.function)));
    const std::string whole = writers::ReportLatex("Ход решения", blocks, false);
    const std::string fragment = writers::ReportLatex("Ход решения", blocks, true);
    EXPECT_EQ(whole.find("\\documentclass"), whole.find('\n') + 1);
    EXPECT_NE(whole.find("\\begin{document}"), std::string::npos);
    EXPECT_EQ(fragment.find("\\documentclass"), std::string::npos);
    EXPECT_EQ(fragment.find("\\begin{document}"), std::string::npos);
    EXPECT_EQ(fragment.find("\\usepackage"), fragment.find("% \\usepackage") + 2);
    // Every package of the whole document but its page's (geometry) is named in the fragment's
    // comments, before its body.
    const size_t body = fragment.find("\\providecommand");
    const QRegularExpression use("\\\\usepackage(\\[[^]]*\\])?\\{([^}]*)\\}");
    int packages = 0;
    for (auto m = use.globalMatch(QString::fromStdString(whole)); m.hasNext(); ++packages) {
        const std::string line = m.next().captured(0).toStdString();
        if (line.find("geometry") != std::string::npos)
            continue;
        const size_t at = fragment.find("% " + line);
        EXPECT_LT(at, body) << line;
    }
    EXPECT_GE(packages, 8);
    // The body is the same in both.
    const std::string start = "\\begin{document}\n", end = "\\end{document}\n";
    const size_t from = whole.find(start) + start.size();
    const size_t colours = fragment.rfind("\\providecolor");
    ASSERT_NE(colours, std::string::npos);
    EXPECT_EQ(fragment.substr(fragment.find('\n', colours) + 1), whole.substr(from, whole.size() - from - end.size()));
    EXPECT_NE(fragment.find("\\begin{tikzpicture}"), std::string::npos);
}

}  // namespace
