// The report of a solution and its plain-text writer: the text it writes for a few functions
// is the text the solution had before it was written from a report (files in solutions/),
// and every formula the text shows reads back, through the answer reader, as the function
// its terms stand for.
#include "Answer.h"
#include "FunctionText.h"
#include "Method.h"
#include "Report.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace method;

namespace {

std::string Expected(const std::string& name)
{
    std::ifstream in(std::string(ZVL_SOLUTIONS_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of a form of `side` on `set`: a DNF is 1 where a conjunction covers the set, a
// CNF 0 where a clause's cube holds it.
bool FormValue(const std::vector<Term>& terms, Side side, uint32_t set)
{
    for (const Term& t : terms)
        if ((set & t.mask) == (t.value & t.mask))
            return side == Side::Dnf;
    return side == Side::Cnf;
}

template <class Visit>
void EachSpan(const std::vector<Block>& blocks, Visit visit)
{
    for (const Block& b : blocks) {
        for (const Span& s : b.line)
            visit(s);
        for (const auto& row : b.table.rows)
            for (const Cell& c : row)
                for (const Span& s : c.line)
                    visit(s);
    }
}

}  // namespace

TEST(Report, PlainTextAsBefore)
{
    const struct {
        const char* function;
        const char* file;
    } cases[] = {
        {"3: 0, 1, 2, 5-7", "s1.txt"},                                         // cyclic: Petrick
        {"4: 1, 3, 5; d: 7, 9", "s2.txt"},                                     // don't-cares
        {"2: 0-3", "s3.txt"},                                                  // the constant 1
        {"3: ", "s4.txt"},                                                     // the constant 0
        {"5: 0,2,3,7,8,10,11,15,16,18,19,23,29,31; d: 4,12,20,28", "s5.txt"},  // 5 variables
    };
    for (const auto& c : cases) {
        const FunctionReading read = ReadFunctionText(c.function);
        ASSERT_TRUE(read.ok) << c.function;
        const std::string expected = Expected(c.file);
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(writers::SolutionText(Solve(read.function)), expected) << c.function;
    }
}

TEST(Report, EveryFormReadsBackAsItsTerms)
{
    // Functions of 3 variables with don't-cares: every ninth of the 3^8.
    for (int code = 0; code < 6561; code += 9) {
        Function f;
        f.vars = 3;
        for (uint32_t v = 0, c = uint32_t(code); v < 8; ++v, c /= 3) {
            if (c % 3 == 1)
                f.ones.push_back(v);
            if (c % 3 == 2)
                f.dontCares.push_back(v);
        }
        const Report r = MakeReport(Solve(f));
        int forms = 0;
        for (const ReportSide& side : r.sides)
            for (const ReportPart& part : side.parts)
                EachSpan(part.blocks, [&](const Span& s) {
                    if (s.kind != Span::Kind::Form && s.kind != Span::Kind::Term)
                        return;
                    ++forms;
                    const std::string text = writers::SpanText(s);
                    const AnswerReading read = ReadAnswer(text, f.vars);
                    ASSERT_TRUE(read.ok) << text << ": " << read.message;
                    for (uint32_t set = 0; set < 8; ++set)
                        ASSERT_EQ(FormValue(read.terms, read.side, set), FormValue(s.terms, s.side, set))
                            << text << " on " << set << ", function " << FunctionText(f);
                });
        ASSERT_GT(forms, 0);
    }
}
