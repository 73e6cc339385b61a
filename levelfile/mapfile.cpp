// Map file operations: listing, loading, saving, creating and deleting maps in level files
// (layout in format.h, plane encoding in rlew.h).
#include "levelfile/mapfile.h"
#include "levelfile/fileio.h"
#include "levelfile/rlew.h"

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

const char *MapFileFailure = "";

bool SlotInRange(int16_t slot) { return slot >= 0 && slot < MAP_SLOTS; }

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

// Records our own reason for a failure and gives -1.
int16_t Refuse(const char *reason)
{
    MapFileFailure = reason;
    return -1;
}

/*
 * The packed layout of the open level file oldFd (size bytes) with the map in slot, written
 * over real. Returns 0 or -1; on -1 real is as it was.
 */
int16_t WritePackedFile(int oldFd, off_t size, const std::string &real, int16_t slot, const MAPPLANES &map)
{
    static uint8_t front[DIRECTORY_END];
    if (size < off_t(DIRECTORY_END) || ReadAt(oldFd, front, sizeof front, 0) != sizeof front)
        return Refuse("it is not a level file (too short)");

    static uint8_t encoded[MAP_PLANES][MAX_ENCODED_PLANE];
    uint32_t encodedLength[MAP_PLANES];
    for (int16_t p = 0; p < MAP_PLANES; p++) {
        const int32_t n = EncodePlane(map.planes[p], SAVE_TAG, encoded[p]);
        if (n < 0)
            return Refuse("the map is not in memory");
        encodedLength[p] = uint32_t(n);
    }

    std::vector<FILEPIECE> pieces{{front, 0, sizeof front}};
    uint64_t at = DIRECTORY_END;
    for (int16_t k = 0; k < MAP_SLOTS; k++) {
        MAPHEADER h;
        DecodeMapHeader(front + MapHeaderOffset(k), &h);
        h.mapNum = uint32_t(k);
        for (int p = 0; p < MAP_PLANES; p++) {
            FILEPIECE piece{nullptr, 0, 0};
            if (k == slot) {
                piece = {encoded[p], 0, encodedLength[p]};
            } else if (h.used != 0) {
                piece = {nullptr, h.planeOffset[p], h.planeLength[p]};
                if (piece.offset + piece.size > uint64_t(size))
                    return Refuse("a map in the file is damaged (it runs past the end of the file)");
            }
            h.planeOffset[p] = k == slot || h.used != 0 ? uint32_t(at) : 0;
            h.planeLength[p] = uint32_t(piece.size);
            at += piece.size;
            if (at > UINT32_MAX)
                return Refuse("the file would grow past 4 GB");
            // Blocks that follow each other in the old file are copied in one go.
            FILEPIECE &last = pieces.back();
            if (!piece.data && !last.data && last.offset + last.size == piece.offset)
                last.size += piece.size;
            else if (piece.size)
                pieces.push_back(piece);
        }
        if (k == slot) {
            h.used = 1;
            h.tag = SAVE_TAG;
            h.flags = map.flags == 1 ? 1 : 0;
            const size_t n = map.name ? strnlen(map.name, MAP_NAME_SIZE - 1) : 0;
            std::memcpy(h.name, map.name, n);
            h.name[n] = '\0';
        }
        EncodeMapHeader(&h, front + MapHeaderOffset(k));
    }
    if (!ReplaceFile(real, oldFd, pieces))
        return Refuse(FileFailure());
    return 0;
}

}

