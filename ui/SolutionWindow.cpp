/*
 * Turns the engine's explanation of a minimisation into four HTML sections and shows them in a
 * tabbed window that can copy or save them. ShowSolution takes one SolutionFacts from
 * ExplainSolution and derives the plain text, the joined page and the page of each tab; Load hands
 * a page to its browser when the tab is first shown. Copy and SaveTo work from the stored strings
 * and not from the browsers, so tabs not yet opened are included. Release empties those strings,
 * and the window has nothing to show until the next ShowSolution.
 */
#include "SolutionWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// Becomes null by itself when the window is destroyed, for instance with its parent, so the tests
// for null below stay valid.
QPointer<TSolutionWindow> SolutionWindow;

namespace {

// A conjunction in the window's notation: x with its index below (a subscript digit) and a
// bar over a negated x (a combining overline): plain characters, which keep a long list
// quick to lay out.
QString TermChars(const TTerm& t, int n)
{
    QString s;
    // From the highest bit down, so x1 comes first. With n 3, Mask 101 and Value 001 the result is
    // a barred x1 followed by x3.
    for (int b = n - 1; b >= 0; --b) {
        if (!((t.Mask >> b) & 1))
            continue;
        s += QChar('x');
        if (!((t.Value >> b) & 1))
            s += QChar(0x0305);
        // U+2080 is the subscript zero and the digits follow it, so this gives a right index up to
        // 9.
        s += QChar(0x2080 + (n - b));
    }
    // A term with no literals left is the constant 1.
    return s.isEmpty() ? QString("1") : s;
}

QString TermHtml(const TTerm& t, int n) { return "<nobr><span class=\"f\">" + TermChars(t, n) + "</span></nobr>"; }

// The numbers in `which` are zero-based positions in `primes`, in the order the conjunctions are
// to be written.
QString DnfHtml(const std::vector<TTerm>& primes, const std::vector<int>& which, int n)
{
    QStringList parts;
    for (int p : which)
        parts << "<nobr>" + TermChars(primes[p], n) + "</nobr>";
    return "<span class=\"f\">" + parts.join(" ∨ ") + "</span>";
}

QString Dash(const TTerm& t, int n) { return QString::fromStdString(DashText(t, n)); }

// The class names here are the ones SolutionSections, TermHtml and DnfHtml write into their
// markup; rename them together.
const char* const Style =
    "body { font-family: 'DejaVu Sans'; font-size: 10pt; }"
    "h2 { font-size: 12pt; margin-top: 14px; margin-bottom: 4px; color: #1c3f70; }"
    "table { border-collapse: collapse; margin-bottom: 6px; }"
    "th { background: #e4e9f0; font-weight: bold; }"
    "td, th { padding: 2px 6px; }"
    ".mono { font-family: 'DejaVu Sans Mono'; }"
    ".core { background: #ffe9a8; }"
    ".min { color: #1d6e31; font-weight: bold; }"
    ".note { color: #505050; }"
    ".f { font-size: 12pt; white-space: nowrap; }"
    ".w { font-family: 'DejaVu Sans Mono'; font-size: 7pt; font-weight: normal; }";

}  // namespace

