#include "CircuitSvg.h"

#include "Document.h"
#include "Format.h"
#include "HtmlWriter.h"

#include <QFont>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

using method::Circuit;
using method::Gate;
using method::GateKind;
using method::Signal;

namespace {

// The picture's measures, in pixels at 100 %.
constexpr double Margin = 14;
constexpr double LabelTop = 22;     // the inputs' names above their lines
constexpr double RailPitch = 24;    // between two input lines
constexpr double TrackPitch = 9;    // between two vertical wires of a channel
constexpr double BoxWidth = 34;
constexpr double PinPitch = 13;     // between two inputs of a gate
constexpr double BoxPad = 5;        // above the first input and below the last
constexpr double GateGap = 14;      // between two gates of a level (room for a gate's name)
constexpr double ChannelPad = 12;   // between a gate's output and the first vertical wire
constexpr double OutputRun = 34;    // the output's wire to f

double BoxHeight(size_t inputs) { return double(std::max<size_t>(inputs, 2)) * PinPitch + 2 * BoxPad; }

// The y of input `pin` of a gate of `inputs` inputs whose rectangle starts at `top`.
double PinY(double top, size_t pin, size_t inputs)
{
    if (inputs == 1)
        return top + BoxHeight(1) / 2;
    return top + BoxPad + PinPitch / 2 + double(pin) * PinPitch;
}

// A net's key: inputs and gates apart.
std::pair<int, int> Key(const Signal& s) { return {int(s.kind), s.index}; }

struct Tap {
    double y = 0;
    double toX = 0;  // where the horizontal wire from the vertical line ends (the pin)
};

// A vertical line at `x` with a horizontal wire at each tap going right, and, when `fromX`
// is given, one coming in from the left at `fromY`; the joints where three wires meet.
void VerticalNet(CircuitLayout& l, double x, const std::vector<Tap>& taps, double topY, bool fromLeft, double fromX,
                 double fromY)
{
    double low = topY, high = topY;
    for (const Tap& t : taps) {
        low = std::min(low, t.y);
        high = std::max(high, t.y);
    }
    if (fromLeft) {
        low = std::min(low, fromY);
        high = std::max(high, fromY);
        l.wires.emplace_back(fromX, fromY, x, fromY);
    }
    if (high > low)
        l.wires.emplace_back(x, low, x, high);
    std::map<double, int> meets;
    for (const Tap& t : taps) {
        l.wires.emplace_back(x, t.y, t.toX, t.y);
        ++meets[t.y];
    }
    if (fromLeft)
        ++meets[fromY];
    for (auto& [y, n] : meets) {
        const int along = (y > low ? 1 : 0) + (y < high ? 1 : 0);
        if (n + along >= 3)
            l.joints.emplace_back(x, y);
    }
}

}  // namespace

