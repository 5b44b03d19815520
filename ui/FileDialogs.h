// File dialogs that stay responsive in any folder, /proc and /sys included. Qt's own dialog
// (not the platform's) shows each entry's icon and type from its name and kind alone: the
// usual provider reads a file's first bytes to guess its type, and a read of /proc/kmsg,
// for one, never returns.
#pragma once

#include "Document.h"

#include <QSettings>
#include <QString>

class QWidget;

// `path` with the suffix of the `chosen` filter's first pattern added ("лаб.2" → "лаб.2.pdf" for
// "PDF (*.pdf)") unless its name already ends in one of the patterns of `chosen` or of the other
// `filters` offered ("*.html *.htm", filters apart by ";;"): a name typed as «лист.html» stays.
// A filter with no pattern of a suffix leaves the path as it is.
QString WithFilterSuffix(const QString& path, const QString& chosen, const QString& filters = {});

// The folder a save dialog opens in: the one this program last saved to, while it exists; else
// the user's documents folder (or home). Qt's own last folder, which every Qt program shares,
// is never used.
QString SaveFolder();

// Asks for a file name to save to, as QFileDialog::getSaveFileName does (an existing file
// is confirmed before it is replaced); an empty string when the user cancels. The name typed
// gets the chosen filter's suffix as WithFilterSuffix adds it, once, as the dialog accepts it
// (before the replace question), and is taken in the folder the dialog shows (a relative path
// from there). `name`: the file name proposed, in SaveFolder(), or an absolute path. The folder
// and the type chosen are remembered in the program's settings for the next dialog.
// Sizes and dates are shown in Russian, the dialog wide enough for its columns.
// selectedFilter, when not empty, picks the filter shown first (else the one chosen last from
// the same filters), and receives the one chosen.
// `option`, when not empty, is a check box under the dialog's own controls ("SaveOption"),
// ticked as `*checked` says and giving back its state when the dialog is accepted.
// `header`, when given: the fields «Имя» and «Группа» ("SaveName", "SaveGroup") under it, for
// the line over every page of a document, filled with the ones given last (kept in the settings)
// and giving back what was typed.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& name, const QString& filter,
                        QString* selectedFilter, const QString& option = {}, bool* checked = nullptr,
                        PageHeader* header = nullptr);

// Asks for an existing file to open in the same dialog as GetSaveFileName (entries shown by
// name and kind alone, Russian columns), opened in `dir`; empty when the user cancels.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);

// The program's own settings (the save and open dialogs' folders and types, the recent files):
// ~/.config/ZVL/zvl.conf, never the file Qt shares between its programs.
QSettings ProgramSettings();
