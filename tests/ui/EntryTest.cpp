// Entering a function as set numbers or a truth column, the keyboard on the input grid,
// the shortcuts, and what assistive technology reads.
#include "FunctionDialog.h"
#include "GridKeyboard.h"
#include "Windows.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace vcl;
using zvltest::Choose;

class EntryTest : public QObject {
    Q_OBJECT

private:
    zvltest::Windows windows;
    QStringList& errors = windows.errors;

    // The function entered by clicks, as the user would.
    static void Click(int per, const std::vector<uint32_t>& values)
    {
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        Choose(Form1->ComboBoxKolKon, int(values.size()));
        Choose(Form1->ComboBoxKolPer, per);
        for (size_t r = 0; r < values.size(); ++r)
            for (int c = 0; c < per; ++c)
                if (!((values[r] >> (per - 1 - c)) & 1))
                    QTest::mouseClick(Form1->PanelSDNF->Handle(), Qt::LeftButton, {},
                                      SdnfLabs[r][c]->Letter->BoundsRect().center());
    }
    struct Snapshot {
        int kon, per;
        std::vector<uint32_t> values;
        QStringList bars;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Take()
    {
        Snapshot s{KolKon, KolPer, {}, {}};
        for (int r = 0; r < KolKon; ++r) {
            s.values.push_back(SdnfTerms[r].Value);
            QString row;
            for (int c = 0; c < KolPer; ++c)
                row += SdnfLabs[r][c]->BarLabel->Caption() == "_" ? "!" : "x";
            s.bars << row;
        }
        return s;
    }
    // Opens the dialog through its tool button and works it while it runs.
    static void WithDialog(const std::function<void(TFunctionDialog*)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFunctionDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            ran = true;
            work(d);
        });
        QTest::mouseClick(Form1->ToolButtonEnter->Button(), Qt::LeftButton);
        QVERIFY(ran);
    }
    static void Key(QWidget* w, int key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(w, Qt::Key(key), m); }