CircuitLayout LayOutCircuit(const Circuit& c)
{
    CircuitLayout l;
    const size_t n = c.gates.size();
    const int levels = c.Levels();

    // The inputs drawn: the variables and negated variables some gate (or the output) reads.
    std::vector<Signal> rails;
    auto addRail = [&](const Signal& s) {
        if ((s.kind == Signal::Kind::Var || s.kind == Signal::Kind::NegVar) &&
            std::find(rails.begin(), rails.end(), s) == rails.end())
            rails.push_back(s);
    };
    const std::vector<Circuit::NamedOutput> outputs = c.Outputs();
    for (const Gate& g : c.gates)
        for (const Signal& s : g.inputs)
            addRail(s);
    for (const Circuit::NamedOutput& o : outputs)
        addRail(o.signal);
    std::sort(rails.begin(), rails.end(), [](const Signal& a, const Signal& b) {
        return std::pair(a.index, int(a.kind)) < std::pair(b.index, int(b.kind));
    });
    std::map<std::pair<int, int>, double> railX;
    for (size_t i = 0; i < rails.size(); ++i)
        railX[Key(rails[i])] = Margin + 8 + double(i) * RailPitch;
    const double railsRight = Margin + 8 + double(rails.empty() ? 0 : rails.size() - 1) * RailPitch;

    // Levels are columns; a wire from a gate to a gate of the next column (or from an input line
    // to the first) is near, any other passes through the columns between below their gates.
    auto columnOf = [&](const Signal& s) { return s.kind == Signal::Kind::Gate ? c.gates[size_t(s.index)].level : 0; };
    std::vector<double> top(n, 0), outY(n, 0);
    std::vector<std::vector<Signal>> pins(n);  // each gate's inputs in drawing order
    std::vector<double> columnBottom(size_t(levels) + 1, LabelTop + Margin);
    for (int col = 1; col <= levels; ++col) {
        std::vector<size_t> column;
        for (size_t i = 0; i < n; ++i)
            if (c.gates[i].level == col)
                column.push_back(i);
        auto sourceY = [&](const Signal& s) {
            return s.kind == Signal::Kind::Gate ? outY[size_t(s.index)] : 0.0;
        };
        // The barycentre of a gate's near inputs, to put it beside them.
        auto ideal = [&](size_t i) {
            double sum = 0;
            int count = 0;
            for (const Signal& s : c.gates[i].inputs)
                if (s.kind == Signal::Kind::Gate && columnOf(s) == col - 1) {
                    sum += sourceY(s);
                    ++count;
                }
            return count ? sum / count : 0.0;
        };
        std::stable_sort(column.begin(), column.end(), [&](size_t a, size_t b) { return ideal(a) < ideal(b); });
        // A system's outputs of the last column read f1, f2 … from the top down.
        if (!c.outputs.empty() && col == levels) {
            auto first = [&](size_t i) {
                return size_t(std::find(c.outputs.begin(), c.outputs.end(), Signal{Signal::Kind::Gate, int(i)}) -
                              c.outputs.begin());
            };
            std::stable_sort(column.begin(), column.end(), [&](size_t a, size_t b) { return first(a) < first(b); });
        }
        double cursor = LabelTop + Margin;
        for (const size_t i : column) {
            const Gate& g = c.gates[i];
            std::vector<Signal> near, far;
            for (const Signal& s : g.inputs)
                (columnOf(s) == col - 1 ? near : far).push_back(s);
            auto byPlace = [&](const Signal& a, const Signal& b) {
                const bool ga = a.kind == Signal::Kind::Gate, gb = b.kind == Signal::Kind::Gate;
                if (ga != gb)
                    return !ga;
                if (!ga)
                    return railX[Key(a)] < railX[Key(b)];
                return outY[size_t(a.index)] < outY[size_t(b.index)];
            };
            std::stable_sort(near.begin(), near.end(), byPlace);
            std::stable_sort(far.begin(), far.end(), byPlace);
            pins[i] = near;
            pins[i].insert(pins[i].end(), far.begin(), far.end());
            const size_t inputs = pins[i].size();
            double t = std::max(cursor, ideal(i) - BoxHeight(inputs) / 2);
            // A far input's wire passes below every gate of the columns it crosses.
            for (size_t p = near.size(); p < inputs; ++p) {
                double blocked = 0;
                for (int k = columnOf(pins[i][p]) + 1; k < col; ++k)
                    blocked = std::max(blocked, columnBottom[size_t(k)]);
                if (blocked > 0)
                    t = std::max(t, blocked + GateGap / 2 - (PinY(0, p, inputs)));
            }
            // No input's wire along another gate's output wire: where one would run at the
            // height of an output it passes (another net's), the gate moves down a little.
            for (int tries = 0; tries < 200; ++tries) {
                bool clash = false;
                for (size_t p = 0; p < inputs && !clash; ++p) {
                    const double y = PinY(t, p, inputs);
                    for (size_t j = 0; j < n && !clash; ++j) {
                        const int lj = c.gates[j].level;
                        clash = lj >= columnOf(pins[i][p]) && lj < col && !(pins[i][p] == Signal{Signal::Kind::Gate, int(j)}) &&
                                outY[j] != 0 && std::abs(y - outY[j]) < 4;
                    }
                }
                if (!clash)
                    break;
                t += 3;
            }
            top[i] = t;
            outY[i] = t + BoxHeight(inputs) / 2;
            cursor = t + BoxHeight(inputs) + GateGap;
            columnBottom[size_t(col)] = std::max(columnBottom[size_t(col)], t + BoxHeight(inputs));
        }
    }

    // The channels: before column k, one vertical wire for each gate of column k - 1, ordered
    // by its output's height (the first column's channel is the input lines).
    std::vector<double> columnX(size_t(levels) + 2, 0);
    std::map<size_t, double> trackX;
    double x = railsRight + ChannelPad + 6;
    for (int col = 1; col <= levels; ++col) {
        if (col > 1) {
            std::vector<size_t> sources;
            for (size_t i = 0; i < n; ++i)
                if (c.gates[i].level == col - 1)
                    sources.push_back(i);
            std::stable_sort(sources.begin(), sources.end(), [&](size_t a, size_t b) { return outY[a] < outY[b]; });
            // Each source's wire: its output's stub at outY from the left, a vertical wire over
            // its span, a stub to the right at each input it feeds. Where the wire on the left
            // has a stub to the right within the other's span, or the one on the right its
            // output's stub within the left one's span, they cross. Two neighbours change places
            // while that lessens their crossings (only theirs change): this ends.
            std::vector<std::vector<double>> taps(n);
            std::vector<std::pair<double, double>> span(n);
            for (const size_t s : sources) {
                span[s] = {outY[s], outY[s]};
                for (size_t i = 0; i < n; ++i)
                    for (size_t p = 0; p < pins[i].size(); ++p)
                        if (pins[i][p] == Signal{Signal::Kind::Gate, int(s)}) {
                            const double y = PinY(top[i], p, pins[i].size());
                            taps[s].push_back(y);
                            span[s] = {std::min(span[s].first, y), std::max(span[s].second, y)};
                        }
            }
            auto within = [&](double y, size_t s) { return y > span[s].first + 0.5 && y < span[s].second - 0.5; };
            auto crossings = [&](size_t left, size_t right) {
                int k = within(outY[right], left) ? 1 : 0;
                for (const double y : taps[left])
                    k += within(y, right) ? 1 : 0;
                return k;
            };
            // A start the swaps cannot reach alone: of the wires that run down from their
            // output, the one reaching lowest leftmost; of those that run up, the one reaching
            // highest; each kind in the places its wires had in the order by height.
            {
                std::vector<size_t> down, up, order = sources;
                for (const size_t s : sources)
                    (span[s].second - outY[s] >= outY[s] - span[s].first ? down : up).push_back(s);
                std::stable_sort(down.begin(), down.end(), [&](size_t a, size_t b) { return span[a].second > span[b].second; });
                std::stable_sort(up.begin(), up.end(), [&](size_t a, size_t b) { return span[a].first < span[b].first; });
                size_t d = 0, u = 0;
                for (size_t& s : order)
                    s = span[s].second - outY[s] >= outY[s] - span[s].first ? down[d++] : up[u++];
                sources = order;
            }
            for (bool moved = true; moved;) {
                moved = false;
                for (size_t k = 0; k + 1 < sources.size(); ++k)
                    if (crossings(sources[k + 1], sources[k]) < crossings(sources[k], sources[k + 1])) {
                        std::swap(sources[k], sources[k + 1]);
                        moved = true;
                    }
            }
            x += 2 * CircuitLayout::CircleRadius + ChannelPad;
            for (const size_t s : sources) {
                trackX[s] = x;
                x += TrackPitch;
            }
            x += ChannelPad - TrackPitch / 2;
        }
        columnX[size_t(col)] = x;
        x += BoxWidth;
    }

    // The gates.
    double bottom = LabelTop + Margin;
    for (size_t i = 0; i < n; ++i) {
        const Gate& g = c.gates[i];
        CircuitLayout::Box b;
        b.rect = QRectF(columnX[size_t(g.level)], top[i], BoxWidth, BoxHeight(g.inputs.size()));
        b.sign = g.kind == GateKind::And || g.kind == GateKind::Nand ? "&" : "1";
        b.name = "Э" + QString::number(i + 1);
        b.inverted = g.kind == GateKind::Not || g.kind == GateKind::Nand || g.kind == GateKind::Nor;
        l.labels.push_back({QPointF(b.rect.left(), b.rect.top() - 3), b.name, false, true});
        l.boxes.push_back(b);
        bottom = std::max(bottom, b.rect.bottom());
    }
    auto outX = [&](size_t i) {
        return l.boxes[i].rect.right() + (l.boxes[i].inverted ? 2 * CircuitLayout::CircleRadius : 0);
    };

    // The outputs on the right, each named (f, or f1 … of a system): from a gate of the last
    // column straight; from a gate of an earlier column through its vertical wire, from an input
    // line, from a gate another output has taken already, or from a constant: below every gate.
    // A gate of the last column that drives several outputs has a vertical wire of its own after
    // that column, from which the others branch.
    std::map<size_t, double> branchX;
    const double lastRight = levels ? columnX[size_t(levels)] + BoxWidth + 2 * CircuitLayout::CircleRadius : railsRight;
    {
        std::map<size_t, int> uses;
        for (const Circuit::NamedOutput& o : outputs)
            if (o.signal.kind == Signal::Kind::Gate && c.gates[size_t(o.signal.index)].level == levels &&
                ++uses[size_t(o.signal.index)] == 2)
                branchX[size_t(o.signal.index)] = lastRight + ChannelPad + double(branchX.size()) * TrackPitch;
    }
    const double rightX = lastRight + OutputRun + double(branchX.size()) * TrackPitch;
    std::map<size_t, double> branchY;  // the lowest branch of a gate's vertical wire so far
    std::map<size_t, std::vector<Tap>> gateTaps;  // outputs a gate's vertical wire takes to the right
    std::map<std::pair<int, int>, std::vector<Tap>> railTaps;
    std::vector<bool> straight(n, false);
    double farY = bottom + GateGap, lowest = 0;
    for (const Circuit::NamedOutput& o : outputs) {
        const Signal& s = o.signal;
        double fY = 0;
        if (s.kind == Signal::Kind::Gate && c.gates[size_t(s.index)].level == levels && !straight[size_t(s.index)]) {
            straight[size_t(s.index)] = true;
            fY = outY[size_t(s.index)];
            l.wires.emplace_back(outX(size_t(s.index)), fY, rightX, fY);
        } else if (s.kind == Signal::Kind::Gate && c.gates[size_t(s.index)].level == levels) {
            // Another output of the same gate: a branch from its straight wire.
            const size_t g = size_t(s.index);
            fY = farY;
            farY += RailPitch;
            // The vertical wire goes on down from the branch above (or from the gate's own wire).
            const double bx = branchX[g];
            const double from = branchY.count(g) ? branchY[g] : outY[g];
            l.joints.emplace_back(bx, from);
            l.wires.emplace_back(bx, from, bx, fY);
            l.wires.emplace_back(bx, fY, rightX, fY);
            branchY[g] = fY;
        } else if (s.kind == Signal::Kind::Gate) {
            fY = farY;
            farY += RailPitch;
            gateTaps[size_t(s.index)].push_back({fY, rightX});
        } else if ((s.kind == Signal::Kind::Zero || s.kind == Signal::Kind::One) && outputs.size() == 1) {
            fY = LabelTop + Margin + 10;
            l.labels.push_back({QPointF(Margin, fY + 4), QString::fromStdString(method::SignalText(s)), false, false});
            l.wires.emplace_back(Margin + 12, fY, rightX, fY);
        } else if (s.kind == Signal::Kind::Zero || s.kind == Signal::Kind::One) {
            fY = farY;
            farY += RailPitch;
            const double from = rightX - OutputRun + 4;
            l.labels.push_back({QPointF(from, fY + 4), QString::fromStdString(method::SignalText(s)), false, false});
            l.wires.emplace_back(from + 12, fY, rightX, fY);
        } else {
            fY = farY;
            farY += RailPitch;
            railTaps[Key(s)].push_back({fY, rightX});
        }
        lowest = std::max(lowest, fY);
        l.labels.push_back({QPointF(rightX + 4, fY + 4), QString::fromStdString(o.name), false, false});
    }
    bottom = std::max(bottom, lowest);

    // The input lines, each with its wires to the gates it feeds.
    for (const Signal& r : rails) {
        std::vector<Tap> taps;
        for (size_t i = 0; i < n; ++i)
            for (size_t p = 0; p < pins[i].size(); ++p)
                if (pins[i][p] == r)
                    taps.push_back({PinY(top[i], p, pins[i].size()), l.boxes[i].rect.left()});
        if (const auto found = railTaps.find(Key(r)); found != railTaps.end())
            taps.insert(taps.end(), found->second.begin(), found->second.end());
        const double rx = railX[Key(r)];
        VerticalNet(l, rx, taps, LabelTop + Margin - 6, false, 0, 0);
        l.labels.push_back({QPointF(rx - 6, LabelTop + Margin - 10),
                            QString::fromStdString(method::SignalText(r)), false, false});
    }
    // Each gate's output to the gates it feeds, through its vertical wire.
    for (const auto& [s, tx] : trackX) {
        std::vector<Tap> taps;
        for (size_t i = 0; i < n; ++i)
            for (size_t p = 0; p < pins[i].size(); ++p)
                if (pins[i][p] == Signal{Signal::Kind::Gate, int(s)})
                    taps.push_back({PinY(top[i], p, pins[i].size()), l.boxes[i].rect.left()});
        if (const auto found = gateTaps.find(s); found != gateTaps.end())
            taps.insert(taps.end(), found->second.begin(), found->second.end());
        VerticalNet(l, tx, taps, outY[s], true, outX(s), outY[s]);
    }
    // Room for the outputs' names: «f», «f12».
    l.size = QSizeF(rightX + (c.outputs.empty() ? 16 : 26) + Margin, bottom + Margin + 6);
    return l;
}

