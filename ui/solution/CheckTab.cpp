#include "CheckTab.h"

#include "Answer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const Fault = "#ffc8c8";  // the ground of a term at fault

QString Colour(method::VerdictKind k)
{
    switch (k) {
    case method::VerdictKind::Correct: return "#1d6e31";
    case method::VerdictKind::NotMinimal:
    case method::VerdictKind::Unproven: return "#8a5a00";
    default: return "#b00020";
    }
}

// The answer as written, with the characters in [begin, end) of each marked span on a red ground.
QString Marked(const QString& text, const std::vector<std::pair<size_t, size_t>>& spans)
{
    const QList<uint> chars = text.toUcs4();
    std::vector<bool> marked(size_t(chars.size()) + 1, false);
    for (auto [begin, end] : spans)
        for (size_t i = begin; i < end && i < marked.size(); ++i)
            marked[i] = true;
    QString out;
    bool open = false;
    for (size_t i = 0; i <= size_t(chars.size()); ++i) {
        if (marked[i] != open) {
            out += open ? "</span>" : QString("<span style=\"background-color:%1\">").arg(Fault);
            open = marked[i];
        }
        if (i < size_t(chars.size())) {
            const char32_t c = char32_t(chars[qsizetype(i)]);
            out += QString::fromUcs4(&c, 1).toHtmlEscaped();
        } else if (open) {
            out += "&nbsp;";  // where the answer stops too early
        }
    }
    if (open)
        out += "</span>";
    return out;
}

}  // namespace

TCheckTab::TCheckTab(QWidget* parent) : QWidget(parent)
{
    auto* prompt = new QLabel("&Ответ (ДНФ или КНФ этой функции):", this);
    line_ = new QLineEdit(this);
    line_->setObjectName("AnswerLine");
    line_->setPlaceholderText("например ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2 или (x1 ∨ ¬x2)(¬x1 ∨ x3)");
    line_->setClearButtonEnabled(true);
    prompt->setBuddy(line_);
    button_ = new QPushButton("Проверить", this);
    button_->setObjectName("CheckButton");
    verdict_ = new QTextBrowser(this);
    verdict_->setObjectName("Verdict");
    verdict_->setOpenLinks(false);
    note_ = new QLabel(this);
    note_->setObjectName("Notations");
    note_->setWordWrap(true);
    note_->setStyleSheet("color: #505050;");
    note_->setText("Записи: x1 (или X1); отрицание ¬x1, !x1, ~x1, -x1, x1' или x̄1; «и» — x1x2, x1 x2, x1·x2, "
                  "x1*x2, x1&x2, x1∧x2; «или» — ∨, +, | или v между пробелами; КНФ — дизъюнкции в скобках: "
                  "(x1 ∨ ¬x2)(x3 ∨ x4); константы 0 и 1. Безразличные наборы ответу не мешают.");

    auto* row = new QHBoxLayout;
    row->addWidget(line_, 1);
    row->addWidget(button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addWidget(verdict_, 1);
    layout->addWidget(note_);

    connect(button_, &QPushButton::clicked, this, &TCheckTab::Check);
    connect(line_, &QLineEdit::returnPressed, this, &TCheckTab::Check);
    ShowSolution(nullptr);
}

void TCheckTab::ShowSolution(const method::Solution* s)
{
    solution_ = s;
    verdict_->clear();
    line_->setEnabled(s != nullptr);
    button_->setEnabled(s != nullptr);
    if (s)
        line_->setToolTip(QString("Переменные x1…x%1").arg(s->function.vars));
}

void TCheckTab::Check()
{
    if (!solution_)
        return;
    const QString text = line_->text();
    const method::AnswerReading a = method::ReadAnswer(text.toStdString(), solution_->function.vars);
    const method::Verdict v = method::CheckAnswer(*solution_, a);

    std::vector<std::pair<size_t, size_t>> marked;
    if (v.kind == method::VerdictKind::ReadError && v.errorPosition > 0)
        marked.push_back({v.errorPosition - 1, v.errorPosition});
    for (int i : v.faulty)
        marked.push_back(a.spans[size_t(i)]);

    // «Ответ верный: это минимальная ДНФ (литералов: 6) — ТДНФ 2», then the answer as written.
    QString html = QString("<p style=\"font-size:11pt\"><b style=\"color:%1\">%2:</b> %3</p>")
                       .arg(Colour(v.kind), QString::fromStdString(method::VerdictTitle(v)).toHtmlEscaped(),
                            QString::fromStdString(v.evidence).toHtmlEscaped());
    html += "<p style=\"font-size:12pt\">" + Marked(text, marked) + "</p>";
    verdict_->setHtml(html);

    if (a.ok)
        emit AnswerRead(a.side, a.terms, text);
}
