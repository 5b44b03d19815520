/*
 * Moves a window's save controls through the states of a save: started, cancelling, ended. Nothing
 * is remembered here, so the caller must make the calls in that order; a separate helper fills the
 * clipboard.
 */
#include "SaveStatus.h"

#include "AtomicFile.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>

void ShowSaveStarted(const TSaveControls& c, const QString& path)
{
    c.save->setEnabled(false);
    c.status->setText(QString("Сохранение «%1»…").arg(QFileInfo(path).fileName()));
    c.progress->setRange(0, 0);  // busy until the first step is known
    c.progress->show();
    // An earlier save may have left the button disabled through ShowSaveCancelling, so showing it
    // is not enough.
    c.cancel->setEnabled(true);
    c.cancel->show();
}

void ShowSaveCancelling(const TSaveControls& c)
{
    c.cancel->setEnabled(false);
    c.status->setText("Сохранение отменяется…");
}

void ShowSaveEnded(const TSaveControls& c, const QString& path, bool written, bool cancelled, const QString& error,
                   bool inPlace)
{
    c.progress->hide();
    c.cancel->hide();
    c.save->setEnabled(true);
    const QString name = QFileInfo(path).fileName();
    // Tested before cancelled: a cancel that came too late to prevent writing still reports the
    // file as saved.
    if (written)
        c.status->setText(QString("Сохранено: «%1»").arg(name) +
                          (inPlace ? QString(" (%1)").arg(WrittenInPlaceNote) : QString()));
    else if (cancelled)
        c.status->setText("Сохранение отменено: файл не записан");
    else
        c.status->setText(QString("Не удалось записать «%1»: %2").arg(name, error));
}

void CopyToClipboard(const QString& text, const QString& html)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setHtml(html);
    // The clipboard takes ownership of data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}