// Read under a shared lock, so a list read while a save is under way shows the file it leaves.
int16_t ReadMapList(const char *path, char names[][24])
{
    off_t size = 0;
    int fd = LockLevelFile(path, false, nullptr, &size);
    if (fd < 0)
        fd = OpenLevelFile(path, O_RDONLY, &size);   // unlockable: the last save's file is whole anyway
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

namespace {

constexpr int16_t BLOCK_SHORT = -1, BLOCK_BAD = -2;

/*
 * Decodes a plane block straight from the file through one buffer of 64 KB, whatever length the
 * header claims: reading stops as soon as the plane is full, so a huge (perhaps sparse) block
 * costs neither memory nor more reading than its words need. Returns 0, BLOCK_SHORT when the
 * file ends or fails before the block does, BLOCK_BAD when it does not decode.
 */
int16_t DecodeBlock(int fd, uint64_t offset, uint32_t length, uint16_t *plane, uint32_t tag)
{
    static uint8_t piece[65536];
    PLANEDECODE decode;
    BeginDecode(&decode, plane, tag);
    for (uint64_t done = 0; done < length;) {
        const size_t n = size_t(std::min<uint64_t>(sizeof piece, length - done));
        if (ReadAt(fd, piece, n, off_t(offset + done)) != n)
            return BLOCK_SHORT;
        done += n;
        if (!DecodePiece(&decode, piece, n))
            break;
    }
    return EndDecode(&decode) == 0 ? 0 : BLOCK_BAD;
}

}

/*
 * Every offset and length comes from the file and is checked against its size before a byte is
 * read, so a damaged file costs a failure code, never a read outside the data. A header beyond
 * the end of the file counts as a short read.
 */
int16_t ReadMapPlanes(const char *path, int16_t slot, MAPPLANES *map)
{
    off_t size = 0;
    MAPHEADER h;
    int fd = OpenMapHeader(path, slot, O_RDONLY, &h, &size);
    if (fd == NO_HEADER)
        return MAP_READ_SHORT;
    if (fd < 0)
        return MAP_READ_NOFILE;
    if (h.used == 0) {
        close(fd);
        return MAP_READ_EMPTY;
    }
    map->flags = h.flags;
    for (int16_t p = 0; p < MAP_PLANES; p++) {
        const bool inside = uint64_t(h.planeOffset[p]) + h.planeLength[p] <= uint64_t(size);
        const int16_t result = inside ? DecodeBlock(fd, h.planeOffset[p], h.planeLength[p], map->planes[p], h.tag) : BLOCK_SHORT;
        if (result != 0) {
            close(fd);
            return result == BLOCK_SHORT ? MAP_READ_SHORT : MAP_READ_BAD;
        }
    }
    close(fd);
    return MAP_READ_DONE;
}

const char *MapFileError() { return MapFileFailure; }

/*
 * Rewrites the level file into the packed layout with the map's planes in the slot, under an
 * exclusive lock from the read of the old file to the rename of the new one, into the file a
 * symbolic link names. Every block carried over is checked to lie inside the old file before
 * anything is written, and copied with a check that all its bytes arrived. A failure at any
 * point leaves the old file as it was and returns -1 (MapFileError says why).
 */
int16_t WriteMapPlanes(const char *path, int16_t slot, const MAPPLANES &map)
{
    if (!SlotInRange(slot))
        return Refuse("there is no such slot");
    off_t size = 0;
    std::string real;
    int fd = LockLevelFile(path, true, &real, &size);
    if (fd < 0)
        return Refuse(FileFailure());
    const int16_t result = WritePackedFile(fd, size, real, slot, map);
    close(fd);
    return result;
}

int16_t CreateMapFile(const char *path)
{
    if (!path || FileExists(path))
        return Refuse("the file exists already");
    static uint8_t image[NEW_FILE_SIZE];
    BuildNewFileImage(image, ContainsNoCase(path, ".cbx"));
    return CreateWholeFile(path, image, sizeof image) ? 0 : Refuse(FileFailure());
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

/* Like every write, the copy goes into a temporary file beside the destination, renamed over it
   when complete: a copy that fails leaves the destination as it was. */
int16_t FileCopy(const char *source, const char *destination)
{
    off_t size = 0;
    int in = OpenLevelFile(source, O_RDONLY, &size);
    if (in < 0)
        return -1;
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(size_t(size));
    } catch (const std::bad_alloc &) {
        close(in);
        return -1;
    }
    const bool read = ReadAt(in, bytes.data(), bytes.size(), 0) == bytes.size();
    struct stat from;
    const bool statted = fstat(in, &from) == 0;
    close(in);
    if (!read || !statted || !destination)
        return -1;
    if (!FileExists(destination))
        return CreateWholeFile(destination, bytes.data(), bytes.size()) ? 0 : -1;
    std::string real;
    int out = LockLevelFile(destination, true, &real, nullptr);
    if (out < 0)
        return -1;
    // A copy onto the source itself already has the content.
    struct stat to;
    bool ok = fstat(out, &to) == 0 && from.st_dev == to.st_dev && from.st_ino == to.st_ino;
    if (!ok)
        ok = ReplaceFile(real, out, {FILEPIECE{bytes.data(), 0, bytes.size()}});
    close(out);
    return ok ? 0 : -1;
}

/*
 * Only the 4 bytes of the used flag are written, in place, under the same lock as a save (a
 * save under way would otherwise carry the flag over from the old file); the slot's blocks stay
 * in the file until the next save drops them. A slot whose header lies beyond the end of the
 * file is left alone rather than growing the file.
 */
int16_t ClearUsedFlag(const char *path, int16_t slot)
{
    if (!SlotInRange(slot))
        return Refuse("there is no such slot");
    off_t size = 0;
    int fd = LockLevelFile(path, true, nullptr, &size);
    if (fd < 0)
        return Refuse(FileFailure());
    if (off_t(MapHeaderOffset(slot) + MAP_HEADER_SIZE) > size) {
        close(fd);
        return Refuse("it is not a level file (too short)");
    }
    const uint8_t zero[4] = {0, 0, 0, 0};
    bool ok = pwrite(fd, zero, sizeof zero, MapHeaderOffset(slot)) == ssize_t(sizeof zero) && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0)
        ok = false;
    return ok ? 0 : Refuse(std::strerror(error ? error : EIO));
}
