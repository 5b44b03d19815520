#include "FunctionDialog.h"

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
            if (end - i > LongWord && k > i && !message[k].isLowSurrogate() && !message[k].isMark())
                out += QChar(0x200B);
            out += message[k];
        }
        i = end;
    }
    for (const char* phrase : {"0, 1, 2, 5–7", "0, 1, 5–7", "0, 1, 3", "0, 2–3", "«Ход решения»"}) {
        QString kept = QString(phrase).replace(' ', QChar(0x00A0)).replace("–", "\u2060–\u2060");
        out.replace(QString(phrase), kept);
    }
    return out;
}

bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

method::FunctionReading TFunctionDialog::Read(const Entry& e)
{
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
    (start.column ? truthColumn_ : setNumbers_)->setChecked(true);
    auto* forms = new QButtonGroup(this);
    forms->addButton(setNumbers_);
    forms->addButton(truthColumn_);

    function_ = new QLineEdit(start.function, this);
    function_->setObjectName("Function");
    function_->setMinimumWidth(320);
    function_->setAccessibleName("Функция");
    dontCares_ = new QLineEdit(start.column ? QString() : start.dontCares, this);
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

    auto* form = new QFormLayout;
    form->addRow("&Количество переменных:", variables_);
    auto* which = new QHBoxLayout;
    which->addWidget(setNumbers_);
    which->addWidget(truthColumn_);
    which->addStretch();
    form->addRow("Запись:", which);
    form->addRow("&Функция:", function_);
    form->addRow("&Безразличные наборы:", dontCares_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(message_);
    all->addWidget(buttons);

    connect(variables_, &QSpinBox::valueChanged, this, [this] { Reread(); });
    connect(truthColumn_, &QRadioButton::toggled, this, [this](bool column) { SwitchForm(column); });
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

TFunctionDialog::Entry TFunctionDialog::Current() const
{
    return Entry{variables_->value(), truthColumn_->isChecked(), function_->text(),
                 truthColumn_->isChecked() ? QString() : dontCares_->text()};
}

// What is typed is converted to the other form when it reads; otherwise it stays as typed.
void TFunctionDialog::SwitchForm(bool column)
{
    Entry was = Current();
    was.column = !column;
    if (column)
        was.dontCares = dontCares_->text();
    const method::FunctionReading r = Read(was);
    if (r.ok) {
        if (column) {
            function_->setText(FromUtf8(method::TruthColumnText(r.function)));
            dontCares_->clear();
        } else {
            function_->setText(FromUtf8(method::SetNumbersText(r.function.ones)));
            dontCares_->setText(FromUtf8(method::SetNumbersText(r.function.dontCares)));
        }
    }
    Reread();
}

void TFunctionDialog::Reread()
{
    const bool column = truthColumn_->isChecked();
    const int n = variables_->value();
    function_->setPlaceholderText(column ? QString(1 << n, QChar('0')).replace(1, 1, "1") : FromUtf8(method::SetNumbersExample(n)));
    dontCares_->setEnabled(!column);

    const method::FunctionReading r = Reading();
    std::string why;
    const bool fits = method::FitsGrid(r, &why);
    QString text;
    if (r.ok && !fits)
        text = "В сетку не войдёт: " + FromUtf8(why) + ". «Решить» откроет «Ход решения».";
    if (!r.message.empty())
        text += (text.isEmpty() ? "" : "\n") + FromUtf8(r.message);
    message_->setText(Wrappable(text));
    // Before the first edit, the empty lines' message is a hint in the ordinary colour.
    const bool hint = !edited_ && Blank(function_->text()) && (column || Blank(dontCares_->text()));
    message_->setStyleSheet(r.ok || hint ? QString() : QString("color: #b00000;"));
    ok_->setText(r.ok && !fits ? "Решить" : "ОК");
    ok_->setEnabled(r.ok);
}