private slots:
    void init()
    {
        windows.Open();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Handle()));
    }
    void cleanup()
    {
        windows.Close();
    }

    void readingTheLine_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sets");     // when read
        QTest::addColumn<QString>("message");  // the error, or the note

        QTest::newRow("numbers and a range") << 3 << false << "0, 1, 2, 5–7" << "0 1 2 5 6 7" << "";
        QTest::newRow("blanks, semicolons, hyphen") << 3 << false << " 7;0  3 - 4 " << "7 0 3 4" << "";
        QTest::newRow("repeated set") << 2 << false << "3,1,3" << "3 1 3"
                                      << "Набор 3 указан повторно: повторы войдут в СДНФ как отдельные конъюнкции";
        QTest::newRow("out of range") << 3 << false << "0, 8" << ""
                                      << "Номер 8 вне диапазона 0–7 для 3 переменных";
        QTest::newRow("range out of range") << 2 << false << "1-9" << ""
                                            << "Номер 9 вне диапазона 0–3 для 2 переменных";
        QTest::newRow("backwards range") << 3 << false << "5-2" << "" << "Диапазон 5–2: начало больше конца";
        QTest::newRow("junk") << 3 << false << "1, a" << ""
                              << "Непонятная запись «a»: ожидаются номера наборов и диапазоны, например 0, 1, 5–7";
        QTest::newRow("one set") << 3 << false << "5" << ""
                                 << "Наборов: 1, а нужно не меньше 2 — в сетке от 2 до 20 конъюнкций";
        QTest::newRow("21 sets") << 5 << false << "0-20" << ""
                                 << "Наборов больше 20, а в сетке не больше 20 конъюнкций";
        QTest::newRow("empty") << 3 << false << "  " << "" << "Введите номера наборов, например 0, 1, 2, 5–7";
        QTest::newRow("column") << 3 << true << "11100111" << "0 1 2 5 6 7" << "";
        QTest::newRow("column too short") << 3 << true << "1110011" << ""
                                          << "Столбец для 3 переменных — 8 знаков 0 и 1, а введено 7";
        QTest::newRow("column other character") << 2 << true << "1102" << ""
                                                << "В столбце только 0 и 1, а встретилось «2»";
        QTest::newRow("column one set") << 2 << true << "0100" << ""
                                        << "Наборов: 1, а нужно не меньше 2 — в сетке от 2 до 20 конъюнкций";
        QTest::newRow("empty column") << 2 << true << "" << "" << "Введите столбец из 4 знаков 0 и 1";
    }
    void readingTheLine()
    {
        QFETCH(int, n);
        QFETCH(bool, column);
        QFETCH(QString, text);
        QFETCH(QString, sets);
        QFETCH(QString, message);
        FunctionReading r = ReadFunction(n, column ? FunctionForm::TruthColumn : FunctionForm::SetNumbers, text);
        QCOMPARE(r.message, message);
        QCOMPARE(r.ok, !sets.isEmpty());
        QStringList got;
        for (uint32_t s : r.sets)
            got << QString::number(s);
        if (r.ok)
            QCOMPARE(got.join(' '), sets);
    }

    void dialogEntersAsClicksWould()
    {
        const std::vector<uint32_t> values{0, 1, 2, 5, 6, 7};
        Click(3, values);
        const Snapshot byClicks = Take();
        for (bool resultMode : {false, true}) {
            // Start elsewhere: 4 × 5, in input or result mode.
            Click(5, {1, 2, 3, 4});
            if (resultMode)
                QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
            WithDialog([](TFunctionDialog* d) {
                d->VariablesBox->setValue(3);
                QTest::keyClicks(d->Line, "0, 1, 2, 5");
                QVERIFY(d->Buttons->button(QDialogButtonBox::Ok)->isEnabled());
                d->Line->insert("–7");  // the dash, as pasted
                QCOMPARE(d->Message->text(), QString());
                QTest::mouseClick(d->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            QCOMPARE(Take(), byClicks);
            QCOMPARE(Form1->ComboBoxKolKon->Text(), QString("6"));
            QCOMPARE(Form1->ComboBoxKolPer->Text(), QString("3"));
            QVERIFY(Form1->ToolButtonMin->Enabled());
            QVERIFY(!Form1->PanelFrame->Visible());
            QCOMPARE(int(PrimeCount), 0);
        }
        // A truth column; an error keeps OK disabled while typing; Cancel changes nothing.
        WithDialog([](TFunctionDialog* d) {
            d->VariablesBox->setValue(2);
            d->TruthColumnButton->setChecked(true);
            QTest::keyClicks(d->Line, "101");
            QVERIFY(!d->Buttons->button(QDialogButtonBox::Ok)->isEnabled());
            QCOMPARE(d->Message->text(), QString("Столбец для 2 переменных — 4 знаков 0 и 1, а введено 3"));
            QTest::keyClicks(d->Line, "1");
            QVERIFY(d->Buttons->button(QDialogButtonBox::Ok)->isEnabled());
            QTest::keyClick(d->Line, Qt::Key_Return);
        });
        QCOMPARE(int(KolKon), 3);
        QCOMPARE(int(KolPer), 2);
        QCOMPARE(Take().values, (std::vector<uint32_t>{0, 2, 3}));
        const Snapshot before = Take();
        WithDialog([](TFunctionDialog* d) {
            QTest::keyClicks(d->Line, "0, 1");
            QTest::mouseClick(d->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        QCOMPARE(Take(), before);
    }

    void keyboardOnTheGrid()
    {
        Click(3, std::vector<uint32_t>(20, 7));
        QWidget* panel = Form1->PanelSDNF->Handle();
        panel->setFocus(Qt::TabFocusReason);
        QVERIFY(panel->hasFocus());
        TGridKeyboard* k = Form1->GridKeyboard;
        QWidget* focusMark = panel->findChild<QWidget*>("gridFocusMark");
        QVERIFY(focusMark && focusMark->isVisible());
        Key(panel, Qt::Key_Right);
        Key(panel, Qt::Key_Right);
        Key(panel, Qt::Key_Right);  // stays at the last letter
        QCOMPARE(k->Col(), 2);
        Key(panel, Qt::Key_Home);
        QCOMPARE(k->Col(), 0);
        Key(panel, Qt::Key_Down);
        Key(panel, Qt::Key_Space);
        QCOMPARE(SdnfTerms[1].Value, 3u);  // x1 of row 2 negated, as a click does
        Key(panel, Qt::Key_Return);
        QCOMPARE(SdnfTerms[1].Value, 7u);
        // To the last row: the input area scrolls it into view.
        Key(panel, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(k->Row(), 19);
        QCOMPARE(k->Col(), 2);
        TScrollBox* box = Form1->ScrollBoxSDNF;
        QVERIFY(box->VertPosition() > 0);
        const QRect mark = focusMark->geometry();
        QVERIFY(mark.top() >= box->VertPosition() && mark.bottom() <= box->VertPosition() + box->Height());
        Key(panel, Qt::Key_Space);
        QCOMPARE(SdnfTerms[19].Value, 6u);
        Key(panel, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(box->VertPosition(), 0);
        // Result mode: no toggle from the keyboard.
        QTest::keyClick(Form1->Handle(), Qt::Key_F9);
        QVERIFY(!Form1->ToolButtonMin->Enabled());
        Form1->ScrollBoxSDNF->Handle()->setFocus();
        Key(Form1->ScrollBoxSDNF->Handle(), Qt::Key_Space);
        QCOMPARE(SdnfTerms[0].Value, 7u);
        QVERIFY(!focusMark->isVisible());
    }

    void shortcuts()
    {
        Click(3, {1, 2, 3});
        QTest::keyClick(Form1->Handle(), Qt::Key_F9);
        QCOMPARE(int(TupCount), 1);
        QTest::keyClick(Form1->Handle(), Qt::Key_F9);  // disabled in result mode: nothing
        QCOMPARE(int(TupCount), 1);
        QTest::keyClick(Form1->Handle(), Qt::Key_F1);
        QVERIFY(FormInfo->Handle()->isVisible());
        QVERIFY(!Form1->Enabled());
        QTest::keyClick(Form1->Handle(), Qt::Key_N, Qt::ControlModifier);  // the main window is disabled
        QCOMPARE(int(KolKon), 3);
        FormInfo->Close();
        QTest::keyClick(Form1->Handle(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(int(KolKon), 2);
        QVERIFY(Form1->ToolButtonMin->Enabled());
        WithDialog([](TFunctionDialog* d) { d->reject(); });  // the tool button
        Form1->Handle()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1->Handle()));
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<TFunctionDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        QTest::keyClick(Form1->Handle(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(opened);
        // The hints stay; assistive technology reads them as the buttons' names.
        QCOMPARE(Form1->ToolButtonEnter->Button()->toolTip(), QString("Ввести функцию"));
        QCOMPARE(Form1->ToolButtonEnter->Left(), 591);
        for (TToolButton* b : {Form1->ToolButtonNew, Form1->ToolButtonInf, Form1->ToolButtonMin,
                               Form1->ToolButtonSolution, Form1->ToolButtonEnter})
            QCOMPARE(QAccessible::queryAccessibleInterface(b->Button())->text(QAccessible::Name), b->Hint);
    }

    void accessibleTreeOfCase5()
    {
        Click(3, {0, 1, 2, 5, 6, 7});
        QAccessibleInterface* input = QAccessible::queryAccessibleInterface(Form1->PanelSDNF->Handle());
        QVERIFY(input);
        QCOMPARE(input->text(QAccessible::Name), QString("СДНФ"));
        QCOMPARE(input->childCount(), 6);
        QCOMPARE(input->child(3)->text(QAccessible::Name), QString("x1 и не x2 и x3"));
        QAccessibleInterface* cell = input->child(3)->child(1);
        QCOMPARE(cell->text(QAccessible::Name), QString("не x2"));
        QCOMPARE(cell->role(), QAccessible::CheckBox);
        QVERIFY(cell->state().checked);
        QCOMPARE(input->indexOfChild(input->child(3)), 3);
        QCOMPARE(cell->parent(), input->child(3));

        QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
        QAccessibleInterface* sokr = QAccessible::queryAccessibleInterface(Form1->GroupBoxSokrDNF->Handle());
        QCOMPARE(sokr->text(QAccessible::Name), QString("Сокращенная ДНФ"));
        QStringList primes;
        for (int i = 0; i < sokr->childCount(); ++i)
            primes << sokr->child(i)->text(QAccessible::Name);
        QCOMPARE(primes, QStringList({"не x1 и не x2", "не x1 и не x3", "не x2 и x3", "x2 и не x3", "x1 и x3",
                                      "x1 и x2"}));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(TupBoxes[0]->Handle());
        QCOMPARE(box->text(QAccessible::Name), QString("Тупиковая ДНФ №1"));
        QCOMPARE(box->childCount(), 3);
        QCOMPARE(box->child(0)->text(QAccessible::Name), QString("не x1 и не x3"));
        QCOMPARE(box->child(0)->child(0)->role(), QAccessible::StaticText);
        // Released with the results: the rows are gone, nothing dangles.
        QTest::mouseClick(Form1->ToolButtonNew->Button(), Qt::LeftButton);
        QCOMPARE(sokr->childCount(), 0);
        QCOMPARE(input->childCount(), 2);
        QCOMPARE(input->child(0)->text(QAccessible::Name), QString("x1 и x2"));
    }

    void constantOneIsReadAsOne()
    {
        Click(2, {0, 1, 2, 3});
        QTest::mouseClick(Form1->ToolButtonMin->Button(), Qt::LeftButton);
        QAccessibleInterface* sokr = QAccessible::queryAccessibleInterface(Form1->GroupBoxSokrDNF->Handle());
        QCOMPARE(sokr->childCount(), 1);
        QCOMPARE(sokr->child(0)->text(QAccessible::Name), QString("1"));
    }
};

ZVL_WINDOW_TEST_MAIN(EntryTest)

#include "EntryTest.moc"
