// Safe reading and writing of level files: locks, temporary files beside the target, renames.
#include "levelfile/fileio.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char Failure[160] = "";

void Fail(const char *reason) { std::snprintf(Failure, sizeof Failure, "%s", reason); }
void FailErrno(int error) { Fail(std::strerror(error)); }

std::string DirectoryOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Makes a rename or a new directory entry durable; a file system that cannot sync a directory
// is no reason to fail a save that already happened.
void SyncDirectory(const std::string &dir)
{
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

bool SameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void Pause(int ms)
{
    struct timespec t = {0, long(ms) * 1000000L};
    nanosleep(&t, nullptr);
}

/*
 * Copies length bytes at offset of in to the end of out, in the kernel where it can
 * (copy_file_range), else through a buffer. False unless every byte arrived: a source that ends
 * early is a short read, not a shorter copy.
 */
bool CopyFileBytes(int in, off_t offset, int out, uint64_t length)
{
    bool kernel = true;
    static uint8_t buf[65536];
    while (length > 0) {
        const size_t chunk = size_t(std::min<uint64_t>(length, kernel ? (1u << 30) : sizeof buf));
        ssize_t n;
        if (kernel) {
            loff_t from = offset;
            n = copy_file_range(in, &from, out, nullptr, chunk, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernel = false;
                continue;
            }
        } else {
            n = ssize_t(ReadAt(in, buf, chunk, offset));
            if (n > 0 && !WriteAll(out, buf, size_t(n)))
                return false;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;   // the old file ended before its block did
        if (n <= 0)
            return false;
        offset += n;
        length -= uint64_t(n);
    }
    return true;
}

bool UnnamedTemps = true;

bool IsTempName(const char *name)
{
    const size_t prefix = std::strlen(TEMP_FILE_PREFIX);
    return std::strncmp(name, TEMP_FILE_PREFIX, prefix) == 0 && std::strlen(name) == prefix + 6;
}

/*
 * Temporary files of ours in dir that no running program holds: every writer keeps an exclusive
 * lock on its temporary file from its creation to its rename, so one whose lock can be had was
 * left by a program that was killed. Each is removed (under the lock, and only if the name still
 * names the file locked).
 */
void RemoveStaleTemps(const std::string &dir)
{
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    for (dirent *e; (e = readdir(d));) {
        if (!IsTempName(e->d_name))
            continue;
        const std::string path = dir + "/" + e->d_name;
        int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            lstat(path.c_str(), &named) == 0 && SameFile(held, named))
            unlink(path.c_str());
        close(fd);
    }
    closedir(d);
}

/*
 * A new file of our own beside target, so that two saves never share one and its rename never
 * crosses file systems, locked until it is closed. Where the file system can, it has no name at
 * all until it is complete (O_TMPFILE; NameTemp gives it one), so a program killed while writing
 * leaves nothing behind; elsewhere it is created exclusively under a name nobody else has.
 * Temporary files that killed programs left in the folder are removed first. Returns the open
 * descriptor (name empty while unnamed), or -1 with the reason set.
 */
int CreateTempBeside(const std::string &target, std::string *name)
{
    name->clear();
    const std::string dir = DirectoryOf(target);
    // Even an unnamed file has a name for the moment between its naming and its rename.
    RemoveStaleTemps(dir);
    int fd = UnnamedTemps ? open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1;
    if (fd >= 0) {
        flock(fd, LOCK_EX);   // held once it is named, until the rename
        return fd;
    }
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string pattern = dir + "/" + TEMP_FILE_PREFIX + "XXXXXX";
        fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            FailErrno(errno);
            return -1;
        }
        // Another program's clean-up may have taken it between its creation and the lock.
        struct stat st;
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) {
            *name = pattern;
            return fd;
        }
        close(fd);
    }
    FailErrno(EEXIST);
    return -1;
}

