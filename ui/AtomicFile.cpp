/*
 * Builds the new contents in a temporary file beside the destination and renames it into place as
 * the last step. The path is first resolved to the regular file behind any link, and that check
 * also supplies the old mode and owner. Permissions, data, sync and close then follow on one
 * descriptor. The first failure is kept as an errno value, skips the remaining work except the
 * close, and leads to removal of the temporary file. Errno values become Russian text only when
 * they are handed to the caller.
 */
#include "AtomicFile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process's file creation mask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t CreationMask()
{
    // Used when the status file cannot be opened or has no mask line.
    mode_t mask = 022;
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "Umask:", 6) == 0) {
                // The field is octal text, so "0022" read in base 8 gives 022, and a new file ends
                // up with 0666 & ~022 = 0644.
                mask = mode_t(std::strtoul(line + 6, nullptr, 8)) & 0777;
                break;
            }
        std::fclose(f);
    }
    return mask;
}

QString Reason(int errnum) { return QString::fromStdString(SystemErrorText(errnum)); }

// The file that is really replaced: the path itself, or the regular file its links lead to.
// Empty, with the reason, when it cannot be written over.
QByteArray Target(const QByteArray& path, bool& exists, struct stat& st, QString& error)
{
    exists = false;
    if (path.isEmpty()) {
        error = "имя файла пустое";
        return {};
    }
    // lstat looks at the link itself, so a dangling link is found here and refused below instead
    // of passing for a new file.
    if (lstat(path.constData(), &st) != 0) {
        if (errno == ENOENT)
            return path;  // a new file; a missing folder is said when the file is made
        error = Reason(errno);
        return {};
    }
    QByteArray target = path;
    if (S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        // The whole chain of links is followed now because rename would replace the link, not the
        // file it leads to.
        if (!realpath(path.constData(), resolved)) {
            error = errno == ELOOP ? QString("символическая ссылка ведёт по кругу") :
                    errno == ENOENT ? QString("символическая ссылка ведёт к несуществующему файлу")
                                    : Reason(errno);
            return {};
        }
        target = resolved;
        if (stat(target.constData(), &st) != 0) {
            error = Reason(errno);
            return {};
        }
    }
    if (S_ISDIR(st.st_mode)) {
        error = Reason(EISDIR);
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? QString("это устройство, а не обычный файл")
                : S_ISFIFO(st.st_mode)                     ? QString("это именованный канал, а не обычный файл")
                                                           : QString("это не обычный файл");
        return {};
    }
    exists = true;
    return target;
}

bool WriteAll(int fd, const char* data, size_t size, int& errnum)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            errnum = errno;
            return false;
        }
        // A write that makes no progress is reported as an I/O error, otherwise this loop could
        // spin forever.
        if (n == 0) {
            errnum = EIO;
            return false;
        }
        // A short write is normal: if 4096 of 10000 bytes went out, the next pass offers the
        // remaining 5904.
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

std::string SystemErrorText(int errnum)
{
    switch (errnum) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена дисковая квота";
    case EISDIR: return "это папка, а не файл";
    case EROFS: return "файловая система только для чтения";
    case EFBIG: return "файл больше допустимого размера";
    case ENOTDIR: return "часть пути — не папка";
    case ELOOP: return "символическая ссылка ведёт по кругу";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ENOMEM: return "недостаточно памяти";
    case EIO: return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    default: break;
    }
    const char* text = std::strerror(errnum);
    return text ? text : "ошибка " + std::to_string(errnum);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& error)
{
    const QByteArray native = QFile::encodeName(path);
    bool exists = false;
    struct stat st = {};
    const QByteArray target = Target(native, exists, st, error);
    if (target.isEmpty())
        return false;

    // The temporary file beside the target, in the same folder (rename stays on one file system).
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    QByteArray name = slash < 0 ? target : target.mid(slash + 1);
    // Leaves room for the eight bytes added below: 200 + 8 = 208, under the usual limit of 255 for
    // one name.
    if (name.size() > 200)
        name.truncate(200);
    // mkostemp overwrites the six X characters in this buffer, so afterwards it holds the real
    // name that rename and unlink need.
    QByteArray temp = folder + "." + name + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    int errnum = 0;
    bool ok = true;
    // The old file's permissions and owner, or those a new file gets.
    if (exists) {
        // mkostemp creates the file with mode 0600, so without this step a replaced file would
        // lose its old permissions.
        if (fchmod(fd, st.st_mode & 07777) != 0) {
            errnum = errno;
            ok = false;
        }
        if (ok && (st.st_uid != geteuid() || st.st_gid != getegid()))
            (void)!fchown(fd, st.st_uid, st.st_gid);  // only root may; others keep their own
    } else if (fchmod(fd, 0666 & ~CreationMask()) != 0) {
        errnum = errno;
        ok = false;
    }
    ok = ok && WriteAll(fd, bytes.constData(), size_t(bytes.size()), errnum);
    // EINVAL and ENOTSUP mean that the file system cannot sync this file, which does not count as
    // a failed write.
    if (ok && fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        errnum = errno;
        ok = false;
    }
    // The close runs even after a failure, but its error is recorded only if nothing failed
    // earlier, so the first cause is the one reported.
    if (close(fd) != 0 && ok && errno != EINTR) {
        errnum = errno;
        ok = false;
    }
    if (ok && rename(temp.constData(), target.constData()) != 0) {
        errnum = errno;
        ok = false;
    }
    if (!ok) {
        unlink(temp.constData());
        error = Reason(errnum);
    }
    return ok;
}
