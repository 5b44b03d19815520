// The window "Ход решения": the whole solution of the current minimisation (the entered
// SDNF, the gluing level by level, the implicant chart with its core, the dead-end DNFs
// with their costs and the minimal DNF), to read, copy or save.
#pragma once

#include "Solution.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextBrowser;

class TSolutionWindow : public QWidget {
    Q_OBJECT
public:
    explicit TSolutionWindow(QWidget* parent);

    // Reads the results the main window shows and shows them.
    void ShowSolution();
    // The results went away: the window closes and forgets them.
    void Release();
    // Puts the solution on the clipboard, as plain text and as HTML.
    void Copy();
    // Writes HTML, or PDF for a name ending in .pdf; false (and the message shown) on failure.
    bool SaveTo(const QString& path);

    const QString& PlainText() const { return plain_; }
    const QString& Html() const { return html_; }
    // The minimal DNF above the tabs; one tab per part of the solution, each laid out only
    // when it is first shown.
    QLabel* Summary;
    QTabWidget* Tabs;
    QTextBrowser* Views[4];
    QPushButton* CopyButton;
    QPushButton* SaveButton;
    // Where a failure to save is said (tests replace it).
    std::function<void(const QString&)> ShowError;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Fills a tab from its page, once.
    void Load(int tab);

private:
    void Save();
    QString plain_, html_;
    QStringList sections_;
    bool loaded_[4] = {false, false, false, false};
    bool placed_ = false;
};

// The one solution window, made on first use (it goes with the main window).
extern QPointer<TSolutionWindow> SolutionWindow;
// Opens the window for the current results.
void OpenSolutionWindow(QWidget* parent);
// Closes it, when it exists, as the results are released.
void CloseSolutionWindow();
// The solution as HTML, from the engine's explanation: the bodies of the window's four tabs
// (the SDNF, the gluing, the chart, the dead-end DNFs with the minimum), and a page around a
// body (a tab's, or all four joined for copy and save).
QStringList SolutionSections(const SolutionFacts& f);
QString Page(const QString& body);
