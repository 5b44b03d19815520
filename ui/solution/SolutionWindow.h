// The window "Ход решения": the whole solution of a function as a course teaches it — the
// function, the gluing with set numbers, the chart and its core, Petrick's method, every
// dead-end form and the minimum, for the DNF and for the CNF — with a Karnaugh map and a
// check of a learner's answer; to read, copy or save.
#pragma once

#include "Report.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QTabWidget;
class QTextBrowser;
class TCheckTab;
class TKarnaughTab;

class TSolutionWindow : public QWidget {
    Q_OBJECT
public:
    explicit TSolutionWindow(QWidget* parent);
    ~TSolutionWindow() override;

    // Shows the solution of `f`. `entered` and `boxes`: the main window's grid order and
    // boxes when `f` is the main window's function, else nullptr. `formula`: when `f` was
    // given by it; the first tab then shows its truth table.
    void ShowSolution(const method::Function& f, const std::vector<uint32_t>* entered, const method::Boxes* boxes,
                      const method::Formula* formula = nullptr);
    // The results went away: the window closes and forgets them.
    void Release();
    // Puts the whole solution on the clipboard, as plain text and as HTML.
    void Copy();
    // Writes HTML, or PDF for a name ending in .pdf; false with the reason on failure.
    bool SaveTo(const QString& path, QString& error);

private:
    void ShowSide(method::Side side);
    // Every part's title for the side; the views emptied, to load when shown.
    void Unload();
    void Load(int tab);
    void SetPage(int tab, const QString& page);
    void CopyFromAnywhere();
    void Save();
    // «Проверка» is shown with a check: the buttons and Ctrl+C copy and save the check.
    bool CheckShown() const;
    void SaveCheck();
    // Asks for a file (HTML or PDF) and writes it with `write`, saying when that fails.
    void SaveDocument(const QString& caption, const QString& name,
                      const std::function<bool(const QString&, QString&)>& write);
    void FitToContent(const QString& chart);

    QLabel* summary_;
    QLabel* note_;
    QButtonGroup* sides_;
    QTabWidget* tabs_;
    QTextBrowser* views_[5];
    QTextBrowser* truth_;   // the formula's truth table: a tab only when there is a formula
    TKarnaughTab* karnaugh_;
    TCheckTab* check_;

    std::unique_ptr<method::Solution> solution_;
    std::unique_ptr<method::Boxes> boxes_;
    std::unique_ptr<method::Report> report_;   // what the tabs, the copy and the saved files show
    method::Side side_ = method::Side::Dnf;
    QString plain_;
    bool loaded_[5] = {};
    bool placed_ = false;
};

// The one solution window, made on first use (it goes with the main window).
extern QPointer<TSolutionWindow> SolutionWindow;
// Opens the window for the main window's current results.
void OpenSolutionWindow(QWidget* parent);
// Opens the window for a function the main window does not show; the main window keeps its own.
// `formula`: the text `f` was given by, if any.
void OpenSolutionWindowFor(QWidget* parent, const method::Function& f, const std::string& formula = {});
// The formula the main window's function was last entered by (empty: by set numbers). The
// window shows its truth table while the main window's function is still the formula's.
void SetMainFormula(const std::string& formula, int vars);
