// The window "Ход решения": the whole solution of the current minimisation (the entered
// SDNF, the gluing level by level, the implicant chart with its core, the dead-end DNFs
// with their costs and the minimal DNF), to read, copy or save.
#pragma once

#include "Solution.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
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
    QTextBrowser* View;
    QPushButton* CopyButton;
    QPushButton* SaveButton;
    // Where a failure to save is said (tests replace it).
    std::function<void(const QString&)> ShowError;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Save();
    QString plain_, html_;
};

// The one solution window, made on first use (it goes with the main window).
extern QPointer<TSolutionWindow> SolutionWindow;
// Opens the window for the current results.
void OpenSolutionWindow(QWidget* parent);
// Closes it, when it exists, as the results are released.
void CloseSolutionWindow();
// The solution as HTML, from the engine's explanation.
QString SolutionHtml(const SolutionFacts& f);
