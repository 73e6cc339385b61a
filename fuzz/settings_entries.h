// The work of the settings store's fuzz target, shared with the regression test that replays its
// findings. The entry returns nullptr when every property held, else what went wrong. It needs a
// QApplication (any platform; nothing is shown) for the editor's reading of the settings.
#pragma once
#include "display/grid.h"
#include "display/view.h"
#include "model/document.h"
#include "platform/windows.h"
#include "shell/globals.h"
#include "shell/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fuzzentry {

// The keys an input names in its section lines that read from the settings file (not the
// desktop's association), lower-cased, but for the one the entry writes.
inline std::vector<std::string> SectionKeys(const uint8_t *data, size_t size)
{
    std::vector<std::string> keys;
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 3 || line.front() != '[' || line.back() != ']') continue;
        std::string key = line.substr(1, line.size() - 2);
        if (key.find('\0') != std::string::npos || key.front() == '\\' || key.back() == '\\') continue;
        for (char &c : key) c = char(std::tolower((unsigned char)c));
        if (key == ".lvx" || key == ".cbx" || key == ".qgn" || key == "varnmapper\\shell\\open\\command" ||
            key == "varnmapper\\fuzzmark")   // the one key the entry changes
            continue;
        keys.push_back(key);
    }
    return keys;
}

inline std::vector<std::string> ReadKeys(const std::vector<std::string> &keys, size_t room)
{
    std::vector<std::string> values;
    std::vector<char> buf(room);
    for (const std::string &key : keys) {
        LONG n = LONG(room);
        buf[0] = 0;
        const LONG rc = RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), buf.data(), &n);
        values.push_back(rc == ERROR_SUCCESS ? std::string(buf.data(), size_t(n > 0 ? n - 1 : 0)) : "<" + std::to_string(rc) + ">");
    }
    return values;
}

inline bool Terminated(const char *text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

}

/*
 * The input is a settings file, written into configHome (which must differ from one call to the
 * next, so the store reads the new file: two folders in turn will do). The editor's reading
 * takes only sound values, the store gives back every key's value after it rewrote the file.
 */
inline const char *FuzzSettings(const uint8_t *data, size_t size, const std::string &configHome,
                                const std::string &otherHome)
{
    const std::string dir = configHome + "/VARNMapper", file = dir + "/settings.ini";
    mkdir(configHome.c_str(), 0700);
    mkdir(dir.c_str(), 0700);
    FILE *f = std::fopen(file.c_str(), "wb");
    if (!f)
        return "cannot write the input file";
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written)
        return "cannot write the input file";
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);

    GetSettings();
    GetLastMap();
    for (int16_t s : {SaveOnExit, GridState, GridBarsOn, ToolBarOn, StatusBarOn, UseBackup, CheckMap})
        if (s != 0 && s != 1)
            return "a switch that is neither on nor off";
    if (CELLSIZE_X < MIN_ZOOM || CELLSIZE_X > MAX_ZOOM || CELLSIZE_Y != CELLSIZE_X)
        return "a cell size outside the zoom range";
    if (!fuzzentry::Terminated(LastFile, sizeof LastFile) || !fuzzentry::Terminated(LastMap, sizeof LastMap))
        return "an unterminated last map";

    // Any change rewrites the file; read from it again, every key holds what it held.
    const std::vector<std::string> keys = fuzzentry::SectionKeys(data, size);
    const std::vector<std::string> before = fuzzentry::ReadKeys(keys, size + 16);
    if (RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\FuzzMark", REG_SZ, "1", 1) != ERROR_SUCCESS)
        return "the store cannot be written";
    setenv("XDG_CONFIG_HOME", otherHome.c_str(), 1);
    fuzzentry::ReadKeys({"varnmapper"}, 16);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    if (fuzzentry::ReadKeys(keys, size + 16) != before)
        return "a key changed its value when the store was rewritten";
    return nullptr;
}