namespace {

QString Num(double v) { return QString::number(v, 'f', 1).remove(QRegularExpression("\\.0$")); }

const char* const Ink = "#1a1a1a";
const char* const Fill = "#ffffff";
const char* const NameInk = "#5a5a5a";

}  // namespace

QString CircuitSvgElement(const CircuitLayout& l, const QSizeF& size, const QString& title)
{
    QString body;
    body += QString("<g stroke=\"%1\" stroke-width=\"1.2\" stroke-linecap=\"square\" fill=\"none\">").arg(Ink);
    for (const QLineF& w : l.wires)
        body += QString("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
                    .arg(Num(w.x1()), Num(w.y1()), Num(w.x2()), Num(w.y2()));
    body += "</g>";
    for (const CircuitLayout::Box& b : l.boxes) {
        body += QString("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" stroke-width=\"1.5\"/>")
                    .arg(Num(b.rect.x()), Num(b.rect.y()), Num(b.rect.width()), Num(b.rect.height()), Fill, Ink);
        body += QString("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" font-size=\"13\" font-weight=\"bold\" "
                        "fill=\"%3\">%4</text>")
                    .arg(Num(b.rect.center().x()), Num(b.rect.top() + 15), Ink, b.sign.toHtmlEscaped());
        if (b.inverted)
            body += QString("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\" stroke-width=\"1.2\"/>")
                        .arg(Num(b.rect.right() + CircuitLayout::CircleRadius), Num(b.rect.center().y()),
                             Num(CircuitLayout::CircleRadius), Fill, Ink);
    }
    for (const QPointF& j : l.joints)
        body += QString("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>")
                    .arg(Num(j.x()), Num(j.y()), Num(CircuitLayout::JointRadius), Ink);
    for (const CircuitLayout::Label& t : l.labels)
        body += QString("<text x=\"%1\" y=\"%2\" font-size=\"%3\" fill=\"%4\"%5>%6</text>")
                    .arg(Num(t.at.x()), Num(t.at.y()), t.small ? "9" : "12", t.small ? NameInk : Ink,
                         t.right ? " text-anchor=\"end\"" : "", t.text.toHtmlEscaped());
    return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\" "
                   "role=\"img\" aria-label=\"%5\" font-family=\"DejaVu Sans, Verdana, sans-serif\">"
                   "<title>%5</title><rect width=\"100%\" height=\"100%\" fill=\"%6\"/>%7</svg>")
        .arg(Num(size.width()), Num(size.height()), Num(l.size.width()), Num(l.size.height()), title.toHtmlEscaped(),
             Fill, body);
}

