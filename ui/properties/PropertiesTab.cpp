#include "PropertiesTab.h"

#include "Document.h"
#include "HtmlWriter.h"

TPropertiesTab::TPropertiesTab(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName("PropertiesView");
    setOpenLinks(false);
    // As the other tabs: lines break between words only, the scroll bar always there.
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QString TPropertiesTab::Page(const method::Report& report)
{
    return DocumentPage(QString::fromStdString(report.title), writers::BlocksHtml(report.properties));
}

void TPropertiesTab::ShowPage(const QString& page)
{
    document()->setDefaultStyleSheet(QString());
    if (page.isEmpty())
        clear();
    else
        setHtml(page);
}
