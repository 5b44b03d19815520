/*
 * Collects the settings of an exercise sheet and has the sheet made and written by a job. Save
 * checks the options and asks for a file, Start gives the job a copy of the options and a shared
 * Outcome, and Finish reads that Outcome and says how it ended. The settings are locked while the
 * job runs. The job's function works on its own copies, the Outcome and the progress object, not
 * on the dialog's members, so closing the dialog can drop its share of the result.
 */
#include "SheetDialog.h"

#include "AtomicFile.h"
#include "Characters.h"
#include "FileDialogs.h"
#include "Job.h"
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
#include <QVBoxLayout>

namespace {

// The list's items, in its order, and the kinds they write.
struct Choice {
    const char* name;
    writers::Format format;
};
// The combo box is filled in this order, and Save uses the box's row as an index here and the
// other way round. Items added to the box elsewhere, or sorted, would break that match. The first
// entry is the one preselected.
const Choice Formats[] = {
    {"PDF", writers::Format::Pdf},
    {"HTML", writers::Format::Html},
    {"Текст (.txt)", writers::Format::Text},
    {"LaTeX (.tex)", writers::Format::Latex},
};

// The range is set before the value: a new spin box goes from 0 to 99 and would cut a larger
// starting value, such as a seed, down to 99.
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
    // The two boxes are not tied to each other; the options are judged as a whole in Save.
    literalsLow_ = Spin(this, "sheetLiteralsLow", 1, 1024, 6);
    literalsHigh_ = Spin(this, "sheetLiteralsHigh", 1, 1024, 12);
    anyFunction_ = new QCheckBox("любые функции (без условия: не менее двух единиц, нулей и тупиковых форм)", this);
    anyFunction_->setObjectName("sheetAnyFunction");
    // The bound of the generator is exclusive, so the draw gives 0 to 999999999, exactly the range
    // of the box. «Другое» draws in the same way.
    seed_ = Spin(this, "sheetSeed", 0, 999999999, int(QRandomGenerator::global()->bounded(1000000000)));
    auto* another = new QPushButton("Другое", this);
    another->setObjectName("sheetAnotherSeed");
    format_ = new QComboBox(this);
    format_->setObjectName("sheetFormat");
    for (const Choice& f : Formats)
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
    // Enter in a field presses this button.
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

    // One job serves all runs, so its signals are connected once here and not in Start.
    job_ = new TJob(this, "Лист упражнений");
    connect(job_, &TJob::Progressed, this, [this](int done, int total) {
        progress_->setRange(0, total);  // 0 and 0 while the steps are not yet counted: busy
        progress_->setValue(done);
    });
    connect(job_, &TJob::StageEntered, this, [this](const QString& text) { Say(text, false); });
    connect(job_, &TJob::Finished, this, &TSheetDialog::Finish);
    connect(save_, &QPushButton::clicked, this, &TSheetDialog::Save);
    // The button changes nothing in the dialog itself; the settings are unlocked by Finish, when
    // the job reports its end.
    connect(cancel_, &QPushButton::clicked, job_, &TJob::Cancel);
    connect(close_, &QPushButton::clicked, this, &TSheetDialog::reject);
    connect(another, &QPushButton::clicked, this,
            [this] { seed_->setValue(int(QRandomGenerator::global()->bounded(1000000000))); });
    auto literalsOn = [this] {
        literalsLow_->setEnabled(literals_->isChecked());
        literalsHigh_->setEnabled(literals_->isChecked());
    };
    connect(literals_, &QCheckBox::toggled, this, literalsOn);
    // `toggled` does not come for the initial state, so the first call is made by hand: the box
    // starts unchecked and both limits start disabled.
    literalsOn();
}

// The job is stopped in the destructor's body, while the labels and the bar that its signals write
// to still exist; the base class deletes the child widgets later.
TSheetDialog::~TSheetDialog() { job_->Stop(); }

bool TSheetDialog::Busy() const { return job_->Running(); }

void TSheetDialog::reject()
{
    // Closing stops the drawing or the writing; nothing is written.
    job_->Stop();
    // With the outcome gone, a Finished that still arrives finds nothing in Finish and neither
    // changes the message nor emits SheetEnded.
    outcome_.reset();
    // The tool button keeps one dialog for the session, so the fields must be usable again when it
    // is next opened.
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
    // With the box unchecked the limits keep the defaults of ExerciseOptions, whatever the two
    // disabled boxes show.
    if (literals_->isChecked()) {
        o.literalsLow = literalsLow_->value();
        o.literalsHigh = literalsHigh_->value();
    }
    o.anyFunction = anyFunction_->isChecked();
    // The placeholder is not part of the text, so a blank field gives an empty title here.
    o.title = title_->text().trimmed().toStdString();
    // The box does not go below 0, so the cast to unsigned keeps the value.
    o.seed = uint64_t(seed_->value());
    return o;
}

void TSheetDialog::Say(const QString& text, bool error)
{
    // An empty style sheet takes the red of an earlier error away.
    message_->setStyleSheet(error ? "color: #b00020" : "");
    message_->setText(text);
}

