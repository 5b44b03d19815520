// The dialog «Лист упражнений» driven as a user drives it: the tool button, typed options, the
// file dialog, the drawing on its thread, a sheet that cannot be made, cancelling.
#include "SheetDialog.h"
#include "SheetDocument.h"
#include "WhenShown.h"
#include "Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace vcl;

class SheetsTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;
    QTemporaryDir dir;

    // Opens the dialog through its tool button and works it while it runs.
    static void WithDialog(const std::function<void(TSheetDialog*)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TSheetDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            ran = true;
            work(d);
            if (d->isVisible())
                QTest::mouseClick(d->findChild<QPushButton*>("sheetClose"), Qt::LeftButton);
        });
        QTest::mouseClick(Form1->ToolButtonSheets->Button(), Qt::LeftButton);
        QVERIFY(ran);
    }
    // Types `text` over what a line or spin box holds.
    static void Type(QWidget* w, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (!edit)
            edit = w->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // A key event a character, Cyrillic ones too (a keyboard layout gives them).
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
    }
    // Clicks «Сохранить…» and answers the file dialog with `path`, typed in its name line.
    static void SaveAs(TSheetDialog* d, const QString& path)
    {
        zvltest::WhenShown<QFileDialog> answer([path](QFileDialog* f) { zvltest::TypeFileName(f, path); });
        QTest::mouseClick(d->findChild<QPushButton*>("sheetSave"), Qt::LeftButton);
        QVERIFY(answer.Answered());
    }
    // Waits for the sheet to be drawn and written, or not; whether it was written.
    static bool WaitForEnd(TSheetDialog* d, QSignalSpy& ended)
    {
        if (ended.isEmpty() && !ended.wait(300000))
            return false;
        return !d->Busy() && ended.size() == 1 && ended[0][0].toBool();
    }
    static QString Message(TSheetDialog* d) { return d->findChild<QLabel*>("sheetMessage")->text(); }

