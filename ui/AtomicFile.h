// Writing a file whole or not at all, for every file the program writes (solution documents,
// exercise sheets, reports, «Сохранить…»). The bytes go to a temporary file beside the target;
// every write, the sync to disk and the close are checked, and only then the temporary file
// takes the target's name. On any failure the old file stays as it was and the reason is
// said in Russian.
//
// Only a regular file is replaced: a folder, a device node (/dev/null included), a named
// pipe, a socket or a loop of symbolic links is refused. A symbolic link to a regular file is
// written through: the file it points to is replaced, the link stays.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// Writes `bytes` to `path` atomically; false, with the reason (Russian, starting lower-case)
// in `error`, when the file was not written.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& error);

// A system error number in Russian for the common ones (no such file or folder, no
// permission, no space, a folder, a read-only file system, a file too large, …); the
// system's own text for the rest.
std::string SystemErrorText(int errnum);
