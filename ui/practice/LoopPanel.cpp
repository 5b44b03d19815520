/*
 * Keeps the loops the user draws on the map, has them judged and shows the result both on the map
 * and as text. The check box hands the drawing object to the view or takes it away; its signals
 * come back here, where a finished legal shape becomes a term in Own(). Changes to the loops end
 * in ShowLoops, which judges them all again, rebuilds the scene and tells the drawing object which
 * loop is now the last. Nothing is drawn or judged until SetSolution has given a solution whose
 * map can be drawn.
 */
#include "LoopPanel.h"

#include "Document.h"
#include "HtmlWriter.h"
#include "KarnaughView.h"
#include "LoopDrawing.h"
#include "Text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace method;

namespace {

// The status line falls back to this text whenever it has nothing newer to report.
const QString Rule =
    "Протяните указатель по клеткам — получится группа; за краем карты она продолжается с другого края; "
    "с Shift клетки добавляются к последней группе (группа на нескольких подкартах); правая кнопка убирает "
    "группу. Клавиши: пробел у отмеченной клетки — начать и закончить, стрелки — растянуть, Esc, Delete.";

QString Sets(const std::vector<uint32_t>& sets) { return QString::fromStdString(SetList(sets)); }

}  // namespace

TLoopPanel::TLoopPanel(QWidget* parent, TKarnaughView* view) : QWidget(parent), view_(view)
{
    setObjectName("LoopPanel");
    // Owned by the panel; the view gets the pointer only while the box is checked.
    drawing_ = new TLoopDrawing(this);
    drawBox_ = new QCheckBox("Обводить группы", this);
    drawBox_->setObjectName("DrawLoops");
    drawBox_->setToolTip("Рисовать свои группы на карте. " + Rule);
    undo_ = new QPushButton("Убрать последнюю", this);
    undo_->setObjectName("UndoLoop");
    clear_ = new QPushButton("Стереть все", this);
    clear_->setObjectName("ClearLoops");
    toCheck_ = new QPushButton("В проверку", this);
    toCheck_->setObjectName("LoopsToCheck");
    toCheck_->setToolTip("Проверить группы как ответ на вкладке «Проверка»");
    status_ = new QLabel(Rule, this);
    status_->setObjectName("LoopStatus");
    // Keeps the rule within reach while the label shows other messages.
    status_->setToolTip(Rule);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    // Three lines whatever it says: the map above stays where it is while the words change.
    status_->setFixedHeight(3 * status_->fontMetrics().lineSpacing());
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verdict_ = new QTextBrowser(this);
    verdict_->setObjectName("LoopVerdict");
    // A click on a link must not make the browser load another page over the verdict.
    verdict_->setOpenLinks(false);
    verdict_->setMaximumHeight(8 * verdict_->fontMetrics().lineSpacing());

    auto* row = row_ = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(drawBox_);
    row->addStretch(1);
    row->addWidget(undo_);
    row->addWidget(clear_);
    row->addWidget(toCheck_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(status_);
    column->addWidget(verdict_);

    // The one place where drawing goes on or off, for a click and for setChecked alike. The box
    // already reads as checked here, which ShowLoops requires.
    connect(drawBox_, &QCheckBox::toggled, this, [this](bool on) {
        view_->SetDrawing(on ? drawing_ : nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{undo_, clear_, toCheck_, status_, verdict_})
            w->setVisible(on);
        if (on) {
            status_->setText(Rule);
            ShowLoops();
        } else {
            // The view still holds the scene with the user's loops; a receiver that wants another
            // has to set it.
            emit DrawingEnded();
        }
    });
    connect(undo_, &QPushButton::clicked, this, [this] {
        if (!Own().empty())
            Own().pop_back();
        status_->setText(Rule);
        ShowLoops();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        Own().clear();
        status_->setText(Rule);
        ShowLoops();
    });
    connect(toCheck_, &QPushButton::clicked, this, [this] {
        if (solution_)
            emit ToCheck(QString::fromStdString(LoopsAnswerText(solution_->function.vars, side_, Own())));
    });
    connect(drawing_, &TLoopDrawing::Dragged, this, &TLoopPanel::ShowDrag);
    connect(drawing_, &TLoopDrawing::Drawn, this, &TLoopPanel::Drawn);
    connect(drawing_, &TLoopDrawing::Dropped, this, [this] { status_->setText(Rule); });
    // Searches from the newest loop back and removes one at most. The loop test lowers i before
    // the body uses it: with three loops it starts at index 2, and the message adds 1 to name
    // group 3.
    connect(drawing_, &TLoopDrawing::EraseAt, this, [this](uint32_t set) {
        for (size_t i = Own().size(); i-- > 0;)
            if (Own()[i].Covers(set)) {
                Own().erase(Own().begin() + std::ptrdiff_t(i));
                status_->setText(QString("Группа %1 убрана.").arg(i + 1));
                break;
            }
        ShowLoops();
    });
    // The box starts unchecked and toggled comes only with a change, so the first hiding is done
    // by hand.
    for (QWidget* w : std::initializer_list<QWidget*>{undo_, clear_, toCheck_, status_, verdict_})
        w->hide();
}

// Keeps the pointer, not a copy: the solution has to stay alive until another one, or null, is
// set.
void TLoopPanel::SetSolution(const Solution* s)
{
    solution_ = s;
    loops_[0].clear();
    loops_[1].clear();
    side_ = Side::Dnf;
    const bool drawn = s && KarnaughDrawn(s->function.vars);
    // Unchecking emits toggled at once, so the loops and the side are reset beforehand and
    // receivers of DrawingEnded meet the new state.
    if (!drawn && Drawing())
        drawBox_->setChecked(false);
    setEnabled(drawn);
    if (Drawing())
        ShowLoops();
}

void TLoopPanel::SetSide(Side side)
{
    side_ = side;
    // Outside drawing the view's scene is left alone; the new side is used when drawing starts.
    if (Drawing())
        ShowLoops();
}

// Right after the check box, so a later control stands before an earlier one: adding A, then B
// gives box, B, A.
void TLoopPanel::AddControl(QWidget* w) { row_->insertWidget(1, w); }

bool TLoopPanel::Drawing() const { return drawBox_->isChecked(); }

// Goes through the box so that its handler does the work; setting the state it already has does
// nothing.
void TLoopPanel::SetDrawing(bool on) { drawBox_->setChecked(on); }

void TLoopPanel::ShowDrag()
{
    const LoopShape& shape = drawing_->Current();
    if (!solution_)
        return;
    if (shape.Legal())
        status_->setText(QString("Клетки %1 — группа %2").arg(
            Sets(shape.sets), QString::fromStdString(TermText(shape.term, solution_->function.vars, side_))));
    else
        status_->setText(QString("Клетки %1 — не группа: %2").arg(Sets(shape.sets), QString::fromStdString(shape.reasonText)));
}

void TLoopPanel::Drawn(const LoopShape& shape, bool added)
{
    if (!solution_)
        return;
    if (!shape.Legal()) {
        // A refused shape leaves the list untouched, so with Shift the last loop survives a bad
        // addition.
        status_->setText(QString("Группа не принята: %1 (клетки %2).")
                             .arg(QString::fromStdString(shape.reasonText), Sets(shape.sets)));
        return;
    }
    // With Shift the shape already includes the last loop's cells, so its term replaces that loop.
    // If the last loop takes cells 0 and 1 and the drag adds 4 and 5, one group of four remains,
    // not two.
    if (added && !Own().empty())
        Own().back() = shape.term;
    else
        Own().push_back(shape.term);
    status_->setText(QString("Группа %1: %2.")
                         .arg(Own().size())
                         .arg(QString::fromStdString(TermText(shape.term, solution_->function.vars, side_))));
    ShowLoops();
}

void TLoopPanel::ShowLoops()
{
    if (!solution_ || !KarnaughDrawn(solution_->function.vars) || !Drawing())
        return;
    const Function& f = solution_->function;
    // The verdicts and the scene's groups are both made from Own() and matched by index below, so
    // the list must not change in between.
    check_ = JudgeLoops(*solution_, side_, Own());
    KarnaughScene scene = MakeKarnaughScene(f, side_, Own());
    // The new scene knows nothing of the view's setting for zeros, so it is carried over before
    // the old scene is replaced.
    scene.showZeros = view_->Scene().showZeros;
    for (size_t i = 0; i < scene.groups.size(); ++i)
        scene.groups[i].text = QString("%1. %2 %3").arg(i + 1).arg(scene.groups[i].text, check_.loops[i].Right() ? "✓" : "✗");
    view_->SetScene(std::move(scene));
    // Renewed after each change, so that Shift adds to the loop that is last now; an empty list
    // turns Shift off.
    drawing_->SetLastLoop(Own().empty() ? std::vector<uint32_t>{} : CoveredSets(Own().back(), f.vars));
    undo_->setEnabled(!Own().empty());
    clear_->setEnabled(!Own().empty());
    // A default style sheet applies to HTML set after it, so it is cleared first and the page's
    // own styles stand alone.
    verdict_->document()->setDefaultStyleSheet(QString());
    verdict_->setHtml(DocumentPage(QString(), writers::BlocksHtml(LoopsBlocks(f, check_))));
    emit LoopsShown();
}
