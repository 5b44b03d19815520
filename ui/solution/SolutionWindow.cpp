#include "SolutionWindow.h"

#include "AtomicFile.h"
#include "CheckTab.h"
#include "CircuitTab.h"
#include "Engine.h"
#include "EngineBoxes.h"
#include "FileDialogs.h"
#include "Job.h"
#include "FunctionText.h"
#include "HtmlWriter.h"
#include "KarnaughTab.h"
#include "StepsTab.h"
#include "LoopPanel.h"
#include "PracticeMode.h"
#include "PropertiesTab.h"
#include "ResultsSignal.h"
#include "SolutionDocument.h"
#include "TextWriter.h"
#include "ReportFile.h"
#include "SaveStatus.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

QPointer<TSolutionWindow> SolutionWindow;

using method::Side;

namespace {

// Ctrl+C in a view or line without a selection copies what the window copies from anywhere
// else (the widget would take the key and copy nothing).
class CopyFilter : public QObject {
public:
    CopyFilter(QObject* parent, std::function<void()> copyAll) : QObject(parent), copyAll_(std::move(copyAll)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
            auto* view = qobject_cast<QTextBrowser*>(watched);
            auto* line = qobject_cast<QLineEdit*>(watched);
            if ((view && !view->textCursor().hasSelection()) || (line && !line->hasSelectedText())) {
                copyAll_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> copyAll_;
};

// The parts of a side the text tabs show, in the tabs' order (the map has a tab that draws it).
constexpr method::Part TabParts[] = {method::Part::Function, method::Part::Gluing, method::Part::Chart,
                                     method::Part::Petrick, method::Part::Forms};
constexpr int TextTabs = int(std::size(TabParts));

// A part of a side as the page its tab shows.
QString PartPage(const method::Report& r, Side side, int tab)
{
    return DocumentPage(QString::fromStdString(r.title), writers::PartHtml(r, side, TabParts[tab]));
}

// The blocks of a part a tab takes at a time: the first run at once, the rest while the window
// waits for input (a dead-end form a line, a run lays out in some tens of milliseconds).
constexpr size_t RunBlocks = 100;

// The page a tab starts with: its whole part, or the first run of a long one; `next` the
// part's block to add next (0: none).
QString FirstPage(const method::Report& r, Side side, int tab, size_t& next)
{
    const std::vector<method::Block>& blocks = r.PartOf(side, TabParts[tab]).blocks;
    if (blocks.size() <= RunBlocks) {
        next = 0;
        return PartPage(r, side, tab);
    }
    next = RunBlocks;
    return DocumentPage(QString::fromStdString(r.title), writers::BlocksHtml(std::span(blocks).first(RunBlocks)));
}

QString TabTitle(int tab, Side side) { return QString::fromStdString(method::PartTitle(TabParts[tab], side)); }

// A formula read back from its text (the parenthesised reading), or none.
std::unique_ptr<method::Formula> FormulaOf(const std::string& text, int vars)
{
    if (text.empty())
        return nullptr;
    method::FormulaReading r = method::ReadFormula(text, vars);
    return r.ok ? std::make_unique<method::Formula>(std::move(r.formula)) : nullptr;
}

std::string MainFormula;
int MainFormulaVars = 0;

// The lines the summary above the tabs shows before it scrolls.
constexpr int SummaryLines = 4;
// The rows of each table of the chart the window's width is measured on: the rows of a chart
// are alike but for their term, and the row with the longest term is measured too.
constexpr size_t ProbeRows = 24;

// The chart of a side as the window's width is measured on: every table cut to its first
// rows and the row whose term is longest.
QString ChartProbe(const method::Report& r)
{
    std::vector<method::Block> blocks = r.PartOf(Side::Dnf, method::Part::Chart).blocks;
    for (method::Block& b : blocks) {
        auto& rows = b.table.rows;
        if (b.kind != method::Block::Kind::Table || rows.size() <= ProbeRows)
            continue;
        auto termLength = [](const std::vector<method::Cell>& row) {
            return row.empty() ? 0 : writers::LineHtml(row.front().line).size();
        };
        const auto longest = std::max_element(rows.begin() + ProbeRows, rows.end(), [&](const auto& a, const auto& b) {
            return termLength(a) < termLength(b);
        });
        std::swap(rows[ProbeRows], *longest);
        rows.resize(ProbeRows + 1);
    }
    return writers::BlocksHtml(blocks);
}

}  // namespace

// What a save gives back, read once it has finished.
struct TSolutionWindow::SaveOutcome : TSaveOutcome {};

TSolutionWindow::TSolutionWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Ход решения");
    setObjectName("SolutionWindow");
    note_ = new QLabel(this);
    note_->setObjectName("Note");
    note_->setWordWrap(true);
    note_->setStyleSheet("color: #7a4a00;");
    summaryArea_ = new QScrollArea(this);
    summaryArea_->setObjectName("SummaryArea");
    summaryArea_->setFrameShape(QFrame::NoFrame);
    summaryArea_->setWidgetResizable(true);
    summaryArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    summary_ = new QLabel(summaryArea_);
    summary_->setObjectName("Summary");
    summary_->setTextFormat(Qt::RichText);
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summaryArea_->setWidget(summary_);

