/*
 * Solves a system of functions in a background job and shows the result as solution steps,
 * Karnaugh maps and a circuit, to copy or save. ShowSystem clears the old result and starts the
 * job; when it succeeds, solution_ and report_ are filled together and Show builds the tabs from
 * them. Saving runs in a second job that shares ownership of the solution or report it writes, so
 * a new system can replace them in the window meanwhile. Copy and Save do nothing while report_ is
 * empty.
 */
#include "SystemWindow.h"

#include "CircuitTab.h"
#include "FileDialogs.h"
#include "HtmlWriter.h"
#include "Job.h"
#include "SaveStatus.h"
#include "KarnaughView.h"
#include "MapPicture.h"
#include "SystemDocument.h"
#include "TextWriter.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

// A QPointer turns null when the window is destroyed, for instance along with its parent, and
// OpenSystemWindow then makes a new one.
QPointer<TSystemWindow> SystemWindow;

struct TSystemWindow::Outcome : TSaveOutcome {};

TSystemWindow::TSystemWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("SystemWindow");
    setWindowTitle("Система функций");
    // Closing just hides the window, so the object and its results remain for the next opening.
    setAttribute(Qt::WA_DeleteOnClose, false);

    summary_ = new QLabel(this);
    summary_->setObjectName("SystemSummary");
    summary_->setTextFormat(Qt::RichText);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SystemTabs");
    steps_ = new QTextBrowser(this);
    steps_->setObjectName("SystemSteps");
    tabs_->addTab(steps_, "Ход решения");
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("SystemMaps");
    scroll->setWidgetResizable(true);
    maps_ = new QWidget(scroll);
    mapsLayout_ = new QVBoxLayout(maps_);
    scroll->setWidget(maps_);
    tabs_->addTab(scroll, "Карты Карно");
    auto* circuit = new TCircuitTab(this);
    // ShowSystem and Show find this tab by its object name, so the name has to change in all three
    // places together.
    circuit->setObjectName("SystemCircuitTab");
    tabs_->addTab(circuit, "Схема");

    copy_ = new QPushButton("&Копировать", this);
    copy_->setObjectName("CopySystem");
    save_ = new QPushButton("&Сохранить…", this);
    save_->setObjectName("SaveSystem");
    status_ = new QLabel(this);
    status_->setObjectName("SystemStatus");
    progress_ = new QProgressBar(this);
    progress_->setObjectName("SystemProgress");
    progress_->hide();
    cancel_ = new QPushButton("Отмена", this);
    cancel_->setObjectName("CancelSystemSave");
    cancel_->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(progress_);
    bottom->addWidget(cancel_);
    bottom->addWidget(copy_);
    bottom->addWidget(save_);
    // The result lines above the tabs, at most about ten lines high; the rest scrolls.
    auto* summaryArea = new QScrollArea(this);
    summaryArea->setObjectName("SystemSummaryArea");
    summaryArea->setWidgetResizable(true);
    summaryArea->setFrameShape(QFrame::NoFrame);
    summaryArea->setWidget(summary_);
    summaryArea->setMaximumHeight(10 * fontMetrics().lineSpacing());
    auto* all = new QVBoxLayout(this);
    all->addWidget(summaryArea);
    all->addWidget(tabs_, 1);
    all->addLayout(bottom);

    solveJob_ = new TJob(this, "Система функций");
    saveJob_ = new TJob(this, "Сохранение системы");
    connect(copy_, &QPushButton::clicked, this, &TSystemWindow::Copy);
    connect(save_, &QPushButton::clicked, this, &TSystemWindow::Save);
    connect(cancel_, &QPushButton::clicked, this, &TSystemWindow::CancelSave);
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    // Ctrl+C copies the selection when the steps view has both a selection and the focus;
    // otherwise it copies the whole report.
    connect(copyKey, &QShortcut::activated, this, [this] {
        if (steps_->textCursor().hasSelection() && steps_->hasFocus())
            steps_->copy();
        else
            Copy();
    });
    connect(saveJob_, &TJob::Progressed, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    });
    // Connected once for the window's lifetime, unlike the solve job's handler, which ShowSystem
    // replaces for each system.
    connect(saveJob_, &TJob::Finished, this, &TSystemWindow::EndSave);
    resize(1000, 760);
}

TSystemWindow::~TSystemWindow() = default;

bool TSystemWindow::Solving() const { return solveJob_->Running(); }
bool TSystemWindow::Saving() const { return saveJob_->Running(); }

