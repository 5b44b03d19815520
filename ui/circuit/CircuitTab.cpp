/*
 * Draws a minimised function, or a system of functions, as a gate circuit beside the steps that
 * lead to it, and saves the drawing as SVG. ShowSolution() or ShowSystem() keeps a pointer to the
 * result and fills the list of forms; Rebuild() then reads the selectors, builds the circuit and
 * hands it to the view, the steps and the status line. A change in a selector runs Rebuild()
 * again, while zooming stays within the view and leaves the circuit alone. The result is not
 * copied, so its owner must show another one, or null, before it goes away.
 */
#include "CircuitTab.h"

#include "AtomicFile.h"
#include "Document.h"
#include "FileDialogs.h"
#include "Format.h"
#include "HtmlWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// From 100 % the seventh step either way meets a limit: 1.25 to the sixth is about 3.81, and the
// next step is cut to 4. Stepping back from there gives 3.2, not 3.81.
constexpr double MinZoom = 0.25, MaxZoom = 4.0, ZoomStep = 1.25;
// Dead-end forms offered besides the minimal ones, a side.
constexpr size_t FormsOffered = 100;

struct FormChoice {
    method::Side side;
    size_t deadEnd;
};

}  // namespace

TCircuitView::TCircuitView(QWidget* parent) : QWidget(parent)
{
    setObjectName("CircuitView");
    // paintEvent() fills the whole widget white itself.
    setAutoFillBackground(false);
}

void TCircuitView::SetLayout(const CircuitLayout& layout)
{
    layout_ = layout;
    // The scroll area doesn't resize its widget, so the view takes its new size itself; the scroll
    // bars follow from that.
    resize(sizeHint());
    updateGeometry();
    update();
}

void TCircuitView::SetZoom(double zoom)
{
    // Clamped before the comparison, so a further step at a limit changes nothing and emits
    // nothing.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (std::abs(zoom - zoom_) < 1e-9)
        return;
    zoom_ = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
    emit ZoomChanged(zoom_);
}

QSize TCircuitView::sizeHint() const
{
    // Rounded up so that a fraction of a pixel doesn't cut the right or bottom edge: a width of
    // 333 at 1.25 is 416.25 and becomes 417.
    return QSize(int(std::ceil(layout_.size.width() * zoom_)), int(std::ceil(layout_.size.height() * zoom_)));
}

void TCircuitView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The zoom enters here, as the size of the target rectangle; layout_ keeps its own units.
    PaintCircuit(p, layout_, QRectF(QPointF(0, 0), layout_.size * zoom_));
}

void TCircuitView::wheelEvent(QWheelEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();  // the scroll area scrolls
        return;
    }
    // The sign alone counts: one event is one zoom step, however large its delta. A purely
    // horizontal turn has 0 here and leaves the zoom as it is, but is still accepted, so the
    // scroll area doesn't move while Ctrl is held.
    const int steps = e->angleDelta().y();
    if (steps != 0)
        SetZoom(steps > 0 ? zoom_ * ZoomStep : zoom_ / ZoomStep);
    e->accept();
}

