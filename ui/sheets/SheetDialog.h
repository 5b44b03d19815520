// The dialog «Лист упражнений»: what the command line's --exercises takes — the number of
// exercises and variants, the variables and don't-cares, exactly one minimal form a side, a
// range of the minimal DNF's literals, any function, a title and a seed — and the format.
// «Сохранить…» asks for the file, draws the exercises on a thread of their own (a bar shows
// how far; «Отменить» stops it) and writes the sheet with its key, whole or not at all.
// The same options and seed write the same file as zvl --exercises.
#pragma once

#include "Exercises.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

class TSheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSheetDialog(QWidget* parent);
    ~TSheetDialog() override;

    // The options as the controls hold them.
    method::ExerciseOptions Options() const;
    // Whether exercises are being drawn now.
    bool Busy() const { return worker_.joinable(); }
    // The file last written, empty before.
    QString Written() const { return written_; }

    void reject() override;

private:
    // What the thread and the window share. The thread draws the sheet, then (`writing`, the
    // steps counted afresh) writes it; then `finished`, after which the rest may be read.
    struct Job {
        std::atomic<bool> cancel{false};
        std::atomic<int> done{0}, total{0};
        std::atomic<bool> writing{false};
        std::atomic<bool> finished{false};
        method::ExerciseSheet sheet;
        bool written = false;
        QString error;  // when not written
    };

    void Save();
    void Start(const QString& path);
    void Poll();
    void Finish();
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
    QTimer* poll_;

    std::shared_ptr<Job> job_;
    std::thread worker_;
    QString path_;     // where the sheet being drawn and written goes
    QString written_;
};
