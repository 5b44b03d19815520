#include "SheetDialog.h"

#include "Characters.h"
#include "FileDialogs.h"
#include "SheetDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct Format {
    const char* name;    // the list's item
    const char* filter;  // the file dialog's
    const char* suffix;
};
const Format Formats[] = {
    {"PDF", "PDF (*.pdf)", "pdf"},
    {"HTML", "HTML (*.html *.htm)", "html"},
    {"Текст (.txt)", "Текст (*.txt)", "txt"},
};

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

}  // namespace

TSheetDialog::TSheetDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Лист упражнений");
    setObjectName("sheetDialog");

    title_ = new QLineEdit(this);
    title_->setObjectName("sheetTitle");
    title_->setPlaceholderText(method::DefaultSheetTitle);
    title_->setMaxLength(100);
    count_ = Spin(this, "sheetCount", 1, method::MaxExercises, 6);
    variants_ = Spin(this, "sheetVariants", 1, method::MaxVariants, 1);
    variables_ = Spin(this, "sheetVariables", method::MinVars, method::MaxVars, 4);
    dontCares_ = Spin(this, "sheetDontCares", 0, 254, 0);
    unique_ = new QCheckBox("ровно одна минимальная ДНФ и одна минимальная КНФ", this);
    unique_->setObjectName("sheetUnique");
    literals_ = new QCheckBox("литералов в минимальной ДНФ: от", this);
    literals_->setObjectName("sheetLiterals");
    literalsLow_ = Spin(this, "sheetLiteralsLow", 1, 1024, 6);
    literalsHigh_ = Spin(this, "sheetLiteralsHigh", 1, 1024, 12);
    anyFunction_ = new QCheckBox("любые функции (без условия: не менее двух единиц, нулей и тупиковых форм)", this);
    anyFunction_->setObjectName("sheetAnyFunction");
    seed_ = Spin(this, "sheetSeed", 0, 999999999, int(QRandomGenerator::global()->bounded(1000000000)));
    auto* another = new QPushButton("Другое", this);
    another->setObjectName("sheetAnotherSeed");
    format_ = new QComboBox(this);
    format_->setObjectName("sheetFormat");
    for (const Format& f : Formats)
        format_->addItem(f.name);

    auto* literalsRow = new QHBoxLayout;
    literalsRow->addWidget(literals_);
    literalsRow->addWidget(literalsLow_);
    literalsRow->addWidget(new QLabel("до", this));
    literalsRow->addWidget(literalsHigh_);
    literalsRow->addStretch();
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seed_, 1);
    seedRow->addWidget(another);

    auto* form = new QFormLayout;
    form->addRow("Заголовок:", title_);
    form->addRow("Упражнений в варианте:", count_);
    form->addRow("Вариантов:", variants_);
    form->addRow("Переменных:", variables_);
    form->addRow("Безразличных наборов:", dontCares_);
    form->addRow("Условия:", unique_);
    form->addRow("", literalsRow);
    form->addRow("", anyFunction_);
    form->addRow("Начальное число:", seedRow);
    form->addRow("Формат:", format_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("sheetProgress");
    progress_->setVisible(false);
    message_ = new QLabel(this);
    message_->setObjectName("sheetMessage");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    save_ = new QPushButton("Сохранить…", this);
    save_->setObjectName("sheetSave");
    save_->setDefault(true);
    cancel_ = new QPushButton("Отменить", this);
    cancel_->setObjectName("sheetCancel");
    cancel_->setVisible(false);
    close_ = new QPushButton("Закрыть", this);
    close_->setObjectName("sheetClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    buttons->addWidget(close_);

    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(progress_);
    top->addWidget(message_);
    top->addLayout(buttons);

    poll_ = new QTimer(this);
    poll_->setInterval(50);
    connect(poll_, &QTimer::timeout, this, &TSheetDialog::Poll);
    connect(save_, &QPushButton::clicked, this, &TSheetDialog::Save);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (job_)
            job_->cancel = true;
    });
    connect(close_, &QPushButton::clicked, this, &TSheetDialog::reject);
    connect(another, &QPushButton::clicked, this,
            [this] { seed_->setValue(int(QRandomGenerator::global()->bounded(1000000000))); });
    auto literalsOn = [this] {
        literalsLow_->setEnabled(literals_->isChecked());
        literalsHigh_->setEnabled(literals_->isChecked());
    };
    connect(literals_, &QCheckBox::toggled, this, literalsOn);
    literalsOn();
}

TSheetDialog::~TSheetDialog() { Stop(); }

void TSheetDialog::Stop()
{
    if (job_)
        job_->cancel = true;
    if (worker_.joinable())
        worker_.join();
}

void TSheetDialog::reject()
{
    // Closing stops the drawing or the writing; nothing is written.
    Stop();
    poll_->stop();
    job_.reset();
    SetBusy(false);
    QDialog::reject();
}

