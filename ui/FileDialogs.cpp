#include "FileDialogs.h"

#include "Format.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

namespace {

// Icons and types from what a directory listing already knows: folder, file or link, and
// the name's suffix. Nothing is opened or read.
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override
    {
        QStyle* style = QApplication::style();
        switch (type) {
        case Computer: return style->standardIcon(QStyle::SP_ComputerIcon);
        case Desktop: return style->standardIcon(QStyle::SP_DesktopIcon);
        case Trashcan: return style->standardIcon(QStyle::SP_TrashIcon);
        case Network: return style->standardIcon(QStyle::SP_DriveNetIcon);
        case Drive: return style->standardIcon(QStyle::SP_DriveHDIcon);
        case Folder: return style->standardIcon(QStyle::SP_DirIcon);
        case File: break;
        }
        return style->standardIcon(QStyle::SP_FileIcon);
    }
    QIcon icon(const QFileInfo& info) const override
    {
        QStyle* style = QApplication::style();
        if (info.isSymLink())
            return style->standardIcon(info.isDir() ? QStyle::SP_DirLinkIcon : QStyle::SP_FileLinkIcon);
        if (info.isRoot())
            return style->standardIcon(QStyle::SP_DriveHDIcon);
        return style->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isSymLink())
            return "Ссылка";
        if (info.isDir())
            return "Папка";
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QString("Файл") : QString("Файл %1").arg(suffix.toUpper());
    }
};

// The sizes and dates of the list in Russian, whatever the system's locale: «12,5 КБ»,
// «16.12.2026 18:30».
class RussianColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (files->isDir(source))
            return QString();
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        if (index.column() == 3)
            return ru.toString(files->lastModified(source), "dd.MM.yyyy HH:mm");
        const qint64 bytes = files->size(source);
        if (bytes < 1024)
            return QString("%1 байт").arg(bytes);
        static const char* const units[] = {"КБ", "МБ", "ГБ", "ТБ"};
        double value = double(bytes) / 1024;
        int unit = 0;
        while (value >= 1024 && unit < 3) {
            value /= 1024;
            ++unit;
        }
        return QString("%1 %2").arg(ru.toString(value, 'f', value < 10 ? 1 : 0), units[unit]);
    }
};

// The suffixes of a filter's patterns, "HTML (*.html *.htm)" → {"html", "htm"}; the first is
// the one a name gets.
QStringList FilterSuffixes(const QString& filter)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(R"(\*\.([^\s)*?;]+))").globalMatch(filter))
        found << m.captured(1);
    return found;
}

// The name typed gets the chosen filter's suffix as the dialog accepts it, before the dialog
// asks whether to replace a file of that name. (Qt's default suffix is added only to a name
// with no dot at all: «лаб.2» would stay as it is.) A folder's name is left to be opened.
// A name is taken in the folder the dialog shows, a relative path ("лабы/первая") from there:
// the name is made absolute before Qt's dialog reads it, and the list's selection (which Qt
// prefers to the typed name, and which may still hold a file of a folder shown before) goes.
class SuffixingDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file accepted, as the replace question named it.
    QString accepted;

    void accept() override
    {
        auto* name = findChild<QLineEdit*>("fileNameEdit");
        const QString text = name ? name->text().trimmed() : QString();
        if (text.isEmpty() || text.contains('"')) {
            QFileDialog::accept();
            return;
        }
        QString typed = QDir::fromNativeSeparators(text);
        if (typed == "~" || typed.startsWith("~/"))
            typed = QDir::homePath() + typed.mid(1);
        const QString path = QDir::cleanPath(directory().absoluteFilePath(typed));
        if (QFileInfo(path).isDir()) {
            QFileDialog::accept();  // opens the folder
            return;
        }
        const QString suffixed = WithFilterSuffix(path, selectedNameFilter(), nameFilters().join(";;"));
        if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel())
            list->selectionModel()->clear();
        name->setText(suffixed);
        accepted = suffixed;
        QFileDialog::accept();
        if (result() != QDialog::Accepted) {
            // Not replaced, or not taken: the name as typed, with its suffix, to change.
            accepted.clear();
            name->setText(WithFilterSuffix(text, selectedNameFilter(), nameFilters().join(";;")));
        }
    }
};

// What the save and the open dialog share: Qt's own dialog, entries shown by name and kind
// alone, Russian, the list in detail with Russian sizes and dates.
void SetUp(QFileDialog& dialog, NameOnlyIcons& icons, QFileDialog::AcceptMode mode, QFileDialog::FileMode files)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    dialog.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new RussianColumns(&dialog));  // the dialog's child: it outlives the dialog's own work
}

}  // namespace

