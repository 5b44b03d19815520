/*
 * Takes a learner's typed answer, has it read and judged against the current function, and shows
 * the verdict above the answer with its wrong parts on a red ground. Check() does the work: the
 * line's text becomes a reading, the reading a verdict, and both go into the blocks that the text,
 * page and clipboard versions are built from. ShowSolution() must supply a solution first; it
 * wipes the last check and runs Check() again if the line still holds text. A readable answer is
 * then sent out through AnswerRead, whatever the verdict.
 */
#include "CheckTab.h"

#include "FunctionText.h"
#include "HtmlWriter.h"
#include "KarnaughTab.h"
#include "TextWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <utility>

namespace {

const char* const Fault = "#ffc8c8";  // the ground of a term at fault

// Green is kept for a correct answer and amber for NotMinimal and Unproven; the other kinds, a
// reading error among them, fall to red.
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
    // Spans are applied to code points, not to QString's UTF-16 units, so the text is widened
    // first: a letter with a combining bar takes two places, a character outside the basic plane
    // one.
    const QList<uint> chars = text.toUcs4();
    // The extra slot stands for the place just after the last character: for «x1 ∨» (4 characters)
    // an error at position 5 arrives as [4, 5) and marks slot 4. The bound in the loop below drops
    // whatever lies beyond it.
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
    // Still open only when the extra slot is marked; a mark ending earlier was closed inside the
    // loop.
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
    changed_ = new QLabel(this);
    changed_->setObjectName("CheckFunctionNote");
    changed_->setWordWrap(true);
    changed_->setStyleSheet("color: #8a5a00;");
    changed_->hide();
    note_->setText("Записи: x1 (или X1); отрицание ¬x1, !x1, ~x1, -x1, x1' или x̄1; «и» — x1x2, x1 x2, x1·x2, "
                  "x1*x2, x1&x2, x1∧x2; «или» — ∨, +, | или v между пробелами; КНФ — дизъюнкции в скобках: "
                  "(x1 ∨ ¬x2)(x3 ∨ x4); константы 0 и 1. Безразличные наборы ответу не мешают. "
                  "Вместо x1, x2, x3… можно писать буквы a, b, c… (или A, B, C…) либо x, y, z, w — "
                  "одного вида на весь ответ: a = x1, b = x2 и так далее.");

    auto* row = new QHBoxLayout;
    row->addWidget(line_, 1);
    row->addWidget(button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addWidget(changed_);
    layout->addWidget(verdict_, 1);
    layout->addWidget(note_);

    // The note about a changed function is hidden here and not in Check(), because ShowSolution()
    // calls Check() too and shows the note afterwards.
    connect(button_, &QPushButton::clicked, this, [this] {
        changed_->hide();
        Check();
    });
    connect(line_, &QLineEdit::returnPressed, this, [this] {
        changed_->hide();
        Check();
    });
    // Leaves the line and the button disabled; it touches the widgets made above, so it comes
    // last.
    ShowSolution(nullptr);
}

void TCheckTab::ShowSolution(const method::Solution* s)
{
    // Only the pointer is kept; the function itself is copied further down, so old and new can be
    // compared after the old solution is gone. A null call returns before that copy, so going
    // through null back to the same function raises no note.
    solution_ = s;
    verdict_->clear();
    blocks_.clear();
    reading_ = {};
    faulty_.clear();
    line_->setEnabled(s != nullptr);
    button_->setEnabled(s != nullptr);
    changed_->hide();
    if (!s)
        return;
    line_->setToolTip(QString("Переменные x1…x%1").arg(s->function.vars));
    // An answer left in the line belongs to the function before: it is checked against this one
    // (and said so, when the function is another).
    const method::Function before = std::exchange(function_, s->function);
    if (!line_->text().trimmed().isEmpty()) {
        Check();
        if (before.vars == s->function.vars && before.ones == s->function.ones &&
            before.dontCares == s->function.dontCares)
            return;
        changed_->setText(QString("Функция изменилась (теперь %1): ответ в строке проверен заново по новой функции.")
                              .arg(QString::fromStdString(method::FunctionText(s->function))));
        changed_->show();
    }
}

std::string TCheckTab::CheckText() const { return writers::BlocksText(blocks_); }

QString TCheckTab::CheckPage() const
{
    const auto legend = [](const method::Map& map) {
        return KarnaughLegendHtml(map.function, map.side, map.groups, map.faulty);
    };
    return DocumentPage("Проверка ответа", writers::BlocksHtml(blocks_, legend));
}

std::vector<DocumentPicture> TCheckTab::CheckPictures() const
{
    std::vector<DocumentPicture> pictures;
    if (!solution_ || !reading_.ok)
        return pictures;
    DocumentPicture p = KarnaughFormPicture(solution_->function, reading_.side, reading_.terms, "check",
                                            "Карта Карно: проверенный ответ", faulty_);
    if (!p.id.isEmpty())
        pictures.push_back(std::move(p));
    return pictures;
}

void TCheckTab::Copy()
{
    if (!Checked())
        return;
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(CheckText()));
    data->setHtml(CheckPage());
    QGuiApplication::clipboard()->setMimeData(data);
}

void TCheckTab::Check()
{
    if (!solution_)
        return;
    const QString text = line_->text();
    reading_ = method::ReadAnswer(text.toStdString(), solution_->function.vars);
    const method::AnswerReading& a = reading_;
    const method::Verdict v = method::CheckAnswer(*solution_, a);
    blocks_ = method::CheckBlocks(solution_->function, text.toStdString(), a, v);
    faulty_ = v.faulty;

    std::vector<std::pair<size_t, size_t>> marked;
    // errorPosition counts from 1: 3 marks [2, 3), and 0 marks nothing.
    if (v.kind == method::VerdictKind::ReadError && v.errorPosition > 0)
        marked.push_back({v.errorPosition - 1, v.errorPosition});
    // A fault index picks the same entry in spans as in terms, so the two lists must stay
    // parallel.
    for (int i : v.faulty)
        marked.push_back(a.spans[size_t(i)]);

    // «Ответ верный: это минимальная ДНФ (литералов: 6) — ТДНФ 2», then the answer as written.
    QString html = QString("<p style=\"font-size:11pt\"><b style=\"color:%1\">%2:</b> %3</p>")
                       .arg(Colour(v.kind), QString::fromStdString(method::VerdictTitle(v)).toHtmlEscaped(),
                            writers::LineHtml(v.evidenceLine));
    html += "<p style=\"font-size:12pt\">" + Marked(text, marked) + "</p>";
    // An answer in letters: which xi each letter is, as the verdict names them.
    if (a.ok && !a.names.empty())
        html += "<p id=\"names\">Переменные: " + QString::fromStdString(a.names).toHtmlEscaped() + "</p>";
    verdict_->setHtml(html);

    // Sent last, so that a receiver calling Faulty() already gets this answer's faults. The terms
    // are passed by reference into reading_, which the next check overwrites; whoever keeps them
    // must copy them.
    if (a.ok)
        emit AnswerRead(a.side, a.terms, text);
}