// Everything that reads the old result is stopped or emptied before the new job starts. The
// buttons stay disabled until Show enables them, so a failed or cancelled solve leaves nothing to
// copy or save.
void TSystemWindow::ShowSystem(const method::System& system)
{
    solveJob_->Stop();
    findChild<TCircuitTab*>("SystemCircuitTab")->ShowSystem(nullptr);  // before its solution goes
    solution_.reset();
    report_.reset();
    copy_->setEnabled(false);
    save_->setEnabled(false);
    summary_->setText("Решается…");
    steps_->clear();
    status_->setText(QString("Система из %1 функций %2 переменных решается…").arg(system.outputs.size()).arg(system.vars));
    // The job fills this pair and the finish handler takes it. Both lambdas share ownership, so it
    // lives as long as either needs it, and solution_ and report_ stay untouched while the job
    // works.
    auto made = std::make_shared<std::pair<method::SystemSolution, method::SystemReport>>();
    // The previous handler holds the previous system's pair. Left connected, it would run as well
    // when this job finishes and put its own stale pair into the window.
    disconnect(solveJob_, &TJob::Finished, this, nullptr);
    connect(solveJob_, &TJob::Finished, this, [this, made](bool failed, bool cancelled) {
        if (failed || cancelled) {
            status_->setText("Система не решена");
            return;
        }
        // Published as shared pointers to const, so a running save can go on reading them after
        // the window has moved to another system.
        solution_ = std::make_shared<const method::SystemSolution>(std::move(made->first));
        report_ = std::make_shared<const method::SystemReport>(std::move(made->second));
        Show();
        emit Solved();
    });
    // The system is captured by value because the caller's reference may be gone by the time the
    // job runs. The report is made from the solution, so the solution has to be stored first.
    solveJob_->Start([system, made](TJobProgress&) {
        made->first = method::SolveSystem(system);
        made->second = method::MakeSystemReport(made->first, method::Extent::Summary);
    });
}