// Gives a finished unnamed temporary file a name of its own beside target, just before the
// rename that puts it in place.
bool NameTemp(int fd, const std::string &target, std::string *name)
{
    if (!name->empty())
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; attempt++) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", unsigned(std::rand() ^ (getpid() << 8) ^ attempt) & 0xFFFFFF);
        const std::string candidate = DirectoryOf(target) + "/" + TEMP_FILE_PREFIX + suffix;
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            *name = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    FailErrno(errno);
    return false;
}

// Syncs, names and closes a finished temporary file; on failure it is removed with the reason set.
bool FinishTemp(int fd, const std::string &target, std::string *name, bool ok)
{
    int error = ok ? 0 : errno;
    if (ok && fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && !NameTemp(fd, target, name)) {
        close(fd);
        return false;
    }
    if (close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        if (!name->empty())
            unlink(name->c_str());
        FailErrno(error ? error : EIO);
    }
    return ok;
}

}

const char *FileFailure() { return Failure; }

int OpenLevelFile(const char *path, int flags, off_t *size)
{
    if (!path)
        return -1;
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = st.st_size;
    return fd;
}

size_t ReadAt(int fd, void *buf, size_t n, off_t offset)
{
    size_t got = 0;
    while (got < n) {
        ssize_t r = pread(fd, static_cast<uint8_t *>(buf) + got, n - got, offset + off_t(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += size_t(r);
    }
    return got;
}

bool WriteAll(int fd, const void *buf, size_t n)
{
    const uint8_t *p = static_cast<const uint8_t *>(buf);
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w == 0)
            errno = ENOSPC;
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

/*
 * The lock sits on the file, and a save replaces the file: whoever waited for the lock of the
 * old one finds, once it has it, that the path names another file now, and locks that one, so
 * every save applies on top of the one before.
 */
int LockLevelFile(const char *path, bool exclusive, std::string *real, off_t *size)
{
    char resolved[PATH_MAX];
    if (!path || !realpath(path, resolved)) {
        FailErrno(path ? errno : EINVAL);
        return -1;
    }
    if (exclusive && access(resolved, W_OK) != 0) {
        FailErrno(errno);
        return -1;
    }
    // The wait is measured on the clock (the pauses between tries take longer than asked on a busy
    // machine), and one operation waits once: a save reads the map list before it writes, and
    // the write that follows a wait given up on the same file tries only once more.
    using Clock = std::chrono::steady_clock;
    static std::string gaveUpOn;
    static Clock::time_point gaveUpAt;
    const auto now = Clock::now();
    const bool justGaveUp = gaveUpOn == resolved && now - gaveUpAt < std::chrono::seconds(1);
    const auto deadline = justGaveUp ? now : now + std::chrono::milliseconds(LOCK_WAIT_MS);
    for (;;) {
        int fd = OpenLevelFile(resolved, exclusive ? O_RDWR : O_RDONLY, size);
        if (fd < 0) {
            FailErrno(errno);
            return -1;
        }
        while (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline) {
                if (errno == EWOULDBLOCK) {
                    gaveUpOn = resolved;
                    gaveUpAt = Clock::now();
                }
                Fail(errno == EWOULDBLOCK ? "the file is being saved by another program; try again later"
                                          : std::strerror(errno));
                close(fd);
                return -1;
            }
            Pause(20);
        }
        struct stat held, named;
        if (fstat(fd, &held) == 0 && stat(resolved, &named) == 0 && SameFile(held, named)) {
            if (size)
                *size = held.st_size;
            if (real)
                *real = resolved;
            return fd;
        }
        close(fd);   // replaced while we waited: lock the new one
    }
}

void UseUnnamedTempFiles(bool allow) { UnnamedTemps = allow; }

namespace {

// The temporary file of w, with the permissions (and owner, where the system lets us) of the
// file it replaces (old), or those a new file gets.
bool OpenTemp(FILEWRITE *w, const struct stat *old)
{
    w->fd = CreateTempBeside(w->target, &w->temp);
    if (w->fd < 0)
        return false;
    if (old) {
        (void)fchown(w->fd, old->st_uid, old->st_gid);
        (void)fchmod(w->fd, old->st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        (void)fchmod(w->fd, 0666 & ~mask);
    }
    return true;
}

}

bool BeginFileWrite(const char *path, FILEWRITE *w)
{
    *w = FILEWRITE{};
    struct stat st;
    if (!path || !*path) {
        FailErrno(ENOENT);
        return false;
    }
    if (lstat(path, &st) != 0) {
        if (errno != ENOENT) {
            FailErrno(errno);
            return false;
        }
        w->target = path;
        return OpenTemp(w, nullptr);
    }
    char resolved[PATH_MAX];
    if (!realpath(path, resolved)) {
        Fail(errno == ENOENT ? "it is a symbolic link to no file" : std::strerror(errno));
        return false;
    }
    if (stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) {
        Fail("it is not a regular file");
        return false;
    }
    if (access(resolved, W_OK) != 0) {
        FailErrno(errno);
        return false;
    }
    w->target = resolved;
    return OpenTemp(w, &st);
}

bool EndFileWrite(FILEWRITE *w, bool ok)
{
    if (w->fd < 0)
        return false;
    const int fd = w->fd;
    w->fd = -1;
    if (w->noReplace && w->temp.empty() && ok) {
        // An unnamed file is published straight under its name, which fails where one exists:
        // it never has a name of its own.
        if (fsync(fd) != 0 || linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd)).c_str(), AT_FDCWD,
                                     w->target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            FailErrno(errno);
            close(fd);
            return false;
        }
        const bool closed = close(fd) == 0;
        SyncDirectory(DirectoryOf(w->target));
        if (!closed)
            FailErrno(errno);
        return closed;
    }
    if (!FinishTemp(fd, w->target, &w->temp, ok))
        return false;
    bool placed, linked = false;
    if (w->noReplace) {
        // Published under its name only when complete, and never over a file that appeared meanwhile.
        placed = renameat2(AT_FDCWD, w->temp.c_str(), AT_FDCWD, w->target.c_str(), RENAME_NOREPLACE) == 0;
        if (!placed && (errno == EINVAL || errno == ENOSYS))
            placed = linked = link(w->temp.c_str(), w->target.c_str()) == 0;
    } else {
        placed = rename(w->temp.c_str(), w->target.c_str()) == 0;
    }
    if (!placed) {
        FailErrno(errno);
        unlink(w->temp.c_str());
        return false;
    }
    if (linked)
        unlink(w->temp.c_str());
    SyncDirectory(DirectoryOf(w->target));
    return true;
}

bool WriteWholeFile(const char *path, const uint8_t *bytes, size_t n)
{
    FILEWRITE w;
    return BeginFileWrite(path, &w) && EndFileWrite(&w, WriteAll(w.fd, bytes, n));
}

bool ReplaceFile(const std::string &real, int oldFd, const std::vector<FILEPIECE> &pieces)
{
    struct stat old;
    if (fstat(oldFd, &old) != 0) {
        FailErrno(errno);
        return false;
    }
    FILEWRITE w;
    w.target = real;
    if (!OpenTemp(&w, &old))
        return false;
    bool ok = true;
    for (const FILEPIECE &piece : pieces) {
        ok = piece.data ? WriteAll(w.fd, piece.data, size_t(piece.size))
                        : CopyFileBytes(oldFd, off_t(piece.offset), w.fd, piece.size);
        if (!ok)
            break;
    }
    return EndFileWrite(&w, ok);
}

bool CreateWholeFile(const char *path, const uint8_t *bytes, size_t n)
{
    if (!path) {
        FailErrno(EINVAL);
        return false;
    }
    FILEWRITE w;
    w.target = path;
    w.noReplace = true;
    return OpenTemp(&w, nullptr) && EndFileWrite(&w, WriteAll(w.fd, bytes, n));
}
