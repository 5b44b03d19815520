#include "FunctionDialog.h"

#include "CompletenessDialog.h"
#include "Formula.h"
#include "FunctionList.h"
#include "SystemWindow.h"
#include "ValueViews.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }
QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

// A message as the label shows it: a long run without blanks (a quoted item, a long number)
// may break anywhere, so the label never needs more than the dialog's width; the examples
// and the window's name stay on one line.
QString Wrappable(const QString& message)
{
    // A run of 16 characters stays whole; one of 17 gets a zero-width space before each character
    // after the first.
    constexpr int LongWord = 16;
    QString out;
    const int n = int(message.size());
    for (int i = 0; i < n;) {
        if (message[i].isSpace()) {
            out += message[i++];
            continue;
        }
        int end = i;
        while (end < n && !message[end].isSpace())
            ++end;
        for (int k = i; k < end; ++k) {
            // No break may fall before a low surrogate or a combining mark: that would cut a
            // character in two or part a mark from its base.
            if (end - i > LongWord && k > i && !message[k].isLowSurrogate() && !message[k].isMark())
                out += QChar(0x200B);
            out += message[k];
        }
        i = end;
    }
    // Must follow the loop above and matches only phrases it left intact. No-break spaces hold the
    // words together, and word joiners on both sides keep a line from ending at the dash.
    for (const char* phrase : {"0, 1, 2, 5–7", "0, 1, 5–7", "0, 1, 3", "0, 2–3", "«Ход решения»"}) {
        QString kept = QString(phrase).replace(' ', QChar(0x00A0)).replace("–", "\u2060–\u2060");
        out.replace(QString(phrase), kept);
    }
    return out;
}

bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

// A code-point index into a line's text as a QString (UTF-16) index.
int Utf16Index(const QString& s, size_t codePoints)
{
    // Characters outside the basic plane take two units. In "a😀b" code point 2, the "b", gives 1 +
    // 2 = 3. An index past the end stops at the text's length.
    int i = 0;
    for (size_t k = 0; k < codePoints && i < s.size(); ++k)
        i += s[i].isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    return i;
}

constexpr size_t ShownReading = 200;  // characters of the parenthesised reading in the message

}  // namespace

method::FunctionReading TFunctionDialog::Read(const Entry& e)
{
    if (e.formula && !e.column) {
        method::FunctionReading r;
        if (Blank(e.function)) {
            r.message = "Введите формулу, например (x1 → x2) ⊕ x3. Порядок действий: отрицание, "
                        "конъюнкция, ⊕, ∨, →, ↔; ↑ и ↓ только в скобках";
            return r;
        }
        method::FormulaReading f = method::ReadFormula(Utf8(e.function), e.variables);
        r.ok = f.ok;
        r.message = std::move(f.message);
        r.function = std::move(f.function);
        r.entered = r.function.ones;
        r.formula = std::move(f.parenthesised);
        r.names = std::move(f.names);
        return r;
    }
    return e.column ? method::ReadTruthColumn(e.variables, Utf8(e.function))
                    : method::ReadSetNumbers(e.variables, Utf8(e.function), Utf8(e.dontCares));
}

