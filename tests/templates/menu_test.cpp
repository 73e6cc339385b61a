// The menu table "VARNEdit_Menu": every popup, item, command number, text, check mark and
// separator in order, and the shape the menu builder relies on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "resources/menu.h"

namespace {

// One line an entry, two blanks of indent a popup level; "-" a separator; "*" a check mark.
const char *const ExpectedMenu = R"(&File
  141 &New
  102 &Open...
  5 Other &Map...
  -
  153 Random...
  -
  103 &Save
  104 Save &As...
  -
  1000 &Test Play
  1001 Test Play from &Here
  -
  105 &Exit
&Edit
  4 &Undo
  171 Re&do
  172 &History...
  -
  101 C&ut
  106 Co&py
  107 P&aste
  -
  140 Find/&Replace...
  135 &Go To...
  -
  &Flip
    108 &Left-Right
    113 &Top-Bottom
  -
  136 &Edit Cell...
  -
  110 Map &Name...
  145 Map &Settings...
&View
  &Tile Sets
    125 &Background Set 1 *
    126 B&ackground Set 2
    127 &Foreground Set 1
    128 F&oreground Set 2
    129 Fo&reground Set 3
  -
  &Zoom
    114 &Tiny
    115 &Small
    118 &Medium
    119 &Large *
    120 &Custom...
    -
    173 Zoom &In
    174 Zoom &Out
  -
  1 Show &Background *
  7 Show Fl&oors *
  2 Show &Foreground *
  3 Show &Information *
  -
  116 Show &Grid *
  139 Show G&rid Bars *
  117 Show T&ool Bar *
  121 Show &Status Bar *
  -
  980 Overvie&w
  981 Highlight &Current Plane
  &Palette Zoom
    982 &16 Pixels *
    983 &24 Pixels
    984 &32 Pixels
  -
  151 &Map Information...
  -
  950 &3-D Preview
  951 3-D Preview from &Here
&Tools
  109 &Draw *
  130 &Edit
  111 &Fill
  143 &Line
  146 &Rectangle
  147 &Circle
  -
  149 Fill &Shapes
  -
  D&uplicate
    131 &Up...
    134 &Down...
    132 &Left...
    133 &Right...
  -
  6 &Auto Link...
  137 &Height Adjust...
  -
  154 Fi&nd Errors...
  1003 &Problems
&Options
  138 &Timed Backup...
  -
  142 Save Settings on &Exit
  150 &Find Errors on Save *
  -
  144 Save &Current Settings
  -
  1002 Test &Play Settings...
&Help
  122 &Contents...
  123 &Search...
  -
  124 &About...
)";

// Renders the table in the form above; stops with a note at the first malformed entry.
std::string Render(const MENUITEMDEF *m)
{
    std::string out;
    int depth = 0;
    for (int i = 0; i < 1000; ++i, ++m) {
        std::string indent(2 * depth, ' ');
        switch (m->kind) {
        case MENUDEF_POPUP:
            if (m->id != 0 || m->checked != 0 || !m->text)
                return out + "!bad popup\n";
            out += indent + m->text + "\n";
            ++depth;
            break;
        case MENUDEF_ITEM:
            if (depth == 0 || !m->text || m->id <= 0)
                return out + "!bad item\n";
            out += indent + std::to_string(m->id) + " " + m->text + (m->checked ? " *" : "") + "\n";
            break;
        case MENUDEF_SEPARATOR:
            if (depth == 0 || m->text || m->id || m->checked)
                return out + "!bad separator\n";
            out += indent + "-\n";
            break;
        case MENUDEF_ENDPOPUP:
            if (depth == 0)
                return out + "!unbalanced end of popup\n";
            --depth;
            break;
        case MENUDEF_END:
            return depth == 0 ? out : out + "!popup left open\n";
        default:
            return out + "!unknown kind\n";
        }
    }
    return out + "!no end\n";
}

TEST(MenuResource, TableMatchesTheMenuInOrder)
{
    const MENUITEMDEF *menu = FindMenuResource("VARNEdit_Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Render(menu), ExpectedMenu);
}

TEST(MenuResource, UnknownNamesFindNothing)
{
    EXPECT_EQ(FindMenuResource(nullptr), nullptr);
    EXPECT_EQ(FindMenuResource(""), nullptr);
    EXPECT_EQ(FindMenuResource("varnedit_menu"), nullptr);
    EXPECT_EQ(FindMenuResource("VARNEdit_Menu2"), nullptr);
}

// The builder keys items by command: each number once, none of the numbers the shell inserts at
// run time (200, 201), and one check mark in each group of mutually exclusive choices.
TEST(MenuResource, CommandsAreUniqueAndChoiceGroupsHaveOneMark)
{
    std::map<int, int> checked;
    std::set<int> seen;
    for (const MENUITEMDEF *m = FindMenuResource("VARNEdit_Menu"); m->kind != MENUDEF_END; ++m) {
        if (m->kind != MENUDEF_ITEM)
            continue;
        EXPECT_TRUE(seen.insert(m->id).second) << "command " << m->id << " twice";
        checked[m->id] = m->checked;
    }
    EXPECT_FALSE(seen.count(200));
    EXPECT_FALSE(seen.count(201));
    const std::set<int> groups[] = {{125, 126, 127, 128, 129}, {114, 115, 118, 119, 120}, {130, 109, 111, 143, 146, 147}, {982, 983, 984}};
    for (const auto &group : groups) {
        int marks = 0;
        for (int id : group) {
            ASSERT_TRUE(seen.count(id)) << id;
            marks += checked[id];
        }
        EXPECT_EQ(marks, 1) << "group of " << *group.begin();
    }
}

// Shortcut keys: each names an item of the menu, none is a plain key (the letters held with a
// click keep their meaning), and no key chooses two items.
TEST(MenuResource, ShortcutsNameItemsAndNeverAPlainKey)
{
    std::set<std::string> chords;
    int withKeys = 0;
    for (const MENUITEMDEF *m = FindMenuResource("VARNEdit_Menu"); m->kind != MENUDEF_END; ++m) {
        if (m->kind != MENUDEF_ITEM)
            continue;
        const char *keys = FindMenuShortcut("VARNEdit_Menu", m->id);
        if (!keys)
            continue;
        ++withKeys;
        std::string all = keys;
        for (size_t from = 0; from <= all.size();) {
            size_t end = all.find(';', from);
            if (end == std::string::npos)
                end = all.size();
            std::string chord = all.substr(from, end - from);
            const std::string key = chord.rfind("Shift+", 0) == 0 ? chord.substr(6) : chord;
            EXPECT_TRUE(chord.rfind("Ctrl+", 0) == 0 || (key.size() >= 2 && key[0] == 'F')) << chord;
            EXPECT_TRUE(chords.insert(chord).second) << chord << " twice";
            from = end + 1;
        }
    }
    EXPECT_EQ(withKeys, 21);
    EXPECT_STREQ(FindMenuShortcut("VARNEdit_Menu", 103), "Ctrl+S");
    EXPECT_STREQ(FindMenuShortcut("VARNEdit_Menu", IDM_REDO), "Ctrl+Y;Ctrl+Shift+Z");
    EXPECT_EQ(FindMenuShortcut("VARNEdit_Menu", 1), nullptr);
    EXPECT_EQ(FindMenuShortcut("Other_Menu", 103), nullptr);
}

} // namespace
