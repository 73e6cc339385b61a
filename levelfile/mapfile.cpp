// Map file operations: listing, loading, saving, creating and deleting maps in level files
// (layout in format.h, plane encoding in rlew.h).
#include "levelfile/mapfile.h"
#include "levelfile/document.h"
#include "levelfile/format.h"
#include "levelfile/rlew.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void Warn(const char *text) { NotifyMessage(text, APP_CAPTION, NOTE_WARNING); }

bool SlotInRange(int16_t slot) { return slot >= 0 && slot < MAP_SLOTS; }

/*
 * Opens an existing regular file. O_NONBLOCK keeps a FIFO or device from blocking the open;
 * anything but a regular file is refused as if it could not be opened. size receives its
 * length.
 */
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
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = st.st_size;
    return fd;
}

// Reads up to n bytes at offset; returns how many arrived (fewer at the end of the file or on
// an error).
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
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

constexpr int NO_FILE = -1;     // OpenMapHeader: slot outside 0..99, or the file cannot be opened
constexpr int NO_HEADER = -2;   // OpenMapHeader: the slot's header is not all in the file

/*
 * Opens a level file and reads the map header of a slot. Returns the open descriptor (header
 * and file size filled in), or NO_FILE or NO_HEADER with nothing left open.
 */
int OpenMapHeader(const char *path, int16_t slot, int flags, MAPHEADER *header, off_t *size)
{
    if (!SlotInRange(slot))
        return NO_FILE;
    int fd = OpenLevelFile(path, flags, size);
    if (fd < 0)
        return NO_FILE;
    uint8_t bytes[MAP_HEADER_SIZE];
    if (off_t(MapHeaderOffset(slot) + MAP_HEADER_SIZE) > *size ||
        ReadAt(fd, bytes, sizeof bytes, MapHeaderOffset(slot)) != sizeof bytes) {
        close(fd);
        return NO_HEADER;
    }
    DecodeMapHeader(bytes, header);
    return fd;
}

bool ContainsNoCase(const char *text, const char *part)
{
    const size_t n = std::strlen(part);
    for (; *text; text++)
        if (strncasecmp(text, part, n) == 0)
            return true;
    return false;
}

std::string DirectoryOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    if (!slash)
        return ".";
    if (slash == path)
        return "/";
    return std::string(path, slash);
}

