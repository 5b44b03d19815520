// The window "Ход решения": the whole solution of a function as a course teaches it — the
// function, the gluing with set numbers, the chart and its core, Petrick's method, every
// dead-end form and the minimum, for the DNF and for the CNF — with a Karnaugh map and a
// check of a learner's answer; to read, copy or save.
#pragma once

#include "Document.h"
#include "Report.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QTextBrowser;
class TCheckTab;
class TJob;
class TKarnaughTab;
class TPracticeMode;
class TPropertiesTab;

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
    // A document is being written («Сохранить…»), off the window's thread.
    bool Saving() const;
    // A long part is still being added to its tab, a run of its blocks at a time.
    bool Loading() const;
    // Stops the running save: no file is written, an existing one stays as it was.
    void CancelSave();

signals:
    // A save ended: written, failed (with the reason) or stopped.
    void SaveEnded(bool written, const QString& error);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct SaveOutcome;
    void ShowSide(method::Side side);
    // Every part's title for the side; the views emptied, to load when shown.
    void Unload();
    void Load(int tab);
    void SetPage(int tab, const QString& page);
    void LoadMore();
    void CopyFromAnywhere();
    void Save();
    void FitToContent();
    // The summary as tall as its text, at most a few lines; the rest scrolls.
    void FitSummary();
    // Starts writing the document of `extent` to `path` off the window's thread and returns at
    // once; the line under the tabs shows its progress with «Отмена» ("SaveProgress",
    // "CancelSave").
    void StartSave(const QString& path, method::Extent extent, const PageHeader& header = {});
    void EndSave(bool failed, bool cancelled);
    // «Проверка» is shown with a check: the buttons and Ctrl+C copy and save the check.
    bool CheckShown() const;
    void SaveCheck();

    QScrollArea* summaryArea_;
    QLabel* summary_;
    QLabel* note_;
    QButtonGroup* sides_;
    QTabWidget* tabs_;
    QTextBrowser* views_[5];
    QTextBrowser* truth_;   // the formula's truth table: a tab only when there is a formula
    TKarnaughTab* karnaugh_;
    TCheckTab* check_;
    TPropertiesTab* properties_;
    QPushButton* saveButton_;
    QLabel* saveStatus_;         // what the save is doing or did ("SaveStatus")
    QProgressBar* saveProgress_;
    QPushButton* cancelSave_;
    TJob* saveJob_;

    // Shared with a running save, which may outlive what the window shows.
    std::shared_ptr<const method::Solution> solution_;
    std::shared_ptr<const method::Boxes> boxes_;
    std::shared_ptr<const method::Formula> formula_;
    std::shared_ptr<const method::Report> report_;   // what the tabs, the copy and the saved files show
    method::Extent extent_ = method::Extent::Summary;  // report_'s
    std::shared_ptr<SaveOutcome> saving_;  // the running save's, shared with it
    method::Side side_ = method::Side::Dnf;
    bool loaded_[5] = {};
    size_t next_[5] = {};   // the part's next block to add to its tab; 0 when all are there
    QTimer* more_;
    bool placed_ = false;
    TPracticeMode* practice_;  // «Тренировка» (ui/practice)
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
