// WriteFileAtomically against the file system itself: each case makes a folder as it needs,
// writes, and then reads back with the system's own calls what is there (the bytes, the kind
// of node, the mode, the link, no temporary file left).
#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs WriteFileAtomically through a table of cases, each with a setup that prepares a folder, the
// result expected and, where needed, an extra check. The fixture supplies a base folder and a
// fixed umask. For each case the loop makes a fresh folder, lets setup fill it, sends the write
// through Write, gives the folder its mode back and only then compares. Write calls the function
// directly, or in a forked child when the user or the size limit has to change, so that those
// changes end with the child. A separate test compares the texts of SystemErrorText with a table
// of errno values.
const std::string Old = "old content\n";
// In UTF-8 the line is 32 bytes, so New is 9600 bytes: more than the 4096 limit some cases set and
// more than one buffer of ReadAll, while the 12 bytes of Old fit in both.
const QByteArray New = QByteArray("новое содержимое\n").repeated(300);
// Serves as both the user and the group id, in the child's switch of user and in the chown calls.
constexpr uid_t Nobody = 65534;

// Returns a marker instead of failing when the file does not open; the marker equals neither Old
// nor New, so a comparison with them reports it.
std::string ReadAll(const std::string& path)
{
    std::string s;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    char buf[4096];
    // Stops at the end of the file and on a read error alike; what was read so far is returned.
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, size_t(n));
    close(fd);
    return s;
}

// The assertions return from Put only, so a setup that calls it carries on, with the failure
// recorded.
void Put(const std::string& path, const std::string& text, mode_t mode)
{
    // Opened with owner access first; the final mode comes from chmod below, which the umask does
    // not touch. So a case can have a 0444 file with content, or 0604 under a umask of 027.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// Names in a folder that start with a dot: the temporary files a write leaves behind.
std::vector<std::string> Hidden(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that does not open gives an empty list, the same as one without such names.
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] == '.' && std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// The field order matters: Write fills it by position, as in {false, false, reason}.
struct Outcome {
    bool ok = false;
    bool inPlace = false;
    std::string error;
};

// The write, here or in a child process that runs as nobody (root ignores permission bits, so
// a folder root may not write in needs another user) and under a file size limit when given.
Outcome Write(const std::string& path, const QByteArray& bytes, bool unprivileged, rlim_t sizeLimit)
{
    // No change of user and no limit: the call can run in the test process itself, under the
    // fixture's umask.
    if (!unprivileged && sizeLimit == RLIM_INFINITY) {
        Outcome o;
        QString error;
        o.ok = WriteFileAtomically(QString::fromStdString(path), bytes, error, &o.inPlace);
        o.error = error.toStdString();
        return o;
    }
    // The child works on a copy of the memory, so its result can come back only through this pipe.
    int fds[2];
    if (pipe(fds) != 0)
        return {false, false, "<no pipe>"};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        bool dropped = true;
        // The order matters: setuid comes last, because once the process is no longer root it may
        // not change its groups. Without setgroups the child would keep root's supplementary
        // groups. When the tests do not run as root nothing is switched and the child stays the
        // current user.
        if (unprivileged && geteuid() == 0)
            dropped = setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0;
        if (sizeLimit != RLIM_INFINITY) {
            // By default this signal kills a process that writes past the limit; ignored, it lets
            // the write fail with EFBIG, which the code under test can report.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{sizeLimit, sizeLimit};
            dropped = dropped && setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        // The leading '<' tells the parent that the write was never tried; a real report starts
        // with 0 or 1.
        std::string report = "<privileges not dropped>";
        if (dropped) {
            QString error;
            bool inPlace = false;
            const bool ok = WriteFileAtomically(QString::fromStdString(path), bytes, error, &inPlace);
            // Two digits, ok and inPlace, then the reason: "10" is a replaced file, "11" one
            // written in place, and "00" followed by text a refusal.
            report = std::string(ok ? "1" : "0") + (inPlace ? "1" : "0") + error.toStdString();
        }
        (void)!write(fds[1], report.data(), report.size());
        // Not exit(): the child must not run the exit handlers or flush the stdio buffers it
        // copied from the test program.
        _exit(0);
    }
    // The parent's copy of the write end has to go, or the read below would never see the end of
    // the data.
    close(fds[1]);
    std::string report;
    char buf[512];
    // Read to the end before waitpid, so that a child with a long report cannot block on a full
    // pipe while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        report.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A whole report has at least its two digits. An empty one means the child ended before
    // writing, or that fork failed.
    if (report.size() < 2 || report[0] == '<')
        return {false, false, report.empty() ? "<child died>" : report};
    return {report[0] == '1', report[1] == '1', report.substr(2)};
}

// The table fills this by position, so a new field belongs at the end, with a default.
struct Case {
    // More than a label: the loop looks for "another user" in it to decide who owns the folder and
    // whether the case runs, so rewording that case changes its setup.
    const char* name;
    // Makes what the case needs in `folder` (owned by `owner`) and returns the path written.
    std::function<std::string(const std::string& folder, uid_t owner)> setup;
    bool ok;
    const char* error;  // a piece of the reason when refused
    bool inPlace = false;
    bool unprivileged = false;  // a folder the writer may not write in: needs a user root is not
    // RLIM_INFINITY stands for no limit; another value makes Write use a child process.
    rlim_t sizeLimit = RLIM_INFINITY;
    // What must hold after, beyond the bytes: the mode of the file written, or -1.
    int mode = -1;
    // Runs after the folder is back at 0755; left empty when the bytes and the mode say enough.
    std::function<void(const std::string& folder)> check = {};
};

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "zvl-atomic-XXXXXX";
        // mkdtemp puts the real name into the pattern's own buffer, which is why base_ is taken
        // from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        ASSERT_EQ(chmod(base_.c_str(), 0755), 0);  // nobody reaches the folders inside
        // Fixed so that the mode of a new file is known whatever the caller's umask: 0666 without
        // the bits of 027 is 0640.
        mask_ = umask(027);
    }
    void TearDown() override
    {
        umask(mask_);
        // The chmod comes first because a case cut short by a failed assertion can leave its
        // folder at 0555, from which an ordinary user could not delete files.
        const std::string command = "chmod -R u+rwx '" + base_ + "' && rm -rf '" + base_ + "'";
        (void)!std::system(command.c_str());
    }
    std::string base_;
    mode_t mask_ = 022;
};

