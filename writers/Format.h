// The kinds of file the program writes — plain text, an HTML page, a PDF document, LaTeX, an
// SVG picture (a map, a circuit), a CSV table — and the one rule that ties a file's name to its
// kind: a name ends in the kind's suffix (any case: .txt; .html or .htm; .pdf; .tex; .svg; .csv);
// a name with none of them gets the chosen kind's first suffix.
// The command line, the save dialogs and the writers all judge a name by this rule alone.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace writers {

enum class Format { Text, Html, Pdf, Latex, Svg, Csv };

// The kind a name asks for by its suffix; none for another suffix, no suffix, or a name that is
// only a suffix («.pdf»).
std::optional<Format> FormatOfPath(const QString& path);

// `path` as it is when its name already ends in a suffix of one of the `offered` kinds, else
// with the first suffix of `format` added: «лаб.2» → «лаб.2.pdf», «лист.html» stays.
QString WithFormatSuffix(const QString& path, Format format, const std::vector<Format>& offered);

// The rule itself, for any suffixes (a save dialog's filters too): `path` as it is when its name
// already ends in "." and one of `chosen` or `offered` (and is longer than that), else with the
// first of `chosen` added; an empty name or no suffix chosen leaves it as it is.
QString WithSuffix(const QString& path, const QStringList& chosen, const QStringList& offered);

// The suffixes of a kind, the first one the one added: {"html", "htm"}.
QStringList FormatSuffixes(Format format);

// A file dialog's filter for a kind, «PDF (*.pdf)», «HTML (*.html *.htm)», «Текст (*.txt)»,
// «LaTeX (*.tex)», «SVG (*.svg)»; and
// the kind a filter of these names (none for another filter).
QString FormatFilter(Format format);
std::optional<Format> FormatOfFilter(const QString& filter);

}  // namespace writers
