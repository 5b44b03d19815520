// The window "Ход решения" through the main window's controls and real events: the button's
// state, the window following the results, the DNF / CNF parts, Ctrl+C from anywhere, saving.
#include "Document.h"
#include "HtmlWriter.h"
#include "Answer.h"
#include "Formula.h"
#include "MapPicture.h"
#include "KarnaughView.h"
#include "SolutionWindow.h"
#include "WhenShown.h"
#include "Windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QClipboard>
#include <QDialog>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <set>
#include <sys/resource.h>

using namespace vcl;
using zvltest::Choose;

class SolutionUiTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;

    static void Click(TToolButton* b) { QTest::mouseClick(b->Button(), Qt::LeftButton); }
    static QTextBrowser* View(int i) { return SolutionWindow->findChild<QTextBrowser*>(QString("View%1").arg(i)); }
    static QTabWidget* Tabs() { return SolutionWindow->findChild<QTabWidget*>("Tabs"); }
    // The plain text «Копировать» puts on the clipboard: the whole solution the window holds.
    static QString Copied()
    {
        QGuiApplication::clipboard()->clear();
        SolutionWindow->Copy();
        return QGuiApplication::clipboard()->text();
    }
    // Ctrl+C as the keyboard gives it: to the widget with the focus in the window.
    static void CtrlC()
    {
        QWidget* target = SolutionWindow->focusWidget() ? SolutionWindow->focusWidget() : SolutionWindow.data();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    }
    static void Open(int vars, const std::vector<uint32_t>& sets)
    {
        Form1->EnterFunction(vars, sets);
        Click(Form1->ToolButtonMin);
        Click(Form1->ToolButtonSolution);
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        QApplication::setActiveWindow(SolutionWindow);
    }

    // Enters a formula through «Ввести функцию» and its «Формула» form.
    static void EnterFormula(int vars, const QString& formula)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            ran = true;
            d->findChild<QSpinBox*>("Variables")->setValue(vars);
            QTest::mouseClick(d->findChild<QRadioButton*>("Formula"), Qt::LeftButton);
            QLineEdit* line = d->findChild<QLineEdit*>("Function");
            line->clear();
            QTest::keyClicks(line, formula);
            QTest::mouseClick(d->findChild<QPushButton*>("Ok"), Qt::LeftButton);
        });
        QTest::mouseClick(Form1->ToolButtonEnter->Button(), Qt::LeftButton);
        QVERIFY(ran);
    }
    // A dense function of 8 variables (128 ones, a seeded shuffle of the 256 sets): its full
    // document takes seconds to write, its minimal forms many lines.
    static method::Function Dense8() { return Dense(8); }
    // Half the sets of `vars` variables, a seeded shuffle's first.
    static method::Function Dense(int vars)
    {
        const uint32_t sets = 1u << vars;
        std::vector<uint32_t> order(sets);
        for (uint32_t i = 0; i < sets; ++i)
            order[i] = i;
        uint64_t x = 88172645463325252u;
        for (uint32_t i = sets - 1; i > 0; --i) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            std::swap(order[i], order[x % (i + 1)]);
        }
        method::Function f;
        f.vars = vars;
        f.ones.assign(order.begin(), order.begin() + sets / 2);
        std::sort(f.ones.begin(), f.ones.end());
        return f;
    }
    // «Сохранить…» clicked and its dialog answered: the name typed, «Полный документ» as
    // `full` says; `offered`: whether the box was offered unticked.
    static void SaveThroughTheDialog(const QString& path, bool full, bool* offered = nullptr)
    {
        zvltest::WhenShown<QFileDialog> answer([&](QFileDialog* d) {
            auto* box = d->findChild<QCheckBox*>("SaveOption");
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->text(), QString("Полный документ"));
            if (offered)
                *offered = !box->isChecked();
            if (full)
                QTest::mouseClick(box, Qt::LeftButton);
            d->selectNameFilter(path.endsWith(".pdf") ? "PDF (*.pdf)" : "HTML (*.html *.htm)");
            zvltest::TypeFileName(d, path);
        });
        QTest::mouseClick(SolutionWindow->findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        QVERIFY(answer.Answered());
    }
    // Saves through the dialog and waits for the save to end; the box a failure shows is
    // closed and its text given back.
    static bool SaveAndWait(const QString& path, QString* said = nullptr)
    {
        QSignalSpy ended(SolutionWindow.data(), &TSolutionWindow::SaveEnded);
        zvltest::WhenShown<QMessageBox> box(
            [said](QMessageBox* b) {
                if (said)
                    *said = b->text();
                b->close();
            },
            [](QMessageBox* b) { return !b->button(QMessageBox::Yes); });  // not the replace question
        SaveThroughTheDialog(path, false);
        if (ended.isEmpty() && !ended.wait(120000))
            return false;
        // A failure's box is shown right after the signal, and answered, before the wait returns.
        return ended[0][0].toBool() && !box.Answered();
    }
    template <class T>
    static T* Part(const char* name)
    {
        T* w = SolutionWindow->findChild<T*>(name);
        if (!w)
            qWarning("no %s", name);
        return w;
    }
    static void ClickTab(const QString& title)
    {
        QTabBar* bar = Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(TabTitles().indexOf(title)).center());
        QCOMPARE(Tabs()->tabText(Tabs()->currentIndex()), title);
    }
    // Types an answer into «Проверка» as key events (¬ and ∨ too) and presses Enter.
    static void CheckAnswer(const QString& answer)
    {
        ClickTab("Проверка");
        QLineEdit* line = Part<QLineEdit>("AnswerLine");
        line->setFocus();
        line->clear();
        for (QChar c : answer)
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(line->text(), answer);
        QTest::keyClick(line, Qt::Key_Return);
    }
    // The sets where the answer, read as a formula and evaluated on every set, differs from
    // the function (don't-cares aside): what the map must cross out.
    static std::vector<uint32_t> WrongByFormula(const method::Function& f, const QString& answer)
    {
        const method::FormulaReading r = method::ReadFormula(answer.toStdString(), f.vars);
        if (!r.ok)
            qWarning("not a formula: %s", r.message.c_str());
        std::vector<uint32_t> wrong;
        for (uint32_t set = 0; set < f.Sets(); ++set) {
            const bool answerOne = std::binary_search(r.function.ones.begin(), r.function.ones.end(), set);
            if (f.At(set) != method::Value::DontCare && answerOne != (f.At(set) == method::Value::One))
                wrong.push_back(set);
        }
        return wrong;
    }
    // The sets whose cells on the map on screen hold the red of the cross.
    static std::vector<uint32_t> CrossedOnScreen()
    {
        auto* view = Part<TKarnaughView>("KarnaughMap");
        const QImage image = view->grab().toImage();
        const QColor red = KarnaughWrongColour();
        std::vector<uint32_t> crossed;
        for (uint32_t set = 0; set < view->Scene().values.size(); ++set) {
            const QRect cell = view->CellRect(set).toRect().intersected(image.rect());
            int n = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = image.pixelColor(x * image.devicePixelRatio(), y * image.devicePixelRatio());
                    n += std::abs(c.red() - red.red()) + std::abs(c.green() - red.green()) +
                             std::abs(c.blue() - red.blue()) < 40;
                }
            if (n > 20)
                crossed.push_back(set);
        }
        return crossed;
    }

    static QStringList TabTitles()
    {
        QStringList titles;
        for (int i = 0; i < Tabs()->count(); ++i)
            titles << Tabs()->tabText(i);
        return titles;
    }

