/*
 * Shows one form of the current function at a time as groups on a Karnaugh map, with a legend, a
 * status line and an SVG export. ShowSolution() fills choices_ and the selector together; a form's
 * item carries its index into choices_, because separators take rows of their own. A change of
 * choice ends in ShowChoice(), which builds a scene, gives it to the view and then lets
 * FillLegend() read it back, so the legend follows what the view holds. While the loop panel is
 * drawing, it supplies the map instead, and the selector is disabled until the drawing ends.
 */
#include "KarnaughTab.h"

#include "FileDialogs.h"
#include "HtmlWriter.h"
#include "MapSvg.h"
#include "KarnaughView.h"
#include "LoopPanel.h"
#include "Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace method;

namespace {

const QString Hint = "Наведите указатель на клетку или выберите её стрелками";

// A legend's swatch: a short outline in the group's colour and dash, drawn as vectors at any
// size and pixel ratio.
class SwatchEngine : public QIconEngine {
public:
    explicit SwatchEngine(int style) : style_(style) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(KarnaughGroupColour(style_), 2.5, KarnaughGroupDash(style_), Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(rect).adjusted(2.5, 3, -2.5, -3), 5, 5);
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }
    QIconEngine* clone() const override { return new SwatchEngine(style_); }

private:
    int style_;
};

// Turns indices into primes into the terms themselves, in the order given. at() throws on an index
// out of range rather than reading past the end.
std::vector<Term> TermsOf(const SideSolution& s, const std::vector<int>& which)
{
    std::vector<Term> terms;
    for (int i : which)
        terms.push_back(s.primes.at(i));
    return terms;
}

QString FormName(Side side) { return side == Side::Dnf ? "ДНФ" : "КНФ"; }

QString SetListText(const std::vector<uint32_t>& sets) { return QString::fromStdString(SetList(sets)); }

}  // namespace

