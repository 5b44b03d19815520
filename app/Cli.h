// The commands of the command line that need no window. Each takes the arguments after its
// option and returns the exit status; messages go to standard error in one line, in Russian.
#pragma once

#include "Format.h"

#include <string>
#include <vector>

using Args = std::vector<std::string>;

// --solve "<function>" [--output <file.html|file.pdf|file.txt>]
int SolveCommand(const Args& args);
// --check "<function>" "<answer>"  and  --check-file "<function>" <file>
int CheckCommand(const Args& args);
int CheckFileCommand(const Args& args);
// --exercises <count> --vars <n> [--ones <k>] [--dont-cares <k>] [--seed <s>] --output <file>
int ExercisesCommand(const Args& args);

// Prints "zvl: <message>" on standard error as one line: control characters, line and
// paragraph separators and bytes that are not UTF-8 are shown escaped (\n, \x1B, \u2028), and
// a first word in capitals of a sentence ("Набор …") starts lower-case.
void CliError(const std::string& message);
// An argument quoted for a message: «…» (CliError escapes what is inside).
std::string Quoted(const std::string& text);
// What system error `errnum` says, in Russian for the common ones.
std::string ErrorText(int errnum);

// The kind of file an --output name asks for, by its suffix (writers/Format.h); false (the
// message printed, naming the accepted suffixes) when the name is not UTF-8 or has another suffix.
bool OutputFormatOf(const std::string& command, const std::string& path, writers::Format& format);
// Writes `bytes` to `path` atomically; false (the message printed) when it is not written.
bool WriteOutputFile(const std::string& path, const std::string& bytes);
// Writes text to standard output; false (and the message printed) when it cannot be written.
bool CliPrint(const std::string& text);
// Runs `body`, catching every error into one line on standard error (status 1); running out
// of memory is «недостаточно памяти», no exception's own text is shown.
int CliCaught(int (*body)(const Args&), const Args& args);
// Runs `body` with a GUI application on Qt's offscreen platform (fonts and PDF writing work
// without a display) and returns its status.
int WithOffscreenApp(int (*body)(const Args&), const Args& args);
