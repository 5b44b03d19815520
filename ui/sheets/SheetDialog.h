// The dialog «Лист упражнений»: what the command line's --exercises takes — the number of
// exercises and variants, the variables and don't-cares, exactly one minimal form a side, a
// range of the minimal DNF's literals, any function, a title and a seed — and the format.
// «Сохранить…» asks for the file, draws the exercises off the window's thread (a bar shows
// how far; «Отменить» stops it) and writes the sheet with its key, whole or not at all.
// The same options and seed write the same file as zvl --exercises.
#pragma once

#include "Document.h"
#include "Exercises.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TJob;

class TSheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSheetDialog(QWidget* parent);
    ~TSheetDialog() override;

    // The options as the controls hold them.
    method::ExerciseOptions Options() const;
    // Whether exercises are being drawn or written now.
    bool Busy() const;

    void reject() override;

signals:
    // The drawing and writing ended, the line under the options saying how.
    void SheetEnded(bool written);

private:
    // What the job gives back, read once it has finished.
    struct Outcome {
        method::ExerciseSheet sheet;
        bool written = false;
        bool inPlace = false;  // its folder took no temporary file
        QString error;  // when not written
    };

    void Save();
    void Start(const QString& path);
    void Finish(bool failed, bool cancelled);
    void SetBusy(bool busy);
    void Say(const QString& text, bool error);
    void Stop();

    QLineEdit* title_;
    QSpinBox* count_;
    QSpinBox* variants_;
    QSpinBox* variables_;
    QSpinBox* dontCares_;
    QCheckBox* unique_;
    QCheckBox* literals_;
    QSpinBox* literalsLow_;
    QSpinBox* literalsHigh_;
    QCheckBox* anyFunction_;
    QSpinBox* seed_;
    QComboBox* format_;
    QProgressBar* progress_;
    QLabel* message_;
    QPushButton* save_;
    QPushButton* cancel_;
    QPushButton* close_;

    TJob* job_;
    std::shared_ptr<Outcome> outcome_;
    QString path_;  // where the sheet being drawn and written goes
    PageHeader header_;  // the line over every page of the document, from the save dialog
};
