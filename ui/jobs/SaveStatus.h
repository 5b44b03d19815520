// What a window that saves its document through a job shows of the save: its button, a status
// line, a progress bar and a cancel button (the solution's window, the system's window).
#pragma once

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

// «Сохранение «a.html»…», the progress busy until the first step is known, the cancel button shown.
void ShowSaveStarted(const TSaveControls& c, const QString& path);
// «Сохранение отменяется…», the cancel button off.
void ShowSaveCancelling(const TSaveControls& c);
// The save over: written (with the note when it was written in place), cancelled, or the error.
void ShowSaveEnded(const TSaveControls& c, const QString& path, bool written, bool cancelled, const QString& error,
                   bool inPlace);

// The clipboard's text and page at once.
void CopyToClipboard(const QString& text, const QString& html);
