/*
 * Reads a logical formula from UTF-8 text into an array of nodes, evaluates it on all value sets
 * and writes formulas back as text. ReadFormula settles the number of variables and where the
 * formula starts; Reader then parses with two stacks, operands_ for node indices and pending_ for
 * operations and brackets still waiting, while expectOperand_ decides how the next token is read.
 * A node is stored after its operands, so the last one is the root and FormulaColumns can evaluate
 * the array in one forward pass. The first error stops the reading, with its place counted in
 * decoded characters.
 */
#include "Formula.h"

#include "Characters.h"

#include <algorithm>

namespace method {

namespace {

// ---- Tokens -------------------------------------------------------------------------------

enum class Tok : uint8_t { Variable, Constant, Not, Prime, Binary, Open, Close, End };

// [begin, end) is the token's place in the decoded text. The end of the text and an unwritten
// conjunction have begin == end, and Binary tells the latter by that.
struct Token {
    Tok kind = Tok::End;
    FormulaOp op = FormulaOp::And;  // Binary
    int variable = 0;               // Variable
    bool value = false;             // Constant; Variable: negated by a bar
    size_t begin = 0, end = 0;
};

bool IsNandNor(FormulaOp op) { return op == FormulaOp::Nand || op == FormulaOp::Nor; }
bool IsBinary(FormulaOp op) { return op != FormulaOp::Variable && op != FormulaOp::Constant && op != FormulaOp::Not; }

// A higher number binds tighter: x1 ∨ x2 · x3 is x1 ∨ (x2 · x3), because 6 > 4. Negation is not
// ranked here; Reader::Binary gives it 100.
int Precedence(FormulaOp op)
{
    switch (op) {
    case FormulaOp::And:
        return 6;
    case FormulaOp::Xor:
        return 5;
    case FormulaOp::Or:
        return 4;
    case FormulaOp::Implies:
        return 3;
    case FormulaOp::Equivalent:
        return 2;
    default:
        return 1;  // ↑ and ↓ never meet another operation without parentheses
    }
}

const char* Sign(FormulaOp op)
{
    switch (op) {
    case FormulaOp::And:
        return "·";
    case FormulaOp::Xor:
        return "⊕";
    case FormulaOp::Or:
        return "∨";
    case FormulaOp::Implies:
        return "→";
    case FormulaOp::Equivalent:
        return "↔";
    case FormulaOp::Nand:
        return "↑";
    case FormulaOp::Nor:
        return "↓";
    default:
        return "";
    }
}

// 0x43E and 0x41E are the Cyrillic о and О, which look like the Latin letters, so "xor" is
// recognised with either.
bool IsLetterO(char32_t c) { return c == 'o' || c == 'O' || c == 0x43E || c == 0x41E; }
bool IsLetterR(char32_t c) { return c == 'r' || c == 'R'; }

const char* const Operand = "переменная, 0, 1 или «(»";

// Good for one Run: Result moves nodes_ out and nothing resets the stacks. The text is held by
// reference and must outlive the reader.
class Reader {
public:
    Reader(const Text& t, size_t from, int vars) : t_(t), from_(from), vars_(vars) {}

    bool Run(FormulaReading& r);

private:
    // ---- Errors ----
    bool Fail(size_t begin, size_t end, const std::string& what)
    {
        // The stored offsets count from 0, the position in the message from 1. The result is false
        // so that a caller can return the call itself.
        error_ = true;
        errorBegin_ = begin;
        errorEnd_ = end;
        message_ = "Позиция " + std::to_string(begin + 1) + ": " + what;
        return false;
    }
    // "после «x1 ∨»" — the text before `at`, at most 20 characters — or "в начале".
    std::string After(size_t at) const
    {
        size_t end = at;
        while (end > from_ && IsBlank(t_[end - 1]))
            --end;
        if (end == from_)
            return "в начале формулы";
        // The piece does not reach back past from_, so an "n:" prefix is not quoted; "…" marks
        // text cut off on the left.
        const size_t begin = end - std::min<size_t>(end - from_, 20);
        Text piece = t_.substr(begin, end - begin);
        // The cut can fall on blanks. The piece can't become empty, since its last character was
        // found not blank above.
        while (!piece.empty() && IsBlank(piece.front()))
            piece.erase(piece.begin());
        return "после «" + std::string(begin > from_ ? "…" : "") + Shown(piece, 20) + "»";
    }
    std::string Quote(size_t begin, size_t end) const { return Quoted(t_.substr(begin, end - begin), 20); }

