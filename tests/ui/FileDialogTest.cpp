// The save dialog: in a folder whose files must not be read (/proc: as root, /proc/kmsg can
// be opened, and a read of it waits for the kernel's next message); the suffix added before
// it asks about replacing a file; Russian sizes and dates in columns that read.
#include "FileDialogs.h"
#include "WhenShown.h"

#include <QAbstractFileIconProvider>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTimer>
#include <QtTest>

class FileDialogTest : public QObject {
    Q_OBJECT

private:
    // What the test saw inside the running dialog; the dialog is closed whatever happens.
    struct Seen {
        bool dialog = false, qtOwn = false, loaded = false, answered = false, kmsgIcon = false;
        int entries = 0;
        QString kmsgType, selfType;
    };
    static void Work(QFileDialog* d, Seen& s)
    {
        s.dialog = true;
        s.qtOwn = d->testOption(QFileDialog::DontUseNativeDialog);
        auto* model = d->findChild<QFileSystemModel*>();
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        if (!model || !name)
            return;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, d, [&s](const QString& path) {
            if (path == "/proc")
                s.loaded = true;
        });
        // Typed, as a user types it: the completer lists the folder.
        QTest::keyClicks(name, "/proc/");
        s.loaded = s.loaded || QTest::qWaitFor([&] { return s.loaded; }, 10000);
        const QModelIndex proc = model->index("/proc");
        s.entries = model->rowCount(proc);
        QTest::keyClicks(name, "km");
        // The dialog's own provider, asked about entries the filter hides from the list.
        if (QAbstractFileIconProvider* icons = model->iconProvider()) {
            const QFileInfo kmsg("/proc/kmsg");
            s.kmsgType = icons->type(kmsg);
            s.kmsgIcon = !icons->icon(kmsg).isNull();
            s.selfType = icons->type(QFileInfo("/proc/self"));
        }
        // The event loop still answers.
        bool fired = false;
        QTimer::singleShot(20, d, [&fired] { fired = true; });
        s.answered = QTest::qWaitFor([&] { return fired; }, 5000);
    }

    // The folder a save dialog opens in for a bare name, and the name line; the dialog cancelled.
    static QPair<QString, QString> Opened(const QString& name, QString* filter = nullptr)
    {
        QPair<QString, QString> seen;
        zvltest::WhenShown<QFileDialog> look([&seen](QFileDialog* d) {
            seen = {d->directory().absolutePath(), d->findChild<QLineEdit*>("fileNameEdit")->text()};
            d->reject();
        });
        QString none;
        GetSaveFileName(nullptr, "Сохранить", name, "HTML (*.html *.htm);;PDF (*.pdf)", filter ? filter : &none);
        return seen;
    }
    // Saves through the dialog: `typed` into its name line, with `filter` chosen.
    static QString Typed(const QString& typed, const QString& filter = {}, QString* chosen = nullptr,
                         const std::function<void(QFileDialog*)>& before = {})
    {
        zvltest::WhenShown<QFileDialog> answer([&](QFileDialog* d) {
            if (before)
                before(d);
            if (!filter.isEmpty())
                d->selectNameFilter(filter);
            zvltest::TypeFileName(d, typed);
        });
        QString none;
        return GetSaveFileName(nullptr, "Сохранить", "ход-решения.html", "HTML (*.html *.htm);;PDF (*.pdf)",
                               chosen ? chosen : &none);
    }

