/*
 * Answers every request for help from one table, so a command's usage, summary and longer text are
 * kept in one place. AnswerHelp looks at the program's arguments and either prints and returns an
 * exit status, or returns -1 to tell the caller that no help was asked for. PrintUsage lays out
 * the overview of all commands, and CommandUsage hands out a single usage line. PrintIndented does
 * the line splitting for both the overview and the single-command help.
 */
#include "tools/varntool/help.h"

#include <cstring>

#ifndef VARN_VERSION
// Used when the build defines no version. A build that does define it must give a string, as it is
// printed with %s.
#define VARN_VERSION "unknown"
#endif

namespace {

// No field may be null: an entry with nothing more to tell has "" as its text, which AnswerHelp
// tests by its first character.
struct COMMANDHELP {
    const char *name;
    // Begins with the command's name, because it is printed straight after "varntool ".
    const char *usage;
    const char *summary;   // the overview's lines after the usage
    const char *text;      // what help COMMAND adds
};

// The order here is the order of the overview and of the command list after a bad help request. A
// newline inside a summary marks where the overview goes on to a further, indented line.
const COMMANDHELP Help[] = {
    {"new", "new FILE", "create an empty level file (100 empty slots)",
     "FILE must not exist yet; an existing file is left as it is.\n"},
    {"list", "list FILE", "print the 100 slot lines of the map list",
     "One line a slot: the map name, control characters written as escapes (\\n, \\x1b, \\\\).\n"},
    {"check", "check FILE SLOT", "run the error checker on a map; exit 1 when it finds problems",
     "Prints the Error List's lines and \"Number of Problems Found: N\".\n"},
    {"fix", "fix FILE SLOT [--dry-run]", "apply every quick fix the editor offers and save; exit 1 when problems remain",
     "One line \"fixed: ENTRY\" a change; --dry-run prints them and writes nothing.\n"},
    {"info", "info FILE SLOT", "print the thirteen counts of the Map Information dialog", ""},
    {"dump", "dump FILE SLOT", "print the three planes as hexadecimal words",
     "Each plane's title, then 128 lines of 128 four-digit words.\n"},
    {"copy", "copy SRC SLOT DST SLOT", "copy a map between level files (DST is created when missing)", ""},
    {"delete", "delete FILE SLOT", "delete the map in a slot", ""},
    {"demo", "demo FILE", "write a demo level file with a few finished maps",
     "Slots 0 to 2 hold clean maps; slot 3 a map with deliberate faults for the Error List.\n"},
    {"render", "render FILE SLOT OUT.png [--cell N] [--planes bg,fg,info] [--grid]",
     "draw a map as the editor shows it (16 pixels a cell unless\n--cell gives 8 to 64), as an indexed-colour PNG",
     "--planes names the planes drawn (any of bg, fg, info, comma-separated); --grid draws the\n"
     "grid lines. No display is needed.\n"},
    {"thumbnail", "thumbnail FILE OUT.png SIZE", "the first map of a level file as a small PNG (for file managers)",
     "The freedesktop thumbnailer entry runs this; the image is SIZE pixels square (1 to 1024).\n"},
    {"view", "view FILE SLOT OUT.png [--at X,Y] [--facing east|north|west|south] [--size WxH] [--fov DEGREES]",
     "the first-person frame seen from the middle of cell X,Y, as a true-colour PNG",
     "Without --at: the first player spawn, facing as it does. 640x400 and 66 degrees unless given.\n"},
    {"random", "random FILE SLOT [TYPE=GAME|COMM] [MAZEY=LOW|MED|HIGH] [STUFF=LOW|MED|HIGH] [ACTORS=FEW|NORMAL|MANY] [SEED=0..32767]",
     "write a random level into a slot (FILE is created when missing),\nwith the words RANDVARN.EXE takes; without SEED= one is drawn and printed",
     "The words default to GAME, MED, MED, NORMAL. RANDVARN.QGN is read from beside varntool or\n"
     "from the installation's share/varnmd folder.\n"},
    {"diff", "diff FILE1 SLOT1 FILE2 SLOT2 [--png OUT.png]",
     "what changed between two maps; exit 0 the same, 1 they differ",
     "One line per changed cell and plane, \"x,y plane: old -> new\" (column and row from 0, plane\n"
     "bg, fg or info, values in decimal), the name and the combat flag when they differ, and a\n"
     "summary line. --png draws the second map as render does, each changed cell framed.\n"
     "As a git diff driver, git runs \"varntool diff --git PATH OLD HEX MODE NEW HEX MODE\": every\n"
     "slot of the two level files is compared and the exit status is 0 unless a file is unusable.\n"
     "  git config diff.varnmd.command 'varntool diff --git'\n"
     "  echo '*.[LlCc][VvBb][Xx] diff=varnmd' >>.gitattributes\n"},
    {"export", "export FILE SLOT OUT.json", "one map as JSON (name, combat flag, the three planes)",
     "The JSON object holds \"format\": \"varnmd-map 1\", \"name\" (the name's bytes read as\n"
     "Latin-1), \"combat\" (true or false) and \"background\", \"foreground\", \"information\",\n"
     "each an array of 128 rows of 128 numbers 0 to 65535 (row 0 first, column 0 first).\n"},
    {"import", "import IN.json FILE SLOT", "put a map written by export into a slot (FILE is created when missing)",
     "The whole JSON is checked first: text that is not JSON, a missing or unknown member, a\n"
     "wrong number of rows or values, a value out of range or a name too long (23 bytes) is\n"
     "refused with its line and reason, and nothing is written.\n"},
};

// The name must match exactly, capitals included: "Diff" finds nothing and gives nullptr.
const COMMANDHELP *Find(const char *name)
{
    for (const COMMANDHELP &h : Help)
        if (std::strcmp(h.name, name) == 0) return &h;
    return nullptr;
}

// The summary's lines, each after the indent.
void PrintIndented(FILE *out, const char *text, int indent)
{
    // Stops at the terminator, so an empty text prints nothing and a final newline adds no blank
    // line.
    for (const char *p = text; *p;) {
        const char *end = std::strchr(p, '\n');
        // The last line may lack a newline; it then runs to the end of the string.
        const int n = end ? int(end - p) : int(std::strlen(p));
        // The empty string padded to the width indent makes the blanks, and the precision n stops
        // the output before the newline.
        std::fprintf(out, "%*s%.*s\n", indent, "", n, p);
        // Steps over the newline only if there was one, or p would pass the terminator. For
        // "ab\ncd" p moves by 3, then by 2, and the loop ends.
        p += n + (end ? 1 : 0);
    }
}

} // namespace

