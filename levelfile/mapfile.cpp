// Map file operations: choosing, listing, loading, saving, creating and deleting maps in level
// files (layout in format.h, plane encoding in rlew.h).
#include "levelfile/mapfile.h"
#include "levelfile/document.h"
#include "levelfile/format.h"
#include "levelfile/rlew.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"
#include "shell/maplist_dlg.h"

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

constexpr const char *CAPTION = "Tessellor";

void Warn(const char *text)
{
    MessageBox(MainWnd, text, CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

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

bool ReadMapHeader(int fd, off_t size, int16_t slot, MAPHEADER *header)
{
    uint8_t bytes[MAP_HEADER_SIZE];
    if (off_t(MapHeaderOffset(slot) + MAP_HEADER_SIZE) > size)
        return false;
    if (ReadAt(fd, bytes, sizeof bytes, MapHeaderOffset(slot)) != sizeof bytes)
        return false;
    DecodeMapHeader(bytes, header);
    return true;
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

// A piece of the file being written: a byte range held in memory.
struct Piece {
    const uint8_t *data;
    size_t size;
};

/*
 * Writes the pieces into a new file at tempPath and makes them durable. A file already at
 * tempPath is removed first and never written through (it might be a link to elsewhere).
 * On any failure the partial file is removed and false returned.
 */
bool WriteTempFile(const char *tempPath, const std::vector<Piece> &pieces, mode_t mode)
{
    if (unlink(tempPath) != 0 && errno != ENOENT)
        return false;
    int fd = open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    (void)fchmod(fd, mode);   // the new file keeps the old one's permissions where it can
    bool ok = true;
    for (const Piece &piece : pieces)
        if (ok && !WriteAll(fd, piece.data, piece.size))
            ok = false;
    if (ok && fsync(fd) != 0)
        ok = false;
    if (close(fd) != 0)
        ok = false;
    if (!ok)
        unlink(tempPath);
    return ok;
}

/*
 * Replaces the file at path with the pieces in one atomic step: the content goes into
 * TEMP_MAP_FILE in the current directory, is synced and renamed over path. Until the rename
 * the old file is untouched, and after it the new one is complete.
 *
 * When path lies on another file system a rename cannot cross, the content is written a second
 * time into a file of the same name beside path, synced and renamed over path from there; the
 * first temporary file is then removed. If that second step fails the old file still stands
 * and TEMP_MAP_FILE keeps the complete new content.
 */
bool ReplaceFile(const char *path, const std::vector<Piece> &pieces, mode_t mode)
{
    if (!WriteTempFile(TEMP_MAP_FILE, pieces, mode))
        return false;
    if (rename(TEMP_MAP_FILE, path) == 0) {
        SyncDirectory(DirectoryOf(path));
        return true;
    }
    if (errno != EXDEV)
        return false;
    const std::string dir = DirectoryOf(path);
    const std::string beside = dir + "/" + TEMP_MAP_FILE;
    if (!WriteTempFile(beside.c_str(), pieces, mode))
        return false;
    if (rename(beside.c_str(), path) != 0) {
        unlink(beside.c_str());
        return false;
    }
    SyncDirectory(dir);
    unlink(TEMP_MAP_FILE);
    return true;
}

// Reads a whole regular file into memory; false when it cannot be opened or read completely.
bool ReadWholeFile(const char *path, std::vector<uint8_t> &bytes, struct stat *info)
{
    off_t size = 0;
    int fd = OpenLevelFile(path, O_RDONLY, &size);
    if (fd < 0)
        return false;
    bool ok = fstat(fd, info) == 0;
    try {
        bytes.resize(size_t(size));
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    if (ok && ReadAt(fd, bytes.data(), bytes.size(), 0) != bytes.size())
        ok = false;
    close(fd);
    return ok;
}

void AskMapName()
{
    if (!std::strstr(Map_Name, "[New Map]") && !std::strstr(Map_Name, "Empty Map"))
        return;
    if (DialogBox(hInst, "MapName_Dlg", MainWnd, MAPNAMEPROC) == -1) {
        MessageBox(MainWnd, "Could not create dialog!", "Error!", MB_OK | MB_ICONEXCLAMATION);
        GResult = -1;
    }
}

}

int16_t GetMapFile(char *path)
{
    path[0] = '\0';
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = EdWnd;
    ofn.lpstrFilter = "*.LVX, *.CBX, *.QGN\0*.LVX;*.CBX;*.QGN\0All (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = 128;
    ofn.lpstrDefExt = "LVX";
    ofn.Flags = OFN_HIDEREADONLY;
    const BOOL chosen = FILE_MODE == 2 ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
    return chosen ? 0 : -2;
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

int16_t GetMapList(const char *path, HWND listBox)
{
    char names[MAP_SLOTS][24];
    if (ReadMapList(path, names) != 0) {
        Warn("Incorrect Map Version!");
        return -1;
    }
    SendMessage(listBox, LB_RESETCONTENT, 0, 0);
    for (int m = 0; m < MAP_SLOTS; m++)
        SendMessage(listBox, LB_ADDSTRING, 0, LPARAM(names[m]));
    InvalidateRect(listBox, nullptr, TRUE);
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
    if (!SlotInRange(slot))
        return -1;
    off_t size = 0;
    int fd = OpenLevelFile(path, O_RDONLY, &size);
    if (fd < 0)
        return -1;
    MAPHEADER h;
    if (!ReadMapHeader(fd, size, slot, &h)) {
        Warn("Could not read specified number of bytes from map!");
        close(fd);
        return -1;
    }
    if (h.used == 0) {
        ClearMap();
        InvalidateRect(EdWnd, nullptr, TRUE);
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

int16_t SaveMap()
{
    GResult = 0;
    if (MapSaved == 0) {
        FILE_MODE = 1;
        if (DialogBox(hInst, "MapList_Dlg", EdWnd, SELMAPPROC) == -1) {
            MessageBox(MainWnd, "Could not create dialog!", "Error!", MB_OK | MB_ICONEXCLAMATION);
            GResult = -1;
        }
        if (GResult == 0) {
            DocModified = 0;
            MapSaved = 1;
        }
        return 0;
    }
    if (!FileExists(Map_File)) {
        if (AutoSaving == 1) {
            if (CreateMapFile(Map_File) != 0)
                return -1;
        } else if (MessageBox(MainWnd, "The current map file does not exist.  Create it?", CAPTION,
                              MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (CreateMapFile(Map_File) != 0)
                return -1;
        }
    }
    if (SaveMapData(Map_File, Map_Num) != 0)
        return -1;
    DocModified = 0;
    MapSaved = 1;
    return 0;
}

/*
 * Rewrites the level file into the packed layout with the current planes in the slot. The old
 * file is read whole first, and every block carried over is checked to lie inside it, so no
 * byte of the new file is written before all its content is known to be there. The new file
 * then replaces the old one in one step (ReplaceFile): a failure at any point leaves the old
 * file as it was and returns -1.
 */
int16_t SaveMapData(const char *path, int16_t slot)
{
    if (!SlotInRange(slot))
        return -1;
    AskMapName();

    std::vector<uint8_t> old;
    struct stat info;
    if (!ReadWholeFile(path, old, &info) || old.size() < DIRECTORY_END)
        return -1;
    // Saving the temporary file itself would remove the only copy before the new one exists.
    struct stat tempInfo;
    if (stat(TEMP_MAP_FILE, &tempInfo) == 0 && tempInfo.st_dev == info.st_dev && tempInfo.st_ino == info.st_ino)
        return -1;

    std::vector<uint8_t> encoded;
    try {
        encoded.resize(size_t(MAP_PLANES) * MAX_ENCODED_PLANE);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    uint32_t encodedLength[MAP_PLANES];
    for (int16_t p = 0; p < MAP_PLANES; p++) {
        int32_t n = CompressMapData(p, SAVE_TAG, encoded.data() + size_t(p) * MAX_ENCODED_PLANE);
        if (n < 0)
            return -1;
        encodedLength[p] = uint32_t(n);
    }

    std::vector<uint8_t> front(old.begin(), old.begin() + DIRECTORY_END);
    std::vector<Piece> pieces{{front.data(), front.size()}};
    uint64_t at = DIRECTORY_END;
    for (int16_t k = 0; k < MAP_SLOTS; k++) {
        MAPHEADER h;
        DecodeMapHeader(front.data() + MapHeaderOffset(k), &h);
        h.mapNum = uint32_t(k);
        for (int p = 0; p < MAP_PLANES; p++) {
            const uint8_t *data = nullptr;
            uint32_t length = 0;
            if (k == slot) {
                data = encoded.data() + size_t(p) * MAX_ENCODED_PLANE;
                length = encodedLength[p];
            } else if (h.used != 0) {
                length = h.planeLength[p];
                if (uint64_t(h.planeOffset[p]) + length > old.size())
                    return -1;
                data = old.data() + h.planeOffset[p];
            }
            h.planeOffset[p] = length ? uint32_t(at) : 0;
            h.planeLength[p] = length;
            if (data && length)
                pieces.push_back({data, length});
            at += length;
            if (at > UINT32_MAX)
                return -1;
        }
        if (k == slot) {
            h.used = 1;
            h.tag = SAVE_TAG;
            h.flags = PWallFlag == 1 ? 1 : 0;
            const size_t n = strnlen(Map_Name, MAP_NAME_SIZE - 1);
            std::memcpy(h.name, Map_Name, n);
            h.name[n] = '\0';
        }
        EncodeMapHeader(&h, front.data() + MapHeaderOffset(k));
    }
    return ReplaceFile(path, pieces, info.st_mode & 07777) ? 0 : -1;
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
    if (!SlotInRange(slot))
        return 0;
    off_t size = 0;
    int fd = OpenLevelFile(path, O_RDONLY, &size);
    if (fd < 0)
        return 0;
    MAPHEADER h;
    const bool read = ReadMapHeader(fd, size, slot, &h);
    close(fd);
    return read && h.used != 0 ? 1 : 0;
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
    int out = open(destination, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        close(in);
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
    if (!SlotInRange(slot))
        return -1;
    off_t size = 0;
    int fd = OpenLevelFile(path, O_RDWR, &size);
    if (fd < 0)
        return -1;
    MAPHEADER h;
    bool ok = ReadMapHeader(fd, size, slot, &h);
    const uint8_t zero[4] = {0, 0, 0, 0};
    if (ok)
        ok = pwrite(fd, zero, sizeof zero, MapHeaderOffset(slot)) == ssize_t(sizeof zero);
    if (close(fd) != 0)
        ok = false;
    return ok ? 0 : -1;
}
