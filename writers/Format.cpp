/*
 * Ties file names and save dialog filters to output kinds by suffix, keeping no state. Path lookup
 * tries the kinds in turn, while WithFormatSuffix flattens kinds into suffix lists and leaves the
 * decision to WithSuffix. FormatFilter spells the suffixes out again, so a change in
 * FormatSuffixes must be repeated there.
 */
#include "Format.h"

#include <QFileInfo>

namespace writers {

namespace {

// Both reverse lookups walk this array: a kind left out of it is never recognised by path or
// filter.
const Format AllFormats[] = {Format::Text, Format::Html, Format::Pdf, Format::Latex, Format::Svg, Format::Csv};

bool EndsInSuffixOf(const QString& name, Format format)
{
    // The extra 1 counts the dot: ".pdf" has 4 characters, not more than 3 + 1, so it fails;
    // "a.pdf" has 5 and passes.
    for (const QString& suffix : FormatSuffixes(format))
        if (name.size() > suffix.size() + 1 && name.endsWith("." + suffix, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

QStringList FormatSuffixes(Format format)
{
    switch (format) {
    case Format::Text: return {"txt"};
    case Format::Html: return {"html", "htm"};
    case Format::Pdf: return {"pdf"};
    case Format::Latex: return {"tex"};
    case Format::Svg: return {"svg"};
    case Format::Csv: return {"csv"};
    }
    return {};
}

std::optional<Format> FormatOfPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    for (Format format : AllFormats)
        if (EndsInSuffixOf(name, format))
            return format;
    return std::nullopt;
}

QString WithSuffix(const QString& path, const QStringList& chosen, const QStringList& offered)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || chosen.isEmpty())
        return path;
    for (const QStringList* list : {&chosen, &offered})
        for (const QString& suffix : *list)
            if (name.size() > suffix.size() + 1 && name.endsWith("." + suffix, Qt::CaseInsensitive))
                return path;
    // The guard above makes first() valid here; appending to the path keeps its directory.
    return path + "." + chosen.first();
}

QString WithFormatSuffix(const QString& path, Format format, const std::vector<Format>& offered)
{
    QStringList others;
    for (Format f : offered)
        others += FormatSuffixes(f);
    return WithSuffix(path, FormatSuffixes(format), others);
}

QString FormatFilter(Format format)
{
    switch (format) {
    case Format::Text: return "Текст (*.txt)";
    case Format::Html: return "HTML (*.html *.htm)";
    case Format::Pdf: return "PDF (*.pdf)";
    case Format::Latex: return "LaTeX (*.tex)";
    case Format::Svg: return "SVG (*.svg)";
    case Format::Csv: return "CSV (*.csv)";
    }
    return {};
}

std::optional<Format> FormatOfFilter(const QString& filter)
{
    // The match is exact, so a filter with altered text or case gives none.
    for (Format format : AllFormats)
        if (filter == FormatFilter(format))
            return format;
    return std::nullopt;
}

}  // namespace writers