private slots:
    void init()
    {
        // Nothing of Qt's that needs its own threads is used on another.
        QTest::failOnWarning(QRegularExpression("QBasicTimer|startTimer|killTimer|QObject: Cannot create children"));
        windows.Open();
    }
    void cleanup() { windows.Close(); }

    void writesTheSheetTheOptionsAsk()
    {
        const QString path = dir.filePath("контрольная.txt");
        method::ExerciseOptions asked;
        WithDialog([&](TSheetDialog* d) {
            Type(d->findChild<QLineEdit*>("sheetTitle"), "Контрольная");
            Type(d->findChild<QSpinBox*>("sheetCount"), "3");
            Type(d->findChild<QSpinBox*>("sheetVariants"), "2");
            Type(d->findChild<QSpinBox*>("sheetVariables"), "4");
            Type(d->findChild<QSpinBox*>("sheetSeed"), "42");
            QTest::mouseClick(d->findChild<QCheckBox*>("sheetUnique"), Qt::LeftButton);
            auto* format = d->findChild<QComboBox*>("sheetFormat");
            format->setFocus();
            QTest::keyClick(format, Qt::Key_End);  // «Текст (.txt)»
            QSignalSpy ended(d, &TSheetDialog::SheetEnded);
            SaveAs(d, path);
            QVERIFY(WaitForEnd(d, ended));
            QVERIFY2(Message(d).startsWith("Записано"), qPrintable(Message(d)));
            asked = d->Options();
        });
        QCOMPARE(asked.count, 3);
        QCOMPARE(asked.variants, 2);
        QCOMPARE(asked.seed, uint64_t(42));
        QVERIFY(asked.unique);
        QCOMPARE(asked.title, std::string("Контрольная"));
        // The file is what the same options make, byte for byte (as zvl --exercises writes it).
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::string expected = writers::SheetText(method::MakeExercises(asked));
        QCOMPARE(bytes, QByteArray::fromStdString(expected));
        QVERIFY(bytes.startsWith("Контрольная\nВариант 1\nФамилия, имя: "));
        QVERIFY(bytes.contains("\nОтветы, вариант 2 (--seed 42):\n"));
        QVERIFY(!bytes.contains("Минимальных"));  // one minimal form a side
    }

    void cannotBeMadeSaysSoAndAsksForNoFile()
    {
        WithDialog([&](TSheetDialog* d) {
            Type(d->findChild<QSpinBox*>("sheetVariables"), "2");
            Type(d->findChild<QSpinBox*>("sheetDontCares"), "1");  // then one zero at most
            Type(d->findChild<QSpinBox*>("sheetCount"), "3");
            bool fileDialog = false;
            QTimer::singleShot(0, [&] {
                if (auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    fileDialog = true;
                    f->reject();
                }
            });
            QTest::mouseClick(d->findChild<QPushButton*>("sheetSave"), Qt::LeftButton);
            QCoreApplication::processEvents();  // the watch above runs now, not in a later dialog
            QVERIFY(!fileDialog);
            QVERIFY2(Message(d).startsWith("Не составить: у функции должно быть не менее двух единиц"),
                     qPrintable(Message(d)));
            // Any function: a sheet of two variables can be made.
            QTest::mouseClick(d->findChild<QCheckBox*>("sheetAnyFunction"), Qt::LeftButton);
            Type(d->findChild<QSpinBox*>("sheetDontCares"), "0");
            QSignalSpy ended(d, &TSheetDialog::SheetEnded);
            SaveAs(d, dir.filePath("две.html"));
            QVERIFY(WaitForEnd(d, ended));
            QVERIFY2(Message(d).startsWith("Записано"), qPrintable(Message(d)));
        });
        QVERIFY(QFile::exists(dir.filePath("две.html")));
    }

    void cancelledWritesNothing()
    {
        const QString path = dir.filePath("много.pdf");
        WithDialog([&](TSheetDialog* d) {
            Type(d->findChild<QSpinBox*>("sheetVariables"), "6");
            Type(d->findChild<QSpinBox*>("sheetCount"), "200");
            QSignalSpy ended(d, &TSheetDialog::SheetEnded);
            SaveAs(d, path);
            QVERIFY(d->Busy());
            auto* cancel = d->findChild<QPushButton*>("sheetCancel");
            QVERIFY(cancel->isVisible());
            QVERIFY(d->findChild<QProgressBar*>("sheetProgress")->isVisible());
            QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(!WaitForEnd(d, ended));
            QVERIFY(!d->Busy());
            QCOMPARE(Message(d), QString("Отменено: файл не записан."));
            QVERIFY(d->findChild<QPushButton*>("sheetSave")->isVisible());
        });
        QVERIFY(!QFile::exists(path));
        QCOMPARE(Form1->ToolButtonSheets->Left(), 630);
        QCOMPARE(Form1->ToolButtonSheets->Button()->toolTip(), QString("Лист упражнений"));
    }

    // The PDF filter given a name with a dot of its own: «лаб.2» is written as «лаб.2.pdf», a PDF
    // of 60 exercises laid out off the window's thread.
    void pdfSuffixAddedToADottedName()
    {
        WithDialog([&](TSheetDialog* d) {
            Type(d->findChild<QSpinBox*>("sheetCount"), "60");
            QSignalSpy ended(d, &TSheetDialog::SheetEnded);
            SaveAs(d, dir.filePath("лаб.2"));
            QVERIFY(WaitForEnd(d, ended));
        });
        QVERIFY(!QFile::exists(dir.filePath("лаб.2")));
        QFile file(dir.filePath("лаб.2.pdf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    // Writing a long PDF is shown on the bar and can be cancelled like the drawing; the window
    // answers meanwhile (the waits below run its event loop).
    void cancelledWhileWritingWritesNothing()
    {
        const QString path = dir.filePath("долго.pdf");
        WithDialog([&](TSheetDialog* d) {
            Type(d->findChild<QSpinBox*>("sheetVariables"), "4");
            Type(d->findChild<QSpinBox*>("sheetCount"), "200");
            QTest::mouseClick(d->findChild<QCheckBox*>("sheetAnyFunction"), Qt::LeftButton);
            QSignalSpy ended(d, &TSheetDialog::SheetEnded);
            SaveAs(d, path);
            // The writing's first counted step: the drawing is over.
            auto* bar = d->findChild<QProgressBar*>("sheetProgress");
            QTRY_VERIFY_WITH_TIMEOUT((Message(d) == "Записывается файл…" && bar->maximum() > 0) || !ended.isEmpty(), 300000);
            QVERIFY2(ended.isEmpty(), "written before it could be cancelled");
            QVERIFY(d->Busy());
            QVERIFY(bar->isVisible());
            auto* cancel = d->findChild<QPushButton*>("sheetCancel");
            QVERIFY(cancel->isVisible());
            QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(!WaitForEnd(d, ended));
            QCOMPARE(Message(d), QString("Отменено: файл не записан."));
        });
        QVERIFY(!QFile::exists(path));
    }

    void closedWhileDrawingStopsTheThread()
    {
        WithDialog([&](TSheetDialog* d) {
            Type(d->findChild<QSpinBox*>("sheetVariables"), "6");
            Type(d->findChild<QSpinBox*>("sheetCount"), "200");
            SaveAs(d, dir.filePath("закрыто.html"));
            QVERIFY(d->Busy());
            QTest::mouseClick(d->findChild<QPushButton*>("sheetClose"), Qt::LeftButton);
            QVERIFY(!d->Busy());
            QVERIFY(!d->isVisible());
        });
        QVERIFY(!QFile::exists(dir.filePath("закрыто.html")));
    }
};

ZVL_WINDOW_TEST_MAIN(SheetsTest)

#include "SheetsTest.moc"
