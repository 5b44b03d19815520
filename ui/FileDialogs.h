// File dialogs that stay responsive in any folder, /proc and /sys included. Qt's own dialog
// (not the platform's) shows each entry's icon and type from its name and kind alone: the
// usual provider reads a file's first bytes to guess its type, and a read of /proc/kmsg,
// for one, never returns.
#pragma once

#include <QString>

class QWidget;

// Asks for a file name to save to, as QFileDialog::getSaveFileName does (an existing file
// is confirmed before it is replaced, the chosen filter's suffix already added to a name
// typed without one); an empty string when the user cancels. Sizes and dates are shown in
// Russian, the dialog wide enough for its columns. dir may end
// in a file name, which is then proposed. selectedFilter, when given, picks the filter
// shown first and receives the one chosen.
// `option`, when not empty, is a check box under the dialog's own controls ("SaveOption"),
// ticked as `*checked` says and giving back its state when the dialog is accepted.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                        QString* selectedFilter, const QString& option = {}, bool* checked = nullptr);