private slots:
    void init()
    {
        // Nothing of Qt's that needs its own threads is used on another.
        QTest::failOnWarning(QRegularExpression("QBasicTimer|startTimer|killTimer|QObject: Cannot create children"));
        windows.Open();
    }
    void cleanup()
    {
        windows.Close();
        QVERIFY(!SolutionWindow);  // it went with the main window
    }

    void buttonAndWindowFollowTheResults()
    {
        TToolButton* button = Form1->ToolButtonSolution;
        QCOMPARE(button->Left(), 552);
        QVERIFY(!button->Enabled());
        Open(3, {0, 1, 2, 5, 6, 7});
        QCOMPARE(SolutionWindow->windowTitle(), QString("Ход решения"));
        QVERIFY(Form1->Enabled());  // not modal
        QVERIFY(Copied().contains("Минимальная ДНФ: ¬x1·¬x2 ∨ x2·¬x3 ∨ x1·x3\n"));
        QVERIFY(Copied().contains("В главном окне №1: "));
        // The tabs are filled as they are first shown; the CNF part through its button.
        QVERIFY(View(0)->toPlainText().contains("Исходная СДНФ"));
        QVERIFY(View(3)->toPlainText().isEmpty());
        Tabs()->setCurrentIndex(3);
        QVERIFY(View(3)->toPlainText().contains("Метод Петрика"));
        // (no-break spaces keep a sum together; a zero-width space lets a line break between sums)
        QVERIFY(View(3)->toPlainText().remove(QChar(0x200B)).replace(QChar(0xA0), ' ').contains("(P1 ∨ P2)(P1 ∨ P3)"));
        QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>("CnfButton"), Qt::LeftButton);
        QCOMPARE(Tabs()->tabText(2), QString("Имплицентная таблица"));
        QVERIFY(View(3)->toPlainText().contains("Ядро покрывает все наборы"));
        QVERIFY(SolutionWindow->findChild<QLabel*>("Summary")->text().contains("Минимальная КНФ"));

        // A size change releases the results: the window closes, the button is disabled.
        Choose(Form1->ComboBoxKolKon, 3);
        QVERIFY(!SolutionWindow->isVisible());
        QVERIFY(Copied().isEmpty());
        QVERIFY(!button->Enabled());
        Open(2, {0, 1, 2, 3});
        QVERIFY(Copied().contains("Минимальная ДНФ: 1\n"));
        Click(Form1->ToolButtonNew);
        QVERIFY(!SolutionWindow->isVisible());
    }

    // A function the main window does not show: the window says so and leaves the main
    // window's results alone; the next «Ход решения» click shows the main window's again.
    void functionOfItsOwn()
    {
        Form1->EnterFunction(3, {0, 1, 2, 5, 6, 7});
        Click(Form1->ToolButtonMin);
        method::Function f;
        f.vars = 4;
        f.ones = {1, 3, 5};
        f.dontCares = {7, 9};
        OpenSolutionWindowFor(Form1->Handle(), f);
        QVERIFY(SolutionWindow->findChild<QLabel*>("Note")->isVisible());
        QVERIFY(Copied().contains("Безразличные наборы: 7, 9"));
        QVERIFY(!Copied().contains("В главном окне"));
        QCOMPARE(int(TupCount), 4);
        Click(Form1->ToolButtonSolution);
        QVERIFY(!SolutionWindow->findChild<QLabel*>("Note")->isVisible());
        QVERIFY(Copied().contains("В главном окне №1: "));
    }

    // A function given by a formula opens with its truth table, a tab before the others; one
    // given by set numbers shows the tabs it always did.
    void truthTableTabOnlyForAFormula()
    {
        const QStringList usual{"Исходная СДНФ", "Склеивание", "Импликантная таблица", "Метод Петрика",
                                "Тупиковые ДНФ", "Карта Карно", "Проверка", "Проверка по шагам", "Схема",
                                "Свойства функции"};
        // Into the main window's grid (7 ones), then through «Ход решения».
        EnterFormula(4, "(x1 -> x2) ^ !x3x4");
        QCOMPARE(int(KolPer), 4);
        Click(Form1->ToolButtonMin);
        Click(Form1->ToolButtonSolution);
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        QCOMPARE(TabTitles(), QStringList{"Таблица истинности"} + usual);
        QCOMPARE(Tabs()->currentIndex(), 0);
        // The tabs after the designed ones never make the window wider than its first size
        // (760 px): on a 1024 px screen it fits whole.
        QVERIFY2(SolutionWindow->minimumSizeHint().width() <= 760,
                 qPrintable(QString::number(SolutionWindow->minimumSizeHint().width())));
        auto* truth = SolutionWindow->findChild<QTextBrowser*>("TruthTableView");
        QCOMPARE(Tabs()->currentWidget(), truth);
        // The window's notation: x with its index below, a bar over a negated x.
        const QString shown = truth->toPlainText();
        QVERIFY(shown.contains(QString("x") + QChar(0x0305) + QChar(0x2083)));
        QVERIFY(shown.contains("Столбец на каждую подформулу"));
        const QString text = Copied();
        QVERIFY(text.contains("Таблица истинности:\nf = (x1 → x2) ⊕ "));
        QVERIFY(text.indexOf("Таблица истинности:") < text.indexOf("Исходная СДНФ"));
        // The sides switch the other tabs; the table stays first.
        QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>("CnfButton"), Qt::LeftButton);
        QCOMPARE(Tabs()->tabText(0), QString("Таблица истинности"));
        QCOMPARE(Tabs()->tabText(1), QString("Исходная СКНФ"));
        Tabs()->setCurrentIndex(1);
        QVERIFY(View(0)->toPlainText().contains("Исходная СКНФ"));

        // The grid changed by hand: its function is no longer the formula's.
        Form1->EnterFunction(4, {1, 2, 3});
        Click(Form1->ToolButtonMin);
        Click(Form1->ToolButtonSolution);
        QCOMPARE(TabTitles(), usual);
        QVERIFY(!Copied().contains("Таблица истинности"));

        // A formula the grid cannot hold (28 ones) opens the window at once, with its table.
        EnterFormula(5, "x1 + x2 + x5");
        QVERIFY(SolutionWindow->isVisible());
        QCOMPARE(TabTitles(), QStringList{"Таблица истинности"} + usual);
        QVERIFY(Copied().contains("\n31  "));

        // Set numbers: the usual tabs, the first one loaded and shown.
        Open(3, {0, 1, 2, 5, 6, 7});
        QCOMPARE(TabTitles(), usual);
        QCOMPARE(Tabs()->currentIndex(), 0);
        QVERIFY(View(0)->toPlainText().contains("Исходная СДНФ"));
        QVERIFY(SolutionWindow->findChild<QTextBrowser*>("TruthTableView")->toPlainText().isEmpty());
    }

    void copyFromAnywhere()
    {
        Open(3, {0, 1, 2, 5, 6, 7});
        QClipboard* clip = QGuiApplication::clipboard();
        // Right after the window opened.
        clip->clear();
        CtrlC();
        const QString copied = clip->text();
        QVERIFY(clip->mimeData()->hasHtml());
        QCOMPARE(copied, Copied());
        QVERIFY(copied.contains("Минимальная ДНФ: ¬x1·¬x2 ∨ x2·¬x3 ∨ x1·x3\n"));
        // After a click on a tab: the focus is on the tab bar.
        QTabBar* bar = Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(Tabs()->currentIndex(), 2);
        clip->clear();
        CtrlC();
        QCOMPARE(clip->text(), copied);
        // In a view with a selection: the selection.
        View(2)->setFocus();
        View(2)->selectAll();
        clip->clear();
        CtrlC();
        QCOMPARE(clip->text(), View(2)->textCursor().selection().toPlainText());
        QVERIFY(clip->text() != copied);
    }

    // «Сохранить…» through its dialog: HTML, PDF, a folder that is not there; a save that fails
    // part way (the file size limit is hit) leaves the old file as it was.
    void save()
    {
        Open(3, {0, 1, 2, 5, 6, 7});
        QTemporaryDir dir;
        QVERIFY(SaveAndWait(dir.filePath("ход.html")));
        QFile html(dir.filePath("ход.html"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(html.readAll());
        QVERIFY(page.startsWith("<!DOCTYPE html>"));
        QVERIFY(page.contains("lang=\"ru\""));
        QVERIFY(page.contains("Метод Петрика"));
        QVERIFY(page.contains("Минимальная КНФ"));
        QVERIFY(SaveAndWait(dir.filePath("ход.pdf")));
        QFile pdf(dir.filePath("ход.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");
        QString said;
        QVERIFY(!SaveAndWait(dir.filePath("нет/такой/папки.html"), &said));
        QVERIFY2(said.contains("Не удалось записать файл") && said.contains("папки.html"), qPrintable(said));

        const QString old = dir.filePath("старый.html");
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old contents");
        }
        struct rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit small = saved;
        small.rlim_cur = 2000;
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        // The dialog asks whether to replace the file: yes.
        zvltest::WhenShown<QMessageBox> replace([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); },
                                                    [](QMessageBox* b) { return b->button(QMessageBox::Yes) != nullptr; });
        said.clear();
        const bool html2 = SaveAndWait(old, &said);
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY2(replace.Answered(), qPrintable(said));
        QVERIFY(!html2);
        QVERIFY2(said.contains("Не удалось записать файл"), qPrintable(said));
        QFile f(old);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary file left
    }

    // The save dialog proposes a short name of the function's numbers; the name and the group
    // typed under it go over the page (and are offered again next time).
    void saveWithNameAndGroup()
    {
        Open(4, {0, 2, 5, 10, 14});
        QTemporaryDir dir;
        const QString path = dir.filePath("с-именем.html");
        QString proposed, offered;
        QSignalSpy ended(SolutionWindow.data(), &TSolutionWindow::SaveEnded);
        {
            zvltest::WhenShown<QFileDialog> answer([&](QFileDialog* d) {
                proposed = d->findChild<QLineEdit*>("fileNameEdit")->text();
                auto* name = d->findChild<QLineEdit*>("SaveName");
                auto* group = d->findChild<QLineEdit*>("SaveGroup");
                QVERIFY(name && group && name->isVisible() && group->isVisible());
                name->setText("Иванов Иван");  // Cyrillic: not as key events of the test library
                group->setText("ИУ5-");
                QTest::keyClicks(group, "21");
                d->selectNameFilter("HTML (*.html *.htm)");
                zvltest::TypeFileName(d, path);
            });
            QTest::mouseClick(SolutionWindow->findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
            QVERIFY(answer.Answered());
        }
        QCOMPARE(proposed, QString("f-4-0-2-5-10-14.html"));
        QVERIFY(ended.count() > 0 || ended.wait(120000));
        QVERIFY(ended[0][0].toBool());
        QFile html(path);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(html.readAll());
        QVERIFY2(page.contains("Иванов Иван · группа ИУ5-21 · "), qPrintable(page.left(600)));
        // The next dialog offers them again.
        zvltest::WhenShown<QFileDialog> again([&](QFileDialog* d) {
            offered = d->findChild<QLineEdit*>("SaveName")->text() + "|" + d->findChild<QLineEdit*>("SaveGroup")->text();
            d->reject();
        });
        QTest::mouseClick(SolutionWindow->findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        QVERIFY(again.Answered());
        QCOMPARE(offered, QString("Иванов Иван|ИУ5-21"));
    }

    // «Сохранить…» through its dialog writes on a thread of its own: the line under the tabs
    // shows the progress, and the finished file is there.
    void saveRunsOffTheWindow()
    {
        Open(3, {0, 1, 2, 5, 6, 7});
        QTemporaryDir dir;
        QSignalSpy ended(SolutionWindow.data(), &TSolutionWindow::SaveEnded);
        bool offered = false;
        SaveThroughTheDialog(dir.filePath("ход.pdf"), false, &offered);
        QVERIFY(offered);  // «Полный документ» is offered unticked
        QVERIFY(SolutionWindow->Saving());
        QVERIFY(ended.wait(120000));
        QCOMPARE(ended[0][0].toBool(), true);
        QVERIFY(!SolutionWindow->Saving());
        QFile pdf(dir.filePath("ход.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(4), QByteArray("%PDF"));
        QVERIFY(SolutionWindow->findChild<QLabel*>("SaveStatus")->text().contains("Сохранено"));
        QVERIFY(!SolutionWindow->findChild<QProgressBar*>("SaveProgress")->isVisible());
        QVERIFY(SolutionWindow->findChild<QPushButton*>("SaveButton")->isEnabled());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ход.pdf"});
    }

    // A save that fails after its window was closed still says so: a box over the window that
    // opened it, and the line under the tabs when the window is shown again.
    void failedSaveOfAClosedWindowIsSaid()
    {
        Open(3, {0, 1, 2, 5, 6, 7});
        QTemporaryDir dir;
        const QString path = dir.filePath("нет-такой-папки/ход.html");
        QSignalSpy ended(SolutionWindow.data(), &TSolutionWindow::SaveEnded);
        QString said;
        QWidget* over = nullptr;
        zvltest::WhenShown<QMessageBox> box([&](QMessageBox* b) {
            said = b->text();
            over = b->parentWidget();
            b->close();
        });
        SaveThroughTheDialog(path, false);
        // Closed before the save can say anything: what it says comes through the event loop.
        QVERIFY(ended.isEmpty());
        SolutionWindow->close();
        QVERIFY(ended.wait(120000));
        QCOMPARE(ended[0][0].toBool(), false);
        QVERIFY(box.Answered());  // shown right after the signal, before the wait returned
        QVERIFY2(said.contains("Не удалось записать файл") && said.contains(path), qPrintable(said));
        QCOMPARE(over, Form1->Handle());
        QVERIFY(SolutionWindow->findChild<QLabel*>("SaveStatus")->text().startsWith("Не удалось записать «ход.html»"));
        QVERIFY(!QFile::exists(path));
    }

    // A long save (the full document of a dense 8-variable function) leaves the window alive:
    // its timers fire and a click switches the side while it runs. «Отмена» stops it: no new
    // file, an existing one as it was, no temporary file left.
    void cancelledSaveLeavesNoFile()
    {
        OpenSolutionWindowFor(Form1->Handle(), Dense8());
        QVERIFY(SolutionWindow->isVisible());
        QTemporaryDir dir;
        const QString old = dir.filePath("старый.pdf");
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old contents");
        }
        for (const QString& name : {QString("новый.pdf"), QString("старый.pdf")}) {
            QSignalSpy ended(SolutionWindow.data(), &TSolutionWindow::SaveEnded);
            // Over the old file: the dialog asks whether to replace it, yes.
            zvltest::WhenShown<QMessageBox> replace([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); },
                                                    [](QMessageBox* b) { return b->button(QMessageBox::Yes) != nullptr; });
            SaveThroughTheDialog(dir.filePath(name), true);
            QCOMPARE(replace.Answered(), name == "старый.pdf");
            QVERIFY(SolutionWindow->Saving());
            auto* cancel = SolutionWindow->findChild<QPushButton*>("CancelSave");
            QVERIFY(cancel->isVisible());
            QVERIFY(SolutionWindow->findChild<QProgressBar*>("SaveProgress")->isVisible());
            int ticks = 0;
            QTimer timer;
            QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
            timer.start(10);
            QTRY_VERIFY(ticks >= 5);
            QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>("CnfButton"), Qt::LeftButton);
            QCOMPARE(Tabs()->tabText(0), QString("Исходная СКНФ"));
            QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>("DnfButton"), Qt::LeftButton);
            QVERIFY2(SolutionWindow->Saving(), qPrintable(name));  // all this while the save ran
            QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(ended.wait(120000));
            QCOMPARE(ended[0][0].toBool(), false);
            QVERIFY(SolutionWindow->findChild<QLabel*>("SaveStatus")->text().contains("отменено"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"старый.pdf"});
            QFile f(old);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old contents"));
        }
    }

    // «Карта Карно» follows the switch above the tabs: the same form of the side chosen (the
    // minimal, the reduced, the j-th dead-end one, else the minimal); a КНФ's groups are cubes of
    // zeros covering every zero, a ДНФ's of ones covering every one.
    void karnaughFollowsTheSide()
    {
        const std::vector<uint32_t> ones = {0, 1, 2, 5, 6, 7};  // two dead-end DNFs, one dead-end CNF
        Open(3, ones);
        ClickTab("Карта Карно");
        auto* form = Part<QComboBox>("KarnaughForm");
        auto* view = Part<TKarnaughView>("KarnaughMap");
        auto click = [](const char* side) {
            QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>(side), Qt::LeftButton);
        };
        auto down = [form](int times) {
            form->setFocus();
            for (int i = 0; i < times; ++i)
                QTest::keyClick(form, Qt::Key_Down);
        };
        const struct {
            std::function<void()> act;
            const char* shown;
            method::Side side;
        } steps[] = {
            {[] {}, "Минимальная ДНФ", method::Side::Dnf},
            {[&] { click("CnfButton"); }, "Минимальная КНФ", method::Side::Cnf},
            {[&] { click("DnfButton"); }, "Минимальная ДНФ", method::Side::Dnf},
            {[&] { down(2); }, "ТДНФ 1", method::Side::Dnf},
            {[&] { click("CnfButton"); }, "ТКНФ 1", method::Side::Cnf},
            {[&] { click("DnfButton"); }, "ТДНФ 1", method::Side::Dnf},
            {[&] { down(1); }, "ТДНФ 2", method::Side::Dnf},
            {[&] { click("CnfButton"); }, "Минимальная КНФ", method::Side::Cnf},  // no second one
            {[&] { down(1); }, "Сокращенная КНФ", method::Side::Cnf},
            {[&] { click("DnfButton"); }, "Сокращенная ДНФ", method::Side::Dnf},
        };
        int step = 0;
        for (const auto& st : steps) {
            st.act();
            const QString where = QString("step %1").arg(step++);
            QCOMPARE(form->currentText(), QString(st.shown));
            const KarnaughScene& scene = view->Scene();
            QCOMPARE(scene.side, st.side);
            const bool dnf = st.side == method::Side::Dnf;
            std::set<uint32_t> covered;
            for (const KarnaughSceneGroup& g : scene.groups)
                for (uint32_t set : g.sets) {
                    const bool one = std::find(ones.begin(), ones.end(), set) != ones.end();
                    QVERIFY2(one == dnf, qPrintable(where));
                    covered.insert(set);
                }
            QCOMPARE(int(covered.size()), dnf ? int(ones.size()) : 8 - int(ones.size()));
            QListWidget* legend = Part<QListWidget>("KarnaughLegend");
            QCOMPARE(legend->count(), int(scene.groups.size()));
            for (int i = 0; i < legend->count(); ++i)
                QVERIFY2(legend->item(i)->text().contains("∨") != dnf || scene.groups[i].sets.size() == 4,
                         qPrintable(where + ": " + legend->item(i)->text()));
        }
    }

    // A part of many blocks (the dead-end forms of a dense 6-variable function, every one of
    // them: up to 6 variables nothing is cut) comes into its tab a run at a time while the
    // window waits for input; in the end the tab holds what the whole part laid out at once
    // holds, line for line, with its headings. The side switched while it comes starts that
    // side's part afresh.
    void longPartComesInRuns()
    {
        const method::Function f = Dense(6);
        OpenSolutionWindowFor(Form1->Handle(), f);
        const method::Solution s = method::Solve(f, {});
        const method::Report r = method::MakeReport(s, nullptr, nullptr, method::Extent::Summary);
        auto whole = [&r](method::Side side, QStringList& headings) {
            QTextDocument doc;
            doc.setHtml(DocumentPage("Ход решения", writers::PartHtml(r, side, method::Part::Forms)));
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                if (b.blockFormat().headingLevel() > 0)
                    headings << b.text();
            return doc.toPlainText();
        };
        auto shown = [](QStringList& headings) {
            for (QTextBlock b = View(4)->document()->begin(); b.isValid(); b = b.next())
                if (b.blockFormat().headingLevel() > 0)
                    headings << b.text();
            return View(4)->toPlainText();
        };
        Tabs()->setCurrentIndex(4);
        QVERIFY(SolutionWindow->Loading());
        QVERIFY(!View(4)->toPlainText().isEmpty());
        QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>("CnfButton"), Qt::LeftButton);
        QVERIFY(View(4)->toPlainText().contains("Тупиковые КНФ"));
        QTest::mouseClick(SolutionWindow->findChild<QRadioButton*>("DnfButton"), Qt::LeftButton);
        QVERIFY(SolutionWindow->Loading());
        QTRY_VERIFY_WITH_TIMEOUT(!SolutionWindow->Loading(), 120000);
        QStringList expected, got;
        const QString dnf = whole(method::Side::Dnf, expected);
        QCOMPARE(shown(got).split('\n'), dnf.split('\n'));
        QCOMPARE(got, expected);
        QVERIFY(dnf.contains("Тупиковые ДНФ"));
        QVERIFY(dnf.count('\n') > 50);
    }

    // The summary above the tabs: whole for a small function; a few lines that scroll for the
    // long minimal forms of a dense 8-variable function.
    void summaryStaysAFewLines()
    {
        Open(3, {0, 1, 2, 5, 6, 7});
        auto summaryArea = [] { return SolutionWindow->findChild<QScrollArea*>("SummaryArea"); };
        auto* label = SolutionWindow->findChild<QLabel*>("Summary");
        const int line = label->fontMetrics().lineSpacing();
        QTRY_VERIFY(summaryArea()->isVisible());
        QVERIFY(label->height() <= summaryArea()->viewport()->height());
        QVERIFY(!summaryArea()->verticalScrollBar()->isVisible());

        OpenSolutionWindowFor(Form1->Handle(), Dense8());
        QApplication::processEvents();
        QVERIFY2(summaryArea()->height() <= 4 * line + 8,
                 qPrintable(QString("%1 > 4 lines of %2").arg(summaryArea()->height()).arg(line)));
        QVERIFY(label->height() > 6 * line);  // the forms are long: the rest scrolls
        QVERIFY(summaryArea()->verticalScrollBar()->isVisible());
        // Narrower or wider, it stays within its lines.
        for (int w : {640, 1200}) {
            SolutionWindow->resize(w, SolutionWindow->height());
            QApplication::processEvents();
            QVERIFY(summaryArea()->height() <= 4 * line + 8);
            QVERIFY(Tabs()->height() > SolutionWindow->height() / 2);
        }
    }

    // A checked answer with a clause or conjunction that is wrong: its cells crossed out on the
    // map (the same cells an evaluation of the answer on every set finds), the selector and a
    // line under the map saying the map shows the answer, the hover line and the legend in the
    // rich notation; copied as the ¬ text the command line prints, saved as a page in the rich
    // one; a new function checks the answer again and says so.
    void checkedAnswerOnTheMap()
    {
        Open(3, {0, 1, 2, 5, 6, 7});
        const method::Function f1{3, {0, 1, 2, 5, 6, 7}, {}};
        struct Case {
            QString answer;
            method::Side side;
            const char* verdict;  // the start of the plain line `zvl --check` prints
        };
        const Case cases[] = {
            {"¬x1 ∨ x1x2", method::Side::Dnf, "НЕ ИМПЛИКАНТА: 1-я конъюнкция ¬x1 — не импликанта"},
            {"x1x2 ∨ ¬x1¬x3", method::Side::Dnf, "НЕ РАВНА: на наборе"},
            {"(x1 ∨ ¬x2)(¬x1 ∨ x2 ∨ x3)", method::Side::Cnf, "НЕ ИМПЛИЦЕНТА: 1-я дизъюнкция (x1 ∨ ¬x2)"},
        };
        for (const Case& c : cases) {
            CheckAnswer(c.answer);
            const QString verdict = Part<QTextBrowser>("Verdict")->toPlainText();
            QVERIFY2(!verdict.section('\n', 0, 0).contains("¬"), qPrintable(verdict));  // the verdict line is rich

            ClickTab("Карта Карно");
            auto* view = Part<TKarnaughView>("KarnaughMap");
            QCOMPARE(view->Scene().side, c.side);
            QVERIFY(Part<QComboBox>("KarnaughForm")->currentText().startsWith("Ответ из «Проверки»: "));
            QVERIFY(Part<QLabel>("KarnaughAnswerNote")->isVisible());
            QVERIFY(Part<QLabel>("KarnaughAnswerNote")->text().startsWith("Карта показывает ответ, проверенный на вкладке «Проверка»"));
            const std::vector<uint32_t> wrong = WrongByFormula(f1, c.answer);
            QVERIFY(!wrong.empty());
            QCOMPARE(CrossedOnScreen(), wrong);
            QListWidget* legend = Part<QListWidget>("KarnaughLegend");
            QVERIFY(legend->item(legend->count() - 1)->text().startsWith("✕ — ответ здесь неверен"));
            for (int i = 0; i + 1 < legend->count(); ++i)
                QVERIFY2(!legend->item(i)->text().contains("¬") && !legend->item(i)->text().contains("x1"),
                         qPrintable(legend->item(i)->text()));
            // The pointer onto a crossed cell (sent to the map itself: the main window may lie
            // over it on this screen).
            const QPointF at = view->CellRect(wrong[0]).center();
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QTRY_VERIFY2(Part<QLabel>("KarnaughStatus")->text().contains("ответ здесь неверен"),
                         qPrintable(Part<QLabel>("KarnaughStatus")->text() + QString(" @%1").arg(wrong[0])));
            QVERIFY(!Part<QLabel>("KarnaughStatus")->text().contains("¬"));

            ClickTab("Проверка");
            QGuiApplication::clipboard()->clear();
            QTest::mouseClick(Part<QPushButton>("CopyButton"), Qt::LeftButton);
            const QString text = QGuiApplication::clipboard()->text();
            const method::Solution s1 = method::Solve(f1);
            const QString line = QString::fromStdString(method::VerdictLine(method::CheckAnswer(s1, c.answer.toStdString())));
            QVERIFY(line.startsWith(c.verdict));
            QVERIFY2(text.contains("\n" + line + "\n"), qPrintable(text));  // the command line's own line
            QVERIFY(!text.contains(QChar(0x0305)) && !text.contains("₁"));
            const QString html = QGuiApplication::clipboard()->mimeData()->html();
            QVERIFY(html.contains("<img src=\"picture:check\">"));
            QVERIFY(html.contains("ответ здесь неверен"));
            // The verdict's terms in the rich notation, the ¬ only in the answer as typed.
            const QString verdictHtml = html.section("<b>", 1).section("</p>", 0, 0);
            QVERIFY2(!verdictHtml.contains("¬"), qPrintable(verdictHtml));
            QCOMPARE(verdictHtml.contains(QChar(0x0305)), line.contains("¬"));
        }

        // Saved through the dialog: the page in the rich notation with the map.
        QTemporaryDir dir;
        const QString path = dir.filePath("проверка.html");
        {
            zvltest::WhenShown<QFileDialog> answer([&](QFileDialog* d) { zvltest::TypeFileName(d, path); });
            QTest::mouseClick(Part<QPushButton>("SaveButton"), Qt::LeftButton);
            QVERIFY(answer.Answered());
        }
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(saved.readAll());
        QVERIFY(page.contains("<svg") && page.contains("Проверка ответа"));
        QVERIFY(page.contains("(x₁&nbsp;∨&nbsp;x\u0305₂)"));
        // Ctrl+C on «Проверка» copies the check too, from the answer line (the focus right after
        // a check, no selection in it) and from the tab bar; on another tab the buttons keep to
        // the solution.
        QApplication::setActiveWindow(SolutionWindow);
        Part<QLineEdit>("AnswerLine")->setFocus();
        for (bool inLine : {true, false}) {
            if (!inLine)
                ClickTab("Проверка");  // the focus on the tab bar
            QGuiApplication::clipboard()->clear();
            CtrlC();
            QVERIFY2(QGuiApplication::clipboard()->text().startsWith("Проверка ответа:\n"),
                     qPrintable(QGuiApplication::clipboard()->text().left(80)));
        }
        ClickTab("Склеивание");
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(Part<QPushButton>("CopyButton"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), Copied());
        QVERIFY(!Copied().contains("Проверка ответа"));

        // Another function: the answer in the line is checked against it, and the tab says so.
        Open(3, {0, 1, 2, 3, 6});
        const method::Function f2{3, {0, 1, 2, 3, 6}, {}};
        ClickTab("Проверка");
        QVERIFY(Part<QLabel>("CheckFunctionNote")->isVisible());
        QVERIFY(Part<QLabel>("CheckFunctionNote")->text().contains("проверен заново"));
        const method::Verdict v2 = method::CheckAnswer(method::Solve(f2), cases[2].answer.toStdString());
        QVERIFY2(Part<QTextBrowser>("Verdict")->toPlainText().startsWith(QString::fromStdString(method::VerdictTitle(v2))),
                 qPrintable(Part<QTextBrowser>("Verdict")->toPlainText()));
        ClickTab("Карта Карно");
        QVERIFY(Part<QComboBox>("KarnaughForm")->currentText().startsWith("Ответ из «Проверки»: "));
        QCOMPARE(CrossedOnScreen(), WrongByFormula(f2, cases[2].answer));
        // A new check hides the note.
        CheckAnswer("x1'");
        QVERIFY(!Part<QLabel>("CheckFunctionNote")->isVisible());
        // The same function shown again: checked again, nothing to say.
        const QString verdict = Part<QTextBrowser>("Verdict")->toPlainText();
        Open(3, {0, 1, 2, 3, 6});
        ClickTab("Проверка");
        QVERIFY(!Part<QLabel>("CheckFunctionNote")->isVisible());
        QCOMPARE(Part<QTextBrowser>("Verdict")->toPlainText(), verdict);
    }
};

ZVL_WINDOW_TEST_MAIN(SolutionUiTest)

#include "SolutionUiTest.moc"
