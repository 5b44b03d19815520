// The tab «Свойства функции» of "Ход решения": the report's last section (the perfect forms,
// the Zhegalkin polynomial by the triangle, Post's classes, the dual function), as the text
// and the documents hold it.
#pragma once

#include "Report.h"

#include <QString>
#include <QTextBrowser>

class TPropertiesTab : public QTextBrowser {
    Q_OBJECT
public:
    explicit TPropertiesTab(QWidget* parent);
    // The page of the report's section, made before the window changes (it may fail).
    static QString Page(const method::Report& report);
    // Shows a page Page made; an empty one clears the tab.
    void ShowPage(const QString& page);
};