private slots:
    // The dialogs' folders are the home's and the documents folder, which the tests empty and
    // remove: only in a home made for the run (tests/fresh-settings.sh), never a user's own.
    void initTestCase()
    {
        const QString fresh = qEnvironmentVariable("ZVL_FRESH_HOME");
        if (fresh.isEmpty() || QDir(fresh).absolutePath() != QDir::homePath())
            QSKIP("run through tests/fresh-settings.sh: these tests remove folders of the home");
    }
    // A bare name opens in the folder this program saved to last, while it is there; else in the
    // documents folder, else at home. Qt's own last folder (every Qt program's) is not read.
    void opensInTheProgramsOwnFolder()
    {
        QTemporaryDir qts, last;
        QSettings(QSettings::UserScope, "QtProject").setValue("FileDialog/lastVisited", QUrl::fromLocalFile(qts.path()));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!documents.isEmpty() && !documents.startsWith(qts.path()));
        QDir(documents).removeRecursively();
        QCOMPARE(Opened("ход.html"), qMakePair(QDir::homePath(), QString("ход.html")));
        QVERIFY(QDir().mkpath(documents));
        QCOMPARE(Opened("ход.html"), qMakePair(QDir(documents).absolutePath(), QString("ход.html")));
        // Saved once in `last`: the next dialog opens there, in the type chosen.
        QString chosen;
        const QString saved = Typed(QDir(last.path()).filePath("первый"), "PDF (*.pdf)", &chosen);
        QCOMPARE(saved, QDir(last.path()).filePath("первый.pdf"));
        QCOMPARE(chosen, QString("PDF (*.pdf)"));
        QString filter;
        QCOMPARE(Opened("ход.html", &filter), qMakePair(QDir(last.path()).absolutePath(), QString("ход.pdf")));
        QCOMPARE(SaveFolder(), QDir(last.path()).absolutePath());
        // The folder gone: the documents again.
        const QString gone = last.path();
        last.remove();
        QVERIFY(!QFileInfo::exists(gone));
        QCOMPARE(Opened("ход.html").first, QDir(documents).absolutePath());
        QDir(documents).removeRecursively();
    }

    // What is typed is taken in the folder the dialog shows: a bare name, a relative path, a
    // name also selected in the list of a folder shown before; the suffix once.
    void typedNameLandsInTheFolderShown()
    {
        QTemporaryDir before, shown;
        QVERIFY(QDir(shown.path()).mkdir("лабы"));
        QFile old(QDir(before.path()).filePath("две.html"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        auto in = [&shown](QFileDialog* d) { d->setDirectory(shown.path()); };
        QCOMPARE(Typed("имя", "PDF (*.pdf)", nullptr, in), QDir(shown.path()).filePath("имя.pdf"));
        QCOMPARE(Typed("лабы/первая", "HTML (*.html *.htm)", nullptr, in), QDir(shown.path()).filePath("лабы/первая.html"));
        QCOMPARE(Typed("лабы/../вторая.pdf", "PDF (*.pdf)", nullptr, in), QDir(shown.path()).filePath("вторая.pdf"));
        // «две.html» chosen in the list of the folder shown first, then the user goes to another
        // and types the same name there.
        const QString typed = Typed("две.html", "HTML (*.html *.htm)", nullptr, [&](QFileDialog* d) {
            d->setDirectory(before.path());
            auto* list = d->findChild<QAbstractItemView*>("listView");
            auto* model = d->findChild<QFileSystemModel*>();
            QVERIFY(list && model);
            const QModelIndex file = model->index(old.fileName());
            QVERIFY(file.isValid());
            auto* proxy = qobject_cast<QAbstractProxyModel*>(list->model());
            list->selectionModel()->select(proxy ? proxy->mapFromSource(file) : file,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            d->setDirectory(shown.path());
        });
        QCOMPARE(typed, QDir(shown.path()).filePath("две.html"));
    }

    void procStaysResponsive()
    {
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (d) {
                Work(d, seen);
                d->reject();
            }
        });
        QString filter = "PDF (*.pdf)";
        const QString path = GetSaveFileName(nullptr, "Сохранить", "ход-решения.html",
                                             "HTML (*.html *.htm);;PDF (*.pdf)", &filter);
        QVERIFY(seen.dialog);
        QVERIFY(seen.qtOwn);
        QVERIFY(seen.loaded);
        QVERIFY2(seen.entries > 10, qPrintable(QString::number(seen.entries)));
        QCOMPARE(seen.kmsgType, QString("Файл"));
        QVERIFY(seen.kmsgIcon);
        QCOMPARE(seen.selfType, QString("Ссылка"));
        QVERIFY(seen.answered);
        QVERIFY(path.isEmpty());
        QCOMPARE(filter, QString("PDF (*.pdf)"));
    }

    void nameAndFilterAreReturned()
    {
        const QString dir = QDir::tempPath();
        QString filter;
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                d->selectNameFilter("PDF (*.pdf)");
                d->selectFile("решение-проверки.pdf");
                if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
                    QTest::keyClick(name, Qt::Key_Return);
            }
        });
        const QString path =
            GetSaveFileName(nullptr, "Сохранить", dir + "/ход-решения.html", "HTML (*.html *.htm);;PDF (*.pdf)", &filter);
        QCOMPARE(path, QDir(dir).filePath("решение-проверки.pdf"));
        QCOMPARE(filter, QString("PDF (*.pdf)"));
    }

    // A name typed without a suffix is the chosen filter's file before the dialog decides to
    // replace: an existing «ответ.html» is asked about; with PDF chosen, «ответ.pdf» is returned.
    void suffixBeforeTheOverwriteQuestion()
    {
        QTemporaryDir dir;
        QFile existing(dir.filePath("ответ.html"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();
        bool asked = false;
        QString nameAfterPdf;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!name)
                return;
            name->setText("ответ");
            // The question comes as a modal box of its own; it is answered «No».
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked = box->text().contains("ответ.html");
                    box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
                }
            });
            QTest::keyClick(name, Qt::Key_Return);
            // The HTML name follows a change of filter; then it is saved as PDF.
            name->setText("ответ.html");
            d->selectNameFilter("PDF (*.pdf)");
            emit d->filterSelected("PDF (*.pdf)");
            nameAfterPdf = name->text();
            // Any suffix of another filter follows, the second one too.
            name->setText("ответ.htm");
            emit d->filterSelected("PDF (*.pdf)");
            nameAfterPdf += " " + name->text();
            name->setText("ответ");
            QTest::keyClick(name, Qt::Key_Return);
        });
        QString filter = "HTML (*.html *.htm)";  // whatever was chosen last
        const QString path = GetSaveFileName(nullptr, "Сохранить", dir.filePath("ход-решения.html"),
                                             "HTML (*.html *.htm);;PDF (*.pdf)", &filter);
        QVERIFY(asked);
        QCOMPARE(nameAfterPdf, QString("ответ.pdf ответ.pdf"));
        QCOMPARE(path, dir.filePath("ответ.pdf"));
        QCOMPARE(filter, QString("PDF (*.pdf)"));
    }

    // The chosen filter's suffix is added unless the name ends in one of its patterns.
    void suffixOfTheFilter()
    {
        const struct {
            const char* path;
            const char* filter;
            const char* result;
        } table[] = {
            {"/t/лаб.2", "PDF (*.pdf)", "/t/лаб.2.pdf"},
            {"/t/лаб", "PDF (*.pdf)", "/t/лаб.pdf"},
            {"/t/лаб.PDF", "PDF (*.pdf)", "/t/лаб.PDF"},
            {"/t/лаб.html", "PDF (*.pdf)", "/t/лаб.html.pdf"},  // no other filter offered
            {"/t/лаб.htm", "HTML (*.html *.htm)", "/t/лаб.htm"},
            {"/t/лаб.2", "HTML (*.html *.htm)", "/t/лаб.2.html"},
            {"/t/лаб.2", "Все файлы (*)", "/t/лаб.2"},
            {"", "PDF (*.pdf)", ""},
        };
        for (const auto& c : table)
            QCOMPARE(WithFilterSuffix(c.path, c.filter), QString(c.result));
        // A suffix of another filter offered is the user's word: «две.html» stays under PDF.
        const QString both = "HTML (*.html *.htm);;PDF (*.pdf)";
        QCOMPARE(WithFilterSuffix("/t/две.html", "PDF (*.pdf)", both), QString("/t/две.html"));
        QCOMPARE(WithFilterSuffix("/t/лаб.2", "PDF (*.pdf)", both), QString("/t/лаб.2.pdf"));
    }

    // Sizes and dates in Russian whatever the system's locale, and every column wide enough
    // for what it shows.
    void russianColumnsThatRead()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("решение-проверки-длинное.html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2560, 'x'));
        file.close();
        QStringList seen;
        bool wide = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* tree = d ? d->findChild<QTreeView*>("treeView") : nullptr;
            if (tree) {
                if (!QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) > 0; }, 5000))
                    seen << "the folder was not listed";
                const QModelIndex row = tree->model()->index(0, 0, tree->rootIndex());
                for (int c = 0; c < 4; ++c)
                    seen << tree->model()->index(row.row(), c, tree->rootIndex()).data().toString();
                wide = true;
                for (int c = 0; c < 4; ++c) {
                    const int needed = std::max(static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(c),
                                                tree->header()->sectionSizeHint(c));
                    if (tree->header()->sectionSize(c) < needed) {
                        wide = false;
                        seen << QString("column %1: %2 < %3").arg(c).arg(tree->header()->sectionSize(c)).arg(needed);
                    }
                }
                if (auto* sidebar = d->findChild<QAbstractItemView*>("sidebar"))
                    if (sidebar->width() < sidebar->sizeHintForColumn(0)) {
                        wide = false;
                        seen << QString("places: %1 < %2").arg(sidebar->width()).arg(sidebar->sizeHintForColumn(0));
                    }
            }
            d->reject();
        });
        QString filter = "HTML (*.html *.htm)";  // whatever was chosen last
        GetSaveFileName(nullptr, "Сохранить", dir.filePath("ход-решения.html"), "HTML (*.html *.htm);;PDF (*.pdf)",
                        &filter);
        QVERIFY2(seen.size() >= 4, qPrintable(seen.join(" | ")));
        QCOMPARE(seen[0], QString("решение-проверки-длинное.html"));
        QCOMPARE(seen[1], QString("2,5 КБ"));
        QCOMPARE(seen[2], QString("Файл HTML"));
        QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$").match(seen[3]).hasMatch(), qPrintable(seen[3]));
        QVERIFY2(wide, qPrintable(seen.join(" | ")));
    }
};

QTEST_MAIN(FileDialogTest)

#include "FileDialogTest.moc"