TKarnaughTab::TKarnaughTab(QWidget* parent) : QWidget(parent)
{
    setObjectName("KarnaughTab");
    pages_ = new QStackedWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);

    auto* page = new QWidget(pages_);
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* formLabel = new QLabel("Группы формы:", page);
    formBox_ = new QComboBox(page);
    formBox_->setObjectName("KarnaughForm");
    formBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    formBox_->setAccessibleName("Группы формы");
    formLabel->setBuddy(formBox_);
    zerosBox_ = new QCheckBox("Показывать нули", page);
    zerosBox_->setObjectName("KarnaughZeros");
    zerosBox_->setChecked(true);
    zerosBox_->setToolTip("Нули ДНФ светлые или не показаны");
    top->addWidget(formLabel);
    top->addWidget(formBox_);
    top->addStretch(1);
    top->addWidget(zerosBox_);
    // The map shown, with its groups and legend, as an SVG file.
    auto* saveMap = new QPushButton("Сохранить карту…", page);
    saveMap->setObjectName("KarnaughSave");
    saveMap->setToolTip("Карта с группами выбранной формы и легендой — файл SVG");
    connect(saveMap, &QPushButton::clicked, this, &TKarnaughTab::SaveMap);
    top->addWidget(saveMap);
    column->addLayout(top);

    auto* middle = new QHBoxLayout;
    view_ = new TKarnaughView(page);
    legend_ = new QListWidget(page);
    legend_->setObjectName("KarnaughLegend");
    legend_->setAccessibleName("Легенда: цвета групп");
    // Without mouse tracking itemEntered would come only while a button is held down.
    legend_->setMouseTracking(true);
    legend_->setIconSize(QSize(30, 18));
    legend_->setSelectionMode(QAbstractItemView::SingleSelection);
    legend_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Mouse and leave events over the entries go to the list's viewport, so the filter sits there
    // and not on the list.
    legend_->viewport()->installEventFilter(this);
    middle->addWidget(view_, 1);
    middle->addWidget(legend_);
    column->addLayout(middle, 1);

    status_ = new QLabel(Hint, page);
    status_->setObjectName("KarnaughStatus");
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(status_);
    answerNote_ = new QLabel(page);
    answerNote_->setObjectName("KarnaughAnswerNote");
    answerNote_->setWordWrap(true);
    answerNote_->setTextFormat(Qt::PlainText);
    answerNote_->setStyleSheet("color: #8a1020;");
    answerNote_->hide();
    column->addWidget(answerNote_);
    loops_ = new TLoopPanel(page, view_);
    column->addWidget(loops_);
    pages_->addWidget(page);

    notDrawn_ = new QLabel("Карта Карно строится для функций от 2 до 6 переменных", pages_);
    notDrawn_->setObjectName("KarnaughNotDrawn");
    notDrawn_->setAlignment(Qt::AlignCenter);
    notDrawn_->setWordWrap(true);
    pages_->addWidget(notDrawn_);

    // Serves the user's own changes and ShowSide(); code that rebuilds the selector blocks this
    // signal and calls ShowChoice() itself once choices_ is complete.
    connect(formBox_, &QComboBox::currentIndexChanged, this, &TKarnaughTab::ShowChoice);
    connect(zerosBox_, &QCheckBox::toggled, view_, &TKarnaughView::SetShowZeros);
    connect(view_, &TKarnaughView::CellShown, this, &TKarnaughTab::ShowStatus);
    // A group under the pointer on the map marks its legend entry; the legend's entry under
    // the pointer, or the chosen one, marks its group on the map.
    connect(view_, &TKarnaughView::GroupHovered, this, [this](int g) {
        // Blocked so that hovering on the map does not overwrite legendRow_, the row chosen in the
        // legend. With legendRow_ at 2, hovering group 0 selects row 0, and leaving it (g
        // negative) selects row 2 again; with no chosen row the selection is cleared.
        QSignalBlocker block(legend_);
        int row = g >= 0 ? g : legendRow_;
        if (row >= 0 && row < legend_->count())
            legend_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        else
            legend_->clearSelection();
    });
    connect(legend_, &QListWidget::currentRowChanged, this, [this](int row) {
        legendRow_ = row;
        view_->SetLegendGroup(row);
    });
    connect(legend_, &QListWidget::itemEntered, this,
            [this](QListWidgetItem* item) { view_->SetLegendGroup(legend_->row(item)); });
    connect(loops_, &TLoopPanel::LoopsShown, this, [this] {
        formBox_->setEnabled(false);
        answerNote_->hide();
        // While loops are drawn the legend only grows: the map does not move under the pointer.
        const int before = legend_->property("drawingWidth").toInt();
        FillLegend();
        // FillLegend() has just fixed the width to fit its contents, so minimumWidth() is the
        // fresh need: after 220, a need of 180 keeps 220 and a need of 250 widens the list to 250.
        const int width = std::max(before, legend_->minimumWidth());
        legend_->setFixedWidth(width);
        legend_->setProperty("drawingWidth", width);
    });
    connect(loops_, &TLoopPanel::DrawingEnded, this, [this] {
        // The kept width is dropped first, so the next drawing starts from its own need.
        // ShowChoice() then restores the selected form, which it can do only if Drawing() is
        // already false when this signal comes.
        legend_->setProperty("drawingWidth", 0);
        formBox_->setEnabled(true);
        ShowChoice(formBox_->currentIndex());
    });
    ShowSolution(nullptr);
}

void TKarnaughTab::SetGroupsHidden(bool hidden)
{
    groupsHidden_ = hidden;
    // The scene is built again because hidden groups are left out while it is made; without a
    // solution this does nothing.
    ShowChoice(formBox_->currentIndex());
}

TKarnaughTab::~TKarnaughTab()
{
    // The children go after this part of the tab: what they say as they go (a lost focus)
    // must not reach it.
    for (QObject* child : {static_cast<QObject*>(view_), static_cast<QObject*>(legend_), static_cast<QObject*>(formBox_)})
        disconnect(child, nullptr, this, nullptr);
    legend_->viewport()->removeEventFilter(this);
}

bool TKarnaughTab::eventFilter(QObject* watched, QEvent* e)
{
    // The pointer has left the legend, so the map's mark falls back from the hovered entry to the
    // chosen one, or to none when legendRow_ is -1. The event is still passed on.
    if (watched == legend_->viewport() && e->type() == QEvent::Leave)
        view_->SetLegendGroup(legendRow_);
    return QWidget::eventFilter(watched, e);
}