// Makes a rename or a new directory entry durable; a file system that cannot sync a
// directory is no reason to fail a save that already happened.
void SyncDirectory(const std::string &dir)
{
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

/*
 * Copies length bytes at offset of in to the end of out, in the kernel where it can
 * (copy_file_range), else through a buffer. False unless every byte arrived: a source that
 * ends early is a short read, not a shorter copy.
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
        if (n <= 0)
            return false;
        offset += n;
        length -= uint64_t(n);
    }
    return true;
}

// One stretch of the new file: bytes in memory, or a range of the old file.
struct Piece {
    const uint8_t *data;   // null: copy from the old file
    uint64_t offset;
    uint64_t size;
};

/*
 * Writes the pieces into a new file at tempPath (ranges of the old file read from oldFd) and
 * makes them durable. A file already at tempPath is removed first and never written through
 * (it might be a link to elsewhere). On any failure the partial file is removed.
 */
bool WriteTempFile(const char *tempPath, int oldFd, const std::vector<Piece> &pieces, mode_t mode)
{
    if (unlink(tempPath) != 0 && errno != ENOENT)
        return false;
    int fd = open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    (void)fchmod(fd, mode);   // the new file keeps the old one's permissions where it can
    bool ok = true;
    for (const Piece &piece : pieces) {
        ok = piece.data ? WriteAll(fd, piece.data, size_t(piece.size)) : CopyFileBytes(oldFd, off_t(piece.offset), fd, piece.size);
        if (!ok)
            break;
    }
    if (ok && fsync(fd) != 0)
        ok = false;
    if (close(fd) != 0)
        ok = false;
    if (!ok)
        unlink(tempPath);
    return ok;
}

/*
 * Replaces the file at path in one atomic step: the new content goes into TEMP_MAP_FILE in
 * the current directory, is synced and renamed over path. Until the rename the old file is
 * untouched, and after it the new one is complete.
 *
 * A rename cannot cross file systems. When path lies on another one, the finished temporary
 * file is copied into a file of the same name beside path, which is synced and renamed over
 * path; the first temporary file is then removed. If that second step fails the old file
 * still stands and TEMP_MAP_FILE keeps the complete new content.
 */
bool ReplaceFile(const char *path, int oldFd, const std::vector<Piece> &pieces, mode_t mode)
{
    if (!WriteTempFile(TEMP_MAP_FILE, oldFd, pieces, mode))
        return false;
    if (rename(TEMP_MAP_FILE, path) == 0) {
        SyncDirectory(DirectoryOf(path));
        return true;
    }
    if (errno != EXDEV)
        return false;
    off_t size = 0;
    int temp = OpenLevelFile(TEMP_MAP_FILE, O_RDONLY, &size);
    if (temp < 0)
        return false;
    const std::string dir = DirectoryOf(path);
    const std::string beside = dir + "/" + TEMP_MAP_FILE;
    bool ok = WriteTempFile(beside.c_str(), temp, {{nullptr, 0, uint64_t(size)}}, mode);
    close(temp);
    if (ok && rename(beside.c_str(), path) != 0) {
        unlink(beside.c_str());
        ok = false;
    }
    if (!ok)
        return false;
    SyncDirectory(dir);
    unlink(TEMP_MAP_FILE);
    return true;
}

/*
 * The packed layout of the open level file oldFd (size bytes) with the current map in slot,
 * written over path. Returns 0 or -1; on -1 path is as it was.
 */
int16_t WritePackedFile(int oldFd, off_t size, const char *path, int16_t slot)
{
    struct stat info;
    if (fstat(oldFd, &info) != 0)
        return -1;
    // Saving the temporary file itself would remove the only copy before the new one exists.
    struct stat tempInfo;
    if (stat(TEMP_MAP_FILE, &tempInfo) == 0 && tempInfo.st_dev == info.st_dev && tempInfo.st_ino == info.st_ino)
        return -1;
    static uint8_t front[DIRECTORY_END];
    if (size < off_t(DIRECTORY_END) || ReadAt(oldFd, front, sizeof front, 0) != sizeof front)
        return -1;

    static uint8_t encoded[MAP_PLANES][MAX_ENCODED_PLANE];
    uint32_t encodedLength[MAP_PLANES];
    for (int16_t p = 0; p < MAP_PLANES; p++) {
        const int32_t n = CompressMapData(p, SAVE_TAG, encoded[p]);
        if (n < 0)
            return -1;
        encodedLength[p] = uint32_t(n);
    }

    std::vector<Piece> pieces{{front, 0, sizeof front}};
    uint64_t at = DIRECTORY_END;
    for (int16_t k = 0; k < MAP_SLOTS; k++) {
        MAPHEADER h;
        DecodeMapHeader(front + MapHeaderOffset(k), &h);
        h.mapNum = uint32_t(k);
        for (int p = 0; p < MAP_PLANES; p++) {
            Piece piece{nullptr, 0, 0};
            if (k == slot) {
                piece = {encoded[p], 0, encodedLength[p]};
            } else if (h.used != 0) {
                piece = {nullptr, h.planeOffset[p], h.planeLength[p]};
                if (piece.offset + piece.size > uint64_t(size))
                    return -1;
            }
            h.planeOffset[p] = k == slot || h.used != 0 ? uint32_t(at) : 0;
            h.planeLength[p] = uint32_t(piece.size);
            at += piece.size;
            if (at > UINT32_MAX)
                return -1;
            // Blocks that follow each other in the old file are copied in one go.
            Piece &last = pieces.back();
            if (!piece.data && !last.data && last.offset + last.size == piece.offset)
                last.size += piece.size;
            else if (piece.size)
                pieces.push_back(piece);
        }
        if (k == slot) {
            h.used = 1;
            h.tag = SAVE_TAG;
            h.flags = PWallFlag == 1 ? 1 : 0;
            const size_t n = strnlen(Map_Name, MAP_NAME_SIZE - 1);
            std::memcpy(h.name, Map_Name, n);
            h.name[n] = '\0';
        }
        EncodeMapHeader(&h, front + MapHeaderOffset(k));
    }
    return ReplaceFile(path, oldFd, pieces, info.st_mode & 07777) ? 0 : -1;
}

}

int16_t ReadMapList(const char *path, char names[][24])
{
    off_t size = 0;
    int fd = OpenLevelFile(path, O_RDONLY, &size);
    if (fd < 0)
        return -1;
    uint8_t front[DIRECTORY_END];
    const bool whole = ReadAt(fd, front, sizeof front, 0) == sizeof front;
    close(fd);
    if (!whole || ReadLE32(front + 4) != MAP_VERSION)
        return -1;
    for (int m = 0; m < MAP_SLOTS; m++) {
        MAPHEADER h;
        DecodeMapHeader(front + MapHeaderOffset(m), &h);
        if (h.used != 0)
            GetHeaderName(&h, names[m]);
        else
            std::snprintf(names[m], 24, "Empty Map %d", m);
    }
    return 0;
}

