/*
 * Checks a learner's typed solution steps against the solution the tab was last given. Check reads
 * the editor's text into a sheet of steps and either keeps the reading error and selects its
 * place, or judges the steps into checks_. MarkFaulty then colours the wrong terms in the editor,
 * and ShowVerdicts renders the stored result. The toggle for missing terms and VerdictText work
 * from that same stored result without reading the text again, so edits made after a check change
 * neither until the next one.
 */
#include "StepsTab.h"

#include "Document.h"
#include "HtmlWriter.h"
#include "TextWriter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace steps {

namespace {

// The UTF-16 units of the first `codePoints` characters of a line (a character past U+FFFF
// takes two): where the reader's positions fall in the editor.
int Utf16Units(const QList<uint>& chars, size_t codePoints)
{
    // Stops at the line's end, so a position past it lands on the end. For a line holding U+1D465
    // and then "0", two code points give 2 + 1 = 3 units.
    int n = 0;
    for (size_t i = 0; i < codePoints && i < size_t(chars.size()); ++i)
        n += chars[qsizetype(i)] > 0xFFFF ? 2 : 1;
    return n;
}

}  // namespace

TStepsTab::TStepsTab(QWidget* parent) : QWidget(parent)
{
    auto* prompt = new QLabel("&Шаги решения, по строке на шаг (любые из них, в любом порядке):", this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("StepsText");
    text_->setPlaceholderText("ДНФ\n"
                              "шаг 1: 000–, 00–0, 0–00\n"
                              "шаг 2: 00––\n"
                              "простые: 00––, x1·x2\n"
                              "ядро: 00––\n"
                              "ответ: ¬x1·¬x2 ∨ x1·x2");
    text_->setTabChangesFocus(true);
    prompt->setBuddy(text_);
    check_ = new QPushButton("Проверить", this);
    check_->setObjectName("StepsCheckButton");
    check_->setToolTip("Проверить каждый шаг (Ctrl+Enter)");
    missing_ = new QPushButton("Показать недостающие", this);
    missing_->setObjectName("StepsShowMissing");
    missing_->setToolTip("Назвать члены, которых не хватает в шагах");
    missing_->setEnabled(false);
    verdict_ = new QTextBrowser(this);
    verdict_->setObjectName("StepsVerdict");
    verdict_->setOpenLinks(false);
    auto* note = new QLabel(this);
    note->setObjectName("StepsNotations");
    note->setWordWrap(true);
    note->setStyleSheet("color: #505050;");
    note->setText("Строки: «ДНФ» или «КНФ» (первой, по желанию; без неё — ДНФ), «шаг K: …» — члены, полученные "
                  "на K-м склеивании, «простые: …», «ядро: …», «ответ: …». Член — куб из 0, 1 и – (по знаку на "
                  "переменную, x1 первой, например 0–1–) или конъюнкция (для КНФ — дизъюнкция) в записи ответа; "
                  "члены через запятую. Пустые строки и текст после # не читаются.");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(check_);
    buttons->addWidget(missing_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(text_, 2);
    layout->addLayout(buttons);
    layout->addWidget(verdict_, 3);
    layout->addWidget(note);

    connect(check_, &QPushButton::clicked, this, [this] { Check(); });
    // Main Enter and keypad Enter are different Qt keys, so each needs its own shortcut. Widget
    // context limits both to the moments when the editor has the focus.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, text_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { Check(); });
    }
    // Redraws from checks_ without checking again, so the learner's cursor and red marks stay put.
    connect(missing_, &QPushButton::clicked, this, [this] {
        showMissing_ = !showMissing_;
        ShowVerdicts();
    });
    // Sets the initial disabled state; it touches the editor, both buttons and the verdict view,
    // so it has to come after they are made.
    ShowSolution(nullptr);
}

// Drops every trace of the previous check before the new one, since checks_ and the red marks
// belong to the old function. The pointer is stored as given, without a copy, and Check reads
// through it later.
void TStepsTab::ShowSolution(const method::Solution* s)
{
    solution_ = s;
    check_->setEnabled(s != nullptr);
    checks_.clear();
    checked_ = false;
    error_.clear();
    showMissing_ = false;
    verdict_->clear();
    missing_->setEnabled(false);
    text_->setExtraSelections({});
    // Blank text is not checked, so a new function leaves the verdicts empty instead of
    // complaining that there are no steps.
    if (s && !text_->toPlainText().trimmed().isEmpty())
        Check();
}

void TStepsTab::Check()
{
    if (!solution_)
        return;
    // The variable count goes to the reader along with the text, so the same line may read
    // differently for another function.
    const method::StepSheet sheet = method::ReadSteps(text_->toPlainText().toStdString(), solution_->function.vars);
    checks_.clear();
    error_.clear();
    showMissing_ = false;
    checked_ = true;
    if (!sheet.ok) {
        error_ = sheet.message;
        // The cursor to the fault, its characters selected.
        const QTextBlock block = text_->document()->findBlockByNumber(int(sheet.errorLine) - 1);
        // Error positions count code points while QTextCursor counts UTF-16 units, hence the
        // conversion. Lines count from 1 and blocks from 0. An error at position 4 of length 2 in
        // plain text selects units 4 to 6 of its line.
        if (block.isValid()) {
            QTextCursor cursor(block);
            const QList<uint> chars = block.text().toUcs4();
            auto units = [&](size_t codePoints) { return Utf16Units(chars, codePoints); };
            const int from = units(sheet.error.position), to = units(sheet.error.position + sheet.error.length);
            cursor.setPosition(block.position() + from);
            cursor.setPosition(block.position() + to, QTextCursor::KeepAnchor);
            text_->setTextCursor(cursor);
        }
    } else {
        checks_ = method::CheckSteps(*solution_, sheet);
    }
    // Runs after a reading error too: checks_ is empty then, so it sets an empty list and clears
    // the marks of the previous check.
    MarkFaulty(sheet);
    ShowVerdicts();
    emit Checked();
}

// Relies on checks_[k] being the verdict on sheet.steps[k]. The marks are extra selections, drawn
// over the text without changing the document or its undo history.
void TStepsTab::MarkFaulty(const method::StepSheet& sheet)
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat red;
    red.setBackground(QColor("#ffc8c8"));
    for (size_t k = 0; k < checks_.size() && k < sheet.steps.size(); ++k) {
        const method::StepEntry& e = sheet.steps[k];
        // An answer keeps its term spans in its own field, the other kinds in terms; the indices
        // in faulty point into whichever list is chosen here.
        const auto& spans = e.kind == method::StepKind::Answer ? e.answer.spans : e.terms.spans;
        const QTextBlock block = text_->document()->findBlockByNumber(int(e.line) - 1);
        if (!block.isValid())
            continue;
        const QList<uint> chars = block.text().toUcs4();
        auto units = [&](size_t codePoints) { return Utf16Units(chars, codePoints); };
        // An answer's spans count from the answer, just after the colon.
        const size_t offset = e.kind == method::StepKind::Answer ? e.textFrom : 0;
        // An index with no span in the line has nothing to colour and is skipped. With offset 6, a
        // span of 2 to 5 covers code points 8 to 11 of the line.
        for (int i : checks_[k].faulty) {
            if (i < 0 || size_t(i) >= spans.size())
                continue;
            QTextEdit::ExtraSelection mark;
            mark.format = red;
            mark.cursor = QTextCursor(block);
            mark.cursor.setPosition(block.position() + units(offset + spans[size_t(i)].first));
            mark.cursor.setPosition(block.position() + units(offset + spans[size_t(i)].second), QTextCursor::KeepAnchor);
            marks << mark;
        }
    }
    text_->setExtraSelections(marks);
}