void TKarnaughTab::ShowSolution(const Solution* s)
{
    solution_ = s;
    loops_->SetSolution(s);
    choices_.clear();
    {
        QSignalBlocker block(formBox_);
        formBox_->clear();
    }
    if (!s || !KarnaughDrawn(s->function.vars)) {
        // No solution shows the empty map page; a solution that cannot be drawn shows the message.
        // Both leave the selector empty, which makes ShowChoice() and ShownMap() return early.
        pages_->setCurrentWidget(s ? static_cast<QWidget*>(notDrawn_) : pages_->widget(0));
        view_->SetScene({});
        legend_->clear();
        ShowStatus({});
        return;
    }
    pages_->setCurrentIndex(0);
    // Holds to the end of the function. An item added to an empty selector becomes current at
    // once, which would call ShowChoice() before the matching entry is in choices_.
    QSignalBlocker block(formBox_);
    auto add = [this](Side side, std::vector<Term> terms, const QString& title) {
        // The stored number is the index the entry is about to get. With two dead-end DNFs the DNF
        // takes choices 0 to 3 in rows 0 to 3, the separator takes row 4, and the minimal CNF is
        // choice 4 in row 5.
        formBox_->addItem(title, static_cast<int>(choices_.size()));
        choices_.push_back({side, std::move(terms), false, {}});
    };
    for (Side side : {Side::Dnf, Side::Cnf}) {
        const SideSolution& ss = side == Side::Dnf ? s->dnf : s->cnf;
        const QString name = FormName(side);
        if (side == Side::Cnf)
            formBox_->insertSeparator(formBox_->count());
        add(side, TermsOf(ss, ss.minimum), (ss.minimumProven ? "Минимальная " : "Лучшая найденная ") + name);
        add(side, ss.primes, "Сокращенная " + name);
        for (size_t j = 0; j < ss.deadEnds.size(); ++j)
            add(side, TermsOf(ss, ss.deadEnds[j]), QString("Т%1 %2").arg(name).arg(j + 1));
    }
    formBox_->setCurrentIndex(0);
    ShowChoice(0);
}

// Moves the selector to the form of the given side that stands at the same place as the one shown,
// or to that side's first form if it has fewer. A checked answer stays on the map, having no
// counterpart, but the loop panel is told the side even then.
void TKarnaughTab::ShowSide(Side side)
{
    bool ok = false;
    const int shown = formBox_->itemData(formBox_->currentIndex()).toInt(&ok);
    if (!solution_ || !ok || shown < 0 || shown >= static_cast<int>(choices_.size()))
        return;
    const Choice& c = choices_[shown];
    loops_->SetSide(side);
    if (c.answer || c.side == side)
        return;
    // The forms of a side come in the same order: the minimal, the reduced, then the dead-end ones.
    int place = 0;
    // Say the DNF has choices 0 to 3 and choice 2, its first dead-end form, is shown: place is 2.
    // With the CNF starting at 4, the loop below takes choice 6, the first dead-end CNF; if the
    // CNF has none, same stays -1 and choice 4 is used.
    for (int i = 0; i < shown; ++i)
        place += choices_[i].side == c.side && !choices_[i].answer;
    int first = -1, same = -1;
    for (int i = 0, k = 0; i < static_cast<int>(choices_.size()); ++i) {
        if (choices_[i].side != side || choices_[i].answer)
            continue;
        if (first < 0)
            first = i;
        if (k++ == place)
            same = i;
    }
    const int index = formBox_->findData(same >= 0 ? same : first);
    if (index >= 0)
        formBox_->setCurrentIndex(index);  // shown through the box's signal
}

void TKarnaughTab::ShowAnswer(Side side, const std::vector<Term>& terms, const QString& text,
                              const std::vector<int>& faulty)
{
    // Named in the window's notation; as written in its tooltip.
    QStringList names;
    for (const Term& t : terms)
        names << writers::TermRich(t, solution_->function.vars, side);
    // A form with no terms is the constant of its side: an empty disjunction is 0, an empty
    // conjunction is 1.
    const QString form = terms.empty() ? QString(side == Side::Dnf ? "0" : "1")
                                       : names.join(side == Side::Dnf ? " ∨ " : "");
    const QString title = "Ответ из «Проверки»: " + form;
    if (!solution_ || !KarnaughDrawn(solution_->function.vars))
        return;
    // One answer at a time: the newest replaces the one shown before.
    if (!choices_.empty() && choices_.back().answer) {
        QSignalBlocker block(formBox_);
        // The answer is both the last row and the last choice, so taking it off the end leaves the
        // numbers stored in the other items valid. It goes first, then the separator that was put
        // in before it.
        formBox_->removeItem(formBox_->count() - 1);
        formBox_->removeItem(formBox_->count() - 1);  // its separator
        choices_.pop_back();
    }
    QSignalBlocker block(formBox_);
    formBox_->insertSeparator(formBox_->count());
    // A long answer is cut in the selector (whole in its tooltip).
    const int longest = 40;
    // A title over 40 characters keeps its first 39 and the ellipsis, 40 in all. The data is again
    // the index that the push_back below will fill.
    formBox_->addItem(title.size() > longest ? title.left(longest - 1) + "…" : title, static_cast<int>(choices_.size()));
    formBox_->setItemData(formBox_->count() - 1, title + "\nКак написан: " + text, Qt::ToolTipRole);
    // The bare form, uncut and without the heading, for the note ShowChoice() writes under the
    // map.
    formBox_->setItemData(formBox_->count() - 1, form, Qt::UserRole + 1);
    choices_.push_back({side, terms, true, faulty});
    formBox_->setCurrentIndex(formBox_->count() - 1);
    ShowChoice(formBox_->count() - 1);
}