// The sections must come in the order of the tab titles, because Load picks a page by tab number.
// The gluing is read from the global GlueTrace and not from `f`, so call this while the trace
// still belongs to the same results.
QStringList SolutionSections(const SolutionFacts& f)
{
    QStringList sections;
    const int n = f.kolPer;
    QString h;

    // 1. The entered SDNF.
    h += "<h2>Исходная СДНФ</h2><table border=\"1\" cellspacing=\"0\">"
         "<tr><th>№</th><th>Конъюнкция</th><th>Набор</th><th>Номер</th><th></th></tr>";
    // `repeated` runs parallel to `sdnf`, one flag for each entered conjunction.
    for (size_t i = 0; i < f.sdnf.size(); ++i)
        h += QString("<tr><td align=\"right\">%1</td><td>%2</td><td class=\"mono\">%3</td><td align=\"right\">%4</td>"
                     "<td class=\"note\">%5</td></tr>")
                 .arg(i + 1)
                 .arg(TermHtml(f.sdnf[i], n), Dash(f.sdnf[i], n))
                 .arg(f.sdnf[i].Value)
                 .arg(f.repeated[i] ? "повтор" : "");
    h += "</table>";

    sections << h;
    h.clear();

    // 2. The gluing, as it ran.
    h += "<h2>Склеивание</h2>";
    for (size_t k = 0; k < GlueTrace.size(); ++k) {
        const TraceLevel& level = GlueTrace[k];
        // Each gluing step removes one literal: with 4 variables, step 1 lists terms of 3
        // literals.
        h += QString("<p><b>Шаг %1</b>%2</p>")
                 .arg(k)
                 .arg(k == 0 ? " — исходные конъюнкции по группам (число единиц)"
                             : QString(" — термы из %1 литералов").arg(n - int(k)));
        h += "<table border=\"1\" cellspacing=\"0\"><tr><th>Группа</th><th>Терм</th><th>Конъюнкция</th><th></th></tr>";
        for (size_t g = 0; g < level.groups.size(); ++g)
            for (size_t i = 0; i < level.groups[g].size(); ++i) {
                const TraceTerm& t = level.groups[g][i];
                // The group number stands only in the first row of its group; an empty group adds
                // no row.
                h += QString("<tr><td align=\"center\">%1</td><td class=\"mono\">%2</td><td>%3</td><td>%4</td></tr>")
                         .arg(i == 0 ? QString::number(g) : QString())
                         .arg(Dash(t.term, n), TermHtml(t.term, n))
                         .arg(t.glued ? "✓" : "<span class=\"min\">простая импликанта</span>");
            }
        h += "</table>";
        // Counts of zero are left out, and with no notes the whole paragraph is.
        QStringList notes;
        if (level.duplicatesRemoved)
            notes << QString("удалено повторов: %1").arg(level.duplicatesRemoved);
        if (level.carried)
            notes << QString("перенесено с прежних шагов без изменений: %1").arg(level.carried);
        if (!notes.isEmpty())
            h += "<p class=\"note\">" + notes.join("; ") + "</p>";
    }

    sections << h;
    h.clear();

    // 3. The implicant chart.
    // The implicant column keeps the width of its longest formula however many columns follow.
    const int formulaWidth = std::max(16 * n + 8, 110);
    // The width is 110 up to 6 variables and grows after that: 8 variables give 16 * 8 + 8 = 136.
    h += QString("<h2>Импликантная таблица</h2><table border=\"1\" cellspacing=\"0\"><tr><th>№</th>"
                 "<th width=\"%1\">Импликанта</th>")
             .arg(formulaWidth);
    // Columns by set number, the word below it.
    for (size_t c = 0; c < f.columns.size(); ++c)
        h += QString("<th%1>%2<br><span class=\"w\">%3</span></th>")
                 .arg(f.essentialColumn[c] ? " class=\"core\"" : "")
                 .arg(f.sdnf[f.columns[c]].Value)
                 .arg(Dash(f.sdnf[f.columns[c]], n));
    h += "</tr>";
    for (size_t p = 0; p < f.primes.size(); ++p) {
        bool core = std::find(f.essential.begin(), f.essential.end(), int(p)) != f.essential.end();
        // %1 stands twice in the pattern, so one argument colours both the number and the formula
        // of a core implicant.
        h += QString("<tr><td align=\"right\"%1>%2</td><td width=\"%4\"%1>%3</td>")
                 .arg(core ? " class=\"core\"" : "")
                 .arg(p + 1)
                 .arg(TermHtml(f.primes[p], n))
                 .arg(formulaWidth);
        // Most cells are empty: plain cells keep a large chart quick to lay out.
        for (size_t c = 0; c < f.columns.size(); ++c)
            h += !f.chart[p][c]                 ? QString("<td></td>")
                 : f.essentialColumn[c]         ? QString("<td align=\"center\" bgcolor=\"#ffe9a8\">×</td>")
                                                : QString("<td align=\"center\">×</td>");
        h += "</tr>";
    }
    h += "</table>";
    if (f.essential.empty()) {
        h += "<p>Ядро пусто: каждую конъюнкцию покрывают не меньше двух импликант.</p>";
    } else {
        QStringList core;
        // The same one-based numbers as in the rows of the chart above.
        for (int p : f.essential)
            core << QString("%1 (%2)").arg(p + 1).arg(TermHtml(f.primes[p], n));
        h += "<p><span class=\"core\">Ядро</span> (импликанты, которые одни покрывают выделенные конъюнкции): " +
             core.join(", ") + "</p>";
    }
    // DnfHtml takes a list of positions, so the reduced DNF is written by listing each prime
    // implicant.
    std::vector<int> all;
    for (size_t p = 0; p < f.primes.size(); ++p)
        all.push_back(int(p));
    h += "<p>Сокращенная ДНФ: " + DnfHtml(f.primes, all, n) + "</p>";

    sections << h;
    h.clear();

    // 4. The dead-end DNFs and the minimum.
    // One line per DNF: a table of 127 rows lays out too slowly.
    h += "<h2>Тупиковые ДНФ</h2>";
    // The numbers start at 1, as in the captions of the dead-end boxes in the main window and in
    // the reference to the minimal DNF below.
    for (size_t d = 0; d < f.tups.size(); ++d)
        h += QString("<p style=\"margin: 0\"><b>№%1</b> (конъюнкций: %2, литералов: %3)%4: %5</p>")
                 .arg(d + 1)
                 .arg(f.tups[d].size())
                 .arg(f.tupLiterals[d])
                 .arg(f.minimal[d] ? " — <span class=\"min\">минимальная</span>" : "")
                 .arg(DnfHtml(f.primes, f.tups[d], n));
    if (f.stopped)
        h += "<p class=\"note\">Показаны первые 127 тупиковых ДНФ: поиск остановлен.</p>";
    // `minimumListed` is a zero-based position, so 4 is shown as №5; a negative value means that
    // the minimum is not among the DNFs listed.
    h += QString("<h2>Минимальная ДНФ</h2><p class=\"min\">%1</p><p>Литералов: %2; %3.</p>")
             .arg(DnfHtml(f.primes, f.minimum, n))
             .arg(f.minimumLiterals)
             .arg(f.minimumListed >= 0 ? QString("это тупиковая ДНФ №%1").arg(f.minimumListed + 1)
                                       : QString("её нет среди показанных тупиковых ДНФ"));
    sections << h;
    return sections;
}

