// Safe reading and writing of level files: locks, temporary files beside the target, renames.
#include "levelfile/fileio.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

/*
 * A new file of our own beside target, so that two saves never share one and its rename never
 * crosses file systems. Where the file system can, it has no name at all until it is complete
 * (O_TMPFILE; NameTemp gives it one), so a program killed while writing leaves nothing behind;
 * elsewhere it is created exclusively under a name nobody else has. Returns the open descriptor
 * (name empty while unnamed), or -1 with the reason set.
 */
int CreateTempBeside(const std::string &target, std::string *name)
{
    name->clear();
    int fd = open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    std::string pattern = DirectoryOf(target) + "/" + TEMP_FILE_PREFIX + "XXXXXX";
    fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        FailErrno(errno);
        return -1;
    }
    *name = pattern;
    return fd;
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
    for (int waited = 0;;) {
        int fd = OpenLevelFile(resolved, exclusive ? O_RDWR : O_RDONLY, size);
        if (fd < 0) {
            FailErrno(errno);
            return -1;
        }
        while (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= LOCK_WAIT_MS) {
                Fail(errno == EWOULDBLOCK ? "the file is being saved by another program; try again later"
                                          : std::strerror(errno));
                close(fd);
                return -1;
            }
            Pause(20);
            waited += 20;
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

bool ReplaceFile(const std::string &real, int oldFd, const std::vector<FILEPIECE> &pieces)
{
    struct stat old;
    if (fstat(oldFd, &old) != 0) {
        FailErrno(errno);
        return false;
    }
    std::string temp;
    int fd = CreateTempBeside(real, &temp);
    if (fd < 0)
        return false;
    // The new file keeps the old one's permissions, and its owner where the system lets us.
    (void)fchown(fd, old.st_uid, old.st_gid);
    (void)fchmod(fd, old.st_mode & 07777);
    bool ok = true;
    for (const FILEPIECE &piece : pieces) {
        ok = piece.data ? WriteAll(fd, piece.data, size_t(piece.size))
                        : CopyFileBytes(oldFd, off_t(piece.offset), fd, piece.size);
        if (!ok)
            break;
    }
    if (!FinishTemp(fd, real, &temp, ok))
        return false;
    if (rename(temp.c_str(), real.c_str()) != 0) {
        FailErrno(errno);
        unlink(temp.c_str());
        return false;
    }
    SyncDirectory(DirectoryOf(real));
    return true;
}

bool CreateWholeFile(const char *path, const uint8_t *bytes, size_t n)
{
    if (!path) {
        FailErrno(EINVAL);
        return false;
    }
    std::string temp;
    int fd = CreateTempBeside(path, &temp);
    if (fd < 0)
        return false;
    const mode_t mask = umask(0);
    umask(mask);
    (void)fchmod(fd, 0666 & ~mask);
    if (!FinishTemp(fd, path, &temp, WriteAll(fd, bytes, n)))
        return false;
    // Published under its name only when complete, and never over a file that appeared meanwhile.
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path, RENAME_NOREPLACE) != 0) {
        const bool unsupported = errno == EINVAL || errno == ENOSYS;
        if (!unsupported || link(temp.c_str(), path) != 0) {
            FailErrno(errno);
            unlink(temp.c_str());
            return false;
        }
        unlink(temp.c_str());
    }
    SyncDirectory(DirectoryOf(path));
    return true;
}