void TSheetDialog::SetBusy(bool busy)
{
    // «Закрыть» is left out on purpose of this list: it has to work during a run, where it stops
    // the job. The two literal limits are handled apart, because enabling them with the rest would
    // open them even with their check box off.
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
    // A second start would replace outcome_ while the running job still fills the earlier one.
    if (Busy())
        return;
    // Options that cannot work are said at once, before a file is asked for.
    const std::string problem = method::ExerciseOptionsProblem(Options());
    if (!problem.empty()) {
        Say("Не составить: " + QString::fromStdString(problem) + ".", true);
        return;
    }
    // A combo box with nothing selected gives -1, which is taken as the first format.
    const Choice& f = Formats[std::max(0, format_->currentIndex())];
    QString filters;
    for (const Choice& g : Formats)
        filters += QString(filters.isEmpty() ? "" : ";;") + writers::FormatFilter(g.format);
    // Goes in as the filter to preselect and comes back as the one the user left selected.
    QString chosen = writers::FormatFilter(f.format);
    PageHeader header;
    const QString path = GetSaveFileName(this, "Сохранить лист упражнений",
                                         "упражнения." + writers::FormatSuffixes(f.format).first(), filters, &chosen, {},
                                         nullptr, &header);
    // An empty path means the file dialog was cancelled; header_ and the format list are still
    // untouched at this point.
    if (path.isEmpty())
        return;
    header_ = header;
    // The list says the format written: the one chosen in the file dialog.
    for (int i = 0; i < int(std::size(Formats)); ++i)
        if (writers::FormatOfFilter(chosen) == Formats[i].format)
            format_->setCurrentIndex(i);
    Start(path);
}

void TSheetDialog::Start(const QString& path)
{
    path_ = path;
    method::ExerciseOptions o = Options();
    o.keyOnly = true;  // the sheet is only written
    // One step an exercise: 6 exercises in 2 variants make 12. The job's Progressed signal may set
    // another range later.
    progress_->setRange(0, o.count * o.variants);
    progress_->setValue(0);
    // Owned by the dialog and the job's function together, so reject can let go of its share while
    // the function still holds a valid object.
    auto outcome = std::make_shared<Outcome>();
    outcome_ = outcome;
    // `header_` is copied into the capture by name, as are the options and the path, so the
    // function needs no `this`.
    job_->Start([outcome, o, path, header = header_](TJobProgress& progress) {
        // The result of Step is handed back to MakeExercises as the sign to go on or stop.
        outcome->sheet = method::MakeExercises(o, [&progress](int done, int total) { return progress.Step(done, total); });
        if (!outcome->sheet.ok || progress.Cancelled())
            return;
        // A PDF of many exercises takes a while to lay out: counted and stoppable too.
        progress.Stage("Записывается файл…");
        // The path decides the format, not the list in the dialog; a path that names no known
        // format is written as HTML. The callback returns true to go on. With a total of 0 there
        // are no steps to count, so the bar is left alone and only cancelling is asked about.
        outcome->written = writers::WriteSheet(
            path, writers::FormatOfPath(path).value_or(writers::Format::Html), outcome->sheet, outcome->error,
            [&progress](int done, int total) { return total > 0 ? progress.Step(done, total) : !progress.Cancelled(); },
            &outcome->inPlace, header);
    });
    SetBusy(true);
    Say("Подбираются функции…", false);
}

void TSheetDialog::Finish(bool failed, bool cancelled)
{
    // Moving the pointer out leaves outcome_ empty, so a result is reported once and the dialog
    // does not hold the sheet afterwards.
    std::shared_ptr<Outcome> outcome = std::move(outcome_);
    SetBusy(false);
    if (!outcome)
        return;
    const method::ExerciseSheet& sheet = outcome->sheet;
    // The order of the cases matters. A failed job comes first, as its sheet may be incomplete.
    // Cancelling counts only if no file was written: a cancel that came too late falls through and
    // is reported as the success it was. After that, a sheet that could not be made is told apart
    // from a file that could not be written.
    if (failed)
        Say(QString("Не удалось составить лист: %1 Файл не записан.").arg(job_->Error()), true);
    else if (cancelled && !outcome->written)
        Say("Отменено: файл не записан.", false);
    else if (!sheet.ok)
        Say("Не составить: " + QString::fromStdString(sheet.message) + ". Файл не записан.", true);
    else if (!outcome->written)
        Say(QString("Не удалось записать файл «%1»: %2").arg(path_, outcome->error), true);
    else
        Say(QString("Записано: %1 — %2, ответы в конце.")
                    .arg(path_, QString::fromStdString(method::CountedNoun(sheet.options.count * sheet.options.variants,
                                                                           "упражнение", "упражнения", "упражнений"))) +
                (outcome->inPlace ? QString(" Файл %1.").arg(WrittenInPlaceNote) : QString()),
            false);
    // Sent after the message is set, for unsuccessful runs too, with false when nothing was
    // written.
    emit SheetEnded(outcome->written);
}