TEST_F(AtomicFileTest, Cases)
{
    const std::vector<Case> cases = {
        {"a new file gets 0666 less the umask (027)",
         [](const std::string& d, uid_t) { return d + "/new.html"; }, true, "", false, false, RLIM_INFINITY, 0640},
        {"an existing file is replaced, its mode kept",
         [](const std::string& d, uid_t) { Put(d + "/old.html", Old, 0604); return d + "/old.html"; }, true, "", false,
         false, RLIM_INFINITY, 0604},
        {"a read-only file is refused by its mode (root too)",
         [](const std::string& d, uid_t) { Put(d + "/ro.html", Old, 0444); return d + "/ro.html"; }, false,
         "только для чтения"},
        {"a file with no write bit for anyone but execute is refused",
         [](const std::string& d, uid_t) { Put(d + "/rx.html", Old, 0555); return d + "/rx.html"; }, false,
         "только для чтения"},
        {"a folder is refused",
         [](const std::string& d, uid_t) { mkdir((d + "/f.html").c_str(), 0755); return d + "/f.html"; }, false,
         "это папка"},
        {"a named pipe is refused",
         [](const std::string& d, uid_t) { mkfifo((d + "/p.html").c_str(), 0644); return d + "/p.html"; }, false,
         "именованный канал", false, false, RLIM_INFINITY, -1,
         [](const std::string& d) {
             // lstat looks at the node itself: a rename over it would have left a regular file
             // here.
             struct stat st;
             ASSERT_EQ(lstat((d + "/p.html").c_str(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
         }},
        {"a device node is refused", [](const std::string&, uid_t) { return std::string("/dev/null"); }, false,
         "устройство", false, false, RLIM_INFINITY, -1,
         [](const std::string&) {
             struct stat st;
             ASSERT_EQ(lstat("/dev/null", &st), 0);
             EXPECT_TRUE(S_ISCHR(st.st_mode));
         }},
        {"a socket is refused",
         [](const std::string& d, uid_t) {
             const std::string path = d + "/s.html";
             const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             // One byte less than the array, in a zeroed structure, so the path stays terminated.
             std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
             EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
             // Closing the descriptor leaves the node that bind made in the folder, and that node
             // is what the case needs.
             close(fd);
             return path;
         },
         false, "не обычный файл"},
        {"a loop of links is refused",
         [](const std::string& d, uid_t) {
             // The targets are relative and so resolved in the links' own folder: a leads to b and
             // b back to a.
             EXPECT_EQ(symlink("b.html", (d + "/a.html").c_str()), 0);
             EXPECT_EQ(symlink("a.html", (d + "/b.html").c_str()), 0);
             return d + "/a.html";
         },
         false, "по кругу"},
        {"a link to nothing is refused",
         [](const std::string& d, uid_t) {
             EXPECT_EQ(symlink("none.html", (d + "/dangling.html").c_str()), 0);
             return d + "/dangling.html";
         },
         false, "несуществующему"},
        {"a missing folder is said", [](const std::string& d, uid_t) { return d + "/missing/a.html"; }, false,
         "нет такого файла или папки"},
        {"a link to a regular file is written through, the link stays",
         [](const std::string& d, uid_t) {
             Put(d + "/real.html", Old, 0640);
             EXPECT_EQ(symlink("real.html", (d + "/link.html").c_str()), 0);
             return d + "/link.html";
         },
         true, "", false, false, RLIM_INFINITY, -1,
         [](const std::string& d) {
             struct stat st;
             // lstat for the link and stat for its target: together they show that the new bytes
             // went into real.html and the link was not replaced by a file.
             ASSERT_EQ(lstat((d + "/link.html").c_str(), &st), 0);
             EXPECT_TRUE(S_ISLNK(st.st_mode));
             EXPECT_EQ(ReadAll(d + "/real.html"), New.toStdString());
             ASSERT_EQ(stat((d + "/real.html").c_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 07777, 0640u);
         }},
        {"a file too large for the size limit: the old file whole",
         [](const std::string& d, uid_t) { Put(d + "/big.html", Old, 0644); return d + "/big.html"; }, false,
         "больше допустимого размера", false, false, 4096},
        {"a writable file in a read-only folder is written in place, its mode kept",
         [](const std::string& d, uid_t owner) {
             Put(d + "/in.html", Old, 0604);
             // Setup runs in the test process, perhaps as root, but the writer is `owner`: under
             // 0604 only the file's owner may write. For an ordinary user this changes nothing.
             EXPECT_EQ(chown((d + "/in.html").c_str(), owner, owner), 0);
             // Last, since an ordinary user could not create the file in a folder already closed
             // to writing.
             EXPECT_EQ(chmod(d.c_str(), 0555), 0);
             return d + "/in.html";
         },
         true, "", true, true, RLIM_INFINITY, 0604},
        {"in place, a longer old file is cut to the new length",
         [](const std::string& d, uid_t owner) {
             // 19200 bytes against the 9600 of New: without a cut, 9600 of the old x's would
             // remain after the new text.
             Put(d + "/long.html", std::string(size_t(New.size()) * 2, 'x'), 0644);
             EXPECT_EQ(chown((d + "/long.html").c_str(), owner, owner), 0);
             EXPECT_EQ(chmod(d.c_str(), 0555), 0);
             return d + "/long.html";
         },
         true, "", true, true, RLIM_INFINITY, 0644},
        {"in place, too large for the size limit: refused before the old bytes are touched",
         [](const std::string& d, uid_t owner) {
             Put(d + "/inbig.html", Old, 0644);
             EXPECT_EQ(chown((d + "/inbig.html").c_str(), owner, owner), 0);
             EXPECT_EQ(chmod(d.c_str(), 0555), 0);
             return d + "/inbig.html";
         },
         false, "больше допустимого размера", false, true, 4096},
        {"a new file in a read-only folder is refused",
         [](const std::string& d, uid_t) {
             EXPECT_EQ(chmod(d.c_str(), 0555), 0);
             return d + "/none.html";
         },
         false, "нет прав доступа", false, true},
        {"a file of another user that this one may not write is refused",
         [](const std::string& d, uid_t) {
             Put(d + "/root.html", Old, 0644);  // the folder's owner writes it, nobody may not
             return d + "/root.html";
         },
         false, "нет прав на запись", false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = base_ + "/" + std::to_string(n++);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        // Under the umask of 027 mkdir gives only 0750, which shuts out other users.
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);  // whatever the umask: nobody passes through
        const bool root = geteuid() == 0;
        // The user the write will run as: Write switches to nobody only when asked to and when
        // started as root.
        const uid_t owner = c.unprivileged && root ? Nobody : geteuid();
        // The folder is the writer's own, but for the last case: there the file is root's.
        if (c.unprivileged && root && std::string(c.name).find("another user") == std::string::npos) {
            ASSERT_EQ(chown(folder.c_str(), Nobody, Nobody), 0);
        }
        if (!root && std::string(c.name).find("another user") != std::string::npos)
            continue;  // the file would be this user's own: nothing to refuse
        const std::string path = c.setup(folder, owner);
        struct stat before = {};
        // Only a regular file is read beforehand: opening a named pipe for reading would wait for
        // a writer. A link is not followed here, so it counts as not existing.
        const bool existed = lstat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode);
        const std::string old = existed ? ReadAll(path) : "";

        const Outcome o = Write(path, New, c.unprivileged, c.sizeLimit);
        chmod(folder.c_str(), 0755);  // as it was, for the checks and the clean-up

        EXPECT_EQ(o.ok, c.ok) << o.error;
        EXPECT_EQ(o.inPlace, c.inPlace);
        if (c.ok) {
            EXPECT_TRUE(o.error.empty()) << o.error;
            EXPECT_EQ(ReadAll(path), New.toStdString());
        } else {
            // Only a piece is compared, so the message may hold more around it, such as a path.
            EXPECT_NE(o.error.find(c.error), std::string::npos) << "reason: " << o.error;
            if (existed) {
                EXPECT_EQ(ReadAll(path), old) << "the old file was changed";
            }
        }
        if (c.mode >= 0) {
            struct stat st;
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            // The mask drops the file type and keeps the permission bits with setuid, setgid and
            // sticky.
            EXPECT_EQ(st.st_mode & 07777, mode_t(c.mode));
        }
        // The streamed part is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(Hidden(folder).empty()) << "a temporary file was left: " << Hidden(folder).front();
        if (c.check)
            c.check(folder);
    }
}

TEST(SystemErrorText, SaysTheCommonOnesInRussian)
{
    // EACCES and EPERM are expected to give one and the same text.
    const std::pair<int, const char*> table[] = {
        {ENOENT, "нет такого файла или папки"}, {EACCES, "нет прав доступа"}, {EPERM, "нет прав доступа"},
        {ENOSPC, "на диске нет места"},         {EISDIR, "это папка, а не файл"}, {EROFS, "файловая система только для чтения"},
        {EFBIG, "файл больше допустимого размера"}, {ELOOP, "символическая ссылка ведёт по кругу"},
    };
    for (const auto& [errnum, text] : table)
        EXPECT_EQ(SystemErrorText(errnum), text) << errnum;
    EXPECT_EQ(SystemErrorText(EXDEV), std::strerror(EXDEV));  // the rest: the system's own
}

}  // namespace
