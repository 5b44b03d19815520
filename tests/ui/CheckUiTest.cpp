// The tab «Проверка»: an answer typed and checked with Enter or the button, through real key
// and mouse events; the verdict, the terms at fault on a red ground, the answer handed on.
#include "CheckTab.h"

#include "FunctionText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace method;

class CheckUiTest : public QObject {
    Q_OBJECT

    Solution solution = Solve(ReadFunctionText("3: 0, 1, 2, 5-7").function);

    // The tab's parts, found by name.
    static QLineEdit* Line(const TCheckTab& tab) { return tab.findChild<QLineEdit*>("AnswerLine"); }
    static QPushButton* Button(const TCheckTab& tab) { return tab.findChild<QPushButton*>("CheckButton"); }
    static QTextBrowser* Verdict(const TCheckTab& tab) { return tab.findChild<QTextBrowser*>("Verdict"); }
    static QLabel* Note(const TCheckTab& tab) { return tab.findChild<QLabel*>("Notations"); }

    static void Type(TCheckTab& tab, const QString& answer)
    {
        Line(tab)->clear();
        for (QChar c : answer)  // key events that carry the character, ¬ and ∨ too
            QTest::sendKeyEvent(QTest::Click, Line(tab), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(Line(tab)->text(), answer);
    }

    // Whether the characters of `what` (its last occurrence) in the verdict's answer paragraph
    // lie on a red ground.
    static bool Red(const TCheckTab& tab, const QString& what)
    {
        QTextDocument* doc = Verdict(tab)->document();
        const QTextBlock answer = doc->begin().next();  // the verdict line, then the answer
        const int at = answer.text().lastIndexOf(what);
        if (at < 0)
            return false;
        QTextCursor c(doc);
        bool red = true;
        for (int i = 0; i < what.size(); ++i) {
            c.setPosition(answer.position() + at + i + 1);
            red = red && c.charFormat().background().color() == QColor("#ffc8c8");
        }
        return red;
    }

private slots:
    void enterChecksAndHandsTheAnswerOn()
    {
        TCheckTab tab(nullptr);
        tab.resize(600, 400);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QVERIFY(!Line(tab)->isEnabled());
        QVERIFY(!Button(tab)->isEnabled());
        tab.ShowSolution(&solution);
        QVERIFY(Line(tab)->isEnabled());
        QVERIFY(Note(tab)->text().contains("(x1 ∨ ¬x2)(x3 ∨ x4)"));

        std::vector<std::tuple<Side, std::vector<Term>, QString>> read;
        connect(&tab, &TCheckTab::AnswerRead, this,
                [&](Side side, const std::vector<Term>& terms, const QString& text) { read.push_back({side, terms, text}); });

        Line(tab)->setFocus();
        Type(tab, "x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3");
        QTest::keyClick(Line(tab), Qt::Key_Return);
        QVERIFY2(Verdict(tab)->toPlainText().startsWith("Ответ верный: это минимальная ДНФ (литералов: 6) — ТДНФ "),
                 qPrintable(Verdict(tab)->toPlainText()));
        QVERIFY(!Red(tab, "x1x2"));
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(std::get<0>(read[0]), Side::Dnf);
        QCOMPARE(std::get<1>(read[0]).size(), size_t(3));
        QCOMPARE(std::get<1>(read[0])[0], (Term{0b110, 0b110}));
        QCOMPARE(std::get<2>(read[0]), QString("x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3"));

        // A redundant term: named, and on a red ground in the answer; the others are not.
        Type(tab, "¬x1¬x3 ∨ ¬x2x3 ∨ x1x2 ∨ x1x3");
        QTest::keyClick(Line(tab), Qt::Key_Enter);  // the keypad's Enter too
        QVERIFY2(Verdict(tab)->toPlainText().startsWith("Лишняя конъюнкция: 4-я конъюнкция x₁x₃ — лишняя"),
                 qPrintable(Verdict(tab)->toPlainText()));
        QVERIFY(Red(tab, "x1x3"));
        QVERIFY(!Red(tab, "x1x2"));
        QVERIFY(!Red(tab, "¬x1¬x3"));
        QCOMPARE(read.size(), size_t(2));

        // A CNF with a clause that is not an implicate, by the button.
        Type(tab, "(x1 ∨ ¬x2)(¬x1 ∨ x2 ∨ x3)");
        QTest::mouseClick(Button(tab), Qt::LeftButton);
        QVERIFY2(Verdict(tab)->toPlainText().startsWith("Не имплицента: 1-я дизъюнкция (x₁ ∨ x\u0305₂)"),
                 qPrintable(Verdict(tab)->toPlainText()));
        QVERIFY(Red(tab, "(x1 ∨ ¬x2)"));
        QVERIFY(!Red(tab, "(¬x1 ∨ x2 ∨ x3)"));
        QCOMPARE(read.size(), size_t(3));
        QCOMPARE(std::get<0>(read[2]), Side::Cnf);
    }

    void anErrorOfWritingIsPointedAt()
    {
        TCheckTab tab(nullptr);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        tab.ShowSolution(&solution);
        int read = 0;
        connect(&tab, &TCheckTab::AnswerRead, this, [&] { ++read; });
        Line(tab)->setFocus();
        Type(tab, "x1x2 ∨ x4");
        QTest::keyClick(Line(tab), Qt::Key_Return);
        QVERIFY2(Verdict(tab)->toPlainText().startsWith("Ошибка записи: позиция 8: переменной x4 нет"),
                 qPrintable(Verdict(tab)->toPlainText()));
        QVERIFY(Red(tab, "x"));  // the x of x4
        QVERIFY(!Red(tab, "x4"));
        QVERIFY(!Red(tab, "x1"));
        QCOMPARE(read, 0);
        // Another function clears the verdict; none clears and disables the tab.
        tab.ShowSolution(nullptr);
        QVERIFY(Verdict(tab)->toPlainText().isEmpty());
        QVERIFY(!Button(tab)->isEnabled());
        QTest::keyClick(Line(tab), Qt::Key_Return);
        QVERIFY(Verdict(tab)->toPlainText().isEmpty());
    }

    // An answer in letters is checked as in x1…xn, and the verdict area says which xi each
    // letter is; one in x1…xn, or one that does not read, says nothing of names.
    void answerInLettersSaysTheNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("names");
        QTest::newRow("lower") << "ab + a'c' + b'c" << "Ответ верный" << "Переменные: a = x1, b = x2, c = x3";
        QTest::newRow("upper") << "AB + A'C' + B'C" << "Ответ верный" << "Переменные: A = x1, B = x2, C = x3";
        QTest::newRow("xyz") << "xy + x'z' + y'z" << "Ответ верный" << "Переменные: x = x1, y = x2, z = x3";
        QTest::newRow("redundant") << "ab + a'c' + b'c + ac" << "Лишняя конъюнкция: 4-я конъюнкция x₁x₃"
                                   << "Переменные: a = x1, b = x2, c = x3";
        QTest::newRow("cnf") << "(a + b')(a' + b + c)" << "Не имплицента: 1-я дизъюнкция (x₁ ∨ x\u0305₂)"
                             << "Переменные: a = x1, b = x2, c = x3";
        QTest::newRow("indexed") << "x1x2 + x1'x3' + x2'x3" << "Ответ верный" << "";
        QTest::newRow("mixed kinds") << "ab + Ac" << "Ошибка записи" << "";
    }
    void answerInLettersSaysTheNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, verdict);
        QFETCH(QString, names);
        TCheckTab tab(nullptr);
        tab.resize(600, 400);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        tab.ShowSolution(&solution);
        QVERIFY(Note(tab)->text().contains("буквы a, b, c… (или A, B, C…) либо x, y, z, w"));
        int read = 0;
        connect(&tab, &TCheckTab::AnswerRead, this, [&] { ++read; });
        Line(tab)->setFocus();
        QTest::keyClicks(Line(tab), typed);
        QCOMPARE(Line(tab)->text(), typed);
        QTest::keyClick(Line(tab), Qt::Key_Return);
        const QString plain = Verdict(tab)->toPlainText();
        QVERIFY2(plain.startsWith(verdict), qPrintable(plain));
        // The verdict, the answer as written, then the names (when any).
        const QStringList paragraphs = plain.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(paragraphs.value(1), typed);
        QCOMPARE(paragraphs.value(2), names);
        QCOMPARE(paragraphs.size(), names.isEmpty() ? 2 : 3);
        QCOMPARE(read, verdict == "Ошибка записи" ? 0 : 1);
    }

    // With ZVL_CHECK_SHOTS=<folder>: a picture of the tab for each verdict, to look at.
    void shots()
    {
        const QString folder = qEnvironmentVariable("ZVL_CHECK_SHOTS");
        if (folder.isEmpty())
            QSKIP("ZVL_CHECK_SHOTS is not set");
        TCheckTab tab(nullptr);
        tab.resize(640, 300);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        tab.ShowSolution(&solution);
        const char* const answers[] = {"¬x1 ∨ x1x2", "(x1 ∨ ¬x2)(¬x1 ∨ x2 ∨ x3)", "¬x1¬x3 ∨ ¬x2x3",
                                       "¬x1¬x2¬x3 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x1x2", "¬x1¬x3 ∨ ¬x2x3 ∨ x1x2 ∨ x1x3",
                                       "¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3", "x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3", "x1x2 ∨ x4"};
        int n = 0;
        for (const char* a : answers) {
            Line(tab)->setText(QString::fromUtf8(a));
            QTest::keyClick(Line(tab), Qt::Key_Return);
            QVERIFY(tab.grab().save(QString("%1/check-%2.png").arg(folder).arg(++n)));
        }
    }
};

QTEST_MAIN(CheckUiTest)

#include "CheckUiTest.moc"