TFunctionDialog::TFunctionDialog(QWidget* parent, const Entry& start) : QDialog(parent)
{
    setWindowTitle("Ввод функции");
    setObjectName("FunctionDialog");
    setModal(true);

    variables_ = new QSpinBox(this);
    variables_->setObjectName("Variables");
    variables_->setRange(method::MinVars, method::MaxVars);
    variables_->setValue(std::clamp(start.variables, method::MinVars, method::MaxVars));
    variables_->setAccessibleName("Количество переменных");

    setNumbers_ = new QRadioButton("&Номера наборов", this);
    setNumbers_->setObjectName("SetNumbers");
    truthColumn_ = new QRadioButton("&Столбец таблицы истинности", this);
    truthColumn_->setObjectName("TruthColumn");
    formula_ = new QRadioButton("Фор&мула", this);
    formula_->setObjectName("Formula");
    form_ = start.column ? Form::Column : start.formula ? Form::Formula : Form::SetNumbers;
    (form_ == Form::Column ? truthColumn_ : form_ == Form::Formula ? formula_ : setNumbers_)->setChecked(true);
    auto* forms = new QButtonGroup(this);
    forms->addButton(setNumbers_);
    forms->addButton(truthColumn_);
    forms->addButton(formula_);

    function_ = new QLineEdit(start.function, this);
    function_->setObjectName("Function");
    function_->setMinimumWidth(320);
    function_->setAccessibleName("Функция");
    dontCares_ = new QLineEdit(form_ == Form::SetNumbers ? start.dontCares : QString(), this);
    dontCares_->setObjectName("DontCares");
    dontCares_->setPlaceholderText("необязательно");
    dontCares_->setAccessibleName("Безразличные наборы");

    // The message never widens the dialog (long items break anywhere) and has room for four
    // lines, so the dialog keeps its size whatever is typed.
    message_ = new QLabel(this);
    message_->setObjectName("Message");
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    message_->setFixedHeight(4 * message_->fontMetrics().lineSpacing());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName("Ok");
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName("Cancel");
    cancel->setText("Отмена");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Reading().ok)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A set of functions with this one first: Post's table in a dialog of its own (a button
    // on the left of the buttons' row).
    auto* completeness = new QPushButton("Полнота системы…", this);
    completeness->setObjectName("Completeness");
    completeness->setAutoDefault(false);
    connect(completeness, &QPushButton::clicked, this, [this] { OpenCompletenessDialog(this, Reading()); });

    // The function by clicking, after the lines and the buttons in the order of the focus.
    views_ = new entry::TEntryViews(this);
    connect(views_, &entry::TEntryViews::Edited, this, [this] { WriteViews(); });

    auto* form = new QFormLayout;
    form->addRow("&Количество переменных:", variables_);
    auto* which = new QHBoxLayout;
    which->addWidget(setNumbers_);
    which->addWidget(truthColumn_);
    which->addWidget(formula_);
    which->addStretch();
    form->addRow("Запись:", which);
    form->addRow("&Функция:", function_);
    form->addRow("&Безразличные наборы:", dontCares_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(message_);
    all->addWidget(views_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(completeness);
    bottom->addWidget(buttons, 1);
    all->addLayout(bottom);

    // A system of functions, after the dialog's own controls, shown on «Система функций»: the
    // list f1 … fm and «Решить систему», which closes the dialog and opens «Система функций».
    static QString systemText;  // the list as typed last, for the next dialog
    auto* systemToggle = new QPushButton("Система функций ▾", this);
    systemToggle->setObjectName("SystemToggle");
    systemToggle->setCheckable(true);
    systemToggle->setAutoDefault(false);
    bottom->insertWidget(1, systemToggle);  // beside «Полнота системы…», left of ОК
    auto* systemBox = new QGroupBox("Система функций f1 … fm, по одной в строке", this);
    systemBox->setObjectName("SystemBox");
    auto* list = new entry::TFunctionList(systemBox);
    auto* solveSystem = new QPushButton("Решить с&истему", systemBox);
    solveSystem->setObjectName("SolveSystem");
    auto* systemLayout = new QVBoxLayout(systemBox);
    systemLayout->addWidget(list);
    systemLayout->addWidget(solveSystem, 0, Qt::AlignRight);
    all->insertWidget(all->indexOf(bottom), systemBox);  // opens above the buttons' row
    systemBox->hide();
    connect(systemToggle, &QPushButton::toggled, systemBox, [systemBox](bool on) {
        systemBox->setVisible(on);
        if (on)
            systemBox->findChild<QPlainTextEdit*>()->setFocus();
    });
    connect(list, &entry::TFunctionList::Changed, solveSystem, [list, solveSystem] {
        solveSystem->setEnabled(list->Valid());
        systemText = list->Text();
    });
    list->SetText(systemText);
    solveSystem->setEnabled(list->Valid());
    connect(solveSystem, &QPushButton::clicked, this, [this, list] {
        if (!list->Valid())
            return;
        const method::System system = list->System();
        QWidget* owner = parentWidget();
        reject();
        OpenSystemWindow(owner, system);
    });

    connect(variables_, &QSpinBox::valueChanged, this, [this] {
        Reread();
        SelectError();
    });
    connect(forms, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            SwitchForm();
    });
    connect(function_, &QLineEdit::returnPressed, this, [this] { SelectError(); });
    for (QLineEdit* line : {function_, dontCares_}) {
        connect(line, &QLineEdit::textChanged, this, [this] { Reread(); });
        connect(line, &QLineEdit::textEdited, this, [this] {
            edited_ = true;
            Reread();
        });
    }
    Reread();
    function_->setFocus();
}

// Tells which button is checked now, while form_ tells which form the text is in; the two differ
// only until SwitchForm has caught up.
TFunctionDialog::Form TFunctionDialog::CurrentForm() const
{
    return truthColumn_->isChecked() ? Form::Column : formula_->isChecked() ? Form::Formula : Form::SetNumbers;
}

TFunctionDialog::Entry TFunctionDialog::Current() const
{
    const Form form = CurrentForm();
    // The initialisers follow the order of Entry's fields, where formula is last. Don't-cares left
    // in the disabled line are not passed on.
    return Entry{variables_->value(), form == Form::Column, function_->text(),
                 form == Form::SetNumbers ? dontCares_->text() : QString(), form == Form::Formula};
}

