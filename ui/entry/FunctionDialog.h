// The dialog "Ввод функции": the number of variables and the function as set numbers (the
// ones, and a second line of don't-cares) or as a truth-table column, read while the user
// types. Its OK button reads «ОК» when the function fits the main window's grid, «Решить»
// when it does not.
#pragma once

#include "FunctionText.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFunctionDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog holds, as typed.
    struct Entry {
        int variables = 3;
        bool column = false;  // a truth column, else set numbers
        QString function;     // the ones' set numbers, or the column
        QString dontCares;    // the don't-cares' set numbers (set-number form only)
    };
    static method::FunctionReading Read(const Entry& e);

    TFunctionDialog(QWidget* parent, const Entry& start);

    Entry Current() const;
    // What the lines read as now.
    method::FunctionReading Reading() const { return Read(Current()); }

private:
    void SwitchForm(bool column);
    void Reread();

    QSpinBox* variables_;
    QRadioButton* setNumbers_;
    QRadioButton* truthColumn_;
    QLineEdit* function_;
    QLineEdit* dontCares_;
    QLabel* message_;
    QPushButton* ok_;
    bool edited_ = false;  // the user has typed into a line
};
