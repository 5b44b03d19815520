// A file a command reads whole (a key, a table of answers), or standard input for "-": at most
// `limit` bytes, so that an endless stream (/dev/zero, a pipe that never closes) ends.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

struct InputFile {
    enum class Fault { None, Open, Read, TooBig };
    Fault fault = Fault::None;
    int error = 0;                // errno of Open and Read
    std::string bytes;
    bool standardInput = false;
    std::FILE* file = nullptr;    // open while the object lives (not standard input's)

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens `path` ("-": standard input) and reads it; false on a fault.
    bool Read(const std::string& path, size_t limit);
    // Whether `path` names this very file (a report written over its input would lose it).
    bool Is(const std::string& path) const;
};