// What is typed is converted to the other form when it reads; otherwise it stays as typed.
// A function with don't-cares has no formula: it stays as typed.
void TFunctionDialog::SwitchForm()
{
    const Form to = CurrentForm();
    if (to == form_)
        return;
    // The new button is already checked, so Current describes the new form; the flags and the
    // don't-cares are put back to the form the text was typed in.
    Entry was = Current();
    was.column = form_ == Form::Column;
    was.formula = form_ == Form::Formula;
    was.dontCares = form_ == Form::SetNumbers ? dontCares_->text() : QString();
    // Set before the lines are rewritten, since each setText that changes a line runs Reread at
    // once, and set even if the old text does not read: it then counts as text in the new form.
    form_ = to;
    const method::FunctionReading r = Read(was);
    if (r.ok) {
        if (to == Form::Column) {
            function_->setText(FromUtf8(method::TruthColumnText(r.function)));
            dontCares_->clear();
        } else if (to == Form::SetNumbers) {
            function_->setText(FromUtf8(method::SetNumbersText(r.function.ones)));
            dontCares_->setText(FromUtf8(method::SetNumbersText(r.function.dontCares)));
        } else if (r.function.dontCares.empty()) {
            function_->setText(FromUtf8(method::PerfectDnfFormula(r.function)));
            dontCares_->clear();
        }
    }
    // Needed when nothing was converted: no textChanged has come then, yet the placeholder, the
    // don't-care line and the message depend on the form.
    Reread();
    SelectError();
}

void TFunctionDialog::SelectError()
{
    if (CurrentForm() != Form::Formula || Blank(function_->text()))
        return;
    // Parsed again because the FunctionReading built by Read is not given the error's position.
    const method::FormulaReading f = method::ReadFormula(Utf8(function_->text()), variables_->value());
    if (f.ok)
        return;
    const QString text = function_->text();
    const int begin = Utf16Index(text, f.errorBegin), end = Utf16Index(text, f.errorEnd);
    function_->setFocus();
    // An empty range has nothing to select, so the cursor is put at the place instead.
    if (end > begin)
        function_->setSelection(begin, end - begin);
    else
        function_->setCursorPosition(begin);
}

void TFunctionDialog::Reread()
{
    const Form form = CurrentForm();
    const bool column = form == Form::Column;
    const int n = variables_->value();
    function_->setPlaceholderText(column                  ? QString(1 << n, QChar('0')).replace(1, 1, "1")
                                  : form == Form::Formula ? QString(n == 2 ? "(x1 → x2) ⊕ ¬x1" : "(x1 → x2) ⊕ x3")
                                                          : FromUtf8(method::SetNumbersExample(n)));
    dontCares_->setEnabled(form == Form::SetNumbers);

    const method::FunctionReading r = Reading();
    std::string why;
    const bool fits = method::FitsGrid(r, &why);
    QString text;
    if (r.ok && !fits)
        text = "В сетку не войдёт: " + FromUtf8(why) + ". «Решить» откроет «Ход решения».";
    if (!r.message.empty())
        text += (text.isEmpty() ? "" : "\n") + FromUtf8(r.message);
    // Letters for the variables: which xi each one is.
    if (r.ok && !r.names.empty())
        text += QString(text.isEmpty() ? "" : "\n") + "Переменные: " + FromUtf8(r.names);
    if (r.ok && form == Form::Formula) {
        // How the formula was read, with every parenthesis, at most ShownReading characters.
        QString reading = FromUtf8(r.formula);
        if (size_t(reading.size()) > ShownReading)
            reading = reading.left(int(ShownReading)) + "…";
        text += QString(text.isEmpty() ? "" : "\n") + "Прочитано: " + reading;
    }
    message_->setText(Wrappable(text));
    // Before the first edit, the empty lines' message is a hint in the ordinary colour.
    const bool hint = !edited_ && Blank(function_->text()) && (form != Form::SetNumbers || Blank(dontCares_->text()));
    message_->setStyleSheet(r.ok || hint ? QString() : QString("color: #b00000;"));
    ok_->setText(r.ok && !fits ? "Решить" : "ОК");
    ok_->setEnabled(r.ok);

    // The views: the function read; nothing typed is the constant 0; a text that does not
    // read leaves them as they were, marked.
    if (writing_)
        return;
    const bool blank = Blank(function_->text()) && (form != Form::SetNumbers || Blank(dontCares_->text()));
    if (r.ok) {
        std::vector<method::Value> values(r.function.Sets());
        for (uint32_t set = 0; set < r.function.Sets(); ++set)
            values[set] = r.function.At(set);
        views_->Show(r.function.vars, values, true);
    } else if (blank) {
        views_->Show(n, {}, true);
    } else {
        views_->Show(views_->Vars() ? views_->Vars() : n, views_->Values(), false);
    }
}

void TFunctionDialog::WriteViews()
{
    const method::Function f = views_->Shown();
    edited_ = true;
    writing_ = true;
    if (CurrentForm() == Form::Formula)
        setNumbers_->setChecked(true);
    variables_->setValue(f.vars);
    if (CurrentForm() == Form::Column) {
        function_->setText(FromUtf8(method::TruthColumnText(f)));
    } else {
        function_->setText(FromUtf8(method::SetNumbersText(f.ones)));
        dontCares_->setText(FromUtf8(method::SetNumbersText(f.dontCares)));
    }
    writing_ = false;
    Reread();
}