    auto* dnf = new QRadioButton("&ДНФ", this);
    auto* cnf = new QRadioButton("&КНФ", this);
    dnf->setObjectName("DnfButton");
    cnf->setObjectName("CnfButton");
    dnf->setChecked(true);
    sides_ = new QButtonGroup(this);
    sides_->addButton(dnf, 0);
    sides_->addButton(cnf, 1);
    connect(sides_, &QButtonGroup::idClicked, this, [this](int id) { ShowSide(id == 0 ? Side::Dnf : Side::Cnf); });

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("Tabs");
    auto* filter = new CopyFilter(this, [this] { CopyFromAnywhere(); });
    static_assert(TextTabs == sizeof(views_) / sizeof(views_[0]));
    for (int i = 0; i < TextTabs; ++i) {
        views_[i] = new QTextBrowser(this);
        views_[i]->setObjectName(QString("View%1").arg(i));
        views_[i]->setOpenLinks(false);
        // Lines break at word boundaries only: a term never splits (it has no break inside).
        views_[i]->setWordWrapMode(QTextOption::WordWrap);
        // The scroll bar always there: one coming as a long page is laid out would narrow the
        // page, which is then laid out again.
        views_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        views_[i]->installEventFilter(filter);
        tabs_->addTab(views_[i], TabTitle(i, Side::Dnf));
    }
    truth_ = new QTextBrowser(this);
    truth_->setObjectName("TruthTableView");
    truth_->setOpenLinks(false);
    truth_->setWordWrapMode(QTextOption::WordWrap);
    truth_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    truth_->installEventFilter(filter);
    truth_->hide();
    karnaugh_ = new TKarnaughTab(this);
    karnaugh_->setObjectName("KarnaughTab");
    tabs_->addTab(karnaugh_, "Карта Карно");
    check_ = new TCheckTab(this);
    check_->setObjectName("CheckTab");
    check_->findChild<QLineEdit*>("AnswerLine")->installEventFilter(filter);
    tabs_->addTab(check_, "Проверка");
    auto* stepsTab = new steps::TStepsTab(this);
    stepsTab->setObjectName("StepsTab");
    tabs_->addTab(stepsTab, "Проверка по шагам");
    auto* circuit = new TCircuitTab(this);
    circuit->setObjectName("CircuitTab");
    tabs_->addTab(circuit, "Схема");
    properties_ = new TPropertiesTab(this);
    properties_->installEventFilter(filter);
    tabs_->addTab(properties_, "Свойства функции");
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { Load(i); });
    more_ = new QTimer(this);
    more_->setSingleShot(true);
    more_->setInterval(0);
    connect(more_, &QTimer::timeout, this, [this] { LoadMore(); });
    connect(check_, &TCheckTab::AnswerRead, this,
            [this](Side side, const std::vector<method::Term>& terms, const QString& text) {
                karnaugh_->ShowAnswer(side, terms, text, check_->Faulty());
            });


