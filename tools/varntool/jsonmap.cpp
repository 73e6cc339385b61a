/*
 * Turns the loaded map into JSON text and reads such text back into the map. Export loads a used
 * slot into the shared planes, name and combat flag, then builds the whole text in memory and
 * writes it out. Import runs the other way: a streaming parser calls the reader for each token,
 * the reader checks it at once and gathers the map in a separate structure, and the shared planes
 * are filled after the whole text has passed. The map's memory must be allocated before either
 * command runs.
 */
#include "tools/varntool/jsonmap.h"
#include "tools/varntool/common.h"

#include "model/document.h"
#include "levelfile/fileio.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char *FORMAT = "varnmd-map 1";
// Plane order is shared: it matches the plane arrays in export and import and the last three names
// in the reader's member tables.
constexpr const char *PlaneMembers[MAP_PLANES] = {"background", "foreground", "information"};
constexpr size_t MAX_JSON_BYTES = 64u << 20;   // far above any map, so a wrong file cannot fill memory

// Holds a map while it is read. After a failed read it may be partly filled; after a successful
// one each plane holds exactly 128 x 128 values, row after row.
struct MAPJSON {
    std::string name;   // bytes
    bool combat = false;
    std::vector<uint16_t> planes[MAP_PLANES];
};

// Needed because the JSON library throws when it is asked to dump a string that is not valid
// UTF-8. A byte from 0x80 up becomes two: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
std::string Latin1ToUtf8(const std::string &bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// False when a character lies beyond Latin-1 (the parser has checked the UTF-8 itself).
bool Utf8ToLatin1(const std::string &text, std::string *bytes)
{
    bytes->clear();
    for (size_t i = 0; i < text.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            *bytes += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            *bytes += char(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

// Counts how far the parser has read, so a refusal can name the line it stands on.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;
    const char *at;
    // Points at one mark outside the iterator, because the parser works on copies: whichever copy
    // advances, the reader sees the progress.
    const char **furthest;
    reference operator*() const { return *at; }
    CountingIterator &operator++()
    {
        *furthest = ++at;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator &o) const { return at == o.at; }
    bool operator!=(const CountingIterator &o) const { return at != o.at; }
};

/* Checks the JSON as it is read and fills the map; the first fault ends the reading with its
   reason. Depth 1 is the map object, 2 a plane, 3 a row. */
class MapReader : public nlohmann::json_sax<nlohmann::json> {
public:
    MapReader(MAPJSON *map, const char *text, const char **furthest) : map_(map), text_(text), furthest_(furthest) {}
    std::string reason;
    int line = 0;

    bool null() override { return Refuse(Expected()); }
    bool boolean(bool value) override
    {
        // Depth alone is not enough here: at depth 1 the last key decides which type of value is
        // allowed.
        if (depth_ != 1 || member_ != "combat") return Refuse(Expected());
        map_->combat = value;
        return true;
    }
    bool number_integer(number_integer_t value) override
    {
        // The parser sends negative numbers here and other whole numbers to number_unsigned. The
        // cast may wrap, 70000 becoming 4464, but the range flag makes Value refuse before the
        // wrapped number is stored; the text keeps the number as it was given.
        return Value(value < 0 || value > 65535, uint16_t(value), std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        return Value(value > 65535, uint16_t(value), std::to_string(value));
    }
    bool number_float(number_float_t, const string_t &text) override
    {
        // A number written with a fraction arrives here even when it is whole, so 5.0 in a row is
        // refused too.
        if (depth_ != 3) return Refuse(Expected());
        return Refuse(Where() + ": " + text + " is not a whole number; a value is 0 to 65535");
    }
    bool string(string_t &value) override
    {
        if (depth_ == 1 && member_ == "format") {
            if (value == FORMAT) return true;
            return Refuse("\"format\" is \"" + value + "\"; this varntool reads \"" + FORMAT + "\"");
        }
        if (depth_ != 1 || member_ != "name") return Refuse(Expected());
        // Length is measured after the conversion, in stored bytes: 23 accented letters take 46
        // bytes in the JSON but still fit.
        if (!Utf8ToLatin1(value, &map_->name)) return Refuse("the name holds a character beyond Latin-1");
        if (map_->name.size() >= MAP_NAME_SIZE) return Refuse("the name is longer than 23 bytes");
        // JSON can spell a NUL as an escape. Import copies the name as a C string, which would
        // silently end there.
        if (map_->name.find('\0') != std::string::npos) return Refuse("the name holds a NUL character");
        return true;
    }
    bool binary(binary_t &) override { return Refuse(Expected()); }
    bool start_object(std::size_t) override
    {
        if (depth_ != 0) return Refuse(Expected());
        depth_ = 1;
        return true;
    }
    bool key(string_t &name) override
    {
        static const char *const known[] = {"format", "name", "combat", "background", "foreground", "information"};
        for (size_t k = 0; k < std::size(known); k++) {
            if (name != known[k]) continue;
            if (seen_[k]) return Refuse("\"" + name + "\" is given twice");
            seen_[k] = true;
            member_ = name;
            // Planes start at the fourth name, so background gives 0 and information 2, while
            // format, name and combat give negative numbers that start_array refuses. Reordering
            // the table breaks this.
            plane_ = int(k) - 3;
            return true;
        }
        return Refuse("unknown member \"" + name + "\"");
    }
    bool end_object() override
    {
        // Must keep the order of the table in key(), since both index seen_.
        static const char *const required[] = {"format", "name", "combat", "background", "foreground", "information"};
        for (size_t k = 0; k < std::size(required); k++)
            if (!seen_[k]) return Refuse("the member \"" + std::string(required[k]) + "\" is missing");
        depth_ = 0;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (depth_ == 1 && plane_ >= 0) {
            depth_ = 2;
            rows_ = 0;
            map_->planes[plane_].clear();
            return true;
        }
        if (depth_ == 2) {
            // Checked on opening, so an extra row is refused before any of its values is stored.
            if (rows_ == TTLCELLS_Y) return Refuse("\"" + member_ + "\" has more than 128 rows");
            depth_ = 3;
            columns_ = 0;
            return true;
        }
        return Refuse(Expected());
    }
    bool end_array() override
    {
        if (depth_ == 3) {
            // Too many values were already refused in Value, so this catches short rows. The row
            // counter rises after the check, so a short first row is reported as row 0.
            if (columns_ != TTLCELLS_X)
                return Refuse(Where() + " has " + std::to_string(columns_) + " values; a row has 128");
            rows_++;
            depth_ = 2;
            return true;
        }
        if (rows_ != TTLCELLS_Y) return Refuse("\"" + member_ + "\" has " + std::to_string(rows_) + " rows; a plane has 128");
        depth_ = 1;
        return true;
    }
    bool parse_error(std::size_t position, const std::string &, const nlohmann::detail::exception &e) override
    {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        std::string what = e.what();
        // Cuts the library's own prefix, position included, because the line is reported
        // separately. If the wording does not match, the whole message is kept.
        const size_t colon = what.find(": ", what.find("column"));
        reason = "not JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2));
        line = LineOf(text_ + (position > 0 ? position - 1 : 0));
        return false;
    }

private:
    // A plane value, given as text.
    bool Value(bool outOfRange, uint16_t value, const std::string &given)
    {
        // Depth 3 is reached solely through a plane member, so plane_ is a valid index below this
        // check.
        if (depth_ != 3) return Refuse(Expected());
        if (columns_ == TTLCELLS_X) return Refuse(Where() + " has more than 128 values");
        if (outOfRange) return Refuse(Where() + ": " + given + " is out of range; a value is 0 to 65535");
        map_->planes[plane_].push_back(value);
        columns_++;
        return true;
    }
    std::string Where() const { return "\"" + member_ + "\" row " + std::to_string(rows_); }
    // Describes what belongs at the current place, so every handler can refuse a value of the
    // wrong type with the same call.
    std::string Expected() const
    {
        if (depth_ == 0) return "the map must be a JSON object";
        if (depth_ == 2) return "\"" + member_ + "\" must be an array of 128 rows";
        if (depth_ == 3) return Where() + ": a value must be a whole number 0 to 65535";
        if (member_ == "combat") return "\"combat\" must be true or false";
        if (member_ == "name" || member_ == "format") return "\"" + member_ + "\" must be a string";
        return "\"" + member_ + "\" must be an array of 128 rows";
    }
    bool Refuse(const std::string &why)
    {
        reason = why;
        // The last character read that is not blank: the one the fault stands on.
        const char *at = *furthest_;
        while (at > text_ && std::strchr(" \t\r\n", at[-1])) at--;
        line = LineOf(at > text_ ? at - 1 : at);
        return false;
    }
    int LineOf(const char *at) const
    {
        int n = 1;
        for (const char *p = text_; p < at; p++) n += *p == '\n';
        return n;
    }

    MAPJSON *map_;
    const char *text_;
    const char **furthest_;
    // plane_ is negative outside the plane members; rows_ counts finished rows, columns_ the
    // values so far in the open row.
    int depth_ = 0, plane_ = -1, rows_ = 0, columns_ = 0;
    std::string member_;
    bool seen_[6] = {};
};

bool ReadMapJson(const char *path, MAPJSON *map)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("%s: cannot be read", path), false;
    std::string text;
    char piece[65536];
    // The last, short piece makes read fail yet still delivers bytes, so gcount keeps the loop
    // going once more. The limit is tested after each piece, so memory use stays within one piece
    // of it.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, size_t(in.gcount()));
        if (text.size() > MAX_JSON_BYTES) return Fail("%s: too large for a map (more than 64 MB)", path), false;
    }
    if (in.bad()) return Fail("%s: cannot be read", path), false;
    // The iterators and the reader point into the text, so it must not change from here on.
    const char *furthest = text.data();
    MapReader reader(map, text.data(), &furthest);
    CountingIterator first{text.data(), &furthest}, last{text.data() + text.size(), &furthest};
    // Parsing stops as soon as a handler returns false; by then Refuse or parse_error has set both
    // reason and line.
    if (!nlohmann::json::sax_parse(first, last, &reader)) {
        const std::string where = std::string(path) + " line " + std::to_string(reader.line);
        return Fail("%s: %s", where.c_str(), reader.reason.c_str()), false;
    }
    return true;
}

} // namespace

int CommandExport(const char *path, int16_t slot, const char *out)
{
    if (!LoadUsedSlot(path, slot)) return EXIT_BAD;
    std::string json = "{\n  \"format\": \"" + std::string(FORMAT) + "\",\n";
    // dump() adds the quotes and escapes quotes, backslashes and control characters in the name.
    json += "  \"name\": " + nlohmann::json(Latin1ToUtf8(Map_Name)).dump() + ",\n";
    json += std::string("  \"combat\": ") + (PWallFlag ? "true" : "false");
    const uint16_t *planes[MAP_PLANES] = {hBGPlane, hFGPlane, hInfoPlane};
    for (int p = 0; p < MAP_PLANES; p++) {
        json += ",\n  \"" + std::string(PlaneMembers[p]) + "\": [\n";
        for (int row = 0; row < TTLCELLS_Y; row++) {
            json += "    [";
            for (int column = 0; column < TTLCELLS_X; column++) {
                if (column) json += ", ";
                json += std::to_string(planes[p][CellIndex(column, row)]);
            }
            json += row + 1 < TTLCELLS_Y ? "],\n" : "]\n";
        }
        json += "  ]";
    }
    json += "\n}\n";
    if (!WriteWholeFile(out, reinterpret_cast<const uint8_t *>(json.data()), json.size()))
        return Fail("%s: cannot be written (%s)", out, FileFailure());
    return 0;
}

int CommandImport(const char *in, const char *path, const char *slotText)
{
    int16_t slot = 0;
    // The slot is parsed here because it follows two file names, which does not fit the FILE SLOT
    // pairs that main parses.
    if (!ParseSlot(slotText, &slot))
        return UsageError(("bad slot \"" + std::string(slotText) + "\"; a slot is 0 to 99").c_str());
    MAPJSON map;
    if (!ReadMapJson(in, &map)) return EXIT_BAD;
    uint16_t *planes[MAP_PLANES] = {hBGPlane, hFGPlane, hInfoPlane};
    // The copy has no bounds check of its own; it relies on the reader having accepted exactly 128
    // rows of 128 values for each plane.
    for (int p = 0; p < MAP_PLANES; p++) std::copy(map.planes[p].begin(), map.planes[p].end(), planes[p]);
    std::snprintf(Map_Name, sizeof Map_Name, "%s", map.name.c_str());
    PWallFlag = map.combat ? 1 : 0;
    return SaveIntoSlot(path, slot);
}