/*
 * Every offset and length comes from the file and is checked against its size before a buffer
 * is taken or a byte read, so a damaged file costs a message, never a read outside the data or
 * an allocation of its claimed size. A header beyond the end of the file counts as a short
 * read.
 */
int16_t LoadMapData(const char *path, int16_t slot)
{
    off_t size = 0;
    MAPHEADER h;
    int fd = OpenMapHeader(path, slot, O_RDONLY, &h, &size);
    if (fd == NO_HEADER)
        Warn("Could not read specified number of bytes from map!");
    if (fd < 0)
        return -1;
    if (h.used == 0) {
        ClearMap();
        NotifyMapChanged(nullptr);
        close(fd);
        return 0;
    }
    PWallFlag = h.flags == 1 ? 1 : 0;
    std::vector<uint8_t> block;
    for (int16_t p = 0; p < MAP_PLANES; p++) {
        const uint32_t length = h.planeLength[p];
        const bool inside = uint64_t(h.planeOffset[p]) + length <= uint64_t(size);
        try {
            block.resize(inside ? length : 0);
        } catch (const std::bad_alloc &) {
            close(fd);
            return -1;
        }
        if (!inside || ReadAt(fd, block.data(), length, h.planeOffset[p]) != length) {
            Warn("Could not read specified number of bytes from map!");
            close(fd);
            return -1;
        }
        if (ExpandMapData(block.data(), length, p, h.tag) != 0) {
            Warn("Error decompressing map!");
            close(fd);
            return -1;
        }
    }
    close(fd);
    return 0;
}

/*
 * Rewrites the level file into the packed layout with the current planes in the slot. Every
 * block carried over is checked to lie inside the old file before anything is written, and
 * copied with a check that all its bytes arrived. The new file then replaces the old one in
 * one step (ReplaceFile): a failure at any point leaves the old file as it was and returns -1.
 */
int16_t WriteMapData(const char *path, int16_t slot)
{
    if (!SlotInRange(slot))
        return -1;
    off_t size = 0;
    int fd = OpenLevelFile(path, O_RDONLY, &size);
    if (fd < 0)
        return -1;
    const int16_t result = WritePackedFile(fd, size, path, slot);
    close(fd);
    return result;
}

int16_t CreateMapFile(const char *path)
{
    if (!path || FileExists(path))
        return -1;
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    static uint8_t image[NEW_FILE_SIZE];
    BuildNewFileImage(image, ContainsNoCase(path, ".cbx"));
    bool ok = WriteAll(fd, image, sizeof image) && fsync(fd) == 0;
    if (close(fd) != 0)
        ok = false;
    if (!ok) {
        unlink(path);
        return -1;
    }
    return 0;
}

int16_t MapExists(const char *path, int16_t slot)
{
    off_t size = 0;
    MAPHEADER h;
    int fd = OpenMapHeader(path, slot, O_RDONLY, &h, &size);
    if (fd < 0)
        return 0;
    close(fd);
    return h.used != 0 ? 1 : 0;
}

int16_t FileExists(const char *path)
{
    struct stat st;
    return path && stat(path, &st) == 0 ? 1 : 0;
}

int16_t FileCopy(const char *source, const char *destination)
{
    int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return -1;
    int out = open(destination, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (out < 0) {
        close(in);
        return -1;
    }
    // A copy onto the source itself would truncate it to nothing; it already has the content.
    struct stat from, to;
    if (fstat(in, &from) == 0 && fstat(out, &to) == 0 && from.st_dev == to.st_dev && from.st_ino == to.st_ino) {
        close(in);
        close(out);
        return 0;
    }
    if (ftruncate(out, 0) != 0) {
        close(in);
        close(out);
        return -1;
    }
    uint8_t buf[4096];
    bool ok = true;
    for (;;) {
        ssize_t r = read(in, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
            break;
        if (r < 0 || !WriteAll(out, buf, size_t(r))) {
            ok = false;
            break;
        }
    }
    close(in);
    if (close(out) != 0)
        ok = false;
    return ok ? 0 : -1;
}

/*
 * Only the 4 bytes of the used flag are written, in place; the slot's blocks stay in the file
 * until the next save drops them. A slot whose header lies beyond the end of the file is left
 * alone rather than growing the file.
 */
int16_t ClearUsedFlag(const char *path, int16_t slot)
{
    off_t size = 0;
    MAPHEADER h;
    int fd = OpenMapHeader(path, slot, O_RDWR, &h, &size);
    if (fd < 0)
        return -1;
    const uint8_t zero[4] = {0, 0, 0, 0};
    bool ok = pwrite(fd, zero, sizeof zero, MapHeaderOffset(slot)) == ssize_t(sizeof zero);
    if (close(fd) != 0)
        ok = false;
    return ok ? 0 : -1;
}
