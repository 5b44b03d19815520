// An exercise sheet written to a file: the sheet's report (method/Exercises.h) as plain text,
// HTML or PDF, chosen by the file's suffix, atomically. For the command line and the window.
#pragma once

#include "Document.h"
#include "Exercises.h"
#include "ReportFile.h"

#include <QString>

namespace writers {

// The sheet's plain text (UTF-8) and its document page (HTML, for HTML and PDF).
std::string SheetText(const method::ExerciseSheet& sheet);
QString SheetPage(const method::ExerciseSheet& sheet);

// Writes the sheet to `path` whole or not at all; false, with the reason in `error`. `progress`
// is told of an HTML or PDF write's steps and may stop it (see WriteDocument); any thread.
// A PDF is laid out an exercise at a time (WriteDocumentPieces), each exercise and each key
// whole on a page; `header` is the line over every page; `options`: a LaTeX file's (the fragment).
bool WriteSheet(const QString& path, Format format, const method::ExerciseSheet& sheet, QString& error,
                const DocumentProgress& progress = {}, bool* inPlace = nullptr, const PageHeader& header = {},
                const ReportFileOptions& options = {});

}  // namespace writers