// The result points into the static table, so the caller must not free it; an unknown name gives
// nullptr, to be tested before printing.
const char *CommandUsage(const char *name)
{
    const COMMANDHELP *h = Find(name);
    return h ? h->usage : nullptr;
}

// The stream is the caller's choice, so the same overview can be an answer on standard output or
// follow an error elsewhere.
void PrintUsage(FILE *out)
{
    std::fprintf(out, "usage: varntool COMMAND ARGUMENTS\n"
                      "       varntool --help | --version | help COMMAND\n\n");
    for (const COMMANDHELP &h : Help) {
        // Usages of up to 24 characters share a line with their summary. The import entry, at 24,
        // just fits; export, at 25, gets a line to itself.
        const bool fits = std::strlen(h.usage) < 26 - 1;   // room for one blank before the summary
        // Only the long form ends its line here. The short one is padded to 2 + 26 = 28 columns,
        // where the summary follows.
        std::fprintf(out, fits ? "  %-26s" : "  %s\n", h.usage);
        const char *nl = std::strchr(h.summary, '\n');
        const int first = nl ? int(nl - h.summary) : int(std::strlen(h.summary));
        // In the long form the format's own blanks bring the summary to the same column 28.
        std::fprintf(out, fits ? "%.*s\n" : "                            %.*s\n", first, h.summary);
        // Later summary lines, as in the render entry, need the same indent of 28; a change of
        // column width has to be made in all of these places.
        if (nl) PrintIndented(out, nl + 1, 28);
    }
    std::fprintf(out, "\nSLOT is a slot number from 0 to 99. Exit status: 0 done, 1 problems found by check or\n"
                      "maps that differ, 2 bad arguments or an unusable file. See varntool(1).\n");
}

// argv[0] is the program, so the request is in argv[1]. The result is 0 after an answer, 2 after a
// bad help request and -1 when the arguments are not for help.
int AnswerHelp(int argc, char **argv)
{
    // A call without arguments is left to the caller, and argv[1] is not read.
    if (argc < 2) return -1;
    const char *first = argv[1];
    if (std::strcmp(first, "--version") == 0) {
        std::printf("varntool %s\n", VARN_VERSION);
        return 0;
    }
    // The two options win whatever follows them, while the word help counts as a request for the
    // overview only when it stands alone.
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 ||
        (std::strcmp(first, "help") == 0 && argc == 2)) {
        PrintUsage(stdout);
        return 0;
    }
    if (std::strcmp(first, "help") != 0) return -1;
    // Only exactly one name is looked up. With more arguments h stays null, and the message below
    // says that help takes one command rather than that the name is unknown.
    const COMMANDHELP *h = argc == 3 ? Find(argv[2]) : nullptr;
    if (!h) {
        std::fprintf(stderr, "varntool: %s; the commands are:", argc == 3 ? "no such command" : "help takes one command");
        // Lists the names from the table, so a new entry shows up here by itself.
        for (const COMMANDHELP &c : Help) std::fprintf(stderr, " %s", c.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::printf("usage: varntool %s\n\n", h->usage);
    // The summary may have two lines; with indent 0 they print flush left, each with its newline.
    PrintIndented(stdout, h->summary, 0);
    // The blank line belongs to the longer text, so entries without one, such as copy and delete,
    // end after the summary.
    if (*h->text) {
        std::printf("\n");
        PrintIndented(stdout, h->text, 0);
    }
    return 0;
}
