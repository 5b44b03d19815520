// The tab «Карта Карно»: the map painted at two sizes, the form selector, the cell named under
// the pointer and at the keyboard's cell, the accessible table and legend, the map for
// documents, «Сохранить карту…» writing the map shown as SVG. With ZVL_KARNAUGH_SHOTS=<folder> it also saves pictures of a few maps to look at.
#include "MapPicture.h"
#include "KarnaughTab.h"
#include "KarnaughView.h"
#include "WhenShown.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace method;

namespace {

// The corners ¬x2·¬x4, the two columns ¬x1·¬x4 wrapping left to right, and x3·x4.
const Function Corners{4, {0, 2, 3, 4, 6, 7, 8, 10, 11, 15}, {}};

int CountColour(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                24)
                ++n;
        }
    return n;
}

QPoint Centre(const QRectF& r) { return r.center().toPoint(); }

}  // namespace

class KarnaughUiTest : public QObject {
    Q_OBJECT

private:
    Solution solution;
    TKarnaughTab* tab = nullptr;
    // The tab's parts, found by name.
    QComboBox* FormBox() const { return tab->findChild<QComboBox*>("KarnaughForm"); }
    QCheckBox* ZerosBox() const { return tab->findChild<QCheckBox*>("KarnaughZeros"); }
    TKarnaughView* View() const { return tab->findChild<TKarnaughView*>("KarnaughMap"); }
    QListWidget* Legend() const { return tab->findChild<QListWidget*>("KarnaughLegend"); }
    QLabel* Status() const { return tab->findChild<QLabel*>("KarnaughStatus"); }
    QLabel* NotDrawn() const { return tab->findChild<QLabel*>("KarnaughNotDrawn"); }

