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
    mode_t mask = 022;
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "Umask:", 6) == 0) {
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
    if (lstat(path.constData(), &st) != 0) {
        if (errno == ENOENT)
            return path;  // a new file; a missing folder is said when the file is made
        error = Reason(errno);
        return {};
    }
    QByteArray target = path;
    if (S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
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
        if (n == 0) {
            errnum = EIO;
            return false;
        }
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

namespace {

// The folder of a path, for the temporary file and the sync after the rename: "" is ".".
QByteArray FolderOf(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Syncs the folder, so that the new name survives a crash; a file system that cannot sync a
// folder is left as it is (the file itself is already synced).
void SyncFolder(const QByteArray& folder)
{
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)fsync(fd);
    close(fd);
}

bool SyncAndClose(int fd, bool ok, int& errnum)
{
    if (ok && fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        errnum = errno;
        ok = false;
    }
    if (close(fd) != 0 && ok && errno != EINTR) {
        errnum = errno;
        ok = false;
    }
    return ok;
}

// Writes over the file itself, the bytes all made: room for them first (a full disk or a size
// limit refuses the write before the old bytes are touched where the file system tells), then
// the bytes from the start, the length cut to theirs, the sync.
bool WriteInPlace(const QByteArray& target, const struct stat& st, const QByteArray& bytes, QString& error)
{
    // Not blocking on a pipe put in its place since it was looked at; that is refused below.
    const int fd = open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat now = {};
    if (fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) {
        close(fd);
        error = "это не обычный файл";
        return false;
    }
    int errnum = 0;
    bool ok = true;
    const off_t size = off_t(bytes.size());
    if (size > st.st_size) {
        // The system's call, not the library's stand-in (which writes into the file); a file
        // system without it is written without the room asked for first.
        if (fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
            const int r = errno;
            (void)!ftruncate(fd, st.st_size);  // the old length, should the call have grown it
            close(fd);
            error = Reason(r);
            return false;
        }
    }
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            errnum = n < 0 ? errno : EIO;
            ok = false;
        } else {
            done += n;
        }
    }
    if (ok && ftruncate(fd, size) != 0) {
        errnum = errno;
        ok = false;
    }
    ok = SyncAndClose(fd, ok, errnum);
    if (!ok)
        error = Reason(errnum);
    return ok;
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& error, bool* inPlace)
{
    if (inPlace)
        *inPlace = false;
    const QByteArray native = QFile::encodeName(path);
    bool exists = false;
    struct stat st = {};
    const QByteArray target = Target(native, exists, st, error);
    if (target.isEmpty())
        return false;
    // A file that is not to be written: no write bit in its mode (root too), or none for us.
    if (exists && (st.st_mode & 0222) == 0) {
        error = "файл только для чтения";
        return false;
    }
    if (exists && faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        error = errno == EACCES || errno == EPERM ? QString("нет прав на запись в файл") : Reason(errno);
        return false;
    }

    // The temporary file beside the target, in the same folder (rename stays on one file system).
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    QByteArray name = slash < 0 ? target : target.mid(slash + 1);
    if (name.size() > 200)
        name.truncate(200);
    QByteArray temp = folder + "." + name + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int made = errno;
        // A folder we may not write in, a file we may: written over, as cp does.
        if (exists && (made == EACCES || made == EPERM)) {
            const bool ok = WriteInPlace(target, st, bytes, error);
            if (ok && inPlace)
                *inPlace = true;
            return ok;
        }
        error = Reason(made);
        return false;
    }
    int errnum = 0;
    bool ok = true;
    // The old file's permissions and owner, or those a new file gets.
    if (exists) {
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
    ok = SyncAndClose(fd, ok, errnum);
    bool renameRefused = false;
    if (ok && rename(temp.constData(), target.constData()) != 0) {
        errnum = errno;
        ok = false;
        renameRefused = errnum == EPERM || errnum == EACCES;
    }
    if (!ok) {
        unlink(temp.constData());
        // A folder that lets us make a file but not replace another's (the sticky bit of /tmp).
        if (exists && renameRefused) {
            const bool written = WriteInPlace(target, st, bytes, error);
            if (written && inPlace)
                *inPlace = true;
            return written;
        }
        error = Reason(errnum);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}
