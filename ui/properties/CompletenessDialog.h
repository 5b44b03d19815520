// The dialog «Полнота системы функций»: a function a line (each read as «Ввести функцию» and
// `zvl --complete` read one; a line that does not read is named with its position), and
// Post's table of the lines with the verdict and, for a complete set, a basis — as
// `zvl --complete` prints them, made while the user types.
#pragma once

#include "FunctionText.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTextBrowser;

class TCompletenessDialog : public QDialog {
    Q_OBJECT
public:
    // `lines`: the set to start with, a function a line.
    TCompletenessDialog(QWidget* parent, const QString& lines);

    // Reads every line that is not blank: the functions and their texts as the table names
    // them; false with the first error ("Строка 2, позиция 5: …") when one does not read.
    static bool ReadLines(const QString& lines, std::vector<method::Function>& functions,
                          std::vector<std::string>& texts, QString& error);

private:
    void Reread();

    QPlainTextEdit* lines_;
    QLabel* message_;
    QTextBrowser* table_;
};

// Opens the dialog over `parent`, the function `current` (when it reads) on its first line.
void OpenCompletenessDialog(QWidget* parent, const method::FunctionReading& current);
