/*
 * Turns the text of a multi-line box into a system of functions, one for each non-blank line, and
 * says below the box what was read or what is wrong. Each text change, typed or set by code,
 * rebuilds the system, the message and the validity from scratch, then emits Changed so that the
 * owner can query the new state.
 */
#include "FunctionList.h"

#include "FunctionText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace entry {

TFunctionList::TFunctionList(QWidget* parent) : QWidget(parent)
{
    setObjectName("FunctionList");
    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName("FunctionLines");
    lines_->setAccessibleName("Функции системы, по одной в строке");
    lines_->setPlaceholderText("4: 1, 3, 5, 7, 9; d: 15\n4: 3, 7, 11-13\n4: 0-3, 7");
    lines_->setTabChangesFocus(true);
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines_->setFixedHeight(5 * lines_->fontMetrics().lineSpacing() + 12);
    message_ = new QLabel(this);
    message_->setObjectName("FunctionListMessage");
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The Ignored horizontal policy keeps a long message from widening the dialog; it wraps
    // instead.
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(lines_);
    all->addWidget(message_);
    connect(lines_, &QPlainTextEdit::textChanged, this, [this] { Reread(); });
    // Sets the hint and validity for the empty box; no listener can be connected yet, so an owner
    // has to ask Valid() itself.
    Reread();
}

void TFunctionList::SetText(const QString& text) { lines_->setPlainText(text); }

QString TFunctionList::Text() const { return lines_->toPlainText(); }

QString TFunctionList::Message() const { return message_->text(); }

void TFunctionList::Reread()
{
    system_ = {};
    QStringList said;
    bool bad = false;
    int line = 0;
    for (const QString& text : lines_->toPlainText().split('\n')) {
        ++line;
        if (text.trimmed().isEmpty())
            continue;
        const QString name = QString("f%1").arg(system_.outputs.size() + 1);
        const method::FunctionReading r = method::ReadFunctionText(text.toStdString());
        if (!r.ok) {
            bad = true;
            said << QString("Строка %1 (%2): %3").arg(line).arg(name, QString::fromStdString(r.message));
            // An empty placeholder keeps the names of the later functions in step.
            system_.outputs.push_back({});
            continue;
        }
        if (system_.outputs.empty())
            system_.vars = r.function.vars;
        system_.outputs.push_back(r.function);
    }
    if (system_.outputs.empty()) {
        message_->setText("Функции системы — по одной в строке, как в поле «Функция»: от 2 до 16 функций одних и "
                          "тех же переменных.");
        message_->setStyleSheet(QString());
        valid_ = false;
        emit Changed();
        return;
    }
    // The system is checked as a whole only when every line has read, so placeholders never reach
    // SystemFault.
    if (!bad) {
        const std::string fault = method::SystemFault(system_);
        if (!fault.empty()) {
            bad = true;
            said << QString::fromStdString(fault);
        } else {
            said << QString("Система из %1 функций %2 переменных: «Решить систему» найдёт её минимум.")
                        .arg(system_.outputs.size())
                        .arg(system_.vars);
        }
    }
    // Set before Changed is emitted, because listeners read Valid() inside the signal.
    valid_ = !bad;
    message_->setText(said.join('\n'));
    message_->setStyleSheet(bad ? QString("color: #b00000;") : QString());
    emit Changed();
}

}  // namespace entry
