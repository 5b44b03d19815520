/*
 * Reads a set of functions from typed lines and shows the completeness table for them, anew at
 * each edit. Reread takes the whole text, ReadLines parses it line by line up to the first error,
 * and only a full reading replaces the table. The function at the end starts the set with the
 * current function and leaves the dialog to delete itself.
 */
#include "CompletenessDialog.h"

#include "Characters.h"
#include "Document.h"
#include "HtmlWriter.h"
#include "Properties.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// "Номер 9 …" → "номер 9 …", after «Строка 2, позиция 7: ».
std::string LowerFirst(const std::string& m)
{
    // Works on code points, as a Cyrillic letter takes two bytes in UTF-8. In both ranges the
    // small letter lies 0x20 above the capital: Н is 0x41D and н is 0x43D.
    method::Text t = method::Decode(m);
    if (!t.empty() && ((t[0] >= 0x410 && t[0] <= 0x42F) || (t[0] >= 'A' && t[0] <= 'Z')))
        t[0] += 0x20;
    return method::Utf8(t);
}

}  // namespace

// `functions` and `texts` run in parallel, one entry a line read. On an error they hold the lines
// before the bad one, so they are a whole set only when the result is true; `error` is not touched
// on success.
bool TCompletenessDialog::ReadLines(const QString& lines, std::vector<method::Function>& functions,
                                    std::vector<std::string>& texts, QString& error)
{
    functions.clear();
    texts.clear();
    const QStringList all = lines.split('\n');
    // Blank lines are skipped but still counted, so the number said is the line's place in the
    // editor: a bad line after one blank line is «Строка 2».
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].trimmed().isEmpty())
            continue;
        const method::FunctionReading r = method::ReadFunctionText(all[i].toStdString());
        if (!r.ok) {
            // The error's own message comes first; the general one stands in when that is empty.
            const std::string why = r.error.message.empty() ? r.message : r.error.message;
            error = QString("Строка %1, позиция %2: %3")
                        .arg(i + 1)
                        .arg(r.error.position + 1)
                        .arg(QString::fromStdString(LowerFirst(why)));
            return false;
        }
        functions.push_back(r.function);
        texts.push_back(r.formula.empty() ? method::SystemText(r.function) : r.formula);
    }
    if (functions.empty()) {
        error = "Введите функции системы, по одной в строке: номера наборов (3: 1, 2, 4), столбец (2: 1101) "
                "или формулу (x1 → x2).";
        return false;
    }
    return true;
}

TCompletenessDialog::TCompletenessDialog(QWidget* parent, const QString& lines) : QDialog(parent)
{
    setWindowTitle("Полнота системы функций");
    setObjectName("CompletenessDialog");

    auto* hint = new QLabel("Функции системы, по одной в строке — как в «Ввести функцию»: номера наборов, "
                            "столбец таблицы истинности или формула.",
                            this);
    hint->setWordWrap(true);
    lines_ = new QPlainTextEdit(lines, this);
    lines_->setObjectName("Functions");
    lines_->setAccessibleName("Функции системы");
    lines_->setPlaceholderText("x1 → x2\n2: константа 0");
    lines_->setTabChangesFocus(true);
    hint->setBuddy(lines_);
    message_ = new QLabel(this);
    message_->setObjectName("Message");
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    table_ = new QTextBrowser(this);
    table_->setObjectName("PostTable");
    // A click on a link would otherwise make the browser load it in place of the table.
    table_->setOpenLinks(false);
    table_->setMinimumHeight(260);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName("Close");
    close->setText("Закрыть");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addWidget(hint);
    all->addWidget(lines_, 1);
    all->addWidget(message_);
    all->addWidget(table_, 2);
    all->addWidget(buttons);
    resize(640, 560);

    // Connected after the editor got its starting text, so the first reading has to be the
    // explicit call below.
    connect(lines_, &QPlainTextEdit::textChanged, this, [this] { Reread(); });
    Reread();
    lines_->setFocus();
    lines_->moveCursor(QTextCursor::End);
}

void TCompletenessDialog::Reread()
{
    std::vector<method::Function> functions;
    std::vector<std::string> texts;
    QString error;
    if (!ReadLines(lines_->toPlainText(), functions, texts, error)) {
        // The table of the last set that read stays, greyed, until every line reads.
        const bool table = !table_->document()->isEmpty();
        message_->setText(table ? error + "\nТаблица ниже — для строк, прочитанных до этой правки." : error);
        // An empty editor is no mistake: the hint is shown in the normal colour, and red is kept
        // for lines that do not read.
        message_->setStyleSheet(lines_->toPlainText().trimmed().isEmpty() ? QString() : QString("color: #b00000;"));
        table_->setEnabled(false);
        return;
    }
    message_->setText(QString("Функций: %1.").arg(functions.size()));
    message_->setStyleSheet(QString());
    table_->setEnabled(true);
    // The default style sheet applies to HTML set after it, so it is emptied before setHtml and
    // the page's own styles decide.
    table_->document()->setDefaultStyleSheet(QString());
    table_->setHtml(DocumentPage(windowTitle(), writers::BlocksHtml(method::CompletenessBlocks(functions, texts))));
}

void OpenCompletenessDialog(QWidget* parent, const method::FunctionReading& current)
{
    QString first;
    // The number of variables goes in front because a formula need not mention all of them: x1 →
    // x2 taken over three variables becomes "3: x1 → x2". The newline leaves the cursor on an
    // empty line, ready for the next function.
    if (current.ok)
        first = QString::fromStdString(current.formula.empty()
                                           ? method::SystemText(current.function)
                                           : std::to_string(current.function.vars) + ": " + current.formula) +
                "\n";
    auto* dialog = new TCompletenessDialog(parent, first);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the dialog must outlive this call; it lives on the heap and is
    // deleted on closing.
    dialog->open();
}