// Describes the selected form for a file. On false nothing has been written to `map`. When the
// groups are withheld, map.groups is left as it came, so the caller passes a fresh Map.
bool TKarnaughTab::ShownMap(method::Map& map) const
{
    const int index = formBox_->currentIndex();
    bool ok = false;
    const int which = index < 0 ? -1 : formBox_->itemData(index).toInt(&ok);
    if (!solution_ || !ok || which < 0 || which >= static_cast<int>(choices_.size()) ||
        !KarnaughDrawn(solution_->function.vars))
        return false;
    map.function = solution_->function;
    map.side = choices_[which].side;
    // Practice keeps the forms' groups to itself until they are shown: the file too.
    if (!(groupsHidden_ && !choices_[which].answer))
        map.groups = choices_[which].terms;
    // «Минимальная ДНФ» as a title's second half: «Карта Карно: минимальная ДНФ» (ТДНФ stays).
    QString form = formBox_->itemText(index);
    if (form.size() > 1 && form[1].isLower())
        form[0] = form[0].toLower();
    map.title = "Карта Карно: " + form.toStdString();
    return true;
}

void TKarnaughTab::SaveMap()
{
    method::Map map;
    if (!ShownMap(map))
        return;
    QString filter = writers::FormatFilter(writers::Format::Svg);
    const QString path = GetSaveFileName(this, "Сохранить карту Карно", "карта.svg", filter, &filter);
    if (path.isEmpty())
        return;
    QString error;
    if (!writers::WriteMapSvg(path, map, error))
        QMessageBox::warning(this, "Ход решения", QString("Не удалось записать файл «%1»: %2").arg(path, error));
}

void TKarnaughTab::ShowChoice(int index)
{
    if (!solution_ || index < 0 || index >= formBox_->count())
        return;
    bool ok = false;
    // A separator has no number stored, so ok is false and the map stays as it is.
    int which = formBox_->itemData(index).toInt(&ok);
    if (!ok || which < 0 || which >= static_cast<int>(choices_.size()))
        return;
    const Choice& c = choices_[which];
    // The loop panel has the map while it draws; a scene made from the form would replace its
    // loops.
    if (loops_->Drawing()) {
        loops_->ShowLoops();
        return;
    }
    const bool hide = groupsHidden_ && !c.answer;
    KarnaughScene scene = MakeKarnaughScene(solution_->function, c.side, hide ? std::vector<Term>{} : c.terms,
                                             hide ? std::vector<int>{} : c.faulty);
    // The scene was made from an empty list of terms, so wrong cells found for it would not be
    // about the chosen form.
    if (hide)
        scene.wrong = {};
    scene.showZeros = zerosBox_->isChecked();
    view_->SetScene(std::move(scene));
    // The choice about zeros is offered for a DNF alone; the tick itself is kept while a CNF is
    // shown.
    zerosBox_->setEnabled(c.side == Side::Dnf);
    if (c.answer) {
        const WrongCells& w = view_->Scene().wrong;
        QStringList faulty;
        for (int i : c.faulty)
            faulty << writers::TermRich(c.terms[size_t(i)], solution_->function.vars, c.side);
        const QString groups = faulty.isEmpty() ? QString()
                                                : QString(" Группы с ошибкой закрашены красным: %1.").arg(faulty.join(", "));
        // Three outcomes: no wrong cell and no term at fault; no wrong cell but terms at fault,
        // when the form equals the function and is still not right as an answer; or wrong cells,
        // listed by number. The last two also name the red groups, if there are any.
        answerNote_->setText(
            QString("Карта показывает ответ, проверенный на вкладке «Проверка» (%1): %2. %3")
                .arg(FormName(c.side), formBox_->itemData(index, Qt::UserRole + 1).toString(),
                     w.Empty() ? (faulty.isEmpty() ? QString("Он верен на каждой клетке.")
                                                   : QString("Он равен функции на каждой клетке.") + groups)
                               : QString("Клетки, где он неверен, перечёркнуты красным: %1.")
                                     .arg(SetListText([&] {
                                         // Cells of both kinds are merged and sorted into one
                                         // list: uncovered 5 with covered 2 and 9 reads as 2, 5,
                                         // 9.
                                         std::vector<uint32_t> all = w.uncovered;
                                         all.insert(all.end(), w.covered.begin(), w.covered.end());
                                         std::sort(all.begin(), all.end());
                                         return all;
                                     }())) + groups));
        answerNote_->show();
    } else {
        answerNote_->hide();
    }
    FillLegend();
    ShowStatus({});
}

