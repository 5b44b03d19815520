// A function in a file of its own: a small UTF-8 text in the program's own notation, which
// «Сохранить функцию…» writes and «Открыть функцию…» and `zvl --open` read.
//
//     # zvl: функция для программы «Мак-Класки»
//     функция: 4: 1, 3; d: 7
//     ответ: ¬x1x4 ∨ x2x3x4
//
// A line «функция: …» holds the function as the command line takes it (set numbers with
// «; d: …», a truth column or a formula); a line «ответ: …», when there is one, a learner's DNF
// or CNF of it. Blank lines and lines starting with # are skipped; the names are read in any
// case. Each message names its line and position: «строка 2, позиция 13: …».
#pragma once

#include "FunctionText.h"

#include <QString>

#include <string>
#include <vector>

namespace files {

// The largest file read: a function's file is a few lines.
constexpr qint64 MaxFileBytes = 1 << 20;

struct FunctionFile {
    bool ok = false;
    std::string message;              // when not ok: «строка 2, позиция 13: …»
    method::FunctionReading reading;  // when ok
    std::string answer;               // when ok: the answer as written, or empty
};

// The text of a file: the comment, the function's line and, unless `answer` is blank, the answer's.
// `function` is what the line «функция:» holds ("4: 1, 3; d: 7").
std::string FunctionFileText(const std::string& function, const std::string& answer = {});
// … for a function read or made: its text as FunctionText writes it.
std::string FunctionFileText(const method::Function& f, const std::string& answer = {});
// … for the sets of a grid, in the grid's order, repeats kept: "3: 5, 3, 5".
std::string GridFunctionText(int vars, const std::vector<uint32_t>& sets);

// Reads a file's bytes (ReadFunctionText for the function, ReadAnswer for the answer).
FunctionFile ReadFunctionFileText(const std::string& bytes);
// Reads the file at `path`; a file that cannot be read, or is larger than MaxFileBytes, is named
// in the message with the reason.
FunctionFile ReadFunctionFile(const QString& path);
// Writes the text atomically; false with the reason (Russian, lower-case first) in `error`.
bool WriteFunctionFile(const QString& path, const std::string& text, QString& error);

}  // namespace files
