// File dialogs that stay responsive in any folder, /proc and /sys included. Qt's own dialog
// (not the platform's) shows each entry's icon and type from its name and kind alone: the
// usual provider reads a file's first bytes to guess its type, and a read of /proc/kmsg,
// for one, never returns.
#pragma once

#include <QString>

class QWidget;

// `path` with the suffix of the `chosen` filter's first pattern added ("лаб.2" → "лаб.2.pdf" for
// "PDF (*.pdf)") unless its name already ends in one of the patterns of `chosen` or of the other
// `filters` offered ("*.html *.htm", filters apart by ";;"): a name typed as «лист.html» stays.
// A filter with no pattern of a suffix leaves the path as it is.
QString WithFilterSuffix(const QString& path, const QString& chosen, const QString& filters = {});

// Asks for a file name to save to, as QFileDialog::getSaveFileName does (an existing file
// is confirmed before it is replaced, the chosen filter's suffix already added, as
// WithFilterSuffix adds it, to a name not ending in one of its patterns); an empty string when the user cancels. Sizes and dates are shown in
// Russian, the dialog wide enough for its columns. dir may end
// in a file name, which is then proposed. selectedFilter, when given, picks the filter
// shown first and receives the one chosen.
// `option`, when not empty, is a check box under the dialog's own controls ("SaveOption"),
// ticked as `*checked` says and giving back its state when the dialog is accepted.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                        QString* selectedFilter, const QString& option = {}, bool* checked = nullptr);