// Style and body go in through a single arg call, so a percent sign with a digit in the body is
// not taken for a placeholder.
QString Page(const QString& body)
{
    return QString("<html><head><meta charset=\"utf-8\"><title>Ход решения</title><style>%1</style></head><body>%2"
                   "</body></html>")
        .arg(Style, body);
}

TSolutionWindow::TSolutionWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Ход решения");
    resize(740, 560);
    Summary = new QLabel(this);
    Summary->setTextFormat(Qt::RichText);
    Summary->setWordWrap(true);
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Tabs = new QTabWidget(this);
    const char* const titles[4] = {"Исходная СДНФ", "Склеивание", "Импликантная таблица", "Тупиковые ДНФ"};
    // Connected before the tabs exist, so adding the first one already calls Load(0); that call
    // returns at once because there are no sections yet.
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int i) { Load(i); });
    for (int i = 0; i < 4; ++i) {
        Views[i] = new QTextBrowser(this);
        Views[i]->setOpenLinks(false);
        // Lets eventFilter see Ctrl+C before the browser handles it.
        Views[i]->installEventFilter(this);
        Tabs->addTab(Views[i], titles[i]);
    }
    CopyButton = new QPushButton("Копировать", this);
    SaveButton = new QPushButton("Сохранить…", this);
    connect(CopyButton, &QPushButton::clicked, this, [this] { Copy(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { Save(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CopyButton);
    buttons->addWidget(SaveButton);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Summary);
    all->addWidget(Tabs, 1);
    all->addLayout(buttons);
    // SaveTo calls this without testing it, so a replacement must be callable: an empty
    // std::function throws.
    ShowError = [this](const QString& m) { QMessageBox::warning(this, "Ход решения", m); };
}

// Can be called again on an open window: the texts, tabs and summary are rebuilt from the current
// results, while size and position are kept after the first time.
void TSolutionWindow::ShowSolution()
{
    SolutionFacts f = ExplainSolution();
    plain_ = QString::fromStdString(SolutionText(f));
    const QStringList bodies = SolutionSections(f);
    // The joined page is one HTML document holding the four bodies, for copy and save; the tabs
    // get separate pages below.
    html_ = Page(bodies.join(QString()));
    // Each tab is filled (and laid out) when it is first shown.
    sections_.clear();
    for (const QString& body : bodies)
        sections_ << Page(body);
    // The flags must be cleared before Load runs, or a tab filled earlier would count as done and
    // stay empty.
    for (int i = 0; i < 4; ++i) {
        Views[i]->clear();
        loaded_[i] = false;
    }
    Tabs->setCurrentIndex(0);
    // setCurrentIndex gives no signal when tab 0 is already current, so the tab is loaded here as
    // well. If the signal did come, loaded_ makes this second call do nothing.
    Load(0);
    Summary->setText(QString("<span style=\"font-size: 12pt\"><b>Минимальная ДНФ:</b> <span style=\"color: #1d6e31\">%1"
                             "</span></span> &nbsp; (литералов: %2; %3)")
                         .arg(DnfHtml(f.primes, f.minimum, f.kolPer))
                         .arg(f.minimumLiterals)
                         .arg(f.minimumListed >= 0 ? QString("тупиковая ДНФ №%1").arg(f.minimumListed + 1)
                                                   : QString("нет среди показанных тупиковых ДНФ")));
    if (!placed_) {
        // Centred on the screen the first time, as the program's other windows are.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect area = screen->availableGeometry();
            // Shrinks the window to fit a small screen: an available height of 600 leaves at most
            // 540. It comes before the move, which centres by the new size.
            resize(std::min(width(), area.width() - 40), std::min(height(), area.height() - 60));
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        placed_ = true;
    }
    show();
    // A window that was already open may lie behind others, and show alone would not bring it
    // forward.
    raise();
    activateWindow();
}

// Hides the window without deleting it, so it can be filled again. With sections_ empty, a change
// of tab loads nothing.
void TSolutionWindow::Release()
{
    hide();
    for (QTextBrowser* v : Views)
        v->clear();
    Summary->clear();
    sections_.clear();
    plain_.clear();
    html_.clear();
}

void TSolutionWindow::Load(int tab)
{
    // The index comes from currentChanged, which sends -1 when there is no current tab. The last
    // test covers the time before the first solution and after Release.
    if (tab < 0 || tab >= 4 || loaded_[tab] || tab >= sections_.size())
        return;
    Views[tab]->setHtml(sections_[tab]);
    loaded_[tab] = true;
}

// Offers both forms at once, and the program that pastes takes the one it can use.
void TSolutionWindow::Copy()
{
    auto* data = new QMimeData;
    data->setText(plain_);
    data->setHtml(html_);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool TSolutionWindow::eventFilter(QObject* watched, QEvent* e)
{
    // Ctrl+C copies the selection when there is one, else the whole solution.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
        auto* view = qobject_cast<QTextBrowser*>(watched);
        // With a selection the event goes on to the browser, which copies the selected text
        // itself. Returning true below keeps the browser from handling the key after the whole
        // solution was copied.
        if (view && !view->textCursor().hasSelection()) {
            Copy();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool TSolutionWindow::SaveTo(const QString& path)
{
    QFile file(path);
    // Opening comes first for both formats, so a path that cannot be written is reported before a
    // PDF is begun. Truncate empties an existing file at this point.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ShowError(QString("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
        return false;
    }
    if (path.endsWith(".pdf", Qt::CaseInsensitive)) {
        // QPdfWriter opens the path by itself, so this handle is given up first.
        file.close();
        QPdfWriter pdf(path);
        pdf.setTitle("Ход решения");
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(150);
        // A separate document is laid out from the joined page, since a browser holds one section
        // at most.
        QTextDocument doc;
        doc.setHtml(html_);
        doc.print(&pdf);
        return true;
    }
    QByteArray bytes = html_.toUtf8();
    // The flush pushes buffered bytes out now, so a full disk can be reported here and not go
    // unnoticed when the file closes.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        ShowError(QString("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void TSolutionWindow::Save()
{
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, "Сохранить ход решения", "ход-решения.html",
                                                "HTML (*.html *.htm);;PDF (*.pdf)", &filter);
    // The dialog returns an empty path when the user cancels.
    if (path.isEmpty())
        return;
    if (!path.contains('.'))
        path += filter.startsWith("PDF") ? ".pdf" : ".html";
    // The result is not needed here, because SaveTo has already shown a failure through ShowError.
    SaveTo(path);
}

// The parent counts only when the window is created; later calls reuse the existing window and
// ignore it.
void OpenSolutionWindow(QWidget* parent)
{
    if (!SolutionWindow)
        SolutionWindow = new TSolutionWindow(parent);
    SolutionWindow->ShowSolution();
}

// Does nothing if the window was never opened or is already destroyed.
void CloseSolutionWindow()
{
    if (SolutionWindow)
        SolutionWindow->Release();
}