    void Show(const Function& f)
    {
        solution = Solve(f);
        tab->ShowSolution(&solution);
        QCoreApplication::processEvents();  // the legend's new width laid out
    }

private slots:
    void init()
    {
        tab = new TKarnaughTab(nullptr);
        tab->resize(720, 460);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab));
    }
    void cleanup()
    {
        delete tab;
        tab = nullptr;
    }

    // Painted at two sizes: every group's colour shows, and the map grows with the widget.
    void paintsAtTwoSizes()
    {
        Show(Corners);
        QCOMPARE(FormBox()->currentText(), QString("Минимальная ДНФ"));
        const KarnaughScene& scene = View()->Scene();
        QCOMPARE(scene.groups.size(), solution.dnf.minimum.size());
        QCOMPARE(int(scene.groups.size()), 3);
        int small = 0;
        for (QSize size : {QSize(560, 380), QSize(1100, 800)}) {
            tab->resize(size);
            QCoreApplication::processEvents();
            QImage image = View()->grab().toImage();
            QVERIFY(!image.isNull());
            for (const KarnaughSceneGroup& g : scene.groups)
                QVERIFY2(CountColour(image, KarnaughGroupColour(g.style)) > 50, qPrintable(g.text));
            QVERIFY(CountColour(image, Qt::white) > 1000);
            int cell = int(View()->CellRect(0).width());
            QVERIFY(cell > small);
            small = cell;
        }
        // Twice the pixels on a 2× screen, drawn anew (not a scaled copy): the outline is as
        // thin, in pixels per unit, as at 1×.
        QImage twice(View()->size() * 2, QImage::Format_ARGB32_Premultiplied);
        twice.setDevicePixelRatio(2);
        twice.fill(Qt::transparent);
        View()->render(&twice);
        QColor first = KarnaughGroupColour(scene.groups[0].style);
        QVERIFY(CountColour(twice, first) > 3 * CountColour(View()->grab().toImage(), first));
    }

    // The selector offers the minimal, the reduced and every dead-end form of both sides; a
    // CNF shows groups of zeros with clauses in the legend; an answer joins the choices.
    void formsToChoose()
    {
        Show({3, {0, 1, 2, 5, 6, 7}, {}});
        QStringList items;
        for (int i = 0; i < FormBox()->count(); ++i)
            items << FormBox()->itemText(i);
        QCOMPARE(items.mid(0, 3), (QStringList{"Минимальная ДНФ", "Сокращенная ДНФ", "ТДНФ 1"}));
        QCOMPARE(items.filter(QRegularExpression("^ТДНФ \\d+$")).size(), int(solution.dnf.deadEnds.size()));
        QVERIFY(items.contains("Минимальная КНФ") && items.contains("Сокращенная КНФ") && items.contains("ТКНФ 1"));
        QCOMPARE(Legend()->count(), int(solution.dnf.minimum.size()));

        FormBox()->setCurrentIndex(items.indexOf("Сокращенная ДНФ"));
        QCOMPARE(Legend()->count(), int(solution.dnf.primes.size()));
        FormBox()->setCurrentIndex(items.indexOf("Минимальная КНФ"));
        QCOMPARE(View()->Scene().side, Side::Cnf);
        QVERIFY(Legend()->item(0)->text().startsWith("("));
        QVERIFY(!ZerosBox()->isEnabled());
        for (const KarnaughSceneGroup& g : View()->Scene().groups)
            for (uint32_t set : g.sets)
                QCOMPARE(solution.function.At(set), Value::Zero);  // this function has no don't-cares

        tab->ShowAnswer(Side::Dnf, {{0b100, 0b000}}, "x1'");
        QCOMPARE(FormBox()->currentText(), QString("Ответ из «Проверки»: x\u0305₁"));
        QVERIFY(FormBox()->itemData(FormBox()->currentIndex(), Qt::ToolTipRole).toString().endsWith("Как написан: x1'"));
        // ¬x1 covers 0, 1, 2 and the zero 3, and leaves 5, 6, 7: the legend's second line
        // says what the crosses mean.
        QCOMPARE(Legend()->count(), 2);
        QCOMPARE(Legend()->item(0)->text(), QString("x\u0305₁"));
        QVERIFY(Legend()->item(1)->text().startsWith("✕ — ответ здесь неверен"));
        int count = FormBox()->count();
        tab->ShowAnswer(Side::Dnf, {{0b100, 0b100}}, "x1");  // replaces the one before
        QCOMPARE(FormBox()->count(), count);
        QCOMPARE(Legend()->item(0)->text(), QString("x₁"));
        QString longAnswer = QString("x1·x2·x3 ∨ ").repeated(7) + "x1";
        std::vector<Term> longForm(7, Term{0b111, 0b111});
        longForm.push_back({0b100, 0b100});
        tab->ShowAnswer(Side::Dnf, longForm, longAnswer);  // cut in the selector, whole in its tip
        QCOMPARE(FormBox()->currentText().size(), 40);
        QVERIFY(FormBox()->currentText().endsWith("…"));
        QCOMPARE(FormBox()->itemData(FormBox()->currentIndex(), Qt::ToolTipRole).toString(),
                 "Ответ из «Проверки»: " + QString("x₁x₂x₃ ∨ ").repeated(7) + "x₁\nКак написан: " + longAnswer);
        QVERIFY(FormBox()->sizeHint().width() < 500);

        // Seven variables: no map, the reason.
        Show({7, {0, 1, 127}, {}});
        QVERIFY(NotDrawn()->isVisible());
        QCOMPARE(NotDrawn()->text(), QString("Карта Карно строится для функций от 2 до 6 переменных"));
        QVERIFY(KarnaughPicture(solution, Side::Dnf, "k").id.isEmpty());
        Show({2, {1}, {}});
        QVERIFY(View()->isVisible());
    }

    // The pointer on a cell names it; on a group's outline it marks the group and its legend
    // entry; the arrow keys move the keyboard's cell, with its mark only while the keyboard
    // is in use.
    // «Сохранить карту…» through the save dialog: the form chosen, its groups and every cell.
    void savesTheMapShown()
    {
        Show(Corners);
        const int reduced = FormBox()->findText("Сокращенная КНФ");
        QVERIFY(reduced >= 0);
        FormBox()->setCurrentIndex(reduced);
        QTemporaryDir dir;
        const QString path = dir.filePath("карта КНФ.svg");
        {
            zvltest::WhenShown<QFileDialog> answer([&](QFileDialog* d) { zvltest::TypeFileName(d, path); });
            QTest::mouseClick(tab->findChild<QPushButton*>("KarnaughSave"), Qt::LeftButton);
            QVERIFY(answer.Answered());
        }
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(saved.readAll());
        QVERIFY(svg.contains("<title>Карта Карно: сокращенная КНФ</title>"));
        QCOMPARE(svg.count("class=\"cell\""), 16);
        QCOMPARE(svg.count("class=\"group\""), int(solution.cnf.primes.size()));
        QCOMPARE(svg.count("class=\"group\""), Legend()->count());
    }

    void pointerAndKeyboard()
    {
        Show(Corners);
        TKarnaughView* view = View();
        QTest::mouseMove(view, Centre(view->CellRect(10)));
        QTRY_COMPARE(Status()->text(), QString("Набор 10, x₁x₂x₃x₄ = 1010: 1; в группе x\u0305₂x\u0305₄"));
        QCOMPARE(view->HighlightedGroup(), -1);

        // Onto the outline of the corner group, just inside cell 0's top left corner.
        int corner = -1;
        for (int g = 0; g < int(view->Scene().groups.size()); ++g)
            if (view->Scene().groups[g].text == "x\u0305₂x\u0305₄")
                corner = g;
        QVERIFY(corner >= 0);
        QRectF cell0 = view->CellRect(0);
        const KarnaughSceneGroup& group = view->Scene().groups[corner];
        double scale = view->ToWidget().m11();
        double depth = 3 + group.level * std::min(4.5, (0.3 * KarnaughGeometry::Cell - 3) / std::max(1, view->Scene().levels - 1));
        QTest::mouseMove(view, (cell0.bottomLeft() + QPointF(cell0.width() / 2, -depth * scale)).toPoint());
        QTRY_COMPARE(view->HighlightedGroup(), corner);
        QCOMPARE(Legend()->currentRow(), corner);
        QVERIFY(Legend()->item(corner)->isSelected());

        // Hovering a legend entry marks its group.
        QTest::mouseMove(view, QPoint(1, 1));
        QTRY_COMPARE(view->HighlightedGroup(), -1);
        emit Legend()->itemEntered(Legend()->item(1));
        QCOMPARE(view->HighlightedGroup(), 1);

        // The keyboard: Tab-focus puts the mark on the first cell; the arrows move it and the
        // status names the cell; a click hides the mark.
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(view->KeyboardInUse());
        QCOMPARE(view->CursorSet(), 0);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->CursorSet(), 1);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->CursorSet(), 5);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->CursorSet(), 10);  // row 10, column 10
        QTest::keyClick(view, Qt::Key_Right);  // stays at the edge
        QCOMPARE(view->CursorSet(), 10);
        QTest::mouseMove(Status());
        QTRY_VERIFY(Status()->text().startsWith("Набор 10,"));
        QTest::mouseClick(view, Qt::LeftButton, {}, Centre(view->CellRect(3)));
        QVERIFY(!view->KeyboardInUse());
        QCOMPARE(view->CursorSet(), 3);

        // «Показывать нули» off: the zeros are not drawn (the set numbers still are).
        QImage with = view->grab().toImage();
        ZerosBox()->setChecked(false);
        QVERIFY(!view->Scene().showZeros);
        QVERIFY(view->grab().toImage() != with);
    }

    // Assistive technology reads the map as a table of cells and the legend as a list.
    void accessibleTableAndLegend()
    {
        QAccessible::setActive(true);
        for (int vars : {4, 6}) {
            Show(vars == 4 ? Corners : Function{6, {0, 5, 63}, {1}});
            QAccessibleInterface* map = QAccessible::queryAccessibleInterface(View());
            QVERIFY(map);
            QCOMPARE(map->role(), QAccessible::Table);
            QCOMPARE(map->childCount(), 1 << vars);
            QAccessibleTableInterface* table = map->tableInterface();
            QVERIFY(table);
            QCOMPARE(table->rowCount() * table->columnCount(), 1 << vars);
            // The second row, third column: x1x2 = 01, x3x4 = 11 (4 variables); for six, the
            // first row and column of the sub-map x1x2 = 01.
            QAccessibleInterface* cell = vars == 4 ? table->cellAt(1, 2) : table->cellAt(0, 4);
            QVERIFY(cell && cell->isValid());
            QCOMPARE(cell->role(), QAccessible::Cell);
            QString expected = vars == 4 ? "Набор 7, x1x2x3x4 = 0111: 1; в группе x3·x4"
                                         : "Набор 16, x1x2x3x4x5x6 = 010000: 0";
            QCOMPARE(cell->text(QAccessible::Name), expected);
            QCOMPARE(map->indexOfChild(cell), vars == 4 ? 6 : 4);
            QVERIFY(cell->tableCellInterface());
            QCOMPARE(cell->tableCellInterface()->rowIndex(), vars == 4 ? 1 : 0);
            QVERIFY(map->rect().contains(cell->rect().center()));
            QAccessibleInterface* legend = QAccessible::queryAccessibleInterface(Legend());
            QCOMPARE(legend->role(), QAccessible::List);
            QCOMPARE(legend->childCount(), std::max<int>(1, int(solution.dnf.minimum.size())));
        }
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(Legend())->child(0);
        QVERIFY(first->text(QAccessible::Name).contains("клетки"));
        QAccessible::setActive(false);
    }

    // For documents: SVG with every cell and group, and the same picture through QPainter.
    void documentPicture()
    {
        Solution s = Solve(Corners);
        DocumentPicture p = KarnaughPicture(s, Side::Dnf, "karnaugh-dnf");
        QCOMPARE(p.id, QString("karnaugh-dnf"));
        QVERIFY(p.size.width() > 100 && p.size.height() > 100);
        QVERIFY(p.svg.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\""));
        QVERIFY(p.svg.endsWith("</svg>"));
        for (int set = 0; set < 16; ++set)
            QVERIFY(p.svg.contains(QString(">%1</text>").arg(set)));
        QCOMPARE(p.svg.count(">1</text>"), 10 + 1);  // the ones and the set number 1
        // Three groups, three colours.
        for (int style = 0; style < 3; ++style)
            QVERIFY(p.svg.contains(QString("stroke=\"%1\"").arg(KarnaughGroupColour(style).name())));
        QVERIFY(!p.svg.contains(QString("stroke=\"%1\"").arg(KarnaughGroupColour(3).name())));

        QImage image(p.size.toSize() * 2, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        p.paint(painter, QRectF(QPointF(0, 0), p.size * 2));
        painter.end();
        QVERIFY(CountColour(image, KarnaughGroupColour(0)) > 50);

        QString legend = KarnaughLegendHtml(s, Side::Dnf);
        QVERIFY(legend.contains("x\u0305₂x\u0305₄") && legend.contains("клетки 0, 2, 8, 10"));
        QVERIFY(legend.contains(KarnaughGroupColour(0).name()));
        QVERIFY(KarnaughLegendHtml(s, Side::Cnf).contains("(x₃ ∨ x\u0305₄)</td><td>клетки 1, 5, 9, 13"));
    }

    // Pictures to look at: ZVL_KARNAUGH_SHOTS=<folder> (run once more with QT_SCALE_FACTOR=2).
    void shots()
    {
        QString folder = qEnvironmentVariable("ZVL_KARNAUGH_SHOTS");
        if (folder.isEmpty())
            QSKIP("ZVL_KARNAUGH_SHOTS not set");
        QDir().mkpath(folder);
        struct Shot {
            const char* name;
            Function f;
            int form;  // index in the selector
        } shots[] = {
            {"3vars", {3, {0, 1, 2, 5, 6, 7}, {}}, 0},
            {"4vars-corners", Corners, 0},
            {"4vars-dontcares", {4, {0, 2, 3, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15}}, 0},
            {"5vars", {5, {0, 1, 2, 3, 5, 7, 13, 15, 16, 17, 18, 19, 21, 23, 26, 30}, {}}, 0},
            {"6vars", {6, {0, 2, 5, 7, 8, 10, 13, 15, 21, 23, 29, 31, 32, 34, 40, 42, 45, 47, 61, 63}, {}}, 0},
            {"2vars", {2, {0, 1, 3}, {}}, 0},
            {"4vars-reduced", Corners, 1},
            {"6vars-reduced", {6, {0, 1, 2, 3, 5, 6, 9, 12, 14, 17, 18, 20, 27, 30, 33, 36, 40, 45, 51, 54, 58, 60, 63}, {}}, 1},
            {"4vars-cnf", Corners, 4},
        };
        int ratio = int(tab->devicePixelRatio());
        for (const Shot& s : shots) {
            Show(s.f);
            FormBox()->setCurrentIndex(s.form);
            tab->resize(s.f.vars >= 5 ? QSize(900, 720) : QSize(720, 460));
            QCoreApplication::processEvents();
            QString path = QString("%1/%2@%3x.png").arg(folder, s.name).arg(ratio);
            QVERIFY(tab->grab().save(path));
            if (QString(s.name) == "4vars-corners") {
                // Hover on a group, and the keyboard mark.
                QTest::mouseMove(View(), Centre(View()->CellRect(5)));
                View()->SetLegendGroup(0);
                View()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(View(), Qt::Key_Down);
                QVERIFY(tab->grab().save(QString("%1/4vars-hover@%2x.png").arg(folder).arg(ratio)));
                View()->clearFocus();
            }
            // For documents: the SVG, and a PDF page drawn by the same code (as vectors: no
            // image in the file).
            Solution sol = Solve(s.f);
            DocumentPicture p = KarnaughPicture(sol, Side::Dnf, "k");
            if (p.id.isEmpty() || s.form != 0)
                continue;
            QFile svg(QString("%1/%2.svg").arg(folder, s.name));
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(p.svg.toUtf8());
            svg.close();
            QString pdfPath = QString("%1/%2.pdf").arg(folder, s.name);
            {
                QPdfWriter pdf(pdfPath);
                pdf.setPageSize(QPageSize(QPageSize::A4));
                pdf.setResolution(1200);
                QPainter painter(&pdf);
                double dots = 1200.0 / 72;
                p.paint(painter, QRectF(QPointF(0, 0), p.size * dots));
            }
            QImage painted((p.size * 3).toSize(), QImage::Format_RGB32);
            painted.fill(Qt::white);
            {
                QPainter painter(&painted);
                p.paint(painter, QRectF(QPointF(0, 0), p.size * 3));
            }
            QVERIFY(painted.save(QString("%1/%2-paint.png").arg(folder, s.name)));
            QFile written(pdfPath);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY(!written.readAll().contains("/Subtype /Image"));
        }
    }
};

QTEST_MAIN(KarnaughUiTest)
#include "KarnaughUiTest.moc"