// The order of the cases matters: checks_ is empty before a check and after a reading error as
// well, so both are ruled out before an empty list can mean that no steps were written.
void TStepsTab::ShowVerdicts()
{
    const bool anyMissing =
        std::any_of(checks_.begin(), checks_.end(), [](const method::StepCheck& c) { return !c.missing.empty(); });
    missing_->setEnabled(anyMissing);
    // With nothing missing the button goes back to its "show" wording, even if showMissing_ is
    // still set.
    missing_->setText(showMissing_ && anyMissing ? "Скрыть недостающие" : "Показать недостающие");
    if (!checked_) {
        verdict_->clear();
        return;
    }
    if (!error_.empty()) {
        verdict_->setHtml("<p style=\"color:#b00020\"><b>Ошибка записи:</b> " +
                          QString::fromStdString(error_).toHtmlEscaped() + "</p>");
        return;
    }
    if (checks_.empty()) {
        verdict_->setHtml("<p>Шагов нет: напишите хотя бы одну строку «шаг 1: …», «простые: …», «ядро: …» или "
                          "«ответ: …».</p>");
        return;
    }
    // As the window's other tabs: the page with the documents' style (ОШИБКА on red, ВЕРНО green).
    verdict_->document()->setDefaultStyleSheet(QString());
    verdict_->setHtml(DocumentPage(QString(), writers::BlocksHtml(method::StepBlocks(checks_, showMissing_))));
}

// Builds the text from the same blocks as the view, so it includes the missing terms exactly when
// showMissing_ is on.
std::string TStepsTab::VerdictText() const
{
    if (!checked_)
        return {};
    if (!error_.empty())
        return "Ошибка записи: " + error_ + "\n";
    return writers::BlocksText(method::StepBlocks(checks_, showMissing_));
}

}  // namespace steps