QSettings ProgramSettings() { return QSettings(QSettings::UserScope, "ZVL", "zvl"); }

QString SaveFolder()
{
    QSettings settings = ProgramSettings();
    const QString last = settings.value("Save/folder").toString();
    if (!last.isEmpty() && QDir::isAbsolutePath(last) && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString WithFilterSuffix(const QString& path, const QString& chosen, const QString& filters)
{
    return writers::WithSuffix(path, FilterSuffixes(chosen), FilterSuffixes(filters));
}
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& name, const QString& filter,
                        QString* selectedFilter, const QString& option, bool* checked, PageHeader* header)
{
    QSettings settings = ProgramSettings();
    // The type chosen last among the same types offered: "Save/type html htm pdf".
    const QString typeKey = "Save/type " + FilterSuffixes(filter).join(' ').toLower();
    const QString start = QDir::isAbsolutePath(name) ? name : QDir(SaveFolder()).filePath(name);
    NameOnlyIcons icons;
    SuffixingDialog dialog(parent, caption, start, filter);
    SetUp(dialog, icons, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    else if (const QString last = settings.value(typeKey).toString(); dialog.nameFilters().contains(last))
        dialog.selectNameFilter(last);
    // A name typed without a suffix gets the chosen filter's before the dialog asks whether to
    // replace an existing file; a suffix of another filter follows the filter chosen.
    const QStringList filters = dialog.nameFilters();
    auto follow = [&dialog, filters](const QString& filter) {
        const QString suffix = FilterSuffixes(filter).value(0);
        dialog.setDefaultSuffix(suffix);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!name || suffix.isEmpty())
            return;
        const QString text = name->text();
        for (const QString& other : filters)
            for (const QString& old : FilterSuffixes(other))
                if (old != suffix && !FilterSuffixes(filter).contains(old, Qt::CaseInsensitive) &&
                    text.endsWith("." + old, Qt::CaseInsensitive)) {
                    name->setText(text.left(text.size() - old.size()) + suffix);
                    return;
                }
    };
    follow(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    // Wide enough that the places and every column read in full.
    dialog.resize(900, 540);
    if (auto* splitter = dialog.findChild<QSplitter*>("splitter"))
        splitter->setSizes({190, 710});
    if (auto* tree = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->resizeSection(0, 300);
        header->resizeSection(1, 90);
        header->resizeSection(2, 110);
        header->resizeSection(3, 130);
    }
    // The check box on a row of its own under the name, the type and the buttons.
    QCheckBox* box = nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !option.isEmpty()) {
        box = new QCheckBox(option, &dialog);
        box->setObjectName("SaveOption");
        box->setChecked(checked && *checked);
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The name and the group for the header of a document's pages, on a row of their own.
    QLineEdit *nameEdit = nullptr, *groupEdit = nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && header) {
        auto* row = new QWidget(&dialog);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        nameEdit = new QLineEdit(settings.value("Save/name").toString(), row);
        nameEdit->setObjectName("SaveName");
        nameEdit->setPlaceholderText("над каждой страницей документа, по желанию");
        groupEdit = new QLineEdit(settings.value("Save/group").toString(), row);
        groupEdit->setObjectName("SaveGroup");
        groupEdit->setPlaceholderText("по желанию");
        for (QLineEdit* edit : {nameEdit, groupEdit})
            edit->setMaxLength(100);
        auto* nameLabel = new QLabel("Фамилия, имя:", row);
        nameLabel->setBuddy(nameEdit);
        auto* groupLabel = new QLabel("Группа:", row);
        groupLabel->setBuddy(groupEdit);
        line->addWidget(nameLabel);
        line->addWidget(nameEdit, 3);
        line->addWidget(groupLabel);
        line->addWidget(groupEdit, 1);
        row->setToolTip("Строка над каждой страницей документа: имя, группа и дата");
        grid->addWidget(row, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (box && checked)
        *checked = box->isChecked();
    if (header && nameEdit && groupEdit) {
        header->name = nameEdit->text().simplified();
        header->group = groupEdit->text().simplified();
        settings.setValue("Save/name", header->name);
        settings.setValue("Save/group", header->group);
    }
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    const QString path = !dialog.accepted.isEmpty() ? dialog.accepted : dialog.selectedFiles().value(0);
    settings.setValue("Save/folder", QFileInfo(path).absolutePath());
    settings.setValue(typeKey, dialog.selectedNameFilter());
    return path;
}

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    NameOnlyIcons icons;
    QFileDialog dialog(parent, caption, dir, filter);
    SetUp(dialog, icons, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    dialog.resize(900, 540);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
