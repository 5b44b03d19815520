/*
 * Reads Boolean text as typed: Parser turns it into a formula tree, and Forms turns such a tree
 * into the cubes of a DNF or a CNF. Parser keeps two stacks, finished operands and waiting
 * operations with brackets, and stores its nodes children first and root last, an order Forms
 * relies on. ReadFunctionHead takes an opening «f(…) =» off first and gives the names and the
 * variable count. ReadAnswer runs Parser and then Forms; ReadTermList calls ReadAnswer for each
 * item between commas that is not a plain cube. In a cube x1 is the highest of the `vars` bits,
 * and a CNF clause is kept as the cube where it is 0.
 */
#include "Reader.h"

#include "Answer.h"

#include <algorithm>
#include <bit>

namespace method {

namespace {

// ---- Names ----------------------------------------------------------------------------------

bool IsLetterO(char32_t c) { return c == 'o' || c == 'O' || c == 0x43E || c == 0x41E; }
bool IsLetterR(char32_t c) { return c == 'r' || c == 'R'; }

// A letter that names a variable on its own: its kind and number, or None.
struct Letter {
    Names kind = Names::None;
    int variable = 0;
};

// A lone x is the first variable of the kind x, y, z, w; both callers test for an x with digits
// before they ask here. The letter v gives None, which leaves it free to be the sign «или» in
// Next.
Letter LetterName(char32_t c)
{
    if (IsLetterX(c))
        return {Names::Letters, 1};
    switch (c) {
    case 'y': case 'Y': return {Names::Letters, 2};
    case 'z': case 'Z': return {Names::Letters, 3};
    case 'w': case 'W': return {Names::Letters, 4};
    default: break;
    }
    if (c >= 'a' && c <= 'h')
        return {Names::Lower, int(c - 'a') + 1};
    if (c >= 'A' && c <= 'H')
        return {Names::Upper, int(c - 'A') + 1};
    return {};
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The kind x, y, z, w has four names whatever MaxVars is; UseName refuses numbers above this and
// NamesMapping stops at it.
int MaxOf(Names n) { return n == Names::Letters ? 4 : MaxVars; }

// Two letters are listed in full («a, b»), since an ellipsis between neighbours would say nothing;
// three give «a…c». Indexed names keep the ellipsis even for two: «x1…x2».
std::string Range(Names n, int vars)
{
    if (n == Names::None)
        n = Names::Indexed;
    if (vars == 2 && n != Names::Indexed)
        return VariableName(n, 1) + ", " + VariableName(n, 2);
    return VariableName(n, 1) + "…" + VariableName(n, vars);
}

const char* const OneKind = "в одной записи переменные одного вида: x1…x8, или a…h, или A…H, или x, y, z, w";

// ---- Tokens ---------------------------------------------------------------------------------

enum class Tok : uint8_t { Variable, Constant, Not, Prime, Binary, Open, Close, End };

// begin and end are character offsets in the decoded text, end exclusive. A Binary token with
// begin == end is a conjunction written without a sign (x1x2); Binary words its messages by that
// test.
struct Token {
    Tok kind = Tok::End;
    FormulaOp op = FormulaOp::And;  // Binary
    int variable = 0;               // Variable
    bool value = false;             // Constant; Variable: negated by a bar
    size_t begin = 0, end = 0;
};

bool IsNandNor(FormulaOp op) { return op == FormulaOp::Nand || op == FormulaOp::Nor; }

// A higher number binds tighter: x1 ∨ x2·x3 ⊕ x4 groups as x1 ∨ ((x2·x3) ⊕ x4). Negation is not
// ranked here; the loop in Binary gives it 100, above all of these.
int Precedence(FormulaOp op)
{
    switch (op) {
    case FormulaOp::And: return 6;
    case FormulaOp::Xor: return 5;
    case FormulaOp::Or: return 4;
    case FormulaOp::Implies: return 3;
    case FormulaOp::Equivalent: return 2;
    default: return 1;  // ↑ and ↓ never meet another operation without parentheses
    }
}

const char* const Operand = "переменная, 0, 1 или «(»";

// Reads an expression in one pass over the tokens. operands_ holds the node indexes of finished
// parts, pending_ the operations and open brackets still waiting for their right side, and
// expectOperand_ says which of the two kinds of token may come next. One object serves for one
// Run, which moves the nodes out at the end.
class Parser {
public:
    Parser(const Text& t, size_t from, int vars, Purpose purpose, Names names)
        : t_(t), from_(from), vars_(vars), purpose_(purpose), names_(names)
    {
    }

    Expression Run();

private:
    // ---- Errors ----
    bool Fail(size_t begin, size_t end, const std::string& what)
    {
        // The first error wins; a later one cannot replace it. Run takes an empty message for
        // success, so each failure must bring a text. The false returned lets callers write
        // `return Fail(…)`.
        if (error_.message.empty()) {
            error_.position = begin;
            error_.length = end - begin;
            error_.message = what;
        }
        return false;
    }
    // "после «x1 ∨»" — the text before `at`, at most 20 characters — or "в начале".
    std::string After(size_t at) const
    {
        // from_ is the lower bound here, so a head such as «f(x1, x2) =» that stands before the
        // expression is not quoted as part of it.
        size_t end = at;
        while (end > from_ && IsBlank(t_[end - 1]))
            --end;
        if (end == from_)
            return purpose_ == Purpose::Formula ? "в начале формулы" : "в начале ответа";
        const size_t begin = end - std::min<size_t>(end - from_, 20);
        Text piece = t_.substr(begin, end - begin);
        while (!piece.empty() && IsBlank(piece.front()))
            piece.erase(piece.begin());
        return "после «" + std::string(begin > from_ ? "…" : "") + Shown(piece, 20) + "»";
    }
    std::string Quote(size_t begin, size_t end) const { return Quoted(t_.substr(begin, end - begin), 20); }

    // ---- Tokens ----
    bool Next(Token& k);
    bool NameToken(Token& k);
    bool UseName(Names kind, int variable, size_t begin, size_t end);

    // ---- Tree ----
    int Add(FormulaNode n)
    {
        // Nodes refer to each other by index because push_back may move the vector. The node added
        // last is the top of operands_, which is why the root of a finished formula is the last
        // node.
        nodes_.push_back(n);
        return int(nodes_.size()) - 1;
    }
    // op matters for Binary entries alone; Not and Open carry a filler. begin and end are the
    // sign's own place, used for the node's sign or to point at a bracket left open.
    struct Pending {
        Tok kind;  // Not, Binary or Open
        FormulaOp op;
        size_t begin, end;
    };
    // One for each open bracket and one for the outermost level. Remembering just the first
    // operation is enough to keep ↑ and ↓ apart from the rest: Binary refuses them after another
    // operation, and refuses another operation after them.
    struct Level {
        bool hasBinary = false;
        FormulaOp first = FormulaOp::And;
        size_t begin = 0, end = 0;  // the first operation's sign
    };
    void Apply();
    void ApplyInside();  // the pending operations back to the innermost open bracket
    bool Binary(const Token& k);

    static bool StartsOperand(const Token& k);
    bool ReadOperand(const Token& k);
    void AddLeaf(const Token& k);
    bool MissingOperand(const Token& k);
    bool ReadAfterOperand(const Token& k);
    bool CloseBracket(const Token& k);

    // A reference, not a copy: the text must outlive the parser.
    const Text& t_;
    size_t from_;
    int vars_;  // 0: not given
    // Changes the wording of messages and nothing in what is accepted; the narrower rules for an
    // answer are applied later by Forms.
    Purpose purpose_;
    // None until the first name sets it, or the kind given by the caller, which each name must
    // then match.
    Names names_;
    // Where the first name stands, so that a later name of another kind can be shown beside it.
    size_t firstName_ = 0, firstNameEnd_ = 0;
    bool namesSeen_ = false;
    size_t i_ = 0;
    // The greatest variable number met; it gives the formula's variable count when the caller gave
    // none.
    int highest_ = 0;

    std::vector<FormulaNode> nodes_;
    std::vector<int> operands_;
    std::vector<Pending> pending_;
    std::vector<Level> levels_{Level{}};
    bool expectOperand_ = true;
    bool lastConstant_ = false;  // the last token read was a constant
    // Set once a variable, a constant, a negation or an opening bracket is read. At the end of the
    // text it tells an empty input from one that broke off.
    bool any_ = false;

    TextError error_;
};

// Accepts a name or reports why not, in this order: kind, limit of the kind, limit of the
// function. For a function of three variables x5 passes the second test and fails the third, so
// the message can list that function's own names.
bool Parser::UseName(Names kind, int variable, size_t begin, size_t end)
{
    // The same clash has two wordings: against an earlier name in the text if there was one,
    // otherwise against the kind the caller passed in, which has no place in the text to quote.
    if (names_ != Names::None && names_ != kind) {
        if (namesSeen_)
            return Fail(begin, end,
                        Quote(begin, end) + " и " + Quote(firstName_, firstNameEnd_) + " — имена разного вида: " + OneKind);
        return Fail(begin, end,
                    Quote(begin, end) + " не из переменных функции " + Range(names_, vars_) + ": " + OneKind);
    }
    if (!namesSeen_) {
        names_ = kind;
        namesSeen_ = true;
        firstName_ = begin;
        firstNameEnd_ = end;
    }
    std::string name = kind == Names::Indexed ? std::string("x") : Shown(t_.substr(begin, 1));
    // Numbers of four digits or more are shown as «x…» to keep the message short.
    if (kind == Names::Indexed)
        name += variable >= 1000 ? std::string("…") : std::to_string(variable);
    if (variable < 1 || variable > MaxOf(kind))
        return Fail(begin, end, "переменной " + name + " нет: переменные — от " + VariableName(kind, 1) + " до " +
                                    VariableName(kind, MaxOf(kind)));
    if (vars_ && variable > vars_)
        return Fail(begin, end,
                    "переменной " + name + " нет: у функции " +
                        CountedNoun(vars_, "переменная", "переменные", "переменных") + ", " + Range(kind, vars_));
    highest_ = std::max(highest_, variable);
    return true;
}

// Starts on a letter at i_ and leaves i_ just after the name. For x the order of the tests
// matters: an index first, then the word xor, then a detached number, and only then x as a plain
// letter name.
bool Parser::NameToken(Token& k)
{
    const size_t letter = i_;
    const char32_t c = t_[i_++];
    if (IsLetterX(c)) {
        // Looks past bars without moving i_, because the bar may stand between x and its number;
        // ReadVariableIndex then reads bar and digits together from i_.
        size_t j = i_;
        while (j < t_.size() && IsOverline(t_[j]))
            ++j;
        if (j < t_.size() && IndexDigitValue(t_[j]) >= 0) {  // x1, x̄1, x₁
            const VariableIndex read = ReadVariableIndex(t_, i_);
            if (!UseName(Names::Indexed, read.index, letter, i_))
                return false;
            k.kind = Tok::Variable;
            k.variable = read.index;
            k.value = read.bar;
            k.end = i_;
            return true;
        }
        // j == i_ means no bar after x, so a barred x is not taken for the start of xor. The word
        // needs no blanks around it: «x1xor x2» is read too.
        if (j == i_ && i_ + 1 < t_.size() && IsLetterO(t_[i_]) && IsLetterR(t_[i_ + 1])) {  // xor
            i_ += 2;
            k.kind = Tok::Binary;
            k.op = FormulaOp::Xor;
            k.end = i_;
            return true;
        }
        // Without this test «x 1» would read as the variable x times the constant 1; it is refused
        // with a hint instead.
        size_t blank = i_;
        while (blank < t_.size() && IsBlank(t_[blank]))
            ++blank;
        if (blank > i_ && blank < t_.size() && DigitValue(t_[blank]) >= 0)
            return Fail(letter, blank + 1, "номер переменной пишется слитно с x: x1, а не " + Quote(letter, blank + 1));
    }
    const Letter name = LetterName(c);
    if (name.kind == Names::None)
        return Fail(letter, i_,
                    "переменной " + Quote(letter, i_) + " нет: переменные — x1…x8, или a…h, или A…H, или x, y, z, w");
    bool bar = false;
    // Several bars in a row count as one negation here, unlike x1'', where each prime adds a node
    // of its own.
    while (i_ < t_.size() && IsOverline(t_[i_])) {
        bar = true;
        ++i_;
    }
    if (i_ < t_.size() && IndexDigitValue(t_[i_]) >= 0) {
        size_t end = i_;
        while (end < t_.size() && IndexDigitValue(t_[end]) >= 0)
            ++end;
        return Fail(letter, end, "с номером пишется только x (x1…x8), а не " + Quote(letter, end));
    }
    if (!UseName(name.kind, name.variable, letter, letter + 1))
        return false;
    k.kind = Tok::Variable;
    k.variable = name.variable;
    k.value = bar;
    k.end = i_;
    return true;
}

// Skips blanks and reads one token at i_. False means an error has been recorded; the end of the
// text is a token like the others and returns true. Longer signs must be tried before shorter ones
// that begin the same way, so the order of the tests is part of the grammar.
bool Parser::Next(Token& k)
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
    // v is a sign here, not a name, and must have a blank on both sides: «x1 v x2» is read,
    // «x1vx2» is refused. This test has to come before the one for letters, or NameToken would
    // report an unknown variable.
    if ((c == 'v' || c == 'V') && !(i_ + 1 < t_.size() && IsOverline(next))) {
        const bool before = i_ > from_ && IsBlank(t_[i_ - 1]);
        const bool after = i_ + 1 < t_.size() && IsBlank(next);
        if (!before || !after)
            return Fail(i_, i_ + 1, "«v» как знак «или» пишется между пробелами (x1 v x2)");
        return binary(FormulaOp::Or, 1);
    }
    if (IsAsciiLetter(c) || IsLetterX(c))
        return NameToken(k);
    // The whole run of digits is taken, so «01» is reported as one number and not as two constants
    // side by side.
    if (const int d = DigitValue(c); d >= 0) {
        size_t end = i_ + 1;
        while (end < t_.size() && DigitValue(t_[end]) >= 0)
            ++end;
        if (end - i_ > 1 || d > 1)
            return Fail(i_, end, "число " + Quote(i_, end) + ": из чисел пишутся только константы 0 и 1");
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
    if (c == '|')  // also ||; the Sheffer stroke is ↑
        return binary(FormulaOp::Or, next == '|' ? 2 : 1);
    if (c == 0x2295 || c == '^')
        return binary(FormulaOp::Xor, 1);
    if (c == 0x2192 || c == 0x21D2)
        return binary(FormulaOp::Implies, 1);
    // Must stay above the test for a single dash, otherwise «x1 -> x2» would begin with a negation
    // and then fail on «>».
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
    if (IsDash(c))  // -x1, as in many course books; x1 -x2 is x1·¬x2
        return single(Tok::Not);
    // Bars that follow a variable were taken by NameToken, so one met here stands over something
    // else, a bracket for example.
    if (IsOverline(c))
        return Fail(i_, i_ + 1, "черта отрицания ставится над переменной: x̄1");
    return Fail(i_, i_ + 1,
                "непонятный знак " + Quote(i_, i_ + 1) + "; ожидается переменная, константа, знак операции или скобка");
}

// Takes the top waiting operation, which must not be Open, and replaces its operands by one new
// node. A negation rewrites the top of operands_; a binary operation pops the right operand first,
// as it was pushed last. The new node's span runs over its operands, brackets included.
void Parser::Apply()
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
        n.signBegin = p.begin;
        n.signEnd = p.end;
    }
    operands_.back() = Add(n);
}

// Called with a sign, or with the conjunction Run makes up between two adjacent operands. It first
// checks ↑ and ↓, then applies the waiting operations that bind at least as tightly, then puts the
// new one on the stack.
bool Parser::Binary(const Token& k)
{
    Level& level = levels_.back();
    if (level.hasBinary && (IsNandNor(k.op) || IsNandNor(level.first))) {
        const bool mine = IsNandNor(k.op);
        const std::string sign = mine ? FormulaSign(k.op) : FormulaSign(level.first);
        // A conjunction without a sign has an empty span and nothing to quote, so it is named by a
        // word.
        const std::string other = mine ? (level.first == FormulaOp::And && level.begin == level.end
                                              ? std::string("конъюнкцией")
                                              : "«" + std::string(FormulaSign(level.first)) + "»")
                                       : (k.begin == k.end ? std::string("конъюнкцией") : "«" + std::string(FormulaSign(k.op)) + "»");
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
    // Stops at the open bracket, so nothing outside it is applied early. For x1·x2 ∨ x3 the
    // conjunction (6 > 4) is applied before ∨ is pushed. Equal ranks group from the left, except
    // →: in x1 → x2 → x3 the first arrow stays waiting, which gives x1 → (x2 → x3).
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

bool Parser::StartsOperand(const Token& k)
{
    return k.kind == Tok::Variable || k.kind == Tok::Constant || k.kind == Tok::Open || k.kind == Tok::Not;
}

// Handles a token where an operand is due. A negation or an opening bracket leaves expectOperand_
// true, since the operand itself is still to come.
bool Parser::ReadOperand(const Token& k)
{
    switch (k.kind) {
    case Tok::Variable:
    case Tok::Constant:
        AddLeaf(k);
        expectOperand_ = false;
        any_ = true;
        return true;
    case Tok::Not:
        pending_.push_back({Tok::Not, FormulaOp::Not, k.begin, k.end});
        any_ = true;
        return true;
    case Tok::Open:
        pending_.push_back({Tok::Open, FormulaOp::And, k.begin, k.end});
        // Paired with the pop in CloseBracket, so that levels_.back() describes the innermost open
        // bracket.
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

void Parser::AddLeaf(const Token& k)
{
    FormulaNode n;
    n.op = k.kind == Tok::Variable ? FormulaOp::Variable : FormulaOp::Constant;
    n.variable = k.variable;
    // The token's value has two meanings: the constant itself, or a bar over a variable. Only the
    // first belongs in the leaf; the second becomes a Not node above it.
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
        operands_.back() = Add(bar);
    }
}

// Chooses the message for a token that cannot begin an operand. A closing bracket straight after
// an opening one is reported as empty brackets; after an operation, as in «(x1 ∨)», the missing
// operand is reported.
bool Parser::MissingOperand(const Token& k)
{
    const bool formula = purpose_ == Purpose::Formula;
    switch (k.kind) {
    case Tok::Close:
        if (!pending_.empty() && pending_.back().kind == Tok::Open)
            return Fail(pending_.back().begin, k.end, "пустые скобки «()»; ожидается " + std::string(Operand));
        return Fail(k.begin, k.end, After(k.begin) + " ожидается " + Operand + ", а не «)»");
    case Tok::Prime:
        return Fail(k.begin, k.end, "отрицание " + Quote(k.begin, k.end) + " ставится после переменной или скобки: x1', (x1 ∨ x2)'");
    case Tok::Binary:
        return Fail(k.begin, k.end, After(k.begin) + " ожидается " + Operand + ", а не " + Quote(k.begin, k.end));
    default:
        if (!any_)
            return Fail(k.begin, k.end, formula ? "пустая формула; ожидается, например, (x1 → x2) ⊕ x3"
                                                : "пустой ответ; ожидается ДНФ или КНФ, например x1·¬x2 ∨ x3");
        return Fail(k.begin, k.end, std::string(formula ? "формула оборвалась: " : "ответ оборвался: ") + After(k.begin) +
                                        " ожидается " + Operand);
    }
}

// Handles a token that follows a finished operand. False ends the reading, and that is not always
// an error: at the end of a good text it also returns false, and Run looks at error_ to tell the
// two apart.
bool Parser::ReadAfterOperand(const Token& k)
{
    // A prime applies at once to the operand on its left, before a prefix negation still waiting:
    // ¬x1' is ¬(x1'). After a bracket it negates the whole bracket.
    if (k.kind == Tok::Prime) {
        FormulaNode n;
        n.op = FormulaOp::Not;
        n.left = operands_.back();
        n.begin = nodes_[size_t(n.left)].begin;
        n.end = k.end;
        operands_.back() = Add(n);
        lastConstant_ = false;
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
    // ApplyInside stops at an open bracket, so whatever is left is one that was not closed; the
    // innermost is reported.
    if (!pending_.empty())
        Fail(pending_.back().begin, pending_.back().end, "скобка «(» не закрыта");
    return false;
}

// Brackets add no node: the node inside is marked and its span widened to take them in. Forms
// needs that mark to tell (x1 ∨ x2), a CNF of one clause, from x1 ∨ x2, a DNF of two terms.
bool Parser::CloseBracket(const Token& k)
{
    ApplyInside();
    // No open bracket is left to match. Returning here also keeps the outermost entry of levels_
    // from being popped.
    if (pending_.empty())
        return Fail(k.begin, k.end, "лишняя закрывающая скобка «)»");
    FormulaNode& inner = nodes_[size_t(operands_.back())];
    inner.begin = pending_.back().begin;
    inner.end = k.end;
    inner.parenthesised = true;
    pending_.pop_back();
    levels_.pop_back();
    lastConstant_ = false;
    return true;
}

void Parser::ApplyInside()
{
    while (!pending_.empty() && pending_.back().kind != Tok::Open)
        Apply();
}

// Drives the reading: Next gives a token, and ReadOperand or ReadAfterOperand takes it according
// to expectOperand_. The loop ends at an error or at the end of the text.
Expression Parser::Run()
{
    i_ = from_;
    Token k;
    while (Next(k)) {
        // An operand straight after an operand is a conjunction: x1x2, x1(x2 ∨ x3), x1¬x2. The
        // conjunction goes through Binary like a written one, with the same rank, and then the
        // same token k is read as its right operand.
        if (!expectOperand_ && StartsOperand(k)) {
            // «0 1» is refused here, though a constant next to a variable is multiplied as usual.
            if (k.kind == Tok::Constant && lastConstant_) {
                Fail(k.begin, k.end, "две константы подряд: между ними пишется знак операции");
                break;
            }
            Token juxtaposed;
            juxtaposed.kind = Tok::Binary;
            juxtaposed.op = FormulaOp::And;
            juxtaposed.begin = juxtaposed.end = k.begin;
            if (!Binary(juxtaposed))
                break;
            expectOperand_ = true;
        }
        if (k.kind != Tok::Not && k.kind != Tok::Open)
            lastConstant_ = k.kind == Tok::Constant;
        if (!(expectOperand_ ? ReadOperand(k) : ReadAfterOperand(k)))
            break;
    }
    Expression e;
    if (!error_.message.empty()) {
        e.error = error_;
        return e;
    }
    e.ok = true;
    e.names = names_ == Names::None ? Names::Indexed : names_;
    // With no count given, the highest number used decides: «x1 → x3» is a function of three
    // variables, x2 among them. MinVars is the least, even for a formula of constants.
    e.formula.vars = vars_ ? vars_ : std::max(highest_, MinVars);
    e.formula.nodes = std::move(nodes_);
    return e;
}

}  // namespace

// ---- Names ------------------------------------------------------------------------------------

std::string VariableName(Names names, int variable)
{
    // For a…h and A…H the number is not checked, so callers keep it within the kind; the four
    // letters x, y, z, w give "?" outside 1–4.
    switch (names) {
    case Names::Lower: return std::string(1, char('a' + variable - 1));
    case Names::Upper: return std::string(1, char('A' + variable - 1));
    case Names::Letters: return variable >= 1 && variable <= 4 ? std::string(1, "xyzw"[variable - 1]) : "?";
    default: {
        std::string name = "x";  // appended: GCC 12 warns wrongly on "x" + std::to_string
        name += std::to_string(variable);
        return name;
    }
    }
}

// For the kind a…h and three variables: «a = x1, b = x2, c = x3». Indexed names need no mapping
// and give an empty string, which ReadTermList also compares to see whether two terms use one
// kind.
std::string NamesMapping(Names names, int vars)
{
    if (names == Names::None || names == Names::Indexed)
        return {};
    std::string out;
    for (int v = 1; v <= vars && v <= MaxOf(names); ++v)
        out += (v > 1 ? ", " : "") + VariableName(names, v) + " = x" + std::to_string(v);
    return out;
}

Expression ReadExpression(const Text& t, size_t from, int vars, Purpose purpose, Names names)
{
    return Parser(t, from, vars, purpose, names).Run();
}

// Three outcomes: found is false when the text does not open with a head, and the caller may read
// it all as an expression; found with an error when it is a head written wrongly; found alone when
// it is good. h.end is the place after «=», where the formula begins.
FunctionHead ReadFunctionHead(const Text& t, size_t from)
{
    FunctionHead h;
    size_t i = from;
    auto blanks = [&] {
        while (i < t.size() && IsBlank(t[i]))
            ++i;
    };
    blanks();
    if (i == t.size() || (t[i] != 'f' && t[i] != 'F'))
        return h;
    const size_t f = i++;
    blanks();
    auto equals = [&] {
        blanks();
        // «=>» is an implication, so «f => a» is not a head but a formula with the variable f.
        if (i < t.size() && t[i] == '=' && !(i + 1 < t.size() && t[i + 1] == '>')) {
            h.end = i + 1;
            return true;
        }
        return false;
    };
    // «f = …» without a list is a head too; names and vars then keep their defaults.
    if (i < t.size() && t[i] == '=') {
        if (!equals())
            return h;
        h.found = true;
        return h;
    }
    if (i == t.size() || t[i] != '(')
        return h;
    ++i;
    // The list: names by commas or blanks, an ellipsis among them allowed.
    struct Name {
        Names kind;
        int variable;
        size_t begin, end;
    };
    std::vector<Name> list;
    bool ellipsis = false;
    while (true) {
        while (i < t.size() && (IsBlank(t[i]) || IsComma(t[i])))
            ++i;
        if (i == t.size())
            return h;
        if (t[i] == ')') {
            ++i;
            break;
        }
        // Only the fact of an ellipsis is kept, not its place in the list; the check of the
        // numbers below uses it for the last name.
        if (t[i] == 0x2026 || (t[i] == '.' && i + 2 < t.size() && t[i + 1] == '.' && t[i + 2] == '.')) {
            i += t[i] == '.' ? 3 : 1;
            ellipsis = true;
            continue;
        }
        const size_t begin = i;
        if (IsLetterX(t[i]) && i + 1 < t.size() && IndexDigitValue(t[i + 1]) >= 0) {
            ++i;
            const VariableIndex v = ReadVariableIndex(t, i);
            list.push_back({Names::Indexed, v.index, begin, i});
            continue;
        }
        const Letter l = LetterName(t[i]);
        // A letter must stand alone between separators. In «f(a ∨ b)» the sign ∨ ends the attempt,
        // and f is left to be read as a variable.
        if (l.kind == Names::None || (i + 1 < t.size() && !IsBlank(t[i + 1]) && !IsComma(t[i + 1]) && t[i + 1] != ')'))
            return h;  // not a list of names: f(…) is then something else
        list.push_back({l.kind, l.variable, begin, ++i});
    }
    // A list of names without «=» after it is no head either: «f(a) ∨ b» is the formula f·a ∨ b.
    // Errors in the list are therefore reported only from here on.
    if (!equals())
        return h;
    h.found = true;
    auto fail = [&](size_t begin, size_t end, std::string what) {
        h.error.position = begin;
        h.error.length = end - begin;
        h.error.message = std::move(what);
        return h;
    };
    if (list.empty())
        return fail(f, i, "в f(…) не названы переменные: f(x1, x2, x3) = …");
    h.names = list[0].kind;
    for (size_t k = 0; k < list.size(); ++k) {
        const Name& n = list[k];
        if (n.kind != h.names)
            return fail(n.begin, n.end, Quoted(t.substr(n.begin, n.end - n.begin)) + " и " +
                                            Quoted(t.substr(list[0].begin, list[0].end - list[0].begin)) +
                                            " — имена разного вида: " + OneKind);
        const int want = int(k) + 1;
        // After an ellipsis the last name may skip ahead but must go up: f(x1, x2, …, x5) lists 1,
        // 2, 5 and gives five variables. The names before it must still run 1, 2, … without a gap.
        if (ellipsis && k + 1 == list.size() && k > 0) {  // f(x1, …, x4)
            if (n.variable <= list[k - 1].variable)
                return fail(n.begin, n.end, "переменные в f(…) пишутся по порядку: " + Range(h.names, 3));
            continue;
        }
        if (n.variable != want)
            return fail(n.begin, n.end, "переменные в f(…) пишутся по порядку с первой: f(" + VariableName(h.names, 1) +
                                            ", " + VariableName(h.names, 2) + ", …), а здесь " +
                                            Quoted(t.substr(n.begin, n.end - n.begin)));
    }
    h.vars = list.back().variable;
    if (h.vars < MinVars || h.vars > MaxVars)
        return fail(f, i, "у функции от 2 до 8 переменных, а в f(…) их " + std::to_string(h.vars));
    return h;
}

// A comma or a colon anywhere means a list or a table row, whatever signs stood before it.
// Otherwise one letter, bracket or operation sign is enough; digits and blanks alone give false.
bool LooksLikeExpression(const Text& t, size_t from)
{
    bool formula = false;
    for (size_t i = from; i < t.size(); ++i) {
        const char32_t c = t[i];
        if (IsComma(c) || IsColon(c))
            return false;
        if (IsAsciiLetter(c) || IsLetterX(c) || c == '(' || c == ')' || IsPrefixNot(c) || IsPostfixNot(c) ||
            IsOverline(c) || IsAndSign(c) || c == 0x2228 || c == '+' || c == 0x2295 || c == '^' || c == 0x2192 ||
            c == 0x21D2 || c == 0x2194 || c == 0x21D4 || c == 0x2261 || c == 0x2191 || c == 0x2193 || c == '<' ||
            c == '>' || c == '=' || c == '|')
            formula = true;
    }
    return formula;
}

// ---- A learner's answer ----------------------------------------------------------------------

namespace {

// The expression as a DNF or a CNF: sums and products flattened (a parenthesised product
// stays a factor of its own, so that a CNF is told from a DNF), literals with their negations.
struct Item {
    enum Kind : uint8_t { Lit, Const, And, Or } kind = Lit;
    size_t begin = 0, end = 0;
    bool paren = false;
    int var = 0;
    bool negated = false;
    bool value = false;
    std::vector<int> children;
};

// Turns a parsed answer into the terms and spans of r_. Build makes one item for each node and
// refuses other operations, LooksCnf chooses the form, and Dnf or Cnf collects the cubes. On
// failure r_ may hold some terms already, so the caller clears it.
class Forms {
public:
    Forms(const Formula& f, int vars, AnswerReading& r) : f_(f), vars_(vars), r_(r) {}

    bool Run()
    {
        if (!Build())
            return false;
        const Item& root = items_.back();
        if (root.kind == Item::Const) {
            // The constant 1 is one term with no variables, an empty conjunction; the constant 0
            // is no terms at all.
            r_.constant = true;
            if (root.value) {
                r_.terms.push_back(Term{});
                r_.spans.push_back({root.begin, root.end});
            }
            return true;
        }
        // All items are looked through, not just those under the root, so a constant deep inside a
        // product is found before the form is chosen.
        for (const Item& it : items_)
            if (it.kind == Item::Const)
                return Fail(it.begin, it.end, "константа 0 или 1 пишется только как весь ответ; ожидается литерал");
        const int root_ = int(items_.size()) - 1;
        return LooksCnf(root_) ? Cnf(root_) : Dnf(root_);
    }

    TextError error;

private:
    bool Fail(size_t begin, size_t end, std::string what)
    {
        error.position = begin;
        error.length = end - begin;
        error.message = std::move(what);
        return false;
    }

    // One item a node, children before parents as in the formula.
    bool Build()
    {
        // The size is set once, so references to items stay valid through the loop. Children stand
        // before parents, so an item's operands are ready when it is reached.
        items_.resize(f_.nodes.size());
        for (size_t i = 0; i < f_.nodes.size(); ++i) {
            const FormulaNode& n = f_.nodes[i];
            Item& it = items_[i];
            it.begin = n.begin;
            it.end = n.end;
            it.paren = n.parenthesised;
            switch (n.op) {
            case FormulaOp::Variable:
                it.kind = Item::Lit;
                it.var = n.variable;
                break;
            case FormulaOp::Constant:
                it.kind = Item::Const;
                it.value = n.value;
                break;
            case FormulaOp::Not: {
                const Item& inner = items_[size_t(n.left)];
                if (inner.kind != Item::Lit)
                    return Fail(n.begin, n.end, std::string("в ответе отрицание ставится только над переменной (¬x1, x1'), "
                                                            "а здесь над ") +
                                                    (inner.kind == Item::Const ? "константой" : "скобкой"));
                it.kind = Item::Lit;
                it.var = inner.var;
                // Flipping the child's sign folds repeated negations: x1'' is read as x1, and
                // ¬(x1) as ¬x1.
                it.negated = !inner.negated;
                break;
            }
            case FormulaOp::And:
            case FormulaOp::Or: {
                it.kind = n.op == FormulaOp::And ? Item::And : Item::Or;
                // A chain of one operation grows from the left (x1 ∨ x2 ∨ x3 is (x1 ∨ x2) ∨ x3):
                // the left operand's list is taken over, not copied, so a chain reads in
                // linear time.
                for (int c : {n.left, n.right}) {
                    // For x1 ∨ x2 ∨ x3 the first ∨ holds [x1, x2]; the second takes that list and
                    // appends x3. The item emptied this way is no longer reachable from the root.
                    // A child in brackets is kept whole, since LooksCnf needs to see it.
                    Item& child = items_[size_t(c)];
                    if (child.kind == it.kind && !child.paren) {
                        if (it.children.empty())
                            it.children.swap(child.children);
                        else
                            it.children.insert(it.children.end(), child.children.begin(), child.children.end());
                        std::vector<int>().swap(child.children);
                    } else {
                        it.children.push_back(c);
                    }
                }
                break;
            }
            default:
                return Fail(n.signBegin, std::max(n.signEnd, n.signBegin + 1),
                            "в ответе нет операции «" + std::string(FormulaSign(n.op)) +
                                "»: ответ — ДНФ (конъюнкции через ∨) или КНФ (дизъюнкции в скобках через ·)");
            }
        }
        return true;
    }

    // The leaves under a node through every node of `kind` (parenthesised or not).
    void Collect(int node, Item::Kind kind, std::vector<int>& out) const
    {
        // Children are pushed in reverse so that the leaves come out from left to right, which
        // keeps terms and spans in the order written. A stack of its own instead of recursion
        // means deep nesting does not use up the call stack.
        std::vector<int> stack{node};
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            const Item& it = items_[size_t(n)];
            if (it.kind == kind)
                for (auto c = it.children.rbegin(); c != it.children.rend(); ++c)
                    stack.push_back(*c);
            else
                out.push_back(n);
        }
    }

    // A product with a disjunction among its factors (written in parentheses): meant as a CNF.
    bool LooksCnf(int root) const
    {
        // Without a product at the root the brackets decide: (x1 ∨ x2) and (x1) are a CNF of one
        // clause, x1 ∨ x2 and x1 a DNF.
        const Item& r = items_[size_t(root)];
        if (r.kind == Item::Or || r.kind == Item::Lit)
            return r.paren;
        std::vector<int> stack{root};
        while (!stack.empty()) {
            const Item& it = items_[size_t(stack.back())];
            stack.pop_back();
            for (int c : it.children) {
                const Item& child = items_[size_t(c)];
                // One factor in brackets is enough: x1·(x2) is read as a CNF of two clauses, x1·x2
                // as a DNF of one term. Products in brackets are searched as well.
                if (child.kind == Item::Or || (child.kind == Item::Lit && child.paren))
                    return true;
                if (child.kind == Item::And && child.paren)
                    stack.push_back(c);
            }
        }
        return false;
    }

    // Collect passes through brackets, so (x1·x2) ∨ x3 gives two terms. A disjunction found inside
    // a product, as in x1·(x2 ∨ x3) ∨ x4, is an error and is not multiplied out.
    bool Dnf(int root)
    {
        r_.side = Side::Dnf;
        std::vector<int> terms;
        Collect(root, Item::Or, terms);
        for (int t : terms) {
            Term term;
            std::vector<int> literals;
            Collect(t, Item::And, literals);
            for (int l : literals) {
                const Item& lit = items_[size_t(l)];
                if (lit.kind != Item::Lit)
                    return Fail(lit.begin, lit.end, "в конъюнкции ожидаются литералы, а здесь дизъюнкция в скобках; ответ — "
                                                    "либо ДНФ (конъюнкции через ∨), либо КНФ (дизъюнкции в скобках через ·)");
                if (!Add(term, lit, !lit.negated, "конъюнкции", "она всегда равна 0"))
                    return false;
            }
            r_.terms.push_back(term);
            r_.spans.push_back({items_[size_t(t)].begin, items_[size_t(t)].end});
        }
        return true;
    }

    bool Cnf(int root)
    {
        r_.side = Side::Cnf;
        std::vector<int> clauses;
        Collect(root, Item::And, clauses);
        for (int c : clauses) {
            // For (x1 ∨ ¬x3) with three variables the cube ends up as mask 101, value 001: the
            // clause is 0 where x1 = 0 and x3 = 1.
            Term cube;
            std::vector<int> literals;
            Collect(c, Item::Or, literals);
            for (int l : literals) {
                const Item& lit = items_[size_t(l)];
                if (lit.kind != Item::Lit)
                    return Fail(lit.begin, lit.end, "в скобках КНФ ожидается дизъюнкция литералов, например (x1 ∨ ¬x2), "
                                                    "а здесь конъюнкция");
                // The clause is 0 where each of its literals is 0.
                if (!Add(cube, lit, lit.negated, "дизъюнкции", "она всегда равна 1"))
                    return false;
            }
            r_.terms.push_back(cube);
            r_.spans.push_back({items_[size_t(c)].begin, items_[size_t(c)].end});
        }
        return true;
    }

    // Adds the variable of `l` to the cube with the value `one` it takes there.
    bool Add(Term& t, const Item& l, bool one, const char* where, const char* always)
    {
        // x1 takes the highest bit: with three variables x1 is 100 and x3 is 001. The shift stays
        // in range because the parser was given the same count and refused greater numbers.
        const uint32_t bit = 1u << (vars_ - l.var);
        const std::string name = VariableName(Names::Indexed, l.var);
        if (t.mask & bit) {
            // Asked for the same value again, the variable is a plain repeat; asked for the other
            // value, the term is constant. Both are errors, with different words. The message uses
            // the x1… name even if letters were typed.
            if (((t.value & bit) != 0) == one)
                return Fail(l.begin, l.end, name + " второй раз в одной " + where);
            return Fail(l.begin, l.end, name + " и ¬" + name + " в одной " + where + ": " + always);
        }
        t.mask |= bit;
        if (one)
            t.value |= bit;
        return true;
    }

    const Formula& f_;
    int vars_;
    AnswerReading& r_;
    std::vector<Item> items_;
};

}  // namespace

AnswerReading ReadAnswer(const std::string& utf8, int vars)
{
    AnswerReading r;
    auto failed = [&](const TextError& e) {
        // Forms may have stored terms before it failed; starting afresh keeps a half-read answer
        // from reaching the caller. errorPosition counts from 1 for the reader, error.position
        // from 0.
        r = AnswerReading{};
        r.error = e;
        r.errorPosition = e.position + 1;
        r.message = "позиция " + std::to_string(r.errorPosition) + ": " + e.message;
        return r;
    };
    size_t bad = 0;
    const Text s = Decode(utf8, &bad);
    if (bad != Text::npos)
        return failed({bad, 1, "знак не в кодировке UTF-8"});
    // Checked before parsing: 0 would tell Parser that no count was given, and the bits of a cube
    // are shifted by this number.
    if (vars < MinVars || vars > MaxVars)
        return failed({0, 0, "число переменных " + std::to_string(vars) + " вне диапазона 2–8"});
    const Expression e = ReadExpression(s, 0, vars, Purpose::Answer);
    if (!e.ok)
        return failed(e.error);
    Forms forms(e.formula, vars, r);
    if (!forms.Run())
        return failed(forms.error);
    r.ok = true;
    r.names = NamesMapping(e.names, vars);
    return r;
}

// Reads items between commas, each a cube such as 0–1 or a term in variables, and brings both to
// one Term. For Side::Cnf the Term is the cube where the clause is 0. An error drops the terms
// read so far.
TermList ReadTermList(const Text& t, size_t from, int vars, Side side)
{
    TermList list;
    auto fail = [&](size_t begin, size_t end, std::string what) {
        list = TermList{};
        list.error = {begin, end - begin, std::move(what)};
        return list;
    };
    if (vars < MinVars || vars > MaxVars)
        return fail(from, from, "число переменных " + std::to_string(vars) + " вне диапазона 2–8");
    const char* const termWord = side == Side::Dnf ? "конъюнкция" : "дизъюнкция";
    // One kind of names in a list, as in an answer: the first term written with variables sets it.
    bool named = false;
    std::string names;
    size_t at = std::min(from, t.size());
    for (;;) {
        size_t end = at;
        while (end < t.size() && !IsComma(t[end]))
            ++end;
        size_t begin = at, last = end;
        while (begin < last && IsBlank(t[begin]))
            ++begin;
        while (last > begin && IsBlank(t[last - 1]))
            --last;
        if (begin == last) {
            // Nothing at all is an empty list; nothing between two commas is a slip.
            if (end < t.size() || !list.terms.empty())
                return fail(begin, begin, std::string("между запятыми ожидается куб вроде ") +
                                              ("0" + std::string(size_t(vars - 1), '-')) + " или " + termWord);
            list.ok = true;
            return list;
        }
        // Made of 0, 1 and dashes alone, the item is a cube, and a wrong length is an error and no
        // reason to try it as a formula. A bare «1» is therefore reported as a cube with too few
        // signs, while «(1)» reaches the message about a constant.
        const bool cube = std::all_of(t.begin() + long(begin), t.begin() + long(last),
                                      [](char32_t c) { return c == '0' || c == '1' || IsDash(c); });
        Term term;
        if (cube) {
            if (last - begin != size_t(vars))
                return fail(begin, last, "в кубе " + CountedNoun(long(last - begin), "знак", "знака", "знаков") +
                                             ", а переменных " + std::to_string(vars) +
                                             ": один знак 0, 1 или – на переменную, x1 первой");
            for (size_t i = begin; i < last; ++i) {
                // The first sign is x1 and gets the highest bit, as in Forms::Add. With three
                // variables «0–1» becomes mask 101, value 001; the dash leaves x2 out of the mask.
                const uint32_t bit = 1u << (vars - 1 - int(i - begin));
                if (t[i] == '0' || t[i] == '1')
                    term.mask |= bit;
                if (t[i] == '1')
                    term.value |= bit;
            }
        } else {
            const Text item = t.substr(begin, last - begin);
            const AnswerReading r = ReadAnswer(Utf8(item), vars);
            // The item was read on its own, so its error position counts from the item's start and
            // is moved by `begin` to fit the whole list.
            if (!r.ok)
                return fail(begin + r.error.position, begin + r.error.position + r.error.length, r.error.message);
            // A separate flag is needed because indexed names give an empty mapping, which looks
            // the same as no term read yet. Cubes carry no names and do not set it.
            if (named && r.names != names)
                return fail(begin, last, "переменные в списке называются одинаково: везде x1, x2, … или везде буквы "
                                         "одного вида");
            named = true;
            names = r.names;
            // One literal reads as a conjunction and as a disjunction of one literal.
            const bool literal = r.terms.size() == 1 && !r.constant && std::popcount(r.terms[0].mask) == 1;
            if (r.constant)
                return fail(begin, last, std::string("ожидается ") + termWord + " или куб, а здесь константа");
            if (side == Side::Dnf) {
                if (r.terms.size() != 1 || (r.side == Side::Cnf && !literal))
                    return fail(begin, last, "ожидается одна конъюнкция (или куб), а здесь " +
                                                 std::string(r.side == Side::Dnf ? "дизъюнкция конъюнкций" : "дизъюнкция"));
                term = r.terms[0];
                // The clause (x1) was kept as mask 100, value 000; flipping the masked bits gives
                // value 100, the conjunction x1.
                if (r.side == Side::Cnf)  // (x1): the cube where the clause is 0
                    term.value ^= term.mask;
            } else if (r.side == Side::Cnf) {
                if (r.terms.size() != 1)
                    return fail(begin, last, "ожидается одна дизъюнкция (или куб), а здесь их " +
                                                 std::to_string(r.terms.size()));
                term = r.terms[0];
            } else {
                // A disjunction of literals read as a DNF of one-literal terms: the clause is 0
                // where each literal is 0.
                for (const Term& lit : r.terms) {
                    // x1·x2 arrives here as one term of two literals and is refused; x1 ∨ ¬x2
                    // arrives as two terms of one literal each.
                    if (std::popcount(lit.mask) != 1)
                        return fail(begin, last, "ожидается дизъюнкция литералов (или куб), а здесь конъюнкция");
                    // ReadAnswer looks for repeats within a term, and here each literal was a term
                    // of its own, so x1 ∨ x1 and x1 ∨ ¬x1 are first noticed at this point.
                    if (term.mask & lit.mask)
                        return fail(begin, last, "переменная второй раз в одной дизъюнкции");
                    term.mask |= lit.mask;
                    // The value is the opposite of the literal's: x1 ∨ ¬x2 with three variables
                    // becomes mask 110, value 010, that is x1 = 0 and x2 = 1.
                    term.value |= lit.mask & ~lit.value;
                }
            }
        }
        list.terms.push_back(term);
        list.spans.push_back({begin, last});
        list.cubes.push_back(cube);
        if (end == t.size()) {
            list.ok = true;
            return list;
        }
        at = end + 1;
    }
}

}  // namespace method
