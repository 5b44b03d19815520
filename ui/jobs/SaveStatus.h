// What a window that saves its document through a job shows of the save: its button, a status
// line, a progress bar and a cancel button (the solution's window, the system's window).
#pragma once

#include "Document.h"
#include "Job.h"

#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

struct TSaveControls {
    QPushButton* save;
    QLabel* status;
    QProgressBar* progress;
    QPushButton* cancel;
};

// What a save gives back, read once it has finished.
struct TSaveOutcome {
    QString path;
    bool written = false;
    bool inPlace = false;  // its folder took no temporary file
    QString error;
};

// The work of a save job: `write(error, step, inPlace)` writes the document, unless the job is
// to stop first, its steps counted on the job's progress; stopped, the error says so.
template <class Write>
void RunSave(TJobProgress& progress, TSaveOutcome& outcome, Write&& write)
{
    QString error;
    const DocumentProgress step = [&progress](int done, int total) {
        return total > 0 ? progress.Step(done, total) : !progress.Cancelled();
    };
    outcome.written = !progress.Cancelled() && write(error, step, &outcome.inPlace);
    outcome.error = !outcome.written && progress.Cancelled() ? QString(DocumentCancelled) : error;
}

// «Сохранение «a.html»…», the progress busy until the first step is known, the cancel button shown.
void ShowSaveStarted(const TSaveControls& c, const QString& path);
// «Сохранение отменяется…», the cancel button off.
void ShowSaveCancelling(const TSaveControls& c);
// The save over: written (with the note when it was written in place), cancelled, or the error.
void ShowSaveEnded(const TSaveControls& c, const QString& path, bool written, bool cancelled, const QString& error,
                   bool inPlace);

// The clipboard's text and page at once.
void CopyToClipboard(const QString& text, const QString& html);
