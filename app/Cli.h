// The command line: one reading of every argument (ReadCommandLine, on QCommandLineParser) into
// what is asked, and the commands that need no window. Each command takes what was read and
// returns the exit status; messages go to standard error in one line, in Russian, after "zvl: ".
#pragma once

#include "Document.h"
#include "Format.h"
#include "Method.h"

#include <optional>
#include <string>
#include <vector>

// What the command line asks for, read once; every text as the bytes given.
struct CommandLine {
    enum class Command { Window, Help, Version, Solve, Check, CheckFile, Exercises, CheckSteps, Circuit, Complete, Grade,
                         SolveSystem };
    Command command = Command::Window;
    std::string name;            // the command's option as written in messages: "--solve"
    std::string function;        // --solve, --check, --check-file: the function's text
    std::vector<std::string> functions;  // --solve-system, --complete: every function's text, f1 first
    std::string answer;          // --check: the answer
    std::string answers;         // --check-file, --grade: the answers' file; "-" is standard input
    std::string steps;           // --check-steps: the steps' file; "-" is standard input
    std::string key;             // --grade: the key's file or the sheet's command
    std::optional<std::string> deadEndPoints;  // --grade: the share of a point for a dead-end form
    std::optional<std::string> output;  // --output: the file, its kind in `format`
    writers::Format format = writers::Format::Text;
    bool full = false;           // --solve --output --full: every step of 7–8 variables
    bool fragment = false;       // --output x.tex --fragment: the LaTeX body without its preamble
    bool map = false;            // --solve --map --output x.svg: the Karnaugh map alone
    method::Side side = method::Side::Dnf;  // --map --side dnf|cnf: the minimal form whose map it is
    // --exercises: the count and the options' values as given (the command checks them).
    std::string count;
    std::optional<std::string> vars, ones, dontCares, seed, literals, variants, title;
    bool unique = false, anyFunction = false;
    std::optional<std::string> open;  // the window: --open, a function's file to open in it
    // --circuit: the basis, and the options' values as given (the command checks them).
    std::string basis;
    std::optional<std::string> from, fanIn;
    bool invertedInputs = false;
    // --name, --group (--solve, --exercises with a document): the line over every page.
    std::optional<std::string> headerName, headerGroup;

    // A document (HTML or PDF) is laid out with the program's fonts: the command runs with an
    // application on Qt's offscreen platform.
    bool WritesDocument() const { return output && format != writers::Format::Text; }
    // The line over every page of the document, from --name and --group.
    PageHeader Header() const
    {
        return {QString::fromStdString(headerName.value_or("")), QString::fromStdString(headerGroup.value_or(""))};
    }
};

// Reads argv once. Options may come in any order and as --option=value; a value may start with
// a dash (an answer "-x1", a title); an argument that is no option, "-" and "-x1" too, is an
// operand. false (the message printed; exit status 2) on an unknown option, a missing or
// unexpected value, an option given twice, two commands, an option of another command, a
// missing or extra operand, or an --output name the command cannot write.
bool ReadCommandLine(int argc, char** argv, CommandLine& out);

// `zvl --help` and `zvl --version` on standard output; 0, or 1 when it cannot be written.
int PrintHelp();
int PrintVersion();

// The commands; each prints its messages.
int SolveCommand(const CommandLine& c);
int CheckCommand(const CommandLine& c);
int CheckFileCommand(const CommandLine& c);
int ExercisesCommand(const CommandLine& c);
int CheckStepsCommand(const CommandLine& c);
int CircuitCommand(const CommandLine& c);
int CompleteCommand(const CommandLine& c);
int GradeCommand(const CommandLine& c);
int SystemCommand(const CommandLine& c);
// Runs a command, catching every error into one line on standard error (status 1; running out
// of memory is «недостаточно памяти», no exception's own text is shown), with a GUI
// application on Qt's offscreen platform when it writes a document (fonts and PDF writing
// work without a display).
int RunCommand(int (*command)(const CommandLine&), const CommandLine& c);

// Prints "zvl: <message>" on standard error as one line: the message Escaped, and a first word
// in capitals of a sentence ("Набор …") starting lower-case.
void CliError(const std::string& message);
// Text made safe to show in one line, as a message shows an argument: line ends, tabs and other
// control characters, the line and paragraph separators and the direction-changing characters
// (method::IsUnsafeToShow) escaped as \n, \t, \r, \x1B, \u2028, and every byte that is not
// UTF-8 as \xNN. With `keepTabs` a tab stays a tab (a line whose columns it separates).
std::string Escaped(const std::string& text, bool keepTabs = false);
// An argument quoted for a message: «…» (CliError escapes what is inside).
std::string Quoted(const std::string& text);
// What system error `errnum` says, in Russian for the common ones.
std::string ErrorText(int errnum);

// A file written in place, its folder taking no temporary file, is said on standard error
// (the command still succeeds).
void SayIfWrittenInPlace(const std::string& path, bool inPlace);
// Writes `bytes` to `path` atomically; false (the message printed) when it is not written.
bool WriteOutputFile(const std::string& path, const std::string& bytes);
// Writes text to standard output; false (and the message printed) when it cannot be written.
bool CliPrint(const std::string& text);