// Row i must be group i, because row and group numbers are exchanged directly with the view; so
// the groups go in first and other lines after them. The chosen row is forgotten, as it belonged
// to the former scene.
void TKarnaughTab::FillLegend()
{
    QSignalBlocker block(legend_);
    legend_->clear();
    legendRow_ = -1;
    const KarnaughScene& scene = view_->Scene();
    int widest = 0;
    for (const KarnaughSceneGroup& g : scene.groups) {
        auto* item = new QListWidgetItem(QIcon(new SwatchEngine(g.style)), g.text, legend_);
        QString cells = "клетки " + SetListText(g.sets);
        item->setToolTip(QString("%1: %2 (%3)").arg(g.text, cells, KarnaughGroupColourName(g.style)));
        item->setData(Qt::AccessibleTextRole, QString("%1: %2").arg(g.spoken, cells));
        item->setData(Qt::AccessibleDescriptionRole, KarnaughGroupColourName(g.style));
        if (g.faulty) {  // a checked answer's term at fault, its area on red
            item->setText(g.text + " — с ошибкой");
            item->setForeground(KarnaughWrongColour());
        }
        // Measured once the text is final, so the fault suffix is counted.
        widest = std::max(widest, legend_->fontMetrics().horizontalAdvance(item->text()));
    }
    if (scene.groups.empty()) {
        // With no groups one line says why. The practice wording is not used during drawing, when
        // the empty list is about the loops and not about hidden forms.
        auto* item = new QListWidgetItem(groupsHidden_ && !loops_->Drawing() ? QString("Группы скрыты: тренировка")
                                                                            : KarnaughNoGroups(scene.side),
                                         legend_);
        item->setFlags(Qt::ItemIsEnabled);
        widest = legend_->fontMetrics().horizontalAdvance(item->text());
    }
    if (!scene.wrong.Empty()) {
        // Not a group: after them, not to be chosen.
        // On two lines: the list no wider for it.
        QString text = KarnaughWrongLegend(scene.side);
        text.replace(": ", ":\n");
        auto* item = new QListWidgetItem(text, legend_);
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(KarnaughWrongColour());
        item->setData(Qt::UserRole, QString("wrong"));
        item->setToolTip(item->text());
        for (const QString& line : text.split('\n'))
            widest = std::max(widest, legend_->fontMetrics().horizontalAdvance(line));
    }
    // The icon and 40 spare pixels are added to the text, then the sum is bounded. With the
    // 30-pixel icon, a text of 100 gives 170, one of 50 gives 120 and is raised to 150, and one of
    // 400 gives 470 and is cut to 360.
    legend_->setFixedWidth(std::clamp(widest + legend_->iconSize().width() + 40, 150, 360));
}

// An empty text brings the hint back, which is how ShowSolution() and ShowChoice() reset the line.
void TKarnaughTab::ShowStatus(const QString& text) { status_->setText(text.isEmpty() ? Hint : text); }

DocumentPicture KarnaughPicture(const Solution& s, Side side, const QString& id)
{
    const SideSolution& ss = side == Side::Dnf ? s.dnf : s.cnf;
    // Title and terms come from the same minimum, and the legend function below uses it too, so a
    // picture and its legend speak of the same groups.
    return KarnaughFormPicture(
        s.function, side, TermsOf(ss, ss.minimum), id,
        QString("Карта Карно: %1 ").arg(ss.minimumProven ? "минимальная" : "лучшая найденная") + FormName(side));
}

QString KarnaughLegendHtml(const Solution& s, Side side)
{
    const SideSolution& ss = side == Side::Dnf ? s.dnf : s.cnf;
    return KarnaughLegendHtml(s.function, side, TermsOf(ss, ss.minimum));
}
