// The window «Система функций»: a system of functions minimised together — its steps (the
// report written by the HTML writer: the labelled gluing, the system's primes, the joint
// chart, its core, the minimum, each output alone), and the Karnaugh map of each output
// (2–6 variables) with a conjunction shared by several outputs in one colour on every map.
// The system is solved off the window's thread; «Копировать» and «Сохранить…» (HTML or PDF,
// written as a job with its progress and «Отмена») as in «Ход решения».
#pragma once

#include "System.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QVBoxLayout;
class TJob;

class TSystemWindow : public QWidget {
    Q_OBJECT
public:
    explicit TSystemWindow(QWidget* parent);
    ~TSystemWindow() override;

    // Solves `system` (off the window's thread) and shows it; Solved follows.
    void ShowSystem(const method::System& system);
    bool Solving() const;
    bool Saving() const;
    // The whole report on the clipboard, as plain text and as HTML.
    void Copy();
    // Writes the document to `path` as a job (the save dialog's choice); SaveEnded follows.
    void StartSave(const QString& path, method::Extent extent);
    void CancelSave();
    const method::SystemReport* Report() const { return report_.get(); }

signals:
    void Solved();
    void SaveEnded(bool written, const QString& error);

private:
    struct Outcome;
    void Show();
    void Save();
    void EndSave(bool failed, bool cancelled);

    QLabel* summary_;
    QTabWidget* tabs_;
    QTextBrowser* steps_;
    QWidget* maps_;
    QVBoxLayout* mapsLayout_;
    QPushButton* copy_;
    QPushButton* save_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    TJob* solveJob_;
    TJob* saveJob_;
    std::shared_ptr<const method::SystemSolution> solution_;
    std::shared_ptr<const method::SystemReport> report_;
    std::shared_ptr<Outcome> outcome_;
};

// The one system window, made on first use.
extern QPointer<TSystemWindow> SystemWindow;
void OpenSystemWindow(QWidget* parent, const method::System& system);
