// The grid through a size chosen in a selector, and a function's file: saved and opened
// through the window (tool buttons, keys, dialogs), read and written by ui/files/.
#include "FileButtons.h"
#include "FunctionFile.h"
#include "FileDialogs.h"
#include "SolutionWindow.h"
#include "Windows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <random>

using namespace vcl;

// Drives the main window by clicks, keys and dialogs, and checks its grid and the function files
// against sets worked out here. A row of the grid is one number: Shown() builds it from the
// labels, Stored() takes it from SdnfTerms, and tests compare both with what was entered or read.
// init() clears the settings and opens the windows before a test function or data row, and
// cleanup() closes them; several tests count on starting from the rows {3, 3} and an empty recent
// list. The folder for files is shared by the whole run.
class FilesTest : public QObject {
    Q_OBJECT

private:
    // Opened and closed around each test; errors collects the texts of the error boxes, which a
    // test expecting one reads and then clears.
    zvltest::Windows windows;
    // Holds the settings while the tests run; initTestCase() points XDG_CONFIG_HOME at it. It is
    // removed together with the test object.
    QTemporaryDir config;
    // One folder for all tests, not emptied between them, so the tests use file names of their
    // own; Write() replaces what an earlier data row left.
    QTemporaryDir dir;

    // A count chosen as a user chooses it: a click opens the list, the arrow keys go to the
    // item, Return takes it.
    static void Pick(TComboBox* box, int value)
    {
        QComboBox* b = box->Box();
        QTest::mouseClick(b, Qt::LeftButton);
        QAbstractItemView* list = b->view();
        QVERIFY(list->isVisible());
        // The position is looked up by the item's text, so a count the selector does not offer
        // gives -1 and stops here, before the loops below.
        const int target = box->Items().indexOf(QString::number(value));
        QVERIFY(target >= 0);
        // The list opens on the current item, which may be on either side of the target; at most
        // one of the two loops has steps to make.
        while (list->currentIndex().row() < target)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex().row() > target)
            QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QCOMPARE(b->currentIndex(), target);
    }
    // The click goes to the panel, not to the label, so the point is the centre of the letter's
    // bounds in the panel's coordinates. A click turns the bar over: a second one on the same
    // letter takes it off.
    static void ClickLetter(int r, int c)
    {
        QTest::mouseClick(Form1->PanelSDNF->Handle(), Qt::LeftButton, {},
                          SdnfLabs[r][c]->Letter->BoundsRect().center());
    }
    // What the grid shows: each row's set, read from the bars (no bar: 1), x1 the highest bit.
    static std::vector<uint32_t> Shown()
    {
        std::vector<uint32_t> rows;
        for (int r = 0; r < KolKon; ++r) {
            uint32_t set = 0;
            // Shifting before adding puts the first column highest: with three variables and a bar
            // over x1 only, set goes 0, 1, 3, so the row is 3 (binary 011).
            for (int c = 0; c < KolPer; ++c)
                set = set << 1 | (SdnfLabs[r][c]->BarLabel->Caption() == "_" ? 0u : 1u);
            rows.push_back(set);
        }
        return rows;
    }
    // The rows as the program holds them, to set against Shown(). A row counts only when its mask
    // has all KolPer bits, e.g. 7 for three variables; otherwise the result is empty and cannot
    // equal the rows a test expects.
    static std::vector<uint32_t> Stored()
    {
        std::vector<uint32_t> rows;
        for (int r = 0; r < KolKon; ++r) {
            if (SdnfTerms[r].Mask != (1u << KolPer) - 1)
                return {};
            rows.push_back(SdnfTerms[r].Value);
        }
        return rows;
    }
    // Random bars by clicks on a new grid of the sizes given.
    static std::vector<uint32_t> EnterRandom(int kon, int per, std::mt19937& rng)
    {
        // A new grid first: rows starts below as all ones, which is true only while no letter has
        // a bar.
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        Pick(Form1->ComboBoxKolKon, kon);
        Pick(Form1->ComboBoxKolPer, per);
        std::vector<uint32_t> rows(kon, (1u << per) - 1);
        for (int r = 0; r < kon; ++r)
            for (int c = 0; c < per; ++c)
                if (rng() % 2) {
                    ClickLetter(r, c);
                    // Column c is bit per - 1 - c, as in Shown(). With per = 3, a bar over x1
                    // clears bit 2 and turns 7 into 3. Rows may come out equal; they are kept as
                    // entered.
                    rows[r] &= ~(1u << (per - 1 - c));
                }
        return rows;
    }
    // Runs `command`, which opens a file dialog, and answers the dialog with `work` once it is up.
    static void WithFileDialog(const std::function<void()>& command, const std::function<void(QFileDialog*)>& work)
    {
        bool asked = false;
        QObject scope;  // the answer is forgotten with it, should no dialog come up
        QTimer::singleShot(0, &scope, [&] {
            auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(f);
            // Set before the work, so that a failure inside it is not also reported as a dialog
            // that never came up.
            asked = true;
            work(f);
            // Work that only looks leaves the dialog open; without the reject the command would
            // never return. After Answer() has been accepted the dialog is already hidden and its
            // result stands.
            if (f->isVisible())
                f->reject();
        });
        command();
        QVERIFY(asked);
    }
    // An absolute path also moves the dialog to that folder. Return goes to the name line of Qt's
    // own dialog, found by its object name, so the answer passes through the same acceptance as a
    // typed one.
    static void Answer(QFileDialog* f, const QString& path)
    {
        f->selectFile(path);
        QTest::keyClick(f->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    }
    // A file that cannot be opened reads as empty, so the caller's check of the contents fails
    // instead of this helper.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // WriteOnly empties a file that exists, so a test can give the same path new contents. The
    // bytes reach the disk when the QFile is destroyed at the end.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        // The program's settings go to a folder of the test's own.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        // init() clears the settings, so this must hold before any test runs: a failure in
        // initTestCase() keeps Qt Test from running them, and a user's own settings are not wiped.
        QVERIFY2(ProgramSettings().fileName().startsWith(config.path()),
                 qPrintable(ProgramSettings().fileName()));
    }
    void init()
    {
        // Cleared before the windows open, so that the recent files and the dialog's folder and
        // type from one test do not reach the next.
        ProgramSettings().clear();
        windows.Open();
    }
    void cleanup() { windows.Close(); }

    // ---- The grid through a size chosen ---------------------------------------------------

    void aSizeChosenKeepsTheBars_data()
    {
        QTest::addColumn<int>("kon");
        QTest::addColumn<int>("per");
        QTest::addColumn<int>("newKon");
        QTest::addColumn<int>("newPer");
        QTest::addColumn<bool>("results");
        QTest::newRow("fewer rows") << 6 << 3 << 3 << 3 << false;
        QTest::newRow("more rows") << 3 << 4 << 9 << 4 << false;
        QTest::newRow("more variables") << 4 << 3 << 4 << 7 << false;
        QTest::newRow("fewer variables") << 5 << 6 << 5 << 2 << false;
        QTest::newRow("both, from the results") << 7 << 5 << 20 << 8 << true;
        QTest::newRow("both fewer, from the results") << 20 << 8 << 2 << 2 << true;
    }
    void aSizeChosenKeepsTheBars()
    {
        QFETCH(int, kon);
        QFETCH(int, per);
        QFETCH(int, newKon);
        QFETCH(int, newPer);
        QFETCH(bool, results);
        // The seed comes from the sizes, 603 for 6 rows of 3, so a data row gets the same bars at
        // each run and a failure can be repeated.
        std::mt19937 rng(kon * 100 + per);
        const std::vector<uint32_t> entered = EnterRandom(kon, per, rng);
        QCOMPARE(Shown(), entered);
        // With the results on screen, a new size must also take them away and enable the
        // minimising button again; both are checked after the sizes are picked.
        if (results) {
            QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
            QVERIFY(Form1->PanelFrame->Visible());
        }
        // The rows first, then the variables, each a choice of its own.
        Pick(Form1->ComboBoxKolKon, newKon);
        // Where both sizes change, the bars go through a grid in between: 7 by 5 becomes 20 by 5,
        // then 20 by 8.
        Pick(Form1->ComboBoxKolPer, newPer);
        QCOMPARE(int(KolKon), newKon);
        QCOMPARE(int(KolPer), newPer);
        QVERIFY(Form1->ToolButtonMin->Enabled());
        QVERIFY(!Form1->PanelFrame->Visible());
        // Three controls to a letter, so 9 rows of 4 give 108; labels left over from the old grid
        // would make it more.
        QCOMPARE(Form1->PanelSDNF->ControlCount(), 3 * newKon * newPer);
        // Literal x(c+1) of row r keeps its bar where both grids have it; the rest is positive.
        std::vector<uint32_t> expected(newKon);
        for (int r = 0; r < newKon; ++r)
            for (int c = 0; c < newPer; ++c) {
                // The size checks come first, as they keep entered[r] and the shift in range. The
                // same column has another bit in the new width: from 3 to 7 variables, 101 (bar
                // over x2) becomes 1011111, which is 95.
                const bool bar = r < kon && c < per && !((entered[r] >> (per - 1 - c)) & 1);
                expected[r] = expected[r] << 1 | (bar ? 0u : 1u);
            }
        QCOMPARE(Shown(), expected);
        QCOMPARE(Stored(), expected);
        // The grid takes clicks as ever, and «Новая СДНФ» still starts over.
        ClickLetter(newKon - 1, 0);
        // One click turns over x1 of the last row, the highest bit: with four variables that is an
        // exclusive or with 8.
        QCOMPARE(Stored()[newKon - 1], expected[newKon - 1] ^ (1u << (newPer - 1)));
        QCOMPARE(Shown(), Stored());
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        QCOMPARE(Shown(), (std::vector<uint32_t>{3, 3}));
        QCOMPARE(Stored(), (std::vector<uint32_t>{3, 3}));
    }

    // ---- The file --------------------------------------------------------------------------

    void randomFunctionsComeBackFromTheirFiles()
    {
        std::mt19937 rng(2027);
        for (int i = 0; i < 300; ++i) {
            method::Function f;
            // Two functions of three get 7 or 8 variables, the third anything from 2 to 8.
            f.vars = i % 3 ? 7 + int(rng() % 2) : 2 + int(rng() % 7);
            const int ones = int(rng() % 100), cares = int(rng() % 100);
            for (uint32_t s = 0; s < f.Sets(); ++s) {
                // ones is a percentage, and the don't-cares take less than half of what it leaves.
                // With ones 40 and cares 50, 60 * 50 / 200 = 15: p below 40 is a one, 40 to 54 a
                // don't-care, the rest zeros. The two lists come out ascending and share no set,
                // so they can be compared directly after reading.
                const int p = int(rng() % 100);
                if (p < ones)
                    f.ones.push_back(s);
                else if (p < ones + (100 - ones) * cares / 200)
                    f.dontCares.push_back(s);
            }
            // An answer of a few random terms, in the ¬ notation.
            std::string answer;
            // From none to three terms; with none the answer is empty and must come back empty.
            for (int t = int(rng() % 4); t > 0; --t) {
                answer += answer.empty() ? "" : " ∨ ";
                for (int v = 1; v <= f.vars; ++v)
                    if (rng() % 3 == 0)
                        answer += std::string(rng() % 2 ? "¬" : "") + "x" + std::to_string(v);
                // No variable was drawn for this term: the answer is still empty or ends in the
                // space of the separator. x1 stands in, so that no term is empty.
                if (answer.empty() || answer.back() == ' ')
                    answer += "x1";
            }
            const QString path = dir.filePath(QString("f%1.zvl").arg(i));
            QString error;
            QVERIFY2(files::WriteFunctionFile(path, files::FunctionFileText(f, answer), error), qPrintable(error));
            const files::FunctionFile back = files::ReadFunctionFile(path);
            QVERIFY2(back.ok, back.message.c_str());
            QCOMPARE(back.reading.function.vars, f.vars);
            QCOMPARE(back.reading.function.ones, f.ones);
            QCOMPARE(back.reading.function.dontCares, f.dontCares);
            QCOMPARE(back.answer, answer);
        }
    }

    void aGridSavedWithTheKeyOpensAgainWithTheKey()
    {
        std::mt19937 rng(77);
        for (const auto& [kon, per] : {std::pair{5, 3}, std::pair{20, 8}, std::pair{2, 7}}) {
            const std::vector<uint32_t> entered = EnterRandom(kon, per, rng);
            const QString path = dir.filePath(QString("grid%1x%2").arg(kon).arg(per));
            // A shortcut works only in the active window, and the dialog just closed may have
            // taken that away; so this is done again before opening.
            Form1->Handle()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1->Handle()));
            // The keys work anywhere in the window: on the grid, on a selector.
            WithFileDialog([] { QTest::keyClick(Form1->PanelSDNF->Handle(), Qt::Key_S, Qt::ControlModifier); },
                           [&](QFileDialog* f) { Answer(f, path); });
            // The function's own type was offered first: its suffix is added.
            const QByteArray text = Read(path + ".zvl");
            QVERIFY2(text.startsWith("# zvl") && text.contains("\nфункция: "), text.constData());
            // Back to the small grid, so that the sizes and bars checked below can only come from
            // the file.
            QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
            Form1->Handle()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1->Handle()));
            WithFileDialog(
                [] {
                    QTest::keyClick(Form1->ComboBoxKolPer->Box(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
                },
                [&](QFileDialog* f) { Answer(f, path + ".zvl"); });
            QCOMPARE(int(KolKon), kon);
            QCOMPARE(int(KolPer), per);
            QCOMPARE(Shown(), entered);
            QCOMPARE(Stored(), entered);
            QCOMPARE(files::RecentFiles().value(0), path + ".zvl");
        }
    }

    void theSaveDialogRemembersItsFolderAndType()
    {
        QDir(dir.path()).mkdir("другая");
        const QString folder = dir.filePath("другая");
        WithFileDialog([] { QTest::mouseClick(Form1->ToolButtonSave->Button(), Qt::LeftButton); },
                       [&](QFileDialog* f) {
                           f->selectNameFilter("Текст (*.txt)");
                           Answer(f, folder + "/моя");
                       });
        QVERIFY(QFile::exists(folder + "/моя.txt"));
        // The name was given with no suffix, and .txt shows the chosen type was used. This second
        // dialog is only looked at; WithFileDialog() rejects it.
        WithFileDialog([] { QTest::mouseClick(Form1->ToolButtonSave->Button(), Qt::LeftButton); },
                       [&](QFileDialog* f) {
                           QCOMPARE(f->directory().absolutePath(), folder);
                           QCOMPARE(f->selectedNameFilter(), QString("Текст (*.txt)"));
                       });
    }

    void anotherFunctionOpensTheSolutionWithItsAnswer()
    {
        const QString path = dir.filePath("dc.zvl");
        // The capital letter, the \r\n ending and the spaces around the answer are deliberate:
        // none may spoil the reading or show in the answer line. The don't-care 7 is what the grid
        // cannot hold, so the solution window opens.
        Write(path, "# zvl\n\nФункция: 4: 1, 3; d: 7\r\nответ:  ¬x1x4  \n");
        QVERIFY(Form1->OpenFunctionFile(path));
        QVERIFY(SolutionWindow && SolutionWindow->isVisible());
        QCOMPARE(SolutionWindow->findChild<QLineEdit*>("AnswerLine")->text(), QString("¬x1x4"));
        QCOMPARE(int(KolKon), 2);  // the main window keeps its own
        QCOMPARE(Stored(), (std::vector<uint32_t>{3, 3}));
        // One the grid holds goes into the grid, repeats and order kept.
        Write(path, "функция: 3: 5, 0, 5\n");
        QVERIFY(Form1->OpenFunctionFile(path));
        QCOMPARE(Stored(), (std::vector<uint32_t>{5, 0, 5}));
        // The same path was opened twice and is listed once.
        QCOMPARE(files::RecentFiles(), QStringList{path});
    }

    // Messages are compared by their beginning, so some rows stop early. Lines and positions count
    // from 1, and positions count characters, not bytes: in «функция: 4: 1, 3; d: 7x» the 7 is the
    // 22nd character, though each Cyrillic letter takes two bytes.
    void aBrokenFileNamesItsLineAndPosition_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no function") << QByteArray("# zvl\n\n") << "строка 3, позиция 1: нет строки «функция: …»";
        QTest::newRow("empty") << QByteArray() << "строка 1, позиция 1: нет строки «функция: …»";
        QTest::newRow("an item") << QByteArray("# zvl\nфункция: 4: 1, 3; d: 7x\n")
                                 << "строка 2, позиция 22: безразличные наборы: непонятная запись «7x»";
        QTest::newRow("a set too large") << QByteArray("функция: 3: 1, 9\n") << "строка 1, позиция 16: номер 9 вне";
        QTest::newRow("no colon") << QByteArray("функция 3: 1\n") << "строка 1, позиция 1: непонятная строка";
        QTest::newRow("unknown name") << QByteArray("\n  итог: 3\n") << "строка 2, позиция 3: непонятная строка «итог: 3»";
        QTest::newRow("twice") << QByteArray("функция: 3: 1\nфункция: 3: 2\n")
                               << "строка 2, позиция 1: «функция» второй раз (первый раз — в строке 1)";
        QTest::newRow("answer") << QByteArray("функция: 3: 1, 2\nответ: x1 ∨ ∨ x2\n") << "строка 2, позиция 13: ";
        QTest::newRow("answer's variable") << QByteArray("функция: 3: 1, 2\nответ: x1x9\n") << "строка 2, позиция ";
        QTest::newRow("not UTF-8") << QByteArray("функция: 3: 1\nответ: x1\xff\n") << "строка 2, позиция 10: не текст в";
    }
    void aBrokenFileNamesItsLineAndPosition()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const files::FunctionFile f = files::ReadFunctionFileText(text.toStdString());
        QVERIFY(!f.ok);
        QVERIFY2(QString::fromStdString(f.message).startsWith(message), f.message.c_str());
        // Through the window: the error box names the file and the line; nothing changes.
        const QString path = dir.filePath("broken.zvl");
        Write(path, text);
        QVERIFY(!Form1->OpenFunctionFile(path));
        QCOMPARE(windows.errors.size(), 1);
        QVERIFY2(windows.errors[0].contains(path) && windows.errors[0].contains(message), qPrintable(windows.errors[0]));
        windows.errors.clear();
        QCOMPARE(Stored(), (std::vector<uint32_t>{3, 3}));
        // A file that failed to open must not enter the list; init() has emptied it, so nothing
        // else can be there.
        QVERIFY(files::RecentFiles().isEmpty());
    }

    void theRecentListHoldsTheLastTen()
    {
        QStringList saved;
        for (int i = 0; i < 12; ++i) {
            // Newest first, as in the list itself: saved[0] is r11 and saved[11] is r0. The ten
            // kept are r11 to r2.
            saved.prepend(dir.filePath(QString("r%1.zvl").arg(i)));
            QVERIFY(Form1->SaveFunctionFile(saved.front()));
        }
        QCOMPARE(files::RecentFiles(), saved.mid(0, 10));
        Form1->OpenFunctionFile(saved[5]);  // goes first, once
        QCOMPARE(files::RecentFiles().value(0), saved[5]);
        QCOMPARE(files::RecentFiles().count(saved[5]), 1);
        // The button's menu lists them; one chosen is opened.
        Write(saved[3], "функция: 2: 0, 3\n");
        auto* menu = Form1->ToolButtonOpen->Button()->menu();
        menu->popup(QPoint(0, 0));
        QList<QAction*> items;
        // Only the entries that carry data are files; other actions of the menu are passed over.
        for (QAction* a : menu->actions())
            if (a->data().isValid())
                items << a;
        QCOMPARE(items.size(), 10);
        QVERIFY(items[0]->text().contains(QFileInfo(saved[5]).fileName()));
        // Opening saved[5] put it first, so the menu reads 5, 0, 1, 2, 3 and index 4 is saved[3].
        items[4]->trigger();  // saved[3]
        menu->hide();
        QCOMPARE(Stored(), (std::vector<uint32_t>{0, 3}));
        QCOMPARE(files::RecentFiles().value(0), saved[3]);
    }

    void theButtonsComeAfterTheOthers()
    {
        QCOMPARE(Form1->ToolButtonSave->Left(), 669);
        QCOMPARE(Form1->ToolButtonOpen->Left(), 708);
        QCOMPARE(Form1->ToolButtonSave->Button()->toolTip(), QString("Сохранить функцию…"));
        QCOMPARE(Form1->ToolButtonOpen->Button()->toolTip(), QString("Открыть функцию…"));
        QCOMPARE(Form1->ToolButtonSave->ImageIndex(), 6);
        QCOMPARE(Form1->ToolButtonOpen->ImageIndex(), 7);
        QVERIFY(!Form1->ToolButtonOpen->Button()->icon().isNull());
        // At the designed width they give way to «»», whose menu has them; a wider window shows them.
        auto* more = Form1->ToolBar1->Handle()->findChild<QToolButton*>("ToolBarMore");
        QVERIFY(more);
        const auto shown = [] { return std::pair(Form1->ToolButtonSave->Visible(), Form1->ToolButtonOpen->Visible()); };
        // At 692 the second button, at 708, lies past the edge, and «»» takes the last 23 pixels,
        // from 669, where the first button would stand.
        QCOMPARE(Form1->ToolBar1->Width(), 692);
        QCOMPARE(shown(), std::pair(false, false));
        QVERIFY(more->isVisible());
        QCOMPARE(more->geometry(), QRect(669, 0, 23, 38));
        more->menu()->popup(QPoint(0, 0));
        QStringList hints;
        for (QAction* a : more->menu()->actions())
            hints << a->text();
        QCOMPARE(hints, (QStringList{"Сохранить функцию…", "Открыть функцию…"}));
        // Its «Открыть функцию…» opens the dialog.
        WithFileDialog([&] { more->menu()->actions()[1]->trigger(); },
                       [](QFileDialog* f) { QCOMPARE(f->windowTitle(), QString("Открыть функцию")); });
        more->menu()->hide();
        // Wider twice, then narrow again, so buttons must also go back into the menu. At 740 only
        // the first fits, and «»» stays for the other.
        for (const auto& [width, save, open] : {std::tuple{740, true, false}, std::tuple{790, true, true},
                                               std::tuple{700, false, false}}) {
            Form1->Handle()->resize(width, Form1->Handle()->height());
            // Lets the resize and what follows from it be handled before the buttons are looked
            // at.
            QCoreApplication::processEvents();
            QCOMPARE(shown(), std::pair(save, open));
            QCOMPARE(more->isVisible(), !open);
        }
    }
};

ZVL_WINDOW_TEST_MAIN(FilesTest)

#include "FilesTest.moc"
