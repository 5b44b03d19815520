// The save dialog in a folder whose files must not be read: /proc (as root, /proc/kmsg
// can be opened, and a read of it waits for the kernel's next message).
#include "FileDialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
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

private slots:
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
};

QTEST_MAIN(FileDialogTest)

#include "FileDialogTest.moc"