QString CircuitSvg(const CircuitLayout& l)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + CircuitSvgElement(l, l.size, "Схема") + "\n";
}

void PaintCircuit(QPainter& p, const CircuitLayout& l, const QRectF& target)
{
    if (l.size.isEmpty())
        return;
    const double scale = std::min(target.width() / l.size.width(), target.height() / l.size.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(target.topLeft());
    p.scale(scale, scale);
    p.fillRect(QRectF(QPointF(0, 0), l.size), QColor(Fill));
    const QColor ink(Ink);
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::SquareCap));
    for (const QLineF& w : l.wires)
        p.drawLine(w);
    QFont sign("DejaVu Sans");
    sign.setPixelSize(13);
    sign.setBold(true);
    QFont text("DejaVu Sans");
    text.setPixelSize(12);
    QFont small("DejaVu Sans");
    small.setPixelSize(9);
    for (const CircuitLayout::Box& b : l.boxes) {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(Fill));
        p.drawRect(b.rect);
        p.setFont(sign);
        p.drawText(QRectF(b.rect.left(), b.rect.top() + 2, b.rect.width(), 16), Qt::AlignHCenter | Qt::AlignTop, b.sign);
        if (b.inverted) {
            p.setPen(QPen(ink, 1.2));
            p.drawEllipse(QPointF(b.rect.right() + CircuitLayout::CircleRadius, b.rect.center().y()),
                          CircuitLayout::CircleRadius, CircuitLayout::CircleRadius);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF& j : l.joints)
        p.drawEllipse(j, CircuitLayout::JointRadius, CircuitLayout::JointRadius);
    for (const CircuitLayout::Label& t : l.labels) {
        p.setPen(t.small ? QColor(NameInk) : ink);
        p.setFont(t.small ? small : text);
        p.drawText(t.at, t.text);
    }
    p.restore();
}

