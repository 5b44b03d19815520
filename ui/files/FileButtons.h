// «Сохранить функцию…» and «Открыть функцию…»: the folder and the type last used, the list of
// files opened or saved last, and the file dialog for opening.
#pragma once

#include "FunctionFile.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace files {

// The program's settings of these commands (QSettings, organisation and application "zvl").
constexpr int RecentCount = 10;
// The files used last, the latest first, at most RecentCount, each once.
QStringList RecentFiles();
void AddRecentFile(const QString& path);
void ClearRecentFiles();
// The folder the open dialog opens in: the last one a file was opened from, else the save
// dialogs' folder.
QString OpenFolder();

// The filters of both dialogs, the function's own type first.
extern const char* const FunctionFilters;

// Asks for a function's file to open, in Qt's own dialog (as the save dialog), which shows
// each entry by its name and kind alone and reads no file to guess its type. Empty when
// the user cancels.
QString GetOpenFunctionFileName(QWidget* parent, const QString& dir);

// Puts a function read from a file into the main window: one the grid can hold into the grid,
// as «Ввести функцию» puts it; any other into «Ход решения», as «Решить» does. The answer,
// if any, goes into the line of «Проверка».
void ShowFunctionFile(const FunctionFile& f);

}  // namespace files
