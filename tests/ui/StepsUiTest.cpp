// «Проверка по шагам» in "Ход решения", through real events: the tab clicked, the steps typed
// key by key, «Проверить» clicked; every fault of each step shown, the missing terms only
// behind «Показать недостающие», a line that does not read selected in the text. And
// «Проверка»: a faulty answer's groups marked on the map, which then never calls it right.
#include "SolutionWindow.h"

#include "FunctionText.h"
#include "PasteGuard.h"
#include "KarnaughView.h"
#include "Windows.h"

#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextBrowser>
#include <QtTest>

using zvltest::Child;

class StepsUiTest : public QObject {
    Q_OBJECT

    static void ClickTab(TSolutionWindow& w, const QString& title)
    {
        auto* tabs = Child<QTabWidget>(&w, "Tabs");
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == title) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QCOMPARE(tabs->currentIndex(), i);
                return;
            }
        QFAIL(qPrintable("no tab " + title));
    }

    // Each character a key event carrying it; a line end is Return.
    static void Type(QWidget* to, const QString& text)
    {
        for (QChar c : text)
            if (c == '\n')
                QTest::keyClick(to, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

private slots:
    // Qt 6.4's text edits read the first of the clipboard's formats without looking whether it
    // has one: Ctrl+V, Shift+Insert or the middle button over an empty clipboard (no program
    // owns it) crashed, in the steps' text among others. With the program's guard nothing is
    // pasted then; a clipboard with text pastes as before.
    void pasteOfAnEmptyClipboardPastesNothing()
    {
        InstallPasteGuard();
        QPlainTextEdit plain;
        QTextEdit rich;
        for (QWidget* edit : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&rich)}) {
            edit->show();
            QVERIFY(QTest::qWaitForWindowExposed(edit));
            edit->setFocus();
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
            QGuiApplication::clipboard()->setMimeData(new QMimeData, QClipboard::Selection);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            QWidget* area = static_cast<QAbstractScrollArea*>(edit)->viewport();
            QTest::mouseClick(area, Qt::MiddleButton, {}, QPoint(10, 10));
            const auto text = [&] { return edit == &plain ? plain.toPlainText() : rich.toPlainText(); };
            QCOMPARE(text(), QString());
            QGuiApplication::clipboard()->setText("x1 ∨ x2");
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(text(), QString("x1 ∨ x2"));
            edit->hide();
        }
    }

    void stepsAreCheckedWithEveryFault()
    {
        TSolutionWindow w(nullptr);
        w.ShowSolution(method::ReadFunctionText("4: 2, 3, 7, 8, 12; d: 0").function, nullptr, nullptr);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* tabs = Child<QTabWidget>(&w, "Tabs");
        int steps = 0;  // right after «Проверка»
        while (steps < tabs->count() && tabs->tabText(steps) != "Проверка по шагам")
            ++steps;
        QVERIFY(steps > 0 && steps < tabs->count());
        QCOMPARE(tabs->tabText(steps - 1), QString("Проверка"));
        ClickTab(w, "Проверка по шагам");
        auto* text = Child<QPlainTextEdit>(&w, "StepsText");
        auto* check = Child<QPushButton>(&w, "StepsCheckButton");
        auto* missing = Child<QPushButton>(&w, "StepsShowMissing");
        auto* verdict = Child<QTextBrowser>(&w, "StepsVerdict");
        QVERIFY(!missing->isEnabled());

        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QVERIFY(text->hasFocus());
        Type(text, "шаг 1: 001-, 0-11, 1-00, -000, 0-00\nшаг 2: 0-1-\nпростые: 00-0, 001-, 0-11, 1-00, -000\n"
                   "ядро: 1-00, -000\nответ: x1'x3 + x1x3'x4'");
        QTest::mouseClick(check, Qt::LeftButton);
        const QString shown = verdict->toPlainText();
        const QString expected =
            "шаг 1: ОШИБКА: 0–00 не получается склеиванием: набор 4 — нуль; не хватает 1 импликанты\n"
            "шаг 2: ОШИБКА: 0–1– не получается склеиванием: набор 6 — нуль\n"
            "простые: ВЕРНО\n"
            "ядро: ОШИБКА: –000 не входит в ядро: её набор 8 (1000) покрывает и простая импликанта x₁x̅₃x̅₄; в ядре "
            "не хватает простой импликанты, которая одна покрывает набор 7 (0111)\n"
            "ответ: ОШИБКА: НЕ ИМПЛИКАНТА: 1-я конъюнкция x̅₁x₃ — не импликанта: на наборе 6 (0110) она равна 1, а "
            "функция равна 0\n"
            "Итого: верно 1 из 5";
        // The window writes the terms in its notation (x̅₁x₃), the words are those of --check-steps.
        QVERIFY2(shown.simplified() == QString(expected).simplified(), qPrintable(shown));
        QVERIFY(!shown.contains("не хватает:"));
        // The terms at fault marked in the text: 0-00, 0-1-, -000, x1'x3.
        QStringList marked;
        for (const QTextEdit::ExtraSelection& m : text->extraSelections())
            marked << m.cursor.selectedText();
        QCOMPARE(marked, (QStringList{"0-00", "0-1-", "-000", "x1'x3"}));
        // The missing ones behind the button, and hidden again.
        QVERIFY(missing->isEnabled());
        QTest::mouseClick(missing, Qt::LeftButton);
        QVERIFY2(verdict->toPlainText().contains("не хватает: 00–0"), qPrintable(verdict->toPlainText()));
        QVERIFY(verdict->toPlainText().contains("не хватает в ядре: 0–11"));
        QCOMPARE(missing->text(), QString("Скрыть недостающие"));
        QTest::mouseClick(missing, Qt::LeftButton);
        QVERIFY(!verdict->toPlainText().contains("не хватает:"));

        // A line that does not read: named, and its fault selected in the text (Ctrl+Enter checks).
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QVERIFY(text->hasFocus());
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Delete);
        QVERIFY(text->toPlainText().isEmpty());
        Type(text, "простые: 0000\nядро: 0-0");
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY2(verdict->toPlainText().startsWith("Ошибка записи: строка 2, позиция 7: в кубе 3 знака"),
                 qPrintable(verdict->toPlainText()));
        QCOMPARE(text->textCursor().selectedText(), QString("0-0"));
        QVERIFY(text->extraSelections().isEmpty());
        QVERIFY(!missing->isEnabled());
    }

    void theChecksMapMarksTheTermsAtFault()
    {
        TSolutionWindow w(nullptr);
        w.ShowSolution(method::ReadFunctionText("3: 0, 1, 2, 5-7").function, nullptr, nullptr);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ClickTab(w, "Проверка");
        auto* line = Child<QLineEdit>(&w, "AnswerLine");
        QTest::mouseClick(line, Qt::LeftButton);
        Type(line, "¬x1¬x3 ∨ ¬x2x3 ∨ x1x2 ∨ x1x3");
        QTest::keyClick(line, Qt::Key_Return);
        ClickTab(w, "Карта Карно");
        auto* view = Child<TKarnaughView>(&w, "KarnaughMap");
        const KarnaughScene& scene = view->Scene();
        QCOMPARE(scene.groups.size(), size_t(4));
        for (size_t g = 0; g < 4; ++g)
            QCOMPARE(scene.groups[g].faulty, g == 3);
        QVERIFY(scene.wrong.Empty());
        auto* legend = Child<QListWidget>(&w, "KarnaughLegend");
        for (int g = 0; g < 4; ++g)
            QCOMPARE(legend->item(g)->text().endsWith(" — с ошибкой"), g == 3);
        const QString note = Child<QLabel>(&w, "KarnaughAnswerNote")->text();
        QVERIFY2(!note.contains("верен на каждой клетке"), qPrintable(note));
        QVERIFY2(note.contains("Группы с ошибкой закрашены красным: x₁x₃"), qPrintable(note));
        // A right answer: nothing marked, and it says so.
        ClickTab(w, "Проверка");
        line->selectAll();
        Type(line, "x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3");
        QTest::keyClick(line, Qt::Key_Return);
        for (const KarnaughSceneGroup& g : view->Scene().groups)
            QVERIFY(!g.faulty);
        QVERIFY(Child<QLabel>(&w, "KarnaughAnswerNote")->text().contains("Он верен на каждой клетке."));
    }
};

QTEST_MAIN(StepsUiTest)
#include "StepsUiTest.moc"