DocumentPicture CircuitPicture(const Circuit& c, const QString& id, const QString& title)
{
    const CircuitLayout l = LayOutCircuit(c);
    // A pixel a unit of the page's layout; a larger picture is made smaller to fit the page's
    // text (680 by 1,009 units) with room for its heading.
    QSizeF size = l.size;
    const double fit = std::min({1.0, 660.0 / size.width(), 900.0 / size.height()});
    size *= fit;
    DocumentPicture picture;
    picture.id = id;
    picture.size = size;
    picture.svg = CircuitSvgElement(l, size, title);
    picture.paint = [l](QPainter& p, const QRectF& r) { PaintCircuit(p, l, r); };
    return picture;
}

QString CircuitHtml(const Circuit& c, const std::string& heading, const QString& pictureId)
{
    const std::vector<method::Block> steps = method::CircuitSteps(c, heading);
    // The picture after the formula in the basis, before the netlist.
    size_t at = 0;
    while (at < steps.size() && !(steps[at].kind == method::Block::Kind::Paragraph && !steps[at].line.empty() &&
                                  steps[at].line[0].text == "Схема:"))
        ++at;
    const std::vector<method::Block> before(steps.begin(), steps.begin() + long(at)), after(steps.begin() + long(at), steps.end());
    return writers::BlocksHtml(before) + "<p><img src=\"picture:" + pictureId + "\"></p>" + writers::BlocksHtml(after);
}

bool WriteCircuitDocument(const QString& path, const Circuit& c, const std::string& heading, QString& error,
                          bool* inPlace)
{
    const QString title = QString::fromStdString(heading);
    const QString page = DocumentPage(title, CircuitHtml(c, heading, "circuit"));
    const writers::Format format =
        writers::FormatOfPath(path) == writers::Format::Pdf ? writers::Format::Pdf : writers::Format::Html;
    return WriteDocument(path, format, page, {CircuitPicture(c, "circuit", title)}, error, {}, inPlace);
}