    // ---- Tokens ----
    bool Next(Token& k);
    bool VariableToken(Token& k);

    // ---- Tree ----
    int Add(FormulaNode n)
    {
        // Nodes refer to each other by index, which stays valid when the vector reallocates; a
        // reference into nodes_ would not.
        nodes_.push_back(n);
        return int(nodes_.size()) - 1;
    }
    // An operation waiting for its right operand, or an open bracket that stops operations outside
    // it from being applied. `op` has a meaning for Binary alone.
    struct Pending {
        Tok kind;  // Not, Binary or Open
        FormulaOp op;
        size_t begin, end;
    };
    // One for the text outside brackets and one for each open bracket. It remembers the first
    // binary operation there, so that Binary can refuse ↑ or ↓ beside another operation.
    struct Level {
        bool hasBinary = false;
        FormulaOp first = FormulaOp::And;
        size_t begin = 0, end = 0;  // the first operation's sign
    };
    void Apply();
    // Applies the pending operations back to the innermost open bracket.
    void ApplyInside();
    bool Binary(const Token& k);

    // ---- Steps of Run; each false when reading stops ----
    static bool StartsOperand(const Token& k);
    // An unwritten conjunction before `k`: x1x2, x1(x2 ∨ x3).
    static Token Juxtaposed(const Token& k);
    // Where an operand is due: a variable or a constant, a negation, an opening bracket;
    // anything else is an error.
    bool ReadOperand(const Token& k);
    void AddLeaf(const Token& k);  // a variable (with a bar over it: its negation) or a constant
    bool MissingOperand(const Token& k);
    // After an operand: a prime, an operation, a closing bracket, or the end (reading stops).
    bool ReadAfterOperand(const Token& k);
    bool CloseBracket(const Token& k);
    // The reading: the formula, or the error's message and place.
    bool Result(FormulaReading& r);

    const Text& t_;
    size_t from_;
    int vars_;  // 0: not given
    size_t i_ = 0;
    // The highest variable index read; it gives the number of variables when none was given.
    int highest_ = 0;

    std::vector<FormulaNode> nodes_;
    // Indices into nodes_ of the subformulas not yet joined, the rightmost on top.
    std::vector<int> operands_;
    std::vector<Pending> pending_;
    // The first entry is never popped: CloseBracket returns with an error before its pop when no
    // bracket is open.
    std::vector<Level> levels_{Level{}};
    // True at the start and after a binary operation, a prefix negation or "("; false once an
    // operand is complete.
    bool expectOperand_ = true;
    bool any_ = false;  // a token of the formula read

