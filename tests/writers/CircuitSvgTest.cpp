// The circuit's diagram read back from its geometry alone: the wires joined where an end meets
// a wire (a crossing joins nothing), each gate's inputs traced back to the input line or the
// gate they come from and compared with the netlist; no wire through a gate or along another,
// a joint exactly where a wire ends on another; the same picture as SVG and painted.
#include "CircuitSvg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

using namespace method;

namespace {

constexpr double Eps = 0.01;

bool Near(double a, double b) { return std::abs(a - b) < Eps; }
bool Same(const QPointF& a, const QPointF& b) { return Near(a.x(), b.x()) && Near(a.y(), b.y()); }

// Whether `p` lies on segment `s` (ends included), and strictly inside it.
bool On(const QLineF& s, const QPointF& p)
{
    const double minX = std::min(s.x1(), s.x2()), maxX = std::max(s.x1(), s.x2());
    const double minY = std::min(s.y1(), s.y2()), maxY = std::max(s.y1(), s.y2());
    if (Near(s.y1(), s.y2()))
        return Near(p.y(), s.y1()) && p.x() > minX - Eps && p.x() < maxX + Eps;
    return Near(p.x(), s.x1()) && p.y() > minY - Eps && p.y() < maxY + Eps;
}
bool Inside(const QLineF& s, const QPointF& p) { return On(s, p) && !Same(p, s.p1()) && !Same(p, s.p2()); }

struct Find {
    std::vector<size_t> up;
    explicit Find(size_t n) : up(n) { std::iota(up.begin(), up.end(), 0); }
    size_t Root(size_t i) { return up[i] == i ? i : up[i] = Root(up[i]); }
    void Join(size_t a, size_t b) { up[Root(a)] = Root(b); }
};

std::string Name(const Signal& s) { return SignalText(s); }

void CheckLayout(const Circuit& c, const std::string& what)
{
    const CircuitLayout l = LayOutCircuit(c);
    ASSERT_EQ(l.boxes.size(), c.gates.size()) << what;
    const auto& w = l.wires;
    for (const QLineF& s : w)
        ASSERT_TRUE(Near(s.x1(), s.x2()) || Near(s.y1(), s.y2())) << what << ": a wire not at right angles";

    // Gates apart, no wire through a gate.
    for (size_t i = 0; i < l.boxes.size(); ++i) {
        for (size_t j = i + 1; j < l.boxes.size(); ++j)
            EXPECT_FALSE(l.boxes[i].rect.intersects(l.boxes[j].rect)) << what << ": Э" << i + 1 << " and Э" << j + 1;
        const QRectF inner = l.boxes[i].rect.adjusted(0.5, 0.5, -0.5, -0.5);
        for (const QLineF& s : w) {
            const QRectF span = QRectF(s.p1(), s.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
            EXPECT_FALSE(span.intersects(inner)) << what << ": a wire through Э" << i + 1;
        }
    }
    // No wire along another.
    for (size_t a = 0; a < w.size(); ++a)
        for (size_t b = a + 1; b < w.size(); ++b) {
            const bool hA = Near(w[a].y1(), w[a].y2()), hB = Near(w[b].y1(), w[b].y2());
            if (hA != hB)
                continue;
            const double ka = hA ? w[a].y1() : w[a].x1(), kb = hB ? w[b].y1() : w[b].x1();
            if (!Near(ka, kb))
                continue;
            auto range = [&](const QLineF& s) {
                return hA ? std::pair(std::min(s.x1(), s.x2()), std::max(s.x1(), s.x2()))
                          : std::pair(std::min(s.y1(), s.y2()), std::max(s.y1(), s.y2()));
            };
            const auto [a0, a1] = range(w[a]);
            const auto [b0, b1] = range(w[b]);
            EXPECT_LE(std::min(a1, b1) - std::max(a0, b0), Eps) << what << ": two wires along each other";
        }

    // Wires joined where an end of one lies on the other; a joint where it lies inside.
    Find nets(w.size());
    std::vector<QPointF> tees;
    for (size_t a = 0; a < w.size(); ++a)
        for (size_t b = 0; b < w.size(); ++b)
            if (a != b)
                for (const QPointF& end : {w[a].p1(), w[a].p2()})
                    if (On(w[b], end)) {
                        nets.Join(a, b);
                        if (Inside(w[b], end))
                            tees.push_back(end);
                    }
    for (const QPointF& t : tees)
        EXPECT_TRUE(std::any_of(l.joints.begin(), l.joints.end(), [&](const QPointF& j) { return Same(j, t); }))
            << what << ": no joint at (" << t.x() << ", " << t.y() << ")";
    for (const QPointF& j : l.joints) {
        int ends = 0, through = 0;
        for (const QLineF& s : w) {
            ends += Same(s.p1(), j) + Same(s.p2(), j);
            through += Inside(s, j);
        }
        EXPECT_GE(ends + 2 * through, 3) << what << ": a joint where fewer than three wires meet";
    }

    // The sources: each input line's top (under its name), each gate's output.
    std::map<size_t, std::string> source;  // a net's root → what drives it
    auto netAt = [&](const QPointF& p) -> long {
        for (size_t i = 0; i < w.size(); ++i)
            if (On(w[i], p))
                return long(nets.Root(i));
        return -1;
    };
    for (const CircuitLayout::Label& t : l.labels) {
        if (t.small || !(t.text.startsWith("x") || t.text.startsWith("¬x")))
            continue;
        // The line under the name: the vertical wire highest up at x = the name's left + 6.
        long best = -1;
        double top = 1e9;
        for (size_t i = 0; i < w.size(); ++i)
            if (Near(w[i].x1(), t.at.x() + 6) && Near(w[i].x1(), w[i].x2()) && std::min(w[i].y1(), w[i].y2()) < top) {
                top = std::min(w[i].y1(), w[i].y2());
                best = long(i);
            }
        ASSERT_GE(best, 0) << what << ": no line under " << t.text.toStdString();
        EXPECT_TRUE(source.emplace(nets.Root(size_t(best)), t.text.toStdString()).second) << what << ": two sources joined";
    }
    for (size_t i = 0; i < l.boxes.size(); ++i) {
        const CircuitLayout::Box& b = l.boxes[i];
        const QPointF out(b.rect.right() + (b.inverted ? 2 * CircuitLayout::CircleRadius : 0), b.rect.center().y());
        const long net = netAt(out);
        ASSERT_GE(net, 0) << what << ": Э" << i + 1 << " feeds no wire";
        EXPECT_TRUE(source.emplace(size_t(net), "Э" + std::to_string(i + 1)).second) << what << ": two sources joined";
        EXPECT_EQ(b.name.toStdString(), "Э" + std::to_string(i + 1));
        EXPECT_EQ(b.inverted, c.gates[i].kind == GateKind::Not || c.gates[i].kind == GateKind::Nand ||
                                  c.gates[i].kind == GateKind::Nor);
        EXPECT_EQ(b.sign.toStdString(), c.gates[i].kind == GateKind::And || c.gates[i].kind == GateKind::Nand ? "&" : "1");
    }
    // Each gate's inputs: the wires ending at its left edge, traced to their sources.
    for (size_t i = 0; i < l.boxes.size(); ++i) {
        const QRectF r = l.boxes[i].rect;
        std::multiset<std::string> drawn, wanted;
        for (size_t k = 0; k < w.size(); ++k)
            for (const QPointF& end : {w[k].p1(), w[k].p2()})
                if (Near(end.x(), r.left()) && end.y() > r.top() && end.y() < r.bottom() && Near(w[k].y1(), w[k].y2())) {
                    const auto s = source.find(nets.Root(k));
                    drawn.insert(s == source.end() ? "?" : s->second);
                }
        for (const Signal& s : c.gates[i].inputs)
            wanted.insert(Name(s));
        EXPECT_EQ(drawn, wanted) << what << ": the inputs of Э" << i + 1;
    }
    // Each output named (f, or f1 … of a system), driven by what the netlist says.
    for (const Circuit::NamedOutput& o : c.Outputs()) {
        const auto f = std::find_if(l.labels.begin(), l.labels.end(),
                                    [&](const auto& t) { return t.text.toStdString() == o.name; });
        ASSERT_NE(f, l.labels.end()) << what << ": no " << o.name;
        const QPointF fAt(f->at.x() - 4, f->at.y() - 4);
        if (o.signal.kind == Signal::Kind::Zero || o.signal.kind == Signal::Kind::One) {
            EXPECT_TRUE(std::any_of(l.labels.begin(), l.labels.end(), [&](const auto& t) {
                return t.text.toStdString() == Name(o.signal) && Near(t.at.y(), f->at.y());
            })) << what << ": " << o.name;
        } else {
            const long net = netAt(fAt);
            ASSERT_GE(net, 0) << what << ": " << o.name << " is not wired";
            EXPECT_EQ(source[size_t(net)], Name(o.signal)) << what << ": " << o.name;
        }
    }
    // Everything within the picture.
    const QRectF all(QPointF(0, 0), l.size);
    for (const QLineF& s : w)
        EXPECT_TRUE(all.contains(s.p1()) && all.contains(s.p2())) << what;
    for (const CircuitLayout::Box& b : l.boxes)
        EXPECT_TRUE(all.contains(b.rect)) << what;

    // The SVG draws what the layout holds.
    const QString svg = CircuitSvg(l);
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_EQ(svg.count("<rect x="), qsizetype(l.boxes.size()));
    EXPECT_EQ(svg.count("<line "), qsizetype(w.size()));
    const qsizetype circles = std::count_if(l.boxes.begin(), l.boxes.end(), [](const auto& b) { return b.inverted; });
    EXPECT_EQ(svg.count("<circle "), circles + qsizetype(l.joints.size()));
}

std::vector<Term> RandomForm(std::mt19937& rng, int vars, int terms)
{
    std::vector<Term> form;
    for (int t = 0; t < terms; ++t) {
        uint32_t mask = uint32_t(rng()) & ((1u << vars) - 1);
        if (!mask)
            mask = 1u << (rng() % unsigned(vars));
        const Term term{mask, uint32_t(rng()) & mask};
        if (std::find(form.begin(), form.end(), term) == form.end())
            form.push_back(term);
    }
    return form;
}

}  // namespace

// Seeded forms of 2–8 variables and up to 20 terms, in every basis and with every option, and
// the edge cases: constants, a single literal, a single term.
TEST(CircuitSvg, TheDiagramIsTheNetlist)
{
    std::mt19937 rng(515);
    std::vector<std::pair<int, std::vector<Term>>> forms = {
        {3, {}}, {3, {{0, 0}}}, {2, {{0b10, 0b10}}}, {2, {{0b01, 0}}}, {4, {{0b1111, 0b0101}}},
    };
    for (int k = 0; k < 24; ++k) {
        const int vars = 2 + k % 7;
        forms.push_back({vars, RandomForm(rng, vars, 1 + int(rng() % 20))});
    }
    for (const auto& [vars, form] : forms)
        for (const Basis basis : {Basis::AndOrNot, Basis::Nand, Basis::Nor})
            for (const Side from : {Side::Dnf, Side::Cnf})
                for (const int fanIn : {0, 2, 3})
                    for (const bool inverted : {false, true}) {
                        const Circuit c = BuildCircuit(form, vars, {basis, from, fanIn, inverted});
                        CheckLayout(c, std::to_string(vars) + " переменных, " + std::to_string(form.size()) +
                                           " членов, " + BasisName(basis) + (from == Side::Dnf ? ", ДНФ" : ", КНФ") +
                                           ", fan-in " + std::to_string(fanIn) + (inverted ? ", ¬x" : ""));
                        if (::testing::Test::HasFailure())
                            return;
                    }
}

// Systems: seeded forms of 2–6 variables for 2–4 outputs, some terms in several of them, and
// outputs that are a constant, a variable or another output's form; each output drawn wired
// to its own source.
TEST(CircuitSvg, ASystemsOutputsEachWired)
{
    std::mt19937 rng(36);
    std::vector<std::pair<int, std::vector<std::vector<Term>>>> systems = {
        {3, {{{0, 0}}, {{0b100, 0b100}}, {{0b110, 0b110}}, {{0b110, 0b110}}}},
        {2, {{}, {{0b01, 0}}}},
        {3, {{{0b110, 0b100}, {0b001, 1}}, {{0b110, 0b100}, {0b001, 1}}, {{0b011, 0}}, {{0b110, 0b100}, {0b001, 1}}}},
    };
    for (int k = 0; k < 16; ++k) {
        const int vars = 2 + k % 5, m = 2 + k % 3;
        const std::vector<Term> pool = RandomForm(rng, vars, 2 + int(rng() % 8));
        std::vector<std::vector<Term>> forms;
        for (int i = 0; i < m; ++i) {
            forms.emplace_back();
            for (const Term& t : pool)
                if (rng() % 2)
                    forms.back().push_back(t);
            if (forms.back().empty())
                forms.back().push_back(pool[0]);
        }
        systems.push_back({vars, forms});
    }
    for (const auto& [vars, forms] : systems)
        for (const Basis basis : {Basis::AndOrNot, Basis::Nand, Basis::Nor})
            for (const Side from : {Side::Dnf, Side::Cnf})
                for (const int fanIn : {0, 2})
                    for (const bool inverted : {false, true}) {
                        const Circuit c = BuildSystemCircuit(forms, vars, {basis, from, fanIn, inverted});
                        CheckLayout(c, std::to_string(vars) + " переменных, " + std::to_string(forms.size()) +
                                           " функций, " + BasisName(basis) + (from == Side::Dnf ? ", ДНФ" : ", КНФ") +
                                           ", fan-in " + std::to_string(fanIn) + (inverted ? ", ¬x" : ""));
                        if (::testing::Test::HasFailure())
                            return;
                    }
}

// Wires right of the first gates' left edge (the gates' outputs to the next columns) cross
// nowhere when an order of their vertical wires lets them pass: two inverters' outputs down to a
// gate below them, the higher one to its upper input.
TEST(CircuitSvg, OutputWiresInTheirChannelCrossNotWhenTheyNeedNot)
{
    const std::vector<std::pair<int, std::vector<Term>>> forms = {
        {4, {{0b1101, 0b0001}}},                // ¬x1·¬x2·x4
        {3, {{0b111, 0b001}}},                  // ¬x1·¬x2·x3
        {5, {{0b11111, 0b00011}}},              // ¬x1·¬x2·¬x3·x4·x5
    };
    for (const auto& [vars, form] : forms)
        for (const Basis basis : {Basis::Nand, Basis::AndOrNot}) {
            const CircuitLayout l = LayOutCircuit(BuildCircuit(form, vars, {basis, Side::Dnf, 0, false}));
            double firstLeft = 1e9;
            for (const CircuitLayout::Box& b : l.boxes)
                firstLeft = std::min(firstLeft, b.rect.left());
            int crossed = 0;
            for (const QLineF& v : l.wires) {
                if (!Near(v.x1(), v.x2()) || v.x1() < firstLeft)
                    continue;
                for (const QLineF& h : l.wires)
                    if (Near(h.y1(), h.y2()) && !Near(h.x1(), h.x2())) {
                        const QPointF p(v.x1(), h.y1());
                        crossed += Inside(v, p) && Inside(h, p) ? 1 : 0;
                    }
            }
            EXPECT_EQ(crossed, 0) << vars << " переменных, " << form.size() << " членов, " << BasisName(basis);
        }
}

// Painted, the picture fills its rectangle at its proportions: the gates' ink is there.
TEST(CircuitSvg, PaintedAsLaidOut)
{
    const Circuit c = BuildCircuit({{0b110, 0b100}, {0b001, 0b001}}, 3, {Basis::Nand, Side::Dnf, 0, false});
    const CircuitLayout l = LayOutCircuit(c);
    QImage image(l.size.toSize() * 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter p(&image);
        PaintCircuit(p, l, QRectF(QPointF(0, 0), l.size * 2));
    }
    int dark = 0, red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            dark += px.lightness() < 80;
            red += px == QColor(Qt::red);
        }
    EXPECT_GT(dark, 500);
    EXPECT_LT(red, image.width() + image.height());  // the white background covers it but a rounding
    // A box's corner is ink where the layout puts it.
    const QRectF b = l.boxes[0].rect;
    EXPECT_LT(image.pixelColor((b.topLeft() * 2).toPoint() + QPoint(1, 1)).lightness(), 128);
}