    auto* copy = new QPushButton("Копировать", this);
    saveButton_ = new QPushButton("Сохранить…", this);
    copy->setObjectName("CopyButton");
    saveButton_->setObjectName("SaveButton");
    copy->setToolTip("Ход решения (на вкладке «Проверка» — проверку с картой) в буфер обмена");
    saveButton_->setToolTip("Ход решения (на вкладке «Проверка» — проверку с картой) в файл HTML или PDF");
    // On «Проверка», after a check: the check, with its map; else the whole solution.
    connect(copy, &QPushButton::clicked, this, [this] { CheckShown() ? check_->Copy() : Copy(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { CheckShown() ? SaveCheck() : Save(); });
    saveStatus_ = new QLabel(this);
    saveStatus_->setObjectName("SaveStatus");
    saveStatus_->setTextFormat(Qt::PlainText);
    saveStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    saveProgress_ = new QProgressBar(this);
    saveProgress_->setObjectName("SaveProgress");
    saveProgress_->setMaximumWidth(220);
    saveProgress_->hide();
    cancelSave_ = new QPushButton("Отмена", this);
    cancelSave_->setObjectName("CancelSave");
    cancelSave_->hide();
    connect(cancelSave_, &QPushButton::clicked, this, [this] { CancelSave(); });
    saveJob_ = new TJob(this, "Ход решения");
    connect(saveJob_, &TJob::Progressed, this, [this](int done, int total) {
        if (total > 0) {
            saveProgress_->setRange(0, total);
            saveProgress_->setValue(std::min(done, total));
        }
    });
    connect(saveJob_, &TJob::Finished, this, &TSolutionWindow::EndSave);

    // Ctrl+C from anywhere in the window: the selection of the current view, or the whole solution.
    auto* shortcut = new QShortcut(QKeySequence::Copy, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { CopyFromAnywhere(); });

    auto* top = new QHBoxLayout;
    top->addWidget(summaryArea_, 1, Qt::AlignTop);
    top->addWidget(dnf, 0, Qt::AlignTop);
    top->addWidget(cnf, 0, Qt::AlignTop);
    practice_ = new TPracticeMode(this, summaryArea_, views_, tabs_, karnaugh_);
    // The circuit writes the minimal form out, the properties the chapter's answers: steps too.
    practice_->Cover(circuit);
    practice_->Cover(properties_);
    top->addWidget(practice_->Switch(), 0, Qt::AlignTop);
    connect(karnaugh_->LoopPanel(), &TLoopPanel::ToCheck, this, [this](const QString& answer) {
        check_->findChild<QLineEdit*>("AnswerLine")->setText(answer);
        check_->Check();
        tabs_->setCurrentWidget(check_);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveStatus_, 1);
    buttons->addWidget(saveProgress_);
    buttons->addWidget(cancelSave_);
    buttons->addWidget(copy);
    buttons->addWidget(saveButton_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(note_);
    all->addLayout(top);
    all->addWidget(tabs_, 1);
    all->addLayout(buttons);
    note_->hide();
    resize(760, 560);

    connect(&ResultsSignal(), &TResultsSignal::Released, this, [this] {
        if (boxes_)  // it shows the main window's function
            Release();
    });
}

TSolutionWindow::~TSolutionWindow()
{
    // A running save stops at its next step: it is waited for, and writes nothing.
    saveJob_->Stop();
}

void TSolutionWindow::ShowSolution(const method::Function& f, const std::vector<uint32_t>* entered,
                                   const method::Boxes* boxes, const method::Formula* formula)
{
    // All that can fail is made before the window changes: a failure leaves it as it was.
    // The window's report holds what a person reads (a large function's long lists cut); the
    // copy and «Полный документ» make the full one when asked.
    auto solution = std::make_shared<const method::Solution>(method::Solve(f, {}, entered));
    auto boxesCopy = boxes ? std::make_shared<const method::Boxes>(*boxes) : nullptr;
    auto formulaCopy = formula ? std::make_shared<const method::Formula>(*formula) : nullptr;
    auto report = std::make_shared<const method::Report>(
        method::MakeReport(*solution, boxesCopy.get(), formula, method::Extent::Summary));
    const QString truth = report->truthTable.empty()
                              ? QString()
                              : DocumentPage(QString::fromStdString(report->title), writers::TruthTableHtml(*report));
    const QString summary = writers::SummaryHtml(*report);
    const QString properties = TPropertiesTab::Page(*report);
    size_t firstNext = 0;
    const QString first = FirstPage(*report, Side::Dnf, 0, firstNext);
    solution_ = std::move(solution);
    boxes_ = std::move(boxesCopy);
    formula_ = std::move(formulaCopy);
    report_ = std::move(report);
    extent_ = method::Extent::Summary;
    if (boxes_) {
        note_->hide();
    } else {
        note_->setText("Эта функция не из главного окна: главное окно показывает свою. "
                       "Кнопка «Ход решения» там снова покажет решение функции главного окна.");
        note_->show();
    }
    summary_->setText(summary);
    FitSummary();
    karnaugh_->ShowSolution(solution_.get());
    check_->ShowSolution(solution_.get());
    findChild<steps::TStepsTab*>("StepsTab")->ShowSolution(solution_.get());
    findChild<TCircuitTab*>("CircuitTab")->ShowSolution(solution_.get());
    properties_->ShowPage(properties);
    sides_->button(0)->setChecked(true);
    side_ = Side::Dnf;
    Unload();
    practice_->NewFunction();
    {
        const QSignalBlocker block(tabs_);  // the first tab is filled below, once
        const int truthTab = tabs_->indexOf(truth_);
        if (truth.isEmpty() && truthTab >= 0) {
            tabs_->removeTab(truthTab);
            truth_->clear();
        } else if (!truth.isEmpty() && truthTab < 0) {
            tabs_->insertTab(0, truth_, "Таблица истинности");
        }
        tabs_->setCurrentIndex(0);
    }
    if (!placed_) {
        FitToContent();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    // The pages laid out once, at the size the window has now (a page set before would be
    // laid out again at it).
    SetPage(0, first);
    next_[0] = firstNext;
    if (firstNext)
        more_->start();
    if (!truth.isEmpty()) {
        truth_->document()->setDefaultStyleSheet(QString());
        truth_->setHtml(truth);
    }
}

void TSolutionWindow::ShowSide(Side side)
{
    side_ = side;
    karnaugh_->ShowSide(side);
    Unload();
    practice_->SideShown(side);
    Load(tabs_->currentIndex());
}

void TSolutionWindow::Unload()
{
    for (int i = 0; i < TextTabs; ++i) {
        tabs_->setTabText(tabs_->indexOf(views_[i]), TabTitle(i, side_));
        views_[i]->clear();
        loaded_[i] = false;
        next_[i] = 0;
    }
    more_->stop();
}

bool TSolutionWindow::Loading() const
{
    return std::any_of(std::begin(next_), std::end(next_), [](size_t n) { return n > 0; });
}

void TSolutionWindow::Load(int index)
{
    // The text tab of the index: the truth table's tab, before the others, is always loaded.
    const QWidget* shown = tabs_->widget(index);
    const int tab = int(std::find(std::begin(views_), std::end(views_), shown) - std::begin(views_));
    if (tab < 0 || tab >= TextTabs || loaded_[tab] || !report_)
        return;
    SetPage(tab, FirstPage(*report_, side_, tab, next_[tab]));
    if (next_[tab])
        more_->start();
}

void TSolutionWindow::LoadMore()
{
    // The tab shown first, then any other still being filled.
    const QWidget* shown = tabs_->currentWidget();
    int tab = int(std::find(std::begin(views_), std::end(views_), shown) - std::begin(views_));
    if (tab >= TextTabs || next_[tab] == 0)
        tab = int(std::find_if(std::begin(next_), std::end(next_), [](size_t n) { return n > 0; }) - std::begin(next_));
    if (tab >= TextTabs || !report_)
        return;
    const std::vector<method::Block>& blocks = report_->PartOf(side_, TabParts[tab]).blocks;
    const size_t from = next_[tab];
    const size_t to = std::min(blocks.size(), from + RunBlocks);
    QTextCursor end(views_[tab]->document());
    end.movePosition(QTextCursor::End);
    // (the page's closing line break left a space after the run's last line)
    while (end.positionInBlock() > 0 && end.block().text().endsWith(' '))
        end.deletePreviousChar();
    end.insertBlock();
    end.insertHtml(DocumentPage(QString(), writers::BlocksHtml(std::span(blocks).subspan(from, to - from))));
    next_[tab] = to < blocks.size() ? to : 0;
    if (Loading())
        more_->start();
}

void TSolutionWindow::SetPage(int tab, const QString& page)
{
    views_[tab]->document()->setDefaultStyleSheet(QString());
    views_[tab]->setHtml(page);
    loaded_[tab] = true;
}

void TSolutionWindow::FitToContent()
{
    // Wide enough for the chart (the widest part) and the formulas, within the screen.
    QTextDocument probe;
    probe.setDefaultFont(views_[0]->font());
    probe.setHtml(DocumentPage("", ChartProbe(*report_)));
    // …and for every tab's title.
    const int content = std::max(int(probe.idealWidth()) + 60, tabs_->tabBar()->sizeHint().width() + 40);
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int w = std::clamp(content, 640, area.width() - 40);
    const int h = std::clamp(int(area.height() * 0.8), 420, area.height() - 60);
    resize(w, h);
    move(area.center() - QPoint(w / 2, h / 2));
}

void TSolutionWindow::FitSummary()
{
    const int w = summaryArea_->width();
    int h = summary_->heightForWidth(w);
    const int line = summary_->fontMetrics().lineSpacing();
    if (h > (SummaryLines + 1) * line) {
        // As far as the foot of its last whole line, laid out as the label lays it out beside
        // its scroll bar (formulas with bars and indices make lines taller than the font's).
        QTextDocument doc;
        doc.setDefaultFont(summary_->font());
        doc.setDocumentMargin(0);
        doc.setHtml(summary_->text());
        doc.setTextWidth(w - summaryArea_->verticalScrollBar()->sizeHint().width() - 2 * summary_->margin());
        int lines = 0;
        double foot = 0;
        for (QTextBlock b = doc.begin(); b.isValid() && lines < SummaryLines; b = b.next()) {
            const QTextLayout* l = b.layout();
            const double top = doc.documentLayout()->blockBoundingRect(b).top();
            for (int i = 0; l && i < l->lineCount() && lines < SummaryLines; ++i, ++lines)
                foot = top + l->lineAt(i).rect().bottom();
        }
        h = int(std::ceil(foot)) + 2 * summary_->margin() + 1;
    }
    summaryArea_->setFixedHeight(std::max(h, line));
}

void TSolutionWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FitSummary();
}

void TSolutionWindow::Release()
{
    hide();
    more_->stop();
    std::fill(std::begin(next_), std::end(next_), 0);
    for (QTextBrowser* v : views_)
        v->clear();
    truth_->clear();
    karnaugh_->ShowSolution(nullptr);
    check_->ShowSolution(nullptr);
    findChild<steps::TStepsTab*>("StepsTab")->ShowSolution(nullptr);
    findChild<TCircuitTab*>("CircuitTab")->ShowSolution(nullptr);
    properties_->ShowPage(QString());
    summary_->clear();
    report_.reset();
    solution_.reset();
    boxes_.reset();
    formula_.reset();
    // A running save goes on with what it holds; only what it says is no longer shown.
}

void TSolutionWindow::Copy()
{
    if (!solution_)
        return;
    // The text is the whole solution at either extent (a summary cuts only what the document
    // explains at length); the page is the one the tabs show, its long lists cut and saying so.
    // A full page of 8 variables would be megabytes made on the window's thread.
    CopyToClipboard(QString::fromStdString(writers::ReportText(*report_)), SolutionPage(*report_));
}

void TSolutionWindow::CopyFromAnywhere()
{
    if (auto* view = qobject_cast<QTextBrowser*>(tabs_->currentWidget()); view && view->textCursor().hasSelection()) {
        view->copy();
        return;
    }
    CheckShown() ? check_->Copy() : Copy();
}

bool TSolutionWindow::CheckShown() const { return tabs_->currentWidget() == check_ && check_->Checked(); }

void TSolutionWindow::SaveCheck()
{
    // One page with one map: written at once.
    const QString page = check_->CheckPage();
    const std::vector<DocumentPicture> pictures = check_->CheckPictures();
    QString filter;
    PageHeader header;
    QString path = GetSaveFileName(this, "Сохранить проверку", "проверка.html", writers::FormatFilter(writers::Format::Html) + ";;" + writers::FormatFilter(writers::Format::Pdf)
                                   + ";;" + writers::FormatFilter(writers::Format::Latex), &filter, {}, nullptr, &header);
    if (path.isEmpty())
        return;
    QString error;
    if (writers::FormatOfPath(path) == writers::Format::Latex) {
        if (!writers::WriteReportFile(path, writers::Format::Latex, "Проверка ответа", check_->Blocks(), {}, error))
            QMessageBox::warning(this, "Ход решения", QString("Не удалось записать файл «%1»: %2").arg(path, error));
        return;
    }
    if (!WriteDocument(path, writers::FormatOfPath(path) == writers::Format::Pdf ? writers::Format::Pdf : writers::Format::Html, page, pictures, error, {}, nullptr, header))
        QMessageBox::warning(this, "Ход решения", QString("Не удалось записать файл «%1»: %2").arg(path, error));
}

// The name proposed for saving: short, of the function's numbers, with no spaces or commas
// ("f-4-0-2-5-10-14.html", "f-4-1-3-d-7.html"); the ones that do not fit left out.
static QString SaveName(const method::Function& f)
{
    QString name = QString("f-%1").arg(f.vars);
    auto add = [&name](const QString& part) {
        if (name.size() + 1 + part.size() > 40)
            return false;
        name += "-" + part;
        return true;
    };
    bool whole = true;
    for (uint32_t one : f.ones)
        if (!(whole = add(QString::number(one))))
            break;
    if (whole && !f.dontCares.empty() && add("d"))
        for (uint32_t d : f.dontCares)
            if (!add(QString::number(d)))
                break;
    return name + ".html";
}

void TSolutionWindow::Save()
{
    if (Saving() || !solution_)
        return;
    QString filter;
    bool full = false;
    PageHeader header;
    const QString path = GetSaveFileName(this, "Сохранить ход решения", SaveName(solution_->function),
                                         writers::FormatFilter(writers::Format::Html) + ";;" + writers::FormatFilter(writers::Format::Pdf)
                                         + ";;" + writers::FormatFilter(writers::Format::Latex), &filter, "Полный документ", &full, &header);
    if (path.isEmpty() || !solution_)
        return;
    StartSave(path, full ? method::Extent::Full : method::Extent::Summary, header);
}

bool TSolutionWindow::Saving() const { return saveJob_->Running(); }

void TSolutionWindow::StartSave(const QString& path, method::Extent extent, const PageHeader& header)
{
    auto outcome = std::make_shared<SaveOutcome>();
    outcome->path = path;
    // The window's own report when it is of the extent asked for; else the job makes it.
    // (up to 6 variables the two are the same)
    std::shared_ptr<const method::Report> report =
        extent == extent_ || solution_->function.vars <= 6 ? report_ : nullptr;
    const bool started = saveJob_->Start(
        [outcome, path, extent, report, header, solution = solution_, boxes = boxes_, formula = formula_](TJobProgress& progress) {
            const method::Report made =
                report ? method::Report() : method::MakeReport(*solution, boxes.get(), formula.get(), extent);
            RunSave(progress, *outcome, [&](QString& error, const DocumentProgress& step, bool* inPlace) {
                return WriteSolutionDocument(path, report ? *report : made, error, step, inPlace, header);
            });
        });
    if (!started)
        return;
    saving_ = outcome;
    ShowSaveStarted({saveButton_, saveStatus_, saveProgress_, cancelSave_}, path);
}

void TSolutionWindow::CancelSave()
{
    if (!Saving())
        return;
    saveJob_->Cancel();
    ShowSaveCancelling({saveButton_, saveStatus_, saveProgress_, cancelSave_});
}

void TSolutionWindow::EndSave(bool failed, bool cancelled)
{
    const std::shared_ptr<SaveOutcome> outcome = std::move(saving_);
    const bool written = outcome->written;
    const QString error = failed ? saveJob_->Error() : outcome->error;
    const QString path = outcome->path;
    ShowSaveEnded({saveButton_, saveStatus_, saveProgress_, cancelSave_}, path, written, cancelled, error,
                  outcome->inPlace);
    emit SaveEnded(written, error);
    // Said also when the window was closed while it wrote: over the window that opened it (a
    // failure of the job itself the error box has said).
    if (!written && !cancelled && !failed)
        QMessageBox::warning(isVisible() ? this : parentWidget(), "Ход решения",
                             QString("Не удалось записать файл «%1»: %2").arg(path, error));
}

void OpenSolutionWindow(QWidget* parent)
{
    if (PrimeCount == 0 || !SdnfTerms)
        return;
    if (!SolutionWindow)
        SolutionWindow = new TSolutionWindow(parent);
    method::Function f;
    f.vars = KolPer;
    std::vector<uint32_t> entered;
    for (int i = 0; i < KolKon; ++i)
        entered.push_back(SdnfTerms[i].Value & ((1u << KolPer) - 1));
    f.ones = entered;
    std::sort(f.ones.begin(), f.ones.end());
    f.ones.erase(std::unique(f.ones.begin(), f.ones.end()), f.ones.end());
    const method::Boxes boxes = ReadEngineBoxes();
    // The formula the function was entered by, while the grid still holds its function.
    std::unique_ptr<method::Formula> formula = MainFormulaVars == f.vars ? FormulaOf(MainFormula, f.vars) : nullptr;
    if (formula && method::FormulaFunction(*formula).ones != f.ones)
        formula.reset();
    SolutionWindow->ShowSolution(f, &entered, &boxes, formula.get());
}

void OpenSolutionWindowFor(QWidget* parent, const method::Function& f, const std::string& formula)
{
    if (!SolutionWindow)
        SolutionWindow = new TSolutionWindow(parent);
    const std::unique_ptr<method::Formula> read = FormulaOf(formula, f.vars);
    SolutionWindow->ShowSolution(f, nullptr, nullptr, read.get());
}

void SetMainFormula(const std::string& formula, int vars)
{
    MainFormula = formula;
    MainFormulaVars = vars;
}
