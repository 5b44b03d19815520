// «Система функций» through real events: «Ввести функцию» clicked, «Система функций ▾»
// clicked, the lines typed (a line that does not read and a line of other variables named
// under them, «Решить систему» disabled meanwhile), «Решить систему» clicked; the window's
// steps and result lines, a Karnaugh map per output and side with the shared conjunction in
// one colour, «Копировать» and «Сохранить…» through its file dialog.
#include "FunctionDialog.h"
#include "FunctionList.h"
#include "KarnaughView.h"
#include "CircuitTab.h"
#include "SystemWindow.h"
#include "TextWriter.h"
#include "WhenShown.h"
#include "Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace zvltest;

class SystemUiTest : public QObject {
    Q_OBJECT

    Windows windows_;

    // Types `text` into the list as keys, a line feed as Enter.
    static void Type(QPlainTextEdit* lines, const QString& text)
    {
        lines->setFocus();
        for (const QString& line : text.split('\n')) {
            QTest::keyClicks(lines, line);
            if (&line != &text.split('\n').back())
                QTest::keyClick(lines, Qt::Key_Return);
        }
    }
    static void Clear(QPlainTextEdit* lines)
    {
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lines, Qt::Key_Delete);
    }

private slots:
    void init() { windows_.Open(); }
    void cleanup()
    {
        delete SystemWindow.data();
        windows_.Close();
    }

    void enteredSolvedShownCopiedSaved()
    {
        QString said[3];
        bool enabled[3] = {true, true, false};
        WhenShown<TFunctionDialog> work([&](TFunctionDialog* d) {
            auto* list = Child<entry::TFunctionList>(d, "FunctionList");
            auto* lines = Child<QPlainTextEdit>(d, "FunctionLines");
            auto* solve = Child<QPushButton>(d, "SolveSystem");
            QVERIFY(!list->isVisible());
            QTest::mouseClick(Child<QPushButton>(d, "SystemToggle"), Qt::LeftButton);
            QVERIFY(list->isVisible());
            QCOMPARE(d->focusWidget(), lines);
            Type(lines, "3: 1, 7\n3: 9");
            said[0] = list->Message();
            enabled[0] = solve->isEnabled();
            Clear(lines);
            Type(lines, "3: 1, 7\n4: 7");
            said[1] = list->Message();
            enabled[1] = solve->isEnabled();
            Clear(lines);
            Type(lines, "3: 1, 7\n\n3: 7\n3: x1x2");
            said[2] = list->Message();
            enabled[2] = solve->isEnabled();
            QTest::mouseClick(solve, Qt::LeftButton);
        });
        QTest::mouseClick(Form1->ToolButtonEnter->Button(), Qt::LeftButton);
        QVERIFY(work.Answered());
        QVERIFY2(said[0].startsWith("Строка 2 (f2): "), qPrintable(said[0]));
        QVERIFY(!enabled[0]);
        QCOMPARE(said[1], QString("f2 — функция 4 переменных, а у системы их 3"));
        QVERIFY(!enabled[1]);
        QVERIFY2(said[2].startsWith("Система из 3 функций 3 переменных"), qPrintable(said[2]));
        QVERIFY(enabled[2]);
        // The dialog closed, the main window kept its own; the system's window solves.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(SystemWindow);
        if (SystemWindow->Solving()) {
            QSignalSpy solved(SystemWindow.data(), &TSystemWindow::Solved);
            QVERIFY(solved.wait(60000));
        }
        QVERIFY(SystemWindow->isVisible());
        const QString steps = Child<QTextBrowser>(SystemWindow, "SystemSteps")->toPlainText();
        for (const char* line : {"Минимальная система ДНФ: конъюнкций: 3, литералов: 8", "Склеивание с метками функций",
                                 "Совместная импликантная таблица", "Ядро", "Каждая функция отдельно"})
            QVERIFY2(steps.contains(QString::fromUtf8(line)), line);
        QVERIFY(Child<QLabel>(SystemWindow, "SystemSummary")->text().contains("Минимальная система КНФ"));

        // A map per output and side; x1·x2·x3 (f1 and f2) in one colour on both maps.
        auto* maps = Child<QWidget>(SystemWindow, "SystemMaps");
        QCOMPARE(maps->findChildren<TKarnaughView*>().size(), 6);
        auto styleOf = [&](const char* name, uint32_t mask, uint32_t value) {
            const KarnaughScene& scene = Child<TKarnaughView>(SystemWindow, name)->Scene();
            for (const KarnaughSceneGroup& g : scene.groups)
                if (g.group.term == method::Term{mask, value})
                    return g.style;
            return -1;
        };
        const int shared = styleOf("MapView-dnf-f1", 7, 7);
        QVERIFY(shared >= 0);
        QCOMPARE(styleOf("MapView-dnf-f2", 7, 7), shared);
        QVERIFY(styleOf("MapView-dnf-f1", 7, 1) != shared);
        auto* tabs = Child<QTabWidget>(SystemWindow, "SystemTabs");

        // «Схема», the last tab, clicked: the minimal system's circuit with f1 … f3, the shared
        // x1·x2·x3 one gate; the basis changed from the keyboard rebuilds it.
        auto* circuitTab = Child<TCircuitTab>(SystemWindow, "SystemCircuitTab");
        const int at = tabs->indexOf(circuitTab);
        QCOMPARE(at, tabs->count() - 1);
        QCOMPARE(tabs->tabText(at), QString("Схема"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(at).center());
        QCOMPARE(tabs->currentIndex(), at);
        QCOMPARE(circuitTab->Shown().outputs.size(), size_t(3));
        QCOMPARE(circuitTab->Shown().options.basis, method::Basis::Nand);
        auto* basis = Child<QComboBox>(circuitTab, "CircuitBasis");
        QSignalSpy rebuilt(circuitTab, &TCircuitTab::CircuitShown);
        basis->setFocus();
        QTest::keyClick(basis, Qt::Key_Up);
        QCOMPARE(rebuilt.count(), 1);
        const method::Circuit& c = circuitTab->Shown();
        QCOMPARE(c.options.basis, method::Basis::AndOrNot);
        const std::vector<method::Signal> x123 = {{method::Signal::Kind::Var, 1}, {method::Signal::Kind::Var, 2},
                                                  {method::Signal::Kind::Var, 3}};
        QCOMPARE(std::count_if(c.gates.begin(), c.gates.end(),
                               [&](const method::Gate& g) { return g.kind == method::GateKind::And && g.inputs == x123; }),
                 1);
        QCOMPARE(Child<QLabel>(circuitTab, "CircuitStatus")->text(),
                 QString("Элементов: %1, входов: %2").arg(c.gates.size()).arg(c.Inputs()));
        QVERIFY(Child<QTextBrowser>(circuitTab, "CircuitSteps")->toPlainText().contains("f3 = Э"));
        tabs->setCurrentWidget(maps);

        // «Копировать»: the whole report as text.
        QTest::mouseClick(Child<QPushButton>(SystemWindow, "CopySystem"), Qt::LeftButton);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, QString::fromStdString(writers::BlocksText(SystemWindow->Report()->blocks)));
        QVERIFY(copied.contains("  f1 = ¬x1·¬x2·x3 ∨ x1·x2·x3\n  f2 = x1·x2·x3\n  f3 = x1·x2\n"));

        // «Сохранить…»: the dialog answered, the PDF written as a job.
        QTemporaryDir dir;
        const QString path = dir.filePath("система.pdf");
        QSignalSpy ended(SystemWindow.data(), &TSystemWindow::SaveEnded);
        WhenShown<QFileDialog> answer([&](QFileDialog* d) {
            d->selectNameFilter("PDF (*.pdf)");
            TypeFileName(d, path);
        });
        QTest::mouseClick(Child<QPushButton>(SystemWindow, "SaveSystem"), Qt::LeftButton);
        QVERIFY(answer.Answered());
        if (ended.isEmpty())
            QVERIFY(ended.wait(60000));
        QCOMPARE(ended.size(), 1);
        QVERIFY2(ended[0][0].toBool(), qPrintable(ended[0][1].toString()));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(4), QByteArray("%PDF"));
        QVERIFY(Child<QLabel>(SystemWindow, "SystemStatus")->text().startsWith("Сохранено: «система.pdf»"));
    }
};

ZVL_WINDOW_TEST_MAIN(SystemUiTest)

#include "SystemUiTest.moc"
