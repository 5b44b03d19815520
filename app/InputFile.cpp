/*
 * Reads a whole input into memory under a byte limit, then keeps the file open so that a later
 * output path can be compared with it.
 */
#include "InputFile.h"

#include <cerrno>

#include <sys/stat.h>

InputFile::~InputFile()
{
    if (file && file != stdin)
        std::fclose(file);
}

bool InputFile::Read(const std::string& path, size_t limit)
{
    standardInput = path == "-";
    // Cleared first so that a stale errno is not reported; EIO stands in if a failure sets none.
    errno = 0;
    file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        fault = Fault::Open;
        error = errno ? errno : EIO;
        return false;
    }
    struct stat st {};
    if (fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode)) {
        if (size_t(st.st_size) > limit) {
            fault = Fault::TooBig;
            return false;
        }
        bytes.reserve(size_t(st.st_size));
    }
    char buffer[65536];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0)
            break;
        // Tested before appending, so the limit itself is allowed: with limit 10 and 8 bytes held,
        // 2 more pass and 3 fail.
        if (bytes.size() + n > limit) {
            fault = Fault::TooBig;
            bytes.clear();
            bytes.shrink_to_fit();
            return false;
        }
        bytes.append(buffer, n);
    }
    if (std::ferror(file)) {
        fault = Fault::Read;
        error = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool InputFile::Is(const std::string& path) const
{
    // Device and inode are compared, not names, so links to the file match; false before Read or
    // when the path does not exist.
    struct stat mine {}, other {};
    return file && fstat(fileno(file), &mine) == 0 && stat(path.c_str(), &other) == 0 && mine.st_dev == other.st_dev &&
           mine.st_ino == other.st_ino;
}
