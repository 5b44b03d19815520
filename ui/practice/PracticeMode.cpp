/*
 * Hides answers by laying child widgets over the views, whose contents stay in place underneath.
 * What has been revealed is held in flags: one for the summary, one for the map, and one a view
 * for either side. The handlers change the flags or the switch and then call Update, which derives
 * from them what is covered and whether the map hides its groups. The event filter keeps the
 * covers as large as the widgets below them.
 */
#include "PracticeMode.h"

#include "FileDialogs.h"
#include "KarnaughTab.h"
#include "LoopPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

using method::Side;

namespace {

// A cover over a widget: a child of it, kept to its size, on the window's ground.
QWidget* MakeCover(QWidget* over, const QString& name)
{
    // No layout places the cover, so its size is set by hand here and again by eventFilter. It
    // starts hidden; Update decides when it shows.
    auto* cover = new QWidget(over);
    cover->setObjectName(name);
    cover->setAutoFillBackground(true);
    cover->setGeometry(over->rect());
    cover->hide();
    return cover;
}

int SideIndex(Side side) { return side == Side::Dnf ? 0 : 1; }

}  // namespace

// The stored state goes into the switch before `toggled` is connected, so restoring it does not
// write the setting back. The step covers are made in the order of `views`, which makes a view's
// place there its step number. The closing Update applies all of it.
TPracticeMode::TPracticeMode(QWidget* window, QWidget* summary, std::span<QTextBrowser* const> views,
                             QTabWidget* tabs, TKarnaughTab* karnaugh)
    : QObject(window), tabs_(tabs), karnaugh_(karnaugh)
{
    switch_ = new QCheckBox("Тренировка", window);
    switch_->setObjectName("PracticeMode");
    switch_->setToolTip("Скрыть ответ и шаги решения, пока не нажата «Показать»: решите сами и сверьтесь");
    switch_->setChecked(ProgramSettings().value(SettingsKey, false).toBool());

    // The summary: one line with its button.
    summaryCover_ = MakeCover(summary, "SummaryCover");
    auto* line = new QHBoxLayout(summaryCover_);
    line->setContentsMargins(2, 0, 2, 0);
    auto* said = new QLabel("Минимальные формы скрыты: режим тренировки.", summaryCover_);
    said->setStyleSheet("color: #555;");
    auto* showSummary = new QPushButton("Показать ответ", summaryCover_);
    showSummary->setObjectName("ShowSummary");
    line->addWidget(said);
    line->addWidget(showSummary);
    line->addStretch(1);
    summary->installEventFilter(this);
    connect(showSummary, &QPushButton::clicked, this, [this] {
        summaryShown_ = true;
        Update();
    });

    for (QTextBrowser* view : views)
        AddCover(view);

    mapGroups_ = new QPushButton("Показать группы", karnaugh->LoopPanel());
    mapGroups_->setObjectName("ShowMapGroups");
    mapGroups_->setToolTip("Показать на карте группы форм (режим тренировки их скрывает)");
    karnaugh->LoopPanel()->AddControl(mapGroups_);
    connect(mapGroups_, &QPushButton::clicked, this, [this] {
        mapShown_ = true;
        Update();
    });

    connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
        ProgramSettings().setValue(SettingsKey, on);
        Update();
    });
    Update();
}

void TPracticeMode::Cover(QWidget* page)
{
    AddCover(page);
    Update();
}

void TPracticeMode::AddCover(QWidget* view)
{
    // Taken before the push_backs below, so it is the place that the cover, its text, its view and
    // both sides' flags are about to get: with three views present, the new one is 3.
    const size_t i = covers_.size();
    QWidget* cover = MakeCover(view, "StepCover");
    // A click on it gives the tab's view the keyboard (Ctrl+Tab goes on to the next tab).
    cover->setFocusPolicy(Qt::ClickFocus);
    cover->setFocusProxy(view);
    auto* column = new QVBoxLayout(cover);
    auto* text = new QLabel(cover);
    text->setObjectName("StepCoverText");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    auto* one = new QPushButton("Показать этот шаг", cover);
    one->setObjectName("ShowStep");
    auto* all = new QPushButton("Показать все", cover);
    all->setObjectName("ShowAll");
    buttons->addStretch(1);
    buttons->addWidget(one);
    buttons->addWidget(all);
    buttons->addStretch(1);
    column->addStretch(1);
    column->addWidget(text);
    column->addLayout(buttons);
    column->addStretch(2);
    view->installEventFilter(this);
    connect(one, &QPushButton::clicked, this, [this, i] {
        // side_ is read at the click, not when the button is made, so the step opens for the side
        // then shown and stays covered for the other.
        shown_[SideIndex(side_)][i] = true;
        Update();
    });
    connect(all, &QPushButton::clicked, this, &TPracticeMode::ShowAll);
    covers_.push_back(cover);
    texts_.push_back(text);
    views_.push_back(view);
    // Both lists grow together with covers_; StepShown and Update index either of them by the
    // view's number.
    for (auto& side : shown_)
        side.push_back(false);
}

bool TPracticeMode::On() const { return switch_->isChecked(); }

// With the switch off the index is not looked at; with it on, `view` must be a valid index. The
// switch leaves the flags alone, so turning it off and on again brings back what was revealed
// before.
bool TPracticeMode::StepShown(int view) const { return !On() || shown_[SideIndex(side_)][size_t(view)]; }

bool TPracticeMode::SummaryShown() const { return !On() || summaryShown_; }

void TPracticeMode::NewFunction()
{
    summaryShown_ = mapShown_ = false;
    for (auto& side : shown_)
        std::fill(side.begin(), side.end(), false);
    Update();
}

// The summary and map flags are not kept by side, so those two stay as they are; the steps follow
// the flags of the new side.
void TPracticeMode::SideShown(Side side)
{
    side_ = side;
    Update();
}

void TPracticeMode::ShowAll()
{
    summaryShown_ = mapShown_ = true;
    for (auto& side : shown_)
        std::fill(side.begin(), side.end(), true);
    Update();
}

void TPracticeMode::Update()
{
    summaryCover_->setVisible(!SummaryShown());
    summaryCover_->raise();
    for (size_t i = 0; i < covers_.size(); ++i) {
        // A widget that is no page of the tabs gives -1, and its cover keeps the words it had. The
        // mnemonic mark is dropped from the title, so "&Карта" is said as "Карта".
        const int tab = tabs_->indexOf(views_[i]);
        if (tab >= 0)
            texts_[i]->setText(QString("Шаг «%1» скрыт: режим тренировки. Сделайте его сами, затем откройте.")
                                   .arg(tabs_->tabText(tab).remove('&')));
        covers_[i]->setVisible(!StepShown(int(i)));
        covers_[i]->raise();
    }
    const bool hideMap = On() && !mapShown_;
    mapGroups_->setVisible(hideMap);
    // Passed on only when it differs, since Update runs after every small change.
    if (karnaugh_->GroupsHidden() != hideMap)
        karnaugh_->SetGroupsHidden(hideMap);
}

// A view has other direct children, such as its viewport, so the covers are picked out by object
// name. The base class returns false, which lets the widget go on to handle its own resize.
bool TPracticeMode::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize)
        for (QWidget* cover : watched->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (cover->objectName() == "StepCover" || cover->objectName() == "SummaryCover")
                cover->setGeometry(static_cast<QWidget*>(watched)->rect());
    return QObject::eventFilter(watched, e);
}
