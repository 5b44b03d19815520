// The document of a system of functions (`zvl --solve-system … --output`, «Сохранить…» of
// «Система функций»): its report's blocks through the HTML writer, each output's Karnaugh map
// and legend from the map blocks (a shared conjunction in one colour on every map), as HTML
// or PDF. No window code: it may run on any thread.
#pragma once

#include "Document.h"
#include "System.h"

#include <QString>

#include <vector>

QString SystemPage(const method::SystemReport& report);
std::vector<DocumentPicture> SystemPictures(const method::SystemReport& report);
// Writes the document (.pdf, else HTML); false with the reason on failure; `progress` and
// `inPlace` as for WriteDocument.
bool WriteSystemDocument(const QString& path, const method::SystemReport& report, QString& error,
                         const DocumentProgress& progress = {}, bool* inPlace = nullptr);
