#include "SolutionWindow.h"

#include "CheckTab.h"
#include "Engine.h"
#include "EngineBoxes.h"
#include "FileDialogs.h"
#include "FunctionText.h"
#include "HtmlWriter.h"
#include "KarnaughTab.h"
#include "ResultsSignal.h"
#include "SolutionDocument.h"
#include "TextWriter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TSolutionWindow> SolutionWindow;

using method::Side;

namespace {

// Ctrl+C in a text view without a selection copies the whole solution, as from anywhere else.
class CopyFilter : public QObject {
public:
    CopyFilter(QObject* parent, std::function<void()> copyAll) : QObject(parent), copyAll_(std::move(copyAll)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
            auto* view = qobject_cast<QTextBrowser*>(watched);
            if (view && !view->textCursor().hasSelection()) {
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

}  // namespace

TSolutionWindow::TSolutionWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Ход решения");
    setObjectName("SolutionWindow");
    note_ = new QLabel(this);
    note_->setObjectName("Note");
    note_->setWordWrap(true);
    note_->setStyleSheet("color: #7a4a00;");
    summary_ = new QLabel(this);
    summary_->setObjectName("Summary");
    summary_->setTextFormat(Qt::RichText);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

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
    auto* filter = new CopyFilter(this, [this] { Copy(); });
    static_assert(TextTabs == sizeof(views_) / sizeof(views_[0]));
    for (int i = 0; i < TextTabs; ++i) {
        views_[i] = new QTextBrowser(this);
        views_[i]->setObjectName(QString("View%1").arg(i));
        views_[i]->setOpenLinks(false);
        // Lines break at word boundaries only: a term never splits (it has no break inside).
        views_[i]->setWordWrapMode(QTextOption::WordWrap);
        views_[i]->installEventFilter(filter);
        tabs_->addTab(views_[i], TabTitle(i, Side::Dnf));
    }
    truth_ = new QTextBrowser(this);
    truth_->setObjectName("TruthTableView");
    truth_->setOpenLinks(false);
    truth_->setWordWrapMode(QTextOption::WordWrap);
    truth_->installEventFilter(filter);
    truth_->hide();
    karnaugh_ = new TKarnaughTab(this);
    karnaugh_->setObjectName("KarnaughTab");
    tabs_->addTab(karnaugh_, "Карта Карно");
    check_ = new TCheckTab(this);
    check_->setObjectName("CheckTab");
    tabs_->addTab(check_, "Проверка");
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { Load(i); });
    connect(check_, &TCheckTab::AnswerRead, this,
            [this](Side side, const std::vector<method::Term>& terms, const QString& text) {
                karnaugh_->ShowAnswer(side, terms, text);
            });


    auto* copy = new QPushButton("Копировать", this);
    auto* save = new QPushButton("Сохранить…", this);
    copy->setObjectName("CopyButton");
    save->setObjectName("SaveButton");
    copy->setToolTip("Ход решения (на вкладке «Проверка» — проверку с картой) в буфер обмена");
    save->setToolTip("Ход решения (на вкладке «Проверка» — проверку с картой) в файл HTML или PDF");
    // On «Проверка», after a check: the check, with its map; else the whole solution.
    connect(copy, &QPushButton::clicked, this, [this] { CheckShown() ? check_->Copy() : Copy(); });
    connect(save, &QPushButton::clicked, this, [this] { CheckShown() ? SaveCheck() : Save(); });

    // Ctrl+C from anywhere in the window: the selection of the current view, or the whole solution.
    auto* shortcut = new QShortcut(QKeySequence::Copy, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { CopyFromAnywhere(); });

