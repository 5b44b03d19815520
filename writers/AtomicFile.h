// Writing a file whole or not at all, for every file the program writes (solution documents,
// exercise sheets, reports, «Сохранить…»), as the shell, cp and QSaveFile treat a file. The
// bytes go to a temporary file beside the target; every write, the sync to disk and the close
// are checked, and only then the temporary file takes the target's name; the folder is synced
// after. On any failure the old file stays as it was and the reason is said in Russian.
//
// Only a regular file is replaced: a folder, a device node (/dev/null included), a named
// pipe, a socket or a loop of symbolic links is refused. A symbolic link to a regular file is
// written through: the file it points to is replaced, the link stays. A file nobody may write
// (no write bit in its mode, 0444) is refused, also for root, who ignores the bits. An existing
// file keeps its permissions; a new one gets 0666 less the process's umask.
//
// A file that may be written in a folder that may not (no temporary file can be made there)
// is written in place, as cp does: only once the whole bytes are ready, truncated, written and
// synced; a failure in the middle may then leave it cut short. The caller hears of it.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// What a caller may show after a write in place (lower-case, as `error`).
inline const char* const WrittenInPlaceNote = "записан на месте: в папку нельзя записать временный файл";

// Writes `bytes` to `path` atomically; false, with the reason (Russian, starting lower-case)
// in `error`, when the file was not written. `inPlace`, when given, is set to whether the file
// was written in place (see WrittenInPlaceNote) rather than replaced.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& error, bool* inPlace = nullptr);

// A system error number in Russian for the common ones (no such file or folder, no
// permission, no space, a folder, a read-only file system, a file too large, …); the
// system's own text for the rest.
std::string SystemErrorText(int errnum);