method::ExerciseOptions TSheetDialog::Options() const
{
    method::ExerciseOptions o;
    o.count = count_->value();
    o.variants = variants_->value();
    o.vars = variables_->value();
    o.dontCares = dontCares_->value();
    o.unique = unique_->isChecked();
    if (literals_->isChecked()) {
        o.literalsLow = literalsLow_->value();
        o.literalsHigh = literalsHigh_->value();
    }
    o.anyFunction = anyFunction_->isChecked();
    o.title = title_->text().trimmed().toStdString();
    o.seed = uint64_t(seed_->value());
    return o;
}

void TSheetDialog::Say(const QString& text, bool error)
{
    message_->setStyleSheet(error ? "color: #b00020" : "");
    message_->setText(text);
}

void TSheetDialog::SetBusy(bool busy)
{
    for (QWidget* w : std::initializer_list<QWidget*>{title_, count_, variants_, variables_, dontCares_, unique_,
                                                      literals_, anyFunction_, seed_, format_, save_})
        w->setEnabled(!busy);
    literalsLow_->setEnabled(!busy && literals_->isChecked());
    literalsHigh_->setEnabled(!busy && literals_->isChecked());
    progress_->setVisible(busy);
    cancel_->setVisible(busy);
    save_->setVisible(!busy);
}

void TSheetDialog::Save()
{
    if (Busy())
        return;
    // Options that cannot work are said at once, before a file is asked for.
    method::ExerciseOptions none = Options();
    const method::ExerciseSheet check = method::MakeExercises(none, [](int, int) { return false; });
    if (!check.cancelled) {
        Say("Не составить: " + QString::fromStdString(check.message) + ".", true);
        return;
    }
    const Format& f = Formats[std::max(0, format_->currentIndex())];
    QString filters;
    for (const Format& g : Formats)
        filters += QString(filters.isEmpty() ? "" : ";;") + g.filter;
    QString chosen = f.filter;
    QString path = GetSaveFileName(this, "Сохранить лист упражнений", QString("упражнения.") + f.suffix, filters,
                                   &chosen);
    if (path.isEmpty())
        return;
    Start(WithFilterSuffix(path, chosen, filters));
}

void TSheetDialog::Start(const QString& path)
{
    path_ = path;
    job_ = std::make_shared<Job>();
    const method::ExerciseOptions o = Options();
    job_->total = o.count * o.variants;
    progress_->setRange(0, job_->total);
    progress_->setValue(0);
    SetBusy(true);
    Say("Подбираются функции…", false);
    std::shared_ptr<Job> job = job_;
    worker_ = std::thread([job, o, path] {
        job->sheet = method::MakeExercises(o, [&job](int done, int total) {
            job->done = done;
            job->total = total;
            return !job->cancel;
        });
        if (job->sheet.ok && !job->cancel) {
            // A PDF of many exercises takes a while to lay out: counted and stoppable too.
            job->total = 0;
            job->done = 0;
            job->writing = true;
            job->written = writers::WriteSheet(path, writers::FormatOfPath(path).value_or(writers::Format::Html), job->sheet, job->error,
                                               [&job](int done, int total) {
                                                   if (total > 0) {
                                                       job->total = total;
                                                       job->done = done;
                                                   }
                                                   return !job->cancel;
                                               });
        }
        job->finished = true;
    });
    poll_->start();
}

void TSheetDialog::Poll()
{
    if (!job_)
        return;
    if (job_->writing) {
        const QString writing = "Записывается файл…";
        if (message_->text() != writing)
            Say(writing, false);
        if (progress_->maximum() != job_->total)
            progress_->setRange(0, job_->total);  // 0 and 0 while the steps are not yet counted: busy
    }
    progress_->setValue(job_->done);
    if (job_->finished)
        Finish();
}

void TSheetDialog::Finish()
{
    poll_->stop();
    worker_.join();
    std::shared_ptr<Job> job = std::move(job_);
    SetBusy(false);
    const method::ExerciseSheet& sheet = job->sheet;
    if (!sheet.ok) {
        if (sheet.cancelled)
            Say("Отменено: файл не записан.", false);
        else
            Say("Не составить: " + QString::fromStdString(sheet.message) + ". Файл не записан.", true);
        return;
    }
    if (!job->written) {
        if (job->cancel)
            Say("Отменено: файл не записан.", false);
        else
            Say(QString("Не удалось записать файл «%1»: %2").arg(path_, job->error), true);
        return;
    }
    written_ = path_;
    Say(QString("Записано: %1 — %2, ответы в конце.")
            .arg(path_, QString::fromStdString(method::CountedNoun(sheet.options.count * sheet.options.variants,
                                                                   "упражнение", "упражнения", "упражнений"))),
        false);
}