    bool error_ = false;
    size_t errorBegin_ = 0, errorEnd_ = 0;
    std::string message_;
};

bool Reader::VariableToken(Token& k)
{
    const size_t letter = i_++;
    const VariableIndex read = ReadVariableIndex(t_, i_);
    const int index = read.index, digits = read.digits;
    const bool bar = read.bar;
    // An x without a number may still begin the word xor, since Next sends any letter x here. In
    // "x1 xor x2" the second x finds "or" after it and becomes a Binary token.
    if (digits == 0) {
        if (!bar && i_ + 1 < t_.size() && IsLetterO(t_[i_]) && IsLetterR(t_[i_ + 1])) {  // xor
            i_ += 2;
            k.kind = Tok::Binary;
            k.op = FormulaOp::Xor;
            k.end = i_;
            return true;
        }
        return Fail(letter, i_, "после «x» ожидается номер переменной, например x1");
    }
    std::string name = "x";
    // An index of 1000 or more is shown as "…", so a long run of digits doesn't fill the message.
    name += index >= 1000 ? std::string("…") : std::to_string(index);
    if (index < 1 || index > MaxVars)
        return Fail(letter, i_, "переменной " + name + " нет: переменные — от x1 до x" + std::to_string(MaxVars));
    // With vars_ at 0 this check is skipped, and highest_ decides the number of variables at the
    // end.
    if (vars_ && index > vars_)
        return Fail(letter, i_,
                    "переменной " + name + " нет: у функции " + CountedNoun(vars_, "переменная", "переменные", "переменных") +
                        ", x1…x" + std::to_string(vars_));
    highest_ = std::max(highest_, index);
    k.kind = Tok::Variable;
    k.variable = index;
    k.value = bar;
    k.end = i_;
    return true;
}

// False means that Fail was called. The end of the text is a token like the others, so the two
// states can each say what it means there.
bool Reader::Next(Token& k)
{
    while (i_ < t_.size() && IsBlank(t_[i_]))
        ++i_;
    k = Token{};
    k.begin = i_;
    if (i_ == t_.size()) {
        k.kind = Tok::End;
        k.end = i_;
        return true;
    }
    const char32_t c = t_[i_];
    // Past the end these are 0, which matches no sign, so the tests below can look ahead freely.
    const char32_t next = i_ + 1 < t_.size() ? t_[i_ + 1] : 0;
    const char32_t third = i_ + 2 < t_.size() ? t_[i_ + 2] : 0;
    auto binary = [&](FormulaOp op, size_t length) {
        k.kind = Tok::Binary;
        k.op = op;
        i_ += length;
        k.end = i_;
        return true;
    };
    auto single = [&](Tok kind) {
        k.kind = kind;
        k.end = ++i_;
        return true;
    };
    if (IsLetterX(c))
        return VariableToken(k);
    if (const int d = DigitValue(c); d >= 0) {
        size_t end = i_ + 1;
        while (end < t_.size() && DigitValue(t_[end]) >= 0)
            ++end;
        // The whole run of digits is judged as one number. Otherwise "10" would pass as 1 and 0
        // with an unwritten conjunction; "1 0", with a blank, does read that way.
        if (end - i_ > 1 || d > 1)
            return Fail(i_, end, "число " + Quote(i_, end) + ": из чисел в формуле пишутся только константы 0 и 1");
        k.value = d == 1;
        return single(Tok::Constant);
    }
    if (c == '(')
        return single(Tok::Open);
    if (c == ')')
        return single(Tok::Close);
    if (IsPrefixNot(c))
        return single(Tok::Not);
    if (IsPostfixNot(c))
        return single(Tok::Prime);
    if (IsAndSign(c))
        return binary(FormulaOp::And, c == '&' && next == '&' ? 2 : 1);
    if (c == 0x2228 || c == '+')
        return binary(FormulaOp::Or, 1);
    if (c == 0x2295 || c == '^')
        return binary(FormulaOp::Xor, 1);
    if (c == 0x2192 || c == 0x21D2)
        return binary(FormulaOp::Implies, 1);
    // "->" has to be tested before the lone dash below, which is an error. A "=" without ">" falls
    // through to the unknown sign.
    if ((IsDash(c) || c == '=') && next == '>')
        return binary(FormulaOp::Implies, 2);
    if (c == 0x2194 || c == 0x21D4 || c == 0x2261)
        return binary(FormulaOp::Equivalent, 1);
    if (c == '<' && (IsDash(next) || next == '=') && third == '>')
        return binary(FormulaOp::Equivalent, 3);
    if (c == 0x2191)
        return binary(FormulaOp::Nand, 1);
    if (c == 0x2193)
        return binary(FormulaOp::Nor, 1);
    if (c == '|')
        return Fail(i_, i_ + 1, "знак «|» понимают по-разному: «или» пишется ∨ или +, штрих Шеффера — ↑");
    if (IsDash(c))
        return Fail(i_, i_ + 1, "знак " + Quote(i_, i_ + 1) +
                                    " не операция формулы: отрицание пишется ¬, ! или ~, импликация → или ->");
    if (IsOverline(c))
        return Fail(i_, i_ + 1, "черта отрицания ставится над переменной: x̄1");
    return Fail(i_, i_ + 1,
                "непонятный знак " + Quote(i_, i_ + 1) + "; ожидается переменная, константа, знак операции или скобка");
}

// Joins the operation on top of pending_ with its operands; the top must not be an Open. A
// negation replaces its operand on the stack; a binary operation pops the right one, which was
// pushed last, and replaces the left. The new node spans its operands, brackets included, because
// CloseBracket has widened their ranges.
void Reader::Apply()
{
    const Pending p = pending_.back();
    pending_.pop_back();
    FormulaNode n;
    n.op = p.kind == Tok::Not ? FormulaOp::Not : p.op;
    if (p.kind == Tok::Not) {
        n.left = operands_.back();
        n.begin = p.begin;
        n.end = nodes_[size_t(n.left)].end;
    } else {
        n.right = operands_.back();
        operands_.pop_back();
        n.left = operands_.back();
        n.begin = nodes_[size_t(n.left)].begin;
        n.end = nodes_[size_t(n.right)].end;
    }
    operands_.back() = Add(n);
}

bool Reader::Binary(const Token& k)
{
    Level& level = levels_.back();
    // ↑ and ↓ aren't associative: (0 ↑ 0) ↑ 1 = 0, but 0 ↑ (0 ↑ 1) = 1. So neither may share a
    // level with a second binary operation, not even the same one. Remembering the first operation
    // is enough: a later ↑ or ↓ is refused when it arrives.
    if (level.hasBinary && (IsNandNor(k.op) || IsNandNor(level.first))) {
        // The message names the new sign if that is ↑ or ↓, else the first one of the level. An
        // unwritten conjunction has no sign to quote, so it is named by a word.
        const bool mine = IsNandNor(k.op);
        const std::string sign = mine ? Sign(k.op) : Sign(level.first);
        const std::string other = mine ? (level.first == FormulaOp::And && level.begin == level.end
                                              ? std::string("конъюнкцией")
                                              : "«" + std::string(Sign(level.first)) + "»")
                                       : (k.begin == k.end ? std::string("конъюнкцией") : "«" + std::string(Sign(k.op)) + "»");
        // An unwritten conjunction has no width; the range is stretched to one character so that
        // there is something to point at.
        return Fail(k.begin, std::max(k.end, k.begin + 1),
                    "«" + sign + "» рядом с " + other + " пишется только в скобках, например (x1 " + sign + " x2) ∨ x3");
    }
    if (!level.hasBinary) {
        level.hasBinary = true;
        level.first = k.op;
        level.begin = k.begin;
        level.end = k.end;
    }
    const int p = Precedence(k.op);
    const bool right = k.op == FormulaOp::Implies;
    // Whatever binds tighter than the new operation is complete and gets applied first. In x1 · x2
    // ∨ x3 the ∨ finds 6 > 4 and joins x1 · x2; in x1 ∨ x2 · x3 the · finds 4 < 6 and leaves ∨
    // waiting. Equal ranks group from the left, except →, which stays pending: x1 → x2 → x3 is x1
    // → (x2 → x3).
    while (!pending_.empty() && pending_.back().kind != Tok::Open) {
        const Pending& top = pending_.back();
        const int q = top.kind == Tok::Not ? 100 : Precedence(top.op);
        if (q > p || (q == p && !right))
            Apply();
        else
            break;
    }
    pending_.push_back({Tok::Binary, k.op, k.begin, k.end});
    return true;
}

// Reads the formula into nodes_: each token where an operand is due, or after one.
bool Reader::Run(FormulaReading& r)
{
    i_ = from_;
    Token k;
    // The loop ends because the End token makes either step return false. That happens after a
    // complete formula as well as after an error; Result tells them apart by error_.
    while (Next(k)) {
        // Two operands in a row: a conjunction is entered first, then the same token is read as
        // its right operand. In x1(x2 ∨ x3) that happens at the bracket.
        if (!expectOperand_ && StartsOperand(k)) {
            if (!Binary(Juxtaposed(k)))
                break;
            expectOperand_ = true;
        }
        if (!(expectOperand_ ? ReadOperand(k) : ReadAfterOperand(k)))
            break;
    }
    return Result(r);
}

bool Reader::StartsOperand(const Token& k)
{
    return k.kind == Tok::Variable || k.kind == Tok::Constant || k.kind == Tok::Open || k.kind == Tok::Not;
}

Token Reader::Juxtaposed(const Token& k)
{
    Token juxtaposed;
    juxtaposed.kind = Tok::Binary;
    juxtaposed.op = FormulaOp::And;
    // The empty range just before the token marks the conjunction as unwritten.
    juxtaposed.begin = juxtaposed.end = k.begin;
    return juxtaposed;
}

bool Reader::ReadOperand(const Token& k)
{
    switch (k.kind) {
    case Tok::Variable:
    case Tok::Constant:
        AddLeaf(k);
        expectOperand_ = false;
        any_ = true;
        return true;
    case Tok::Not:
        // A negation leaves expectOperand_ true, so ¬¬x1 stacks two of them, applied from the
        // inside out.
        pending_.push_back({Tok::Not, FormulaOp::Not, k.begin, k.end});
        any_ = true;
        return true;
    case Tok::Open:
        pending_.push_back({Tok::Open, FormulaOp::And, k.begin, k.end});
        // The bracket starts a level of its own, which is why (x1 ↑ x2) ∨ x3 is accepted.
        levels_.emplace_back();
        any_ = true;
        return true;
    case Tok::Close:
    case Tok::Prime:
    case Tok::Binary:
    case Tok::End:
        break;
    }
    return MissingOperand(k);
}

void Reader::AddLeaf(const Token& k)
{
    FormulaNode n;
    n.op = k.kind == Tok::Variable ? FormulaOp::Variable : FormulaOp::Constant;
    n.variable = k.variable;
    // In a Variable token `value` means a bar, so it must not be copied into the leaf; the bar
    // becomes a Not node below.
    n.value = k.kind == Tok::Constant && k.value;
    n.begin = k.begin;
    n.end = k.end;
    operands_.push_back(Add(n));
    if (k.kind == Tok::Variable && k.value) {  // a bar over it
        FormulaNode bar;
        bar.op = FormulaOp::Not;
        bar.left = operands_.back();
        bar.begin = k.begin;
        bar.end = k.end;
        // The negation takes the leaf's place on the stack, so the two nodes count as one operand.
        operands_.back() = Add(bar);
    }
}

// Picks the message for a token that can't begin an operand, and returns false through Fail in
// each case.
bool Reader::MissingOperand(const Token& k)
{
    switch (k.kind) {
    case Tok::Close:
        // An Open on top means that nothing was read since "(". In "(x1 ∨ )" the top is the ∨, and
        // the other message is used.
        if (!pending_.empty() && pending_.back().kind == Tok::Open)
            return Fail(pending_.back().begin, k.end, "пустые скобки «()»; ожидается " + std::string(Operand));
        return Fail(k.begin, k.end, After(k.begin) + " ожидается " + Operand + ", а не «)»");
    case Tok::Prime:
        return Fail(k.begin, k.end, "отрицание " + Quote(k.begin, k.end) + " ставится после переменной или скобки: x1', (x1 ∨ x2)'");
    case Tok::Binary:
        return Fail(k.begin, k.end, After(k.begin) + " ожидается " + Operand + ", а не " + Quote(k.begin, k.end));
    default:
        if (!any_)
            return Fail(k.begin, k.end, "пустая формула; ожидается, например, (x1 → x2) ⊕ x3");
        return Fail(k.begin, k.end, "формула оборвалась: " + After(k.begin) + " ожидается " + Operand);
    }
}

bool Reader::ReadAfterOperand(const Token& k)
{
    if (k.kind == Tok::Prime) {
        // The prime is applied at once to the operand on top, without passing through pending_. It
        // therefore binds tighter than a prefix negation: ¬x1' is ¬(x1'), and (x1 ∨ x2)' negates
        // the whole bracket.
        FormulaNode n;
        n.op = FormulaOp::Not;
        n.left = operands_.back();
        n.begin = nodes_[size_t(n.left)].begin;
        n.end = k.end;
        operands_.back() = Add(n);
        return true;
    }
    if (k.kind == Tok::Binary) {
        if (!Binary(k))
            return false;
        expectOperand_ = true;
        return true;
    }
    if (k.kind == Tok::Close)
        return CloseBracket(k);
    // The end: every operation applied, every bracket closed.
    ApplyInside();
    // Whatever is left on top is an Open, and the innermost unclosed bracket is the one reported.
    if (!pending_.empty())
        Fail(pending_.back().begin, pending_.back().end, "скобка «(» не закрыта");
    // False on success too: it stops the loop in Run.
    return false;
}

bool Reader::CloseBracket(const Token& k)
{
    ApplyInside();
    // ApplyInside stops at an open bracket, so an empty stack means there was none to close.
    if (pending_.empty())
        return Fail(k.begin, k.end, "лишняя закрывающая скобка «)»");
    // Brackets get no node; the node inside is widened to cover them. For "(x1)" the leaf's range
    // becomes all four characters.
    FormulaNode& inner = nodes_[size_t(operands_.back())];
    inner.begin = pending_.back().begin;
    inner.end = k.end;
    pending_.pop_back();
    levels_.pop_back();
    return true;
}

void Reader::ApplyInside()
{
    while (!pending_.empty() && pending_.back().kind != Tok::Open)
        Apply();
}

bool Reader::Result(FormulaReading& r)
{
    if (error_) {
        r.message = message_;
        r.errorBegin = errorBegin_;
        r.errorEnd = errorEnd_;
        return false;
    }
    r.ok = true;
    // A given number of variables wins, even if the formula uses fewer; else the highest index
    // read, but at least MinVars.
    r.formula.vars = vars_ ? vars_ : std::max(highest_, MinVars);
    r.formula.nodes = std::move(nodes_);
    return true;
}

}  // namespace

// With `vars` 0 the number comes from an "n:" prefix or from the formula; otherwise `vars` is
// checked and no prefix is looked for. The text and the function are filled in only after a
// successful reading.
FormulaReading ReadFormula(const std::string& utf8, int vars)
{
    FormulaReading r;
    const Text t = Decode(utf8);
    size_t from = 0;
    if (vars == 0) {
        // "n:" before the formula.
        const auto colon = std::find_if(t.begin(), t.end(), IsColon);
        size_t a = 0, b = size_t(colon - t.begin());
        while (a < b && IsBlank(t[a]))
            ++a;
        while (b > a && IsBlank(t[b - 1]))
            --b;
        // a < b is needed because all_of is true for an empty range. If anything but digits stands
        // before the colon, the text is read as a formula from its start.
        if (colon != t.end() && a < b && std::all_of(t.begin() + a, t.begin() + b, [](char32_t c) { return DigitValue(c) >= 0; })) {
            int n = 0;
            // The cap keeps a long number from overflowing: 99999 goes 9, 99, 999, 1000, 1000,
            // which is still out of range.
            for (size_t i = a; i < b; ++i)
                n = std::min(n * 10 + DigitValue(t[i]), 1000);
            if (n < MinVars || n > MaxVars) {
                r.message = "Число переменных " + Shown(t.substr(a, b - a)) + " вне диапазона " +
                            std::to_string(MinVars) + "–" + std::to_string(MaxVars);
                r.errorBegin = a;
                r.errorEnd = b;
                return r;
            }
            vars = n;
            // Reading starts past the colon in the same text, so error positions count the prefix
            // too.
            from = size_t(colon - t.begin()) + 1;
        }
    } else if (vars < MinVars || vars > MaxVars) {
        r.message = "Число переменных " + std::to_string(vars) + " вне диапазона " + std::to_string(MinVars) + "–" +
                    std::to_string(MaxVars);
        return r;
    }
    Reader reader(t, from, vars);
    if (!reader.Run(r))
        return r;
    r.parenthesised = FormulaText(r.formula);
    r.function = FormulaFunction(r.formula);
    return r;
}

// A quick guess that parses nothing: true at the first sign that belongs to a formula. A lone
// constant such as "1" gives false.
bool LooksLikeFormula(const std::string& utf8)
{
    const Text t = Decode(utf8);
    for (size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        if (IsLetterX(c)) {
            size_t j = i + 1;
            while (j < t.size() && IsOverline(t[j]))
                ++j;
            // An x counts with a digit after it, or with a bar and then any further character; the
            // test below adds the word xor.
            if (j < t.size() && (IndexDigitValue(t[j]) >= 0 || j > i + 1))
                return true;
            if (j + 1 < t.size() && IsLetterO(t[j]) && IsLetterR(t[j + 1]))
                return true;
            continue;
        }
        // "*" doesn't count, though Next reads it as a conjunction. "->" is caught by its ">", and
        // "|" counts although Next refuses it.
        if (c == '(' || c == ')' || IsPrefixNot(c) || IsPostfixNot(c) || IsOverline(c) || (IsAndSign(c) && c != '*') ||
            c == 0x2228 || c == '+' || c == 0x2295 || c == '^' || c == 0x2192 || c == 0x21D2 || c == 0x2194 ||
            c == 0x21D4 || c == 0x2261 || c == 0x2191 || c == 0x2193 || c == '<' || c == '>' || c == '=' || c == '|')
            return true;
    }
    return false;
}

// Writes the subformula at `node`, or the whole formula if that is negative. Nested operations are
// parenthesised even where precedence would do without: x1 · x2 ∨ x3 comes out as (x1 · x2) ∨ x3.
std::string FormulaText(const Formula& f, int node)
{
    if (f.nodes.empty())
        return {};
    if (node < 0)
        node = f.Root();
    // An explicit stack replaces recursion, so deep nesting doesn't use up the call stack. Stage 0
    // comes before the left operand, 1 between the two, 2 after the right. A node pushes its own
    // next stage first and then the operand, so the operand is written in full before the node
    // goes on.
    struct Frame {
        int node;
        int stage;
        bool wrap;
    };
    auto binary = [&](int n) { return IsBinary(f.nodes[size_t(n)].op); };
    // A chain of one associative operation reads left to right without inner parentheses:
    // "x1 · x2 · x3", "a ∨ b ∨ c" (the reader groups them from the left, so the text reads back
    // to the same subformulas); a group on the right keeps its parentheses.
    auto chained = [&](int parent, int child) {
        const FormulaOp op = f.nodes[size_t(parent)].op;
        return (op == FormulaOp::And || op == FormulaOp::Or || op == FormulaOp::Xor) &&
               f.nodes[size_t(child)].op == op;
    };
    std::string out;
    std::vector<Frame> stack{{node, 0, false}};
    while (!stack.empty()) {
        Frame fr = stack.back();
        stack.pop_back();
        const FormulaNode& n = f.nodes[size_t(fr.node)];
        switch (n.op) {
        case FormulaOp::Variable:
            out += 'x';
            out += std::to_string(n.variable);
            break;
        case FormulaOp::Constant:
            out += n.value ? "1" : "0";
            break;
        case FormulaOp::Not:
            out += "¬";
            stack.push_back({n.left, 0, binary(n.left)});
            break;
        default:
            if (fr.stage == 0) {
                if (fr.wrap)
                    out += "(";
                stack.push_back({fr.node, 1, fr.wrap});
                stack.push_back({n.left, 0, binary(n.left) && !chained(fr.node, n.left)});
            } else if (fr.stage == 1) {
                out += std::string(" ") + Sign(n.op) + " ";
                stack.push_back({fr.node, 2, fr.wrap});
                stack.push_back({n.right, 0, binary(n.right)});
            } else if (fr.wrap) {
                out += ")";
            }
            break;
        }
    }
    return out;
}

// One column of bits per node: bit s & 63 of word s >> 6 is the node's value on set s. x1 is the
// highest bit of s: with 3 variables, set 5 = 101 has x1 = 1, x2 = 0, x3 = 1.
std::vector<FormulaColumn> FormulaColumns(const Formula& f)
{
    const int n = f.vars;
    const uint32_t sets = 1u << n;
    // The bits of sets that exist, 0 to 7 for 3 variables. Operations with ~ also set bits beyond
    // them, and the mask clears those.
    FormulaColumn all{};
    for (uint32_t s = 0; s < sets; ++s)
        all[s >> 6] |= uint64_t(1) << (s & 63);
    std::vector<FormulaColumn> variable(size_t(n) + 1);
    for (int v = 1; v <= n; ++v)
        for (uint32_t s = 0; s < sets; ++s)
            if ((s >> (n - v)) & 1)
                variable[size_t(v)][s >> 6] |= uint64_t(1) << (s & 63);
    std::vector<FormulaColumn> columns(f.nodes.size());
    // Operands have lower indices than their node, so their columns are ready by now. `columns`
    // keeps its size, so the references below stay valid.
    for (size_t i = 0; i < f.nodes.size(); ++i) {
        const FormulaNode& node = f.nodes[i];
        FormulaColumn& c = columns[i];
        if (node.op == FormulaOp::Variable) {
            c = variable[size_t(node.variable)];
            continue;
        }
        if (node.op == FormulaOp::Constant) {
            c = node.value ? all : FormulaColumn{};
            continue;
        }
        const FormulaColumn& a = columns[size_t(node.left)];
        // A negation has no right operand; b then refers to a's column, and the Not case doesn't
        // read it.
        const FormulaColumn& b = node.right >= 0 ? columns[size_t(node.right)] : a;
        for (size_t w = 0; w < c.size(); ++w) {
            uint64_t x = 0;
            switch (node.op) {
            case FormulaOp::Not:
                x = ~a[w];
                break;
            case FormulaOp::And:
                x = a[w] & b[w];
                break;
            case FormulaOp::Xor:
                x = a[w] ^ b[w];
                break;
            case FormulaOp::Or:
                x = a[w] | b[w];
                break;
            case FormulaOp::Implies:
                // For 2 variables x1 is 1100 and x2 is 1010, set 0 on the right; ~x1 | x2 gives
                // 1011 after the mask, so x1 → x2 is 1 on sets 0, 1 and 3.
                x = ~a[w] | b[w];
                break;
            case FormulaOp::Equivalent:
                x = ~(a[w] ^ b[w]);
                break;
            case FormulaOp::Nand:
                x = ~(a[w] & b[w]);
                break;
            case FormulaOp::Nor:
                x = ~(a[w] | b[w]);
                break;
            default:
                break;
            }
            c[w] = x & all[w];
        }
    }
    return columns;
}

Function FormulaFunction(const Formula& f)
{
    Function fn;
    fn.vars = f.vars;
    // Without nodes there is no root column to take; the function returned has no ones.
    if (f.nodes.empty())
        return fn;
    const FormulaColumn root = FormulaColumns(f).back();
    for (uint32_t s = 0; s < (1u << f.vars); ++s)
        if ((root[s >> 6] >> (s & 63)) & 1)
            fn.ones.push_back(s);
    return fn;
}

// One conjunction for each of the ones: with 3 variables, 5 gives x1·¬x2·x3. No parentheses are
// needed, since · binds tighter than ∨ when read back. A function without ones becomes the
// constant "0", because an empty text isn't a formula.
std::string PerfectDnfFormula(const Function& f)
{
    std::string out;
    for (uint32_t s : f.ones) {
        if (!out.empty())
            out += " ∨ ";
        for (int v = 1; v <= f.vars; ++v)
            out += std::string(v > 1 ? "·" : "") + ((s >> (f.vars - v)) & 1 ? "" : "¬") + "x" + std::to_string(v);
    }
    return out.empty() ? "0" : out;
}

}  // namespace method
