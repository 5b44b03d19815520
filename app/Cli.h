// The commands of the command line that need no window. Each takes the arguments after its
// option and returns the exit status; messages go to standard error in one line, in Russian.
#pragma once

#include <string>
#include <vector>

using Args = std::vector<std::string>;

// --solve "<function>" [--output <file.html|file.pdf>]
int SolveCommand(const Args& args);
// --check "<function>" "<answer>"  and  --check-file "<function>" <file>
int CheckCommand(const Args& args);
int CheckFileCommand(const Args& args);
// --exercises <count> --vars <n> [--ones <k>] [--dont-cares <k>] [--seed <s>] --output <file>
int ExercisesCommand(const Args& args);

// Prints "zvl: <message>" on standard error.
void CliError(const std::string& message);
// Writes text to standard output; false (and the message printed) when it cannot be written.
bool CliPrint(const std::string& text);
// Runs `body`, catching every error into one line on standard error (status 1).
int CliCaught(int (*body)(const Args&), const Args& args);
// Runs `body` with a GUI application on Qt's offscreen platform (fonts and PDF writing work
// without a display) and returns its status.
int WithOffscreenApp(int (*body)(const Args&), const Args& args);