TCircuitTab::TCircuitTab(QWidget* parent) : QWidget(parent)
{
    basis_ = new QComboBox(this);
    basis_->setObjectName("CircuitBasis");
    basis_->addItem("И, ИЛИ, НЕ", int(method::Basis::AndOrNot));
    basis_->addItem("И-НЕ (Шеффер)", int(method::Basis::Nand));
    basis_->addItem("ИЛИ-НЕ (Пирс)", int(method::Basis::Nor));
    // NAND is the starting basis. Chosen before the signals are connected, so it starts no
    // rebuild.
    basis_->setCurrentIndex(1);
    form_ = new QComboBox(this);
    form_->setObjectName("CircuitForm");
    form_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fanIn_ = new QComboBox(this);
    fanIn_->setObjectName("CircuitFanIn");
    // The item's data goes into CircuitOptions::fanIn as it is; 0 stands for no limit.
    fanIn_->addItem("без ограничения", 0);
    for (int k : {2, 3, 4})
        fanIn_->addItem(QString::number(k), k);
    inverted_ = new QCheckBox("Инверсные входы ¬x", this);
    inverted_->setObjectName("CircuitInverted");
    inverted_->setToolTip("Даны и входы ¬x1 … ¬xn; иначе отрицание переменной — инвертор, один на переменную");
    zoomOut_ = new QPushButton("−", this);
    zoomOut_->setObjectName("CircuitZoomOut");
    zoomOut_->setToolTip("Мельче (Ctrl+−, Ctrl+колесо мыши)");
    zoomIn_ = new QPushButton("+", this);
    zoomIn_->setObjectName("CircuitZoomIn");
    zoomIn_->setToolTip("Крупнее (Ctrl++, Ctrl+колесо мыши)");
    for (QPushButton* b : {zoomOut_, zoomIn_})
        b->setFixedWidth(b->sizeHint().height() + 4);
    zoomLabel_ = new QLabel("100 %", this);
    zoomLabel_->setObjectName("CircuitZoom");
    save_ = new QPushButton("Сохранить…", this);
    save_->setObjectName("CircuitSave");
    save_->setToolTip("Схема рисунком SVG");

    // The buddy makes the letter after "&" in the label a shortcut to its selector.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    // Two rows, so the tab is no wider than the designed ones: what is built, then how it is shown.
    // A long form's name is cut in its list rather than widening the window.
    form_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    form_->setMinimumContentsLength(24);
    auto* what = new QHBoxLayout;
    what->addWidget(label("&Базис:", basis_));
    what->addWidget(basis_);
    what->addSpacing(8);
    what->addWidget(label("&Форма:", form_));
    what->addWidget(form_, 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(label("Входов у &элемента:", fanIn_));
    controls->addWidget(fanIn_);
    controls->addSpacing(8);
    controls->addWidget(inverted_);
    controls->addStretch(1);
    controls->addWidget(zoomOut_);
    controls->addWidget(zoomLabel_);
    controls->addWidget(zoomIn_);
    controls->addSpacing(8);
    controls->addWidget(save_);

    view_ = new TCircuitView(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("CircuitScroll");
    scroll_->setWidget(view_);
    // The view must keep the size it gives itself for the zoom, not be stretched to the visible
    // area.
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Base);
    steps_ = new QTextBrowser(this);
    steps_->setObjectName("CircuitSteps");
    status_ = new QLabel(this);
    status_->setObjectName("CircuitStatus");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The diagram on the left, the steps beside it: a circuit of many terms is tall.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName("CircuitSplit");
    split->addWidget(scroll_);
    split->addWidget(steps_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({600, 400});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(what);
    layout->addLayout(controls);
    layout->addWidget(split, 1);
    layout->addWidget(status_);

    // Connected once the selectors have their first items and every widget Rebuild() writes to
    // exists.
    auto rebuild = [this] { Rebuild(); };
    connect(basis_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(form_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(fanIn_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(inverted_, &QCheckBox::toggled, this, rebuild);
    connect(zoomIn_, &QPushButton::clicked, this, [this] { view_->SetZoom(view_->Zoom() * ZoomStep); });
    connect(zoomOut_, &QPushButton::clicked, this, [this] { view_->SetZoom(view_->Zoom() / ZoomStep); });
    // The label follows the view's signal, so buttons, shortcuts and wheel all update it. Rounded
    // to whole percents: 1.5625 shows as 156 %.
    connect(view_, &TCircuitView::ZoomChanged, this,
            [this](double z) { zoomLabel_->setText(QString::number(int(std::lround(z * 100))) + " %"); });
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    // Ctrl++ and Ctrl+- zoom as the buttons do, anywhere in the tab.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}) {
        auto* in = new QShortcut(keys, this, [this] { view_->SetZoom(view_->Zoom() * ZoomStep); });
        // Works while the focus is on any child of the tab, such as a selector or the steps, but
        // not elsewhere in the window.
        in->setContext(Qt::WidgetWithChildrenShortcut);
    }
    auto* out = new QShortcut(QKeySequence::ZoomOut, this, [this] { view_->SetZoom(view_->Zoom() / ZoomStep); });
    out->setContext(Qt::WidgetWithChildrenShortcut);
    // Starts in the empty state, with the selectors and the save button disabled. Must come last,
    // as it touches nearly every widget made above.
    ShowSolution(nullptr);
}

void TCircuitTab::ShowSystem(const method::SystemSolution* s)
{
    // Empties the form list and resets both pointers, so system_ can be set only after it. At most
    // one of solution_ and system_ is set at a time.
    ShowSolution(nullptr);
    system_ = s;
    if (!s)
        return;
    {
        // The first item added to an empty combo box becomes current and signals it. Blocked, as
        // that would run Rebuild() with a half-filled list; the call at the end does it once.
        const QSignalBlocker block(form_);
        form_->addItem(s->dnf.proven ? "Минимальная система ДНФ" : "Лучшая найденная система ДНФ",
                       QVariant::fromValue(QPoint(0, 0)));
        form_->addItem(s->cnf.proven ? "Минимальная система КНФ" : "Лучшая найденная система КНФ",
                       QVariant::fromValue(QPoint(1, 0)));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{basis_, form_, fanIn_, inverted_, save_})
        w->setEnabled(true);
    Rebuild();
}

void TCircuitTab::ShowSolution(const method::Solution* s)
{
    solution_ = s;
    system_ = nullptr;
    {
        // Both clear() and the first addItem() change the current index, and either would start a
        // rebuild in the middle of the refill.
        const QSignalBlocker block(form_);
        form_->clear();
        if (s) {
            // An item's data is a QPoint used as a pair: x is the side (0 DNF, 1 CNF), y the index
            // in that side's deadEnds. Rebuild() takes it apart again.
            form_->addItem(s->dnf.minimumProven ? "Минимальная ДНФ" : "Лучшая найденная ДНФ",
                           QVariant::fromValue(QPoint(0, 0)));
            form_->addItem(s->cnf.minimumProven ? "Минимальная КНФ" : "Лучшая найденная КНФ",
                           QVariant::fromValue(QPoint(1, 0)));
            for (int side = 0; side < 2; ++side) {
                const method::SideSolution& ss = side == 0 ? s->dnf : s->cnf;
                // Starts at 1 because index 0 is already listed above as the minimal or best found
                // form. With 3 dead ends this adds numbers 2 and 3; with 250 it stops at number
                // 100.
                for (size_t d = 1; d < std::min(ss.deadEnds.size(), FormsOffered); ++d)
                    form_->addItem(QString(side == 0 ? "ТДНФ %1" : "ТКНФ %1").arg(d + 1),
                                   QVariant::fromValue(QPoint(side, int(d))));
            }
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{basis_, form_, fanIn_, inverted_, save_})
        w->setEnabled(s != nullptr);
    Rebuild();
}

void TCircuitTab::Rebuild()
{
    // Without a result or a chosen form the tab is blanked and CircuitShown is not emitted.
    if ((!solution_ && !system_) || form_->currentIndex() < 0) {
        circuit_ = {};
        heading_.clear();
        view_->SetLayout({});
        steps_->clear();
        status_->clear();
        return;
    }
    // For example (1, 4) is the CNF side's deadEnds[4], listed as "ТКНФ 5". For a system y is 0
    // and isn't used.
    const QPoint choice = form_->currentData().toPoint();
    method::CircuitOptions o;
    o.basis = method::Basis(basis_->currentData().toInt());
    o.from = choice.x() == 0 ? method::Side::Dnf : method::Side::Cnf;
    o.fanIn = fanIn_->currentData().toInt();
    o.invertedInputs = inverted_->isChecked();
    if (system_) {
        circuit_ = method::BuildSystemCircuit(*system_, o);
        heading_ = method::SystemCircuitHeading(*system_, o);
    } else {
        circuit_ = method::BuildCircuit(*solution_, o, size_t(choice.y()));
        heading_ = method::CircuitHeading(*solution_, o, size_t(choice.y()));
    }
    view_->SetLayout(LayOutCircuit(circuit_));
    // The same heading goes to the page and to the steps; both are made from the circuit just
    // built, so text and drawing agree.
    steps_->setHtml(DocumentPage(QString::fromStdString(heading_),
                                 writers::BlocksHtml(method::CircuitSteps(circuit_, heading_))));
    status_->setText(QString("Элементов: %1, входов: %2").arg(circuit_.gates.size()).arg(circuit_.Inputs()));
    emit CircuitShown();
}

void TCircuitTab::Save()
{
    if (!solution_ && !system_)
        return;
    QString filter = writers::FormatFilter(writers::Format::Svg);
    const QString path = GetSaveFileName(this, "Сохранить схему", "схема.svg", filter, &filter);
    // A cancelled dialog ends here without a message and without the Saved signal.
    if (path.isEmpty())
        return;
    QString error;
    bool inPlace = false;
    // Laid out afresh from circuit_, so the zoom on the screen has no effect on the file. On
    // failure the status line gives the reason, and Saved carries the error text instead of the
    // path.
    if (!WriteFileAtomically(path, CircuitSvg(LayOutCircuit(circuit_)).toUtf8(), error, &inPlace)) {
        status_->setText("Схема не записана: " + error);
        emit Saved(false, error);
        return;
    }
    // inPlace is set by the writer; when it is, the note is added in brackets after the path.
    status_->setText("Схема записана: " + path + (inPlace ? QString(" (") + WrittenInPlaceNote + ")" : QString()));
    emit Saved(true, path);
}
