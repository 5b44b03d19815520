#include "FunctionDialog.h"

#include <QButtonGroup>
#include <algorithm>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFunctionDialog::TFunctionDialog(QWidget* parent, int variables) : QDialog(parent)
{
    setWindowTitle("Ввод функции");
    setModal(true);

    VariablesBox = new QSpinBox(this);
    VariablesBox->setRange(MinFunctionVars, MaxFunctionVars);
    VariablesBox->setValue(std::clamp(variables, MinFunctionVars, MaxFunctionVars));
    VariablesBox->setAccessibleName("Количество переменных");

    SetNumbersButton = new QRadioButton("&Номера наборов", this);
    TruthColumnButton = new QRadioButton("&Столбец таблицы истинности", this);
    SetNumbersButton->setChecked(true);
    auto* forms = new QButtonGroup(this);
    forms->addButton(SetNumbersButton);
    forms->addButton(TruthColumnButton);

    Line = new QLineEdit(this);
    Line->setMinimumWidth(320);
    Line->setAccessibleName("Функция");
    Message = new QLabel(this);
    Message->setWordWrap(true);
    Message->setMinimumHeight(2 * Message->fontMetrics().height());

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText("ОК");
    Buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow("&Количество переменных:", VariablesBox);
    auto* which = new QHBoxLayout;
    which->addWidget(SetNumbersButton);
    which->addWidget(TruthColumnButton);
    which->addStretch();
    form->addRow("Запись:", which);
    form->addRow("&Функция:", Line);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(Message);
    all->addWidget(Buttons);

    connect(VariablesBox, &QSpinBox::valueChanged, this, [this] { Reread(); });
    connect(forms, &QButtonGroup::buttonToggled, this, [this] { Reread(); });
    connect(Line, &QLineEdit::textChanged, this, [this] { Reread(); });
    Reread();
    Line->setFocus();
}

int TFunctionDialog::Variables() const { return VariablesBox->value(); }

FunctionForm TFunctionDialog::Form() const
{
    return TruthColumnButton->isChecked() ? FunctionForm::TruthColumn : FunctionForm::SetNumbers;
}

FunctionReading TFunctionDialog::Reading() const { return ReadFunction(Variables(), Form(), Line->text()); }

void TFunctionDialog::Reread()
{
    FunctionReading r = Reading();
    Line->setPlaceholderText(Form() == FunctionForm::SetNumbers
                                 ? QString("0, 1, 2, 5–7")
                                 : QString(1 << Variables(), QChar('0')).replace(1, 1, "1"));
    Message->setText(r.message);
    Message->setStyleSheet(r.ok ? "color: #505050;" : "color: #b00000;");
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(r.ok);
}