// Expects solution_ and report_ to be set. Can run again for each new system, because it removes
// the previous map rows before adding its own.
void TSystemWindow::Show()
{
    summary_->setText(writers::BlocksHtml(report_->summary));
    findChild<TCircuitTab*>("SystemCircuitTab")->ShowSystem(solution_.get());
    // The steps without the maps: those are drawn on their own tab.
    std::vector<method::Block> steps;
    // Pointers into report_->blocks, not copies: the legend code below steps from a map to the
    // block right after it, which works only inside the original array.
    std::vector<const method::Block*> maps;
    for (const method::Block& b : report_->blocks) {
        if (b.kind == method::Block::Kind::Map)
            maps.push_back(&b);
        else
            steps.push_back(b);
    }
    steps_->setHtml(writers::BlocksHtml(steps));
    // Takes out rows, headings and the final stretch alike. The stretch has no widget, and
    // deleting a null pointer does nothing.
    while (QLayoutItem* item = mapsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (maps.empty()) {
        auto* none = new QLabel("Карты Карно рисуются для 2–6 переменных.", maps_);
        mapsLayout_->addWidget(none);
    }
    method::Side side = method::Side::Dnf;
    for (size_t k = 0; k < maps.size(); ++k) {
        const method::Map& m = maps[k]->map;
        // A heading goes before the first map and wherever the side changes: maps in the order
        // DNF, DNF, CNF get headings before the first and the third. The test for k == 0 makes the
        // starting value of side irrelevant.
        if (k == 0 || m.side != side) {
            side = m.side;
            auto* heading = new QLabel(side == method::Side::Dnf ? "<h3>Система ДНФ</h3>" : "<h3>Система КНФ</h3>", maps_);
            mapsLayout_->addWidget(heading);
        }
        auto* row = new QWidget(maps_);
        row->setObjectName(QString::fromStdString("Map-" + m.pictureId));
        auto* line = new QHBoxLayout(row);
        auto* view = new TKarnaughView(row);
        view->setObjectName(QString::fromStdString("MapView-" + m.pictureId));
        KarnaughScene scene = MakeKarnaughScene(m.function, m.side, m.groups);
        SetKarnaughStyles(scene, m.styles);
        view->SetScene(std::move(scene));
        // Fits the map into a 360 by 360 square, keeping its proportions and enlarging small ones
        // too: a hint of 600 by 400 becomes 360 by 240, and so does 180 by 120.
        view->setFixedSize(view->sizeHint().scaled(360, 360, Qt::KeepAspectRatio));
        view->setAccessibleName(QString::fromStdString(m.title));
        auto* legend = new QLabel(row);
        legend->setObjectName(QString::fromStdString("Legend-" + m.pictureId));
        legend->setTextFormat(Qt::RichText);
        legend->setWordWrap(true);
        // The legend, and the line after it in the report: which groups other outputs share.
        QString shared;
        // The bound is tested before the block is read, since a map may be the last block. If the
        // next block is not a paragraph, the legend simply has no such line.
        if (const method::Block* next = maps[k] + 1;
            next < report_->blocks.data() + report_->blocks.size() && next->kind == method::Block::Kind::Paragraph)
            shared = "<p>" + writers::LineHtml(next->line) + "</p>";
        legend->setText("<b>" + QString::fromStdString(m.title) + "</b>" + MapLegendHtml(m) + shared);
        line->addWidget(view);
        line->addWidget(legend, 1);
        mapsLayout_->addWidget(row);
    }
    // Takes up the spare height, so a few maps stay at the top instead of spreading over the tab.
    mapsLayout_->addStretch();
    copy_->setEnabled(true);
    save_->setEnabled(true);
    status_->setText(QString());
}

void TSystemWindow::Copy()
{
    if (!report_)
        return;
    // Copies the full list of blocks, maps included, although the steps tab leaves the maps out.
    CopyToClipboard(QString::fromStdString(writers::BlocksText(report_->blocks)), SystemPage(*report_));
}

void TSystemWindow::Save()
{
    if (Saving() || !report_)
        return;
    QString filter;
    bool full = false;
    const QString path = GetSaveFileName(this, "Сохранить систему", "система.html",
                                         writers::FormatFilter(writers::Format::Html) + ";;" +
                                             writers::FormatFilter(writers::Format::Pdf),
                                         &filter, "Полный документ", &full);
    // Checked again because the window may have been given another system while the dialog was
    // open, which empties report_ until that one is solved.
    if (path.isEmpty() || !report_)
        return;
    StartSave(path, full ? method::Extent::Full : method::Extent::Summary);
}

// Starts the save and returns. The window's state changes only once the job has really started, so
// a refused start leaves no outcome or progress bar behind.
void TSystemWindow::StartSave(const QString& path, method::Extent extent)
{
    if (!solution_ || Saving())
        return;
    auto outcome = std::make_shared<Outcome>();
    outcome->path = path;
    // The report on screen is reused for a summary, and for a full document too when the system
    // has fewer than SummaryVars variables. Otherwise this stays null and the job builds a full
    // report itself, off the window's thread.
    std::shared_ptr<const method::SystemReport> report =
        extent == method::Extent::Summary || solution_->system.vars < method::SummaryVars ? report_ : nullptr;
    // Captures shared pointers and no window members, so the job does not depend on what the
    // window shows by then.
    const bool started = saveJob_->Start([outcome, path, extent, report, solution = solution_](TJobProgress& progress) {
        const method::SystemReport made = report ? method::SystemReport() : method::MakeSystemReport(*solution, extent);
        RunSave(progress, *outcome, [&](QString& error, const DocumentProgress& step, bool* inPlace) {
            return WriteSystemDocument(path, report ? *report : made, error, step, inPlace);
        });
    });
    if (!started)
        return;
    outcome_ = outcome;
    ShowSaveStarted({save_, status_, progress_, cancel_}, path);
}

void TSystemWindow::CancelSave()
{
    if (!Saving())
        return;
    saveJob_->Cancel();
    ShowSaveCancelling({save_, status_, progress_, cancel_});
}

void TSystemWindow::EndSave(bool failed, bool cancelled)
{
    // Moving leaves outcome_ empty, so the finished save's outcome is released when this method
    // returns.
    const std::shared_ptr<Outcome> outcome = std::move(outcome_);
    const bool written = outcome->written;
    // When the job itself failed, the reason is in the job; otherwise it is whatever the writing
    // left in the outcome.
    const QString error = failed ? saveJob_->Error() : outcome->error;
    ShowSaveEnded({save_, status_, progress_, cancel_}, outcome->path, written, cancelled, error, false);
    emit SaveEnded(written, error);
}

// Reuses the existing window, so opening another system replaces the one shown; the parent matters
// just when a window has to be made.
void OpenSystemWindow(QWidget* parent, const method::System& system)
{
    if (!SystemWindow)
        SystemWindow = new TSystemWindow(parent);
    SystemWindow->ShowSystem(system);
    SystemWindow->show();
    SystemWindow->raise();
    SystemWindow->activateWindow();
}
