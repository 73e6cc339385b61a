#include "shell/backupfiles.h"
#include "model/document.h"
#include "levelfile/fileio.h"
#include "shell/backup.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *BACKUP_STEM = "KLXBACK-";

// The three files of a backup, from its level file's path ("...BK!").
std::string Companion(const std::string &backup, const char *extension)
{
    return backup.substr(0, backup.size() - 3) + extension;
}

struct HELD {
    std::string backup;
    int lock;
};
std::vector<HELD> Held;   // this editor's own first, then those it adopted

// Locks the backup's lock file (made when missing); -1 when a running editor holds it.
int Lock(const std::string &backup)
{
    const int fd = open(Companion(backup, "lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool Exists(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string Line(const std::string &text, size_t index)
{
    size_t from = 0;
    for (size_t k = 0; k < index && from != std::string::npos; k++) {
        from = text.find('\n', from);
        if (from != std::string::npos) from++;
    }
    if (from == std::string::npos) return "";
    return text.substr(from, text.find('\n', from) - from);
}

std::string ReadNote(const std::string &backup)
{
    std::string text;
    const int fd = OpenLevelFile(Companion(backup, "inf").c_str(), O_RDONLY, nullptr);
    if (fd < 0)
        return text;
    char buf[8192];
    const size_t n = ReadAt(fd, buf, sizeof buf, 0);
    close(fd);
    return std::string(buf, n);
}

std::string Own, OwnDir;   // this editor's backup and the folder it was claimed in

} // namespace

const std::string &OwnBackupPath()
{
    if (!Own.empty() && OwnDir == BackupDir) {
        // A lock file removed with its folder is made and locked again, or others would offer
        // this backup as left.
        struct stat named, held;
        if (stat(Companion(Own, "lck").c_str(), &named) != 0 || fstat(Held.front().lock, &held) != 0 ||
            named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
            const int fd = Lock(Own);
            if (fd >= 0) {
                close(Held.front().lock);
                Held.front().lock = fd;
            }
        }
        return Own;
    }
    Own.clear();
    OwnDir = BackupDir;
    if (!BackupDir[0])
        return Own;
    // The process id makes the name; one a crashed editor of the same id left is not taken over.
    for (int k = 0; k < 100; k++) {
        const std::string backup = std::string(BackupDir) + "/" + BACKUP_STEM + std::to_string(getpid()) +
                                   (k ? "." + std::to_string(k) : "") + ".BK!";
        if (Exists(backup))
            continue;
        const int fd = Lock(backup);
        if (fd < 0)
            continue;
        Own = backup;
        Held.insert(Held.begin(), HELD{backup, fd});
        break;
    }
    return Own;
}

bool NoteOwnBackup(const char *mapFile, const char *mapName)
{
    const std::string &own = OwnBackupPath();
    const std::string note = std::string(mapFile) + "\n" + mapName + "\n";
    return !own.empty() &&
           WriteWholeFile(Companion(own, "inf").c_str(), reinterpret_cast<const uint8_t *>(note.data()), note.size());
}

std::vector<LEFTBACKUP> LeftBackups()
{
    std::vector<LEFTBACKUP> left;
    DIR *d = BackupDir[0] ? opendir(BackupDir) : nullptr;
    if (!d)
        return left;
    const std::string &own = OwnBackupPath();
    for (dirent *e; (e = readdir(d));) {
        const std::string name = e->d_name;
        // The lock and note of an editor that ended before it wrote a backup: nothing to offer.
        if (name.rfind(BACKUP_STEM, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".lck") == 0) {
            const std::string backup = std::string(BackupDir) + "/" + name.substr(0, name.size() - 3) + "BK!";
            const int fd = Exists(backup) ? -1 : Lock(backup);
            if (fd >= 0) {
                unlink(Companion(backup, "inf").c_str());
                unlink(Companion(backup, "lck").c_str());
                close(fd);
            }
            continue;
        }
        const bool ours = name.rfind(BACKUP_STEM, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".BK!") == 0;
        if (!ours && name != BACKUP_FILE)
            continue;
        const std::string path = std::string(BackupDir) + "/" + name;
        struct stat st;
        if (path == own || lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        bool held = std::any_of(Held.begin(), Held.end(), [&](const HELD &h) { return h.backup == path; });
        if (!held && ours) {
            // Only looked at: the lock of a left backup stays free for whoever takes it.
            const int fd = open(Companion(path, "lck").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd >= 0) {
                held = flock(fd, LOCK_EX | LOCK_NB) != 0;
                close(fd);
            }
        }
        if (held)
            continue;
        const std::string note = ReadNote(path);
        left.push_back({path, Line(note, 0), Line(note, 1), st.st_mtime});
    }
    closedir(d);
    std::sort(left.begin(), left.end(), [](const LEFTBACKUP &a, const LEFTBACKUP &b) {
        return a.saved != b.saved ? a.saved > b.saved : a.path < b.path;
    });
    return left;
}

void AdoptBackup(const LEFTBACKUP &backup)
{
    const int fd = Lock(backup.path);
    if (fd >= 0)
        Held.push_back({backup.path, fd});
}

void RemoveOwnBackups()
{
    for (const HELD &h : Held) {
        unlink(h.backup.c_str());
        unlink(Companion(h.backup, "inf").c_str());
        unlink(Companion(h.backup, "lck").c_str());
        close(h.lock);
    }
    Held.clear();
    Own.clear();   // the next run in this process claims one again
}