    auto* top = new QHBoxLayout;
    top->addWidget(summary_, 1);
    top->addWidget(dnf);
    top->addWidget(cnf);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(save);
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

TSolutionWindow::~TSolutionWindow() = default;

void TSolutionWindow::ShowSolution(const method::Function& f, const std::vector<uint32_t>* entered,
                                   const method::Boxes* boxes, const method::Formula* formula)
{
    // All that can fail is made before the window changes: a failure leaves it as it was.
    auto solution = std::make_unique<method::Solution>(method::Solve(f, {}, entered));
    auto boxesCopy = boxes ? std::make_unique<method::Boxes>(*boxes) : nullptr;
    auto report = std::make_unique<method::Report>(method::MakeReport(*solution, boxesCopy.get(), formula));
    const QString truth = report->truthTable.empty()
                              ? QString()
                              : DocumentPage(QString::fromStdString(report->title), writers::TruthTableHtml(*report));
    QString plain = QString::fromStdString(writers::ReportText(*report));
    const QString summary = writers::SummaryHtml(*report);
    const QString first = PartPage(*report, Side::Dnf, 0);
    const QString chart = placed_ ? QString() : writers::PartHtml(*report, Side::Dnf, method::Part::Chart);
    solution_ = std::move(solution);
    boxes_ = std::move(boxesCopy);
    report_ = std::move(report);
    plain_ = std::move(plain);
    if (boxes_) {
        note_->hide();
    } else {
        note_->setText("Эта функция не из главного окна: главное окно показывает свою. "
                       "Кнопка «Ход решения» там снова покажет решение функции главного окна.");
        note_->show();
    }
    summary_->setText(summary);
    karnaugh_->ShowSolution(solution_.get());
    check_->ShowSolution(solution_.get());
    sides_->button(0)->setChecked(true);
    side_ = Side::Dnf;
    Unload();
    SetPage(0, first);
    const int truthTab = tabs_->indexOf(truth_);
    if (truth.isEmpty() && truthTab >= 0) {
        tabs_->removeTab(truthTab);
        truth_->clear();
    } else if (!truth.isEmpty()) {
        if (truthTab < 0)
            tabs_->insertTab(0, truth_, "Таблица истинности");
        truth_->document()->setDefaultStyleSheet(QString());
        truth_->setHtml(truth);
    }
    tabs_->setCurrentIndex(0);
    if (!placed_) {
        FitToContent(chart);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void TSolutionWindow::ShowSide(Side side)
{
    side_ = side;
    Unload();
    Load(tabs_->currentIndex());
}

void TSolutionWindow::Unload()
{
    for (int i = 0; i < TextTabs; ++i) {
        tabs_->setTabText(tabs_->indexOf(views_[i]), TabTitle(i, side_));
        views_[i]->clear();
        loaded_[i] = false;
    }
}

void TSolutionWindow::Load(int index)
{
    // The text tab of the index: the truth table's tab, before the others, is always loaded.
    const QWidget* shown = tabs_->widget(index);
    const int tab = int(std::find(std::begin(views_), std::end(views_), shown) - std::begin(views_));
    if (tab < 0 || tab >= TextTabs || loaded_[tab] || !report_)
        return;
    SetPage(tab, PartPage(*report_, side_, tab));
}

void TSolutionWindow::SetPage(int tab, const QString& page)
{
    views_[tab]->document()->setDefaultStyleSheet(QString());
    views_[tab]->setHtml(page);
    loaded_[tab] = true;
}

void TSolutionWindow::FitToContent(const QString& chart)
{
    // Wide enough for the chart (the widest part) and the formulas, within the screen.
    QTextDocument probe;
    probe.setDefaultFont(views_[0]->font());
    probe.setHtml(DocumentPage("", chart));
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

void TSolutionWindow::Release()
{
    hide();
    for (QTextBrowser* v : views_)
        v->clear();
    truth_->clear();
    karnaugh_->ShowSolution(nullptr);
    check_->ShowSolution(nullptr);
    summary_->clear();
    plain_.clear();
    report_.reset();
    solution_.reset();
    boxes_.reset();
}

void TSolutionWindow::Copy()
{
    if (!solution_)
        return;
    auto* data = new QMimeData;
    data->setText(plain_);
    data->setHtml(SolutionPage(*report_));
    QGuiApplication::clipboard()->setMimeData(data);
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
    const QString page = check_->CheckPage();
    const std::vector<DocumentPicture> pictures = check_->CheckPictures();
    SaveDocument("Сохранить проверку", "проверка.html", [page, pictures](const QString& path, QString& error) {
        return WriteDocument(path, TypeOfPath(path), page, pictures, error);
    });
}

bool TSolutionWindow::SaveTo(const QString& path, QString& error)
{
    if (!solution_) {
        error = "решения нет";
        return false;
    }
    return WriteSolutionDocument(path, *solution_, *report_, error);
}

// The name proposed for saving: the function's own text, as a name can hold it
// ("ход-решения 4 1, 3, 5 d 7, 9.html"), shortened when it is long.
static QString SaveName(const method::Function& f)
{
    QString text = QString::fromStdString(method::FunctionText(f));
    text.replace(':', "").replace(';', "").replace('/', '-');
    if (text.size() > 60)
        text = text.left(59).trimmed() + "…";
    return "ход-решения " + text + ".html";
}

void TSolutionWindow::Save()
{
    SaveDocument("Сохранить ход решения", solution_ ? SaveName(solution_->function) : QString("ход-решения.html"),
                 [this](const QString& path, QString& error) { return SaveTo(path, error); });
}

void TSolutionWindow::SaveDocument(const QString& caption, const QString& name,
                                   const std::function<bool(const QString&, QString&)>& write)
{
    QString filter;
    QString path = GetSaveFileName(this, caption, name, "HTML (*.html *.htm);;PDF (*.pdf)", &filter);
    if (path.isEmpty())
        return;
    path = WithSuffix(path, filter.startsWith("PDF") ? DocumentType::Pdf : DocumentType::Html);
    QString error;
    if (!write(path, error))
        QMessageBox::warning(this, "Ход решения", QString("Не удалось записать файл «%1»: %2").arg(path, error));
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
