// Creating, listing, loading, saving and deleting maps in level files.
#include "levelfile/format.h"
#include "levelfile_test_util.h"
#include "model/editstate.h"

#include <sys/stat.h>

using MapFile = LevelFileTest;

// A new file is compared byte for byte with the fixture's own idea of an empty level file, so a
// change to the prefix, to a header default or to the file size fails here first.
TEST_F(MapFile, CreateWritesTheNewFileLayout)
{
    ASSERT_EQ(CreateMapFile(Path("levels.lvx").c_str()), 0);
    EXPECT_EQ(ReadFileBytes(Path("levels.lvx")), BuildNewLevelFile(false));

    // The magic follows the file name. A ".cbx" in upper, lower or mixed case gives CBX, even in
    // the middle of the name as in "x.CbX.old", while "cbx" without a dot gives LVX.
    const struct {
        const char *name;
        const char *magic;
    } magics[] = {{"LEVELS.CBX", "CBX"}, {"levels.lvx", "LVX"}, {"x.CbX.old", "CBX"}, {"cbx", "LVX"}};
    for (const auto &m : magics) {
        // Each name gets its own folder because CreateMapFile refuses a file that is already
        // there, and the first part of the test has just created a levels.lvx.
        ScratchDir dir(false);
        const std::string path = dir.file(m.name);
        ASSERT_EQ(CreateMapFile(path.c_str()), 0) << m.name;
        // The magic is stored with a NUL after it, so the string constructor stops there. It
        // copies the characters before the temporary byte vector is destroyed at the end of the
        // statement.
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(ReadFileBytes(path).data())), m.magic) << m.name;
    }
}

// An existing file, a folder that does not exist and a path that is itself a folder all give -1.
// The three bytes must survive the refused call, so the existence check has to come before
// anything is truncated.
TEST_F(MapFile, CreateNeverOverwritesAndFailsWithoutAFolder)
{
    WriteFileBytes(Path("a.lvx"), {1, 2, 3});
    EXPECT_EQ(CreateMapFile(Path("a.lvx").c_str()), -1);
    EXPECT_EQ(ReadFileBytes(Path("a.lvx")), (Bytes{1, 2, 3}));
    EXPECT_EQ(CreateMapFile(Path("missing/a.lvx").c_str()), -1);
    EXPECT_EQ(CreateMapFile(scratch->path().c_str()), -1);
}

TEST_F(MapFile, ListShowsNamesAndEmptySlots)
{
    ASSERT_EQ(CreateMapFile(Path("new.lvx").c_str()), 0);
    // Each row holds 23 characters and a NUL. The name in slot 42 below is exactly 23 characters
    // long, so it fills its row and would lose a letter if the limit were one shorter.
    char names[100][24];
    ASSERT_EQ(ReadMapList(Path("new.lvx").c_str(), names), 0);
    for (int m = 0; m < 100; m++)
        EXPECT_STREQ(names[m], ("Empty Map " + std::to_string(m)).c_str());

    Bytes file = BuildLevelFile({FixtureMapSlot(0, "Castle", FixturePlane(1), FixturePlane(2), FixturePlane(3)),
                                 FixtureMapSlot(42, "Twenty-three chars long", FixturePlane(4), FilledPlane(0), FilledPlane(0))},
                                257, "ZZZ");   // the magic is not tested
    WriteFileBytes(Path("named.lvx"), file);
    ASSERT_EQ(ReadMapList(Path("named.lvx").c_str(), names), 0);
    EXPECT_STREQ(names[0], "Castle");
    EXPECT_STREQ(names[1], "Empty Map 1");
    EXPECT_STREQ(names[42], "Twenty-three chars long");
    EXPECT_STREQ(names[99], "Empty Map 99");
    // A null list box is allowed: the file is still opened and its version checked, but there is
    // nothing to fill. The version tests below use the same call.
    EXPECT_EQ(GetMapList(Path("named.lvx").c_str(), nullptr), 0);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MapFile, ListRefusesOtherVersionsAndMissingFiles)
{
    // Only 257 is accepted. The neighbours 256 and 258 catch a range check, and 0x01010000 is 257
    // shifted into the upper 16 bits, which catches a check that looks at the wrong half of the
    // field.
    for (uint32_t version : {0u, 256u, 258u, 0x01010000u}) {
        WriteFileBytes(Path("v.lvx"), BuildLevelFile({}, version));
        TestQueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(GetMapList(Path("v.lvx").c_str(), nullptr), -1) << version;
        ASSERT_EQ(TestMessageBoxLog().size(), 1u);
        EXPECT_EQ(TestMessageBoxLog()[0].text, "Incorrect Map Version!");
        EXPECT_EQ(TestMessageBoxLog()[0].caption, "Tessellor");
        // The mask 0xF0 picks the icon bits out of the message box type, so the button and
        // modality bits may vary without failing the test.
        EXPECT_EQ(TestMessageBoxLog()[0].type & 0xF0, unsigned(MB_ICONEXCLAMATION));
        // The log grows with each message, and the loop asserts a size of exactly 1, so it has to
        // be emptied before the next version is tried.
        TestClearMessageBoxLog();
    }
    TestQueueMessageBoxAnswer(IDOK);
    // A file that cannot be opened gets the same message as a wrong version; callers cannot tell
    // the two apart from the text or from the -1.
    EXPECT_EQ(GetMapList(Path("absent.lvx").c_str(), nullptr), -1);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Incorrect Map Version!"});
}

TEST_F(MapFile, LoadDecodesPlanesAndCombatSafeMode)
{
    const Plane bg = FixturePlane(11), fg = FixturePlane(12), info = FixturePlane(13);
    // Safe mode is on only when the whole 32-bit flags value equals 1. A bit test would wrongly
    // accept 0x101 and 0xFFFFFFFF, whose lowest bit is set as well.
    const struct {
        uint32_t flags;
        int16_t safeMode;
    } flagCases[] = {{0, 0}, {1, 1}, {2, 0}, {0x101, 0}, {0xFFFFFFFF, 0}};
    for (const auto &c : flagCases) {
        WriteFileBytes(Path("m.lvx"), BuildLevelFile({FixtureMapSlot(7, "Seven", bg, fg, info, c.flags)}));
        SetEditorPlanes(FilledPlane(1), FilledPlane(1), FilledPlane(1));
        // PWallFlag starts as the opposite of the expected value, and the planes start filled with
        // 1, so a load that forgot to store any of them could not pass by luck.
        PWallFlag = 1 - c.safeMode;
        ASSERT_EQ(LoadMapData(Path("m.lvx").c_str(), 7), 0);
        EXPECT_EQ(PWallFlag, c.safeMode) << "flags " << c.flags;
        EXPECT_EQ(EditorPlane(0), bg);
        EXPECT_EQ(EditorPlane(1), fg);
        EXPECT_EQ(EditorPlane(2), info);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

// Loading an unused slot counts as success: it returns 0 and zeroes all three planes, but leaves
// PWallFlag as it was. Slot 7 holds a real map, so reading the wrong header would show up as
// nonzero planes.
TEST_F(MapFile, LoadOfAnEmptySlotClearsThePlanesAndKeepsSafeMode)
{
    WriteFileBytes(Path("m.lvx"), BuildLevelFile({FixtureMapSlot(7, "Seven", FixturePlane(1), FixturePlane(2), FixturePlane(3), 1)}));
    SetEditorPlanes(FilledPlane(5), FilledPlane(6), FilledPlane(7));
    PWallFlag = 1;
    ASSERT_EQ(LoadMapData(Path("m.lvx").c_str(), 6), 0);
    EXPECT_EQ(PWallFlag, 1);
    for (int p = 0; p < 3; p++)
        EXPECT_EQ(EditorPlane(p), FilledPlane(0));
}

TEST_F(MapFile, LoadWithAWideTagTakesWordsLiterallyAndShortBlocksKeepTheRest)
{
    FixtureSlot s = FixtureMapSlot(0, "Wide", FilledPlane(0), FilledPlane(0), FilledPlane(0));
    // The tag field is 32 bits wide but plane words are 16, so with bit 16 set no word can match
    // it. The 17220 that starts the first block is then stored as an ordinary word instead of
    // opening a run.
    s.tag = 0x10000 | 17220;
    s.blocks = {WordsBlock({17220, 3, 9}), WordsBlock({}), WordsBlock({1})};
    WriteFileBytes(Path("w.lvx"), BuildLevelFile({s}));
    // Each plane gets its own fill value to show how far decoding reached: three words of the
    // first, none of the second and one of the third are replaced, and the rest keep 5, 6 and 7.
    SetEditorPlanes(FilledPlane(5), FilledPlane(6), FilledPlane(7));
    ASSERT_EQ(LoadMapData(Path("w.lvx").c_str(), 0), 0);
    Plane bg = FilledPlane(5);
    bg[0] = 17220, bg[1] = 3, bg[2] = 9;
    Plane info = FilledPlane(7);
    info[0] = 1;
    EXPECT_EQ(EditorPlane(0), bg);
    EXPECT_EQ(EditorPlane(1), FilledPlane(6));
    EXPECT_EQ(EditorPlane(2), info);
}

// Slots run from 0 to 99, so 100 and -1 must be refused before a header offset is computed from
// them. Unlike GetMapList, LoadMapData shows no message for a file it cannot read; its caller has
// only the -1 to go by.
TEST_F(MapFile, LoadFailsQuietlyWithoutAFileOrASlot)
{
    WriteFileBytes(Path("m.lvx"), BuildNewLevelFile());
    EXPECT_EQ(LoadMapData(Path("absent.lvx").c_str(), 0), -1);
    EXPECT_EQ(LoadMapData(scratch->path().c_str(), 0), -1);
    EXPECT_EQ(LoadMapData(Path("m.lvx").c_str(), 100), -1);
    EXPECT_EQ(LoadMapData(Path("m.lvx").c_str(), -1), -1);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MapFile, SaveIntoANewFileGivesThePackedLayout)
{
    ASSERT_EQ(CreateMapFile(Path("n.lvx").c_str()), 0);
    SetEditorPlanes(FilledPlane(0), FilledPlane(0), FilledPlane(0));
    PWallFlag = 1;
    ASSERT_EQ(SaveMapData(Path("n.lvx").c_str(), 0), 0);
    const Bytes file = ReadFileBytes(Path("n.lvx"));
    // The size is an 8-byte prefix, 100 headers of 64 bytes and the blocks: 8 + 6400 + 24 = 6432.
    ASSERT_EQ(file.size(), 6432u);   // three 8-byte blocks of an all-zero map
    ExpectPackedLayout(file);
    // Header fields are addressed by byte offset: the used flag is at 0, the run tag at 8 and the
    // flags at 12. Flags are 1 here because PWallFlag was set before saving.
    EXPECT_EQ(HeaderField(file, 0, 0), 1u);
    EXPECT_EQ(HeaderField(file, 0, 8), 17220u);
    EXPECT_EQ(HeaderField(file, 0, 12), 1u);
    EXPECT_EQ(HeaderName(file, 0), "Saved Map");
    EXPECT_EQ(HeaderField(file, 1, 8), 9999u);      // other fields keep their values
    // An unused slot stores its name with a "#", yet ReadMapList reports "Empty Map 1" for it. The
    // list text of an unused slot is therefore built from the slot number, not read from the
    // header.
    EXPECT_EQ(HeaderName(file, 1), "Empty Map #1");
    const Bytes fresh = BuildNewLevelFile();
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), Bytes(fresh.begin(), fresh.begin() + 8));
    // The first block starts at 6408, right after the headers. A run of 16383 zeros and one
    // literal zero make up the 16384 words of the plane.
    EXPECT_EQ(Bytes(file.begin() + 6408, file.begin() + 6416), WordsBlock({17220, 16383, 0, 0}));
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
}

// A save rewrites the level file around one slot. Every map in use must come through with its
// header and data, an unused slot loses its blocks, and the result is packed again.
TEST_F(MapFile, SaveKeepsEveryOtherMapAndItsHeader)
{
    FixtureSlot five = FixtureMapSlot(5, "Five", FixturePlane(51), FixturePlane(52), FixturePlane(53), 1);
    five.used = 7;     // any nonzero used flag holds a map and is kept
    five.tag = 4242;   // its blocks are copied, not re-encoded
    five.blocks = {FixtureBlock(FixturePlane(51), 4242), FixtureBlock(FixturePlane(52), 4242), FixtureBlock(FixturePlane(53), 4242)};
    FixtureSlot deleted = FixtureMapSlot(9, "Gone", FixturePlane(91), FixturePlane(92), FixturePlane(93));
    deleted.used = 0;
    // Slot 3 is the one being overwritten. Its longer old name and its flags value of 2 are there
    // to show which header bytes the save replaces.
    FixtureSlot three = FixtureMapSlot(3, "Old name, long one", FilledPlane(1), FilledPlane(1), FilledPlane(1), 2);
    WriteFileBytes(Path("s.lvx"), BuildLevelFile({FixtureMapSlot(0, "Zero", FixturePlane(1), FixturePlane(2), FixturePlane(3)),
                                                  five, deleted, three}));
    const Bytes before = ReadFileBytes(Path("s.lvx"));

    const Plane bg = FixturePlane(31), fg = FixturePlane(32), info = FixturePlane(33);
    SetEditorPlanes(bg, fg, info);
    std::strcpy(Map_Name, "New");
    PWallFlag = 0;
    ASSERT_EQ(SaveMapData(Path("s.lvx").c_str(), 3), 0);
    const Bytes file = ReadFileBytes(Path("s.lvx"));
    ExpectPackedLayout(file);

    EXPECT_EQ(HeaderField(file, 5, 0), 7u);
    EXPECT_EQ(HeaderField(file, 5, 8), 4242u);
    EXPECT_EQ(HeaderField(file, 5, 12), 1u);
    EXPECT_EQ(HeaderField(file, 3, 12), 0u);   // flags 2 were "off" and are written as 0
    EXPECT_EQ(HeaderName(file, 3), "New");
    // The name is written with its NUL over the start of the field; the bytes after it stay.
    EXPECT_EQ(Bytes(file.begin() + HeaderOffset(3, 44), file.begin() + HeaderOffset(4)),
              Bytes(before.begin() + HeaderOffset(3, 44), before.begin() + HeaderOffset(4)));
    // The name field starts at byte 40 of the header, so "New" takes 40 to 42 and its NUL lands on
    // 43. From 44 on, the "name, long one" of the old name is still there, and readers must stop
    // at the NUL.
    EXPECT_EQ(file[HeaderOffset(3, 43)], 0);
    EXPECT_EQ(HeaderField(file, 9, 16), 0u);   // the deleted map's blocks are gone

    const struct {
        int slot;
        Plane bg, fg, info;
    } expected[] = {{0, FixturePlane(1), FixturePlane(2), FixturePlane(3)},
                    {3, bg, fg, info},
                    {5, FixturePlane(51), FixturePlane(52), FixturePlane(53)}};
    // The maps are read back through LoadMapData, which decodes slot 5 with the tag 4242 from its
    // own header. Loading slot 0 first overwrites the editor planes, so slot 3 can only match if
    // its data really came from the file.
    for (const auto &e : expected) {
        ASSERT_EQ(LoadMapData(Path("s.lvx").c_str(), int16_t(e.slot)), 0);
        EXPECT_EQ(EditorPlane(0), e.bg) << "slot " << e.slot;
        EXPECT_EQ(EditorPlane(1), e.fg) << "slot " << e.slot;
        EXPECT_EQ(EditorPlane(2), e.info) << "slot " << e.slot;
    }
}

// A file that happens to bear the old fixed temporary name is nobody's temporary file: it is left
// alone, and a level file of that name saves like any other.
TEST_F(MapFile, AFileNamedLikeTheTemporaryFileIsLeftAloneAndSaves)
{
    ASSERT_EQ(CreateMapFile(Path("t.lvx").c_str()), 0);
    // The filler is large and uniform so that any write, truncation or deletion of this file
    // during the save is noticed in the comparison below.
    WriteFileBytes("VRNMAP11.~~~", Bytes(50000, 0xAB));
    ASSERT_EQ(SaveMapData(Path("t.lvx").c_str(), 4), 0);
    EXPECT_EQ(ReadFileBytes("VRNMAP11.~~~"), Bytes(50000, 0xAB));
    EXPECT_EQ(HeaderField(ReadFileBytes(Path("t.lvx")), 4, 0), 1u);

    // The filler has to go first, because CreateMapFile does not replace an existing file.
    ASSERT_EQ(unlink("VRNMAP11.~~~"), 0);
    ASSERT_EQ(CreateMapFile("VRNMAP11.~~~"), 0);
    ASSERT_EQ(SaveMapData("VRNMAP11.~~~", 7), 0);
    // The second save must carry over slot 7 from the very file it is replacing, so the old
    // contents may not be lost before they are copied.
    ASSERT_EQ(SaveMapData("VRNMAP11.~~~", 8), 0);
    const Bytes file = ReadFileBytes("VRNMAP11.~~~");
    ExpectPackedLayout(file);
    EXPECT_EQ(HeaderField(file, 7, 0), 1u);
    EXPECT_EQ(HeaderField(file, 8, 0), 1u);
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
}

TEST_F(MapFile, SaveKeepsTheFilePermissions)
{
    ASSERT_EQ(CreateMapFile(Path("p.lvx").c_str()), 0);
    // Mode 0640 differs from what a newly created file usually gets, so a save that puts a new
    // file in place of the old one has to carry the mode over to pass.
    chmod(Path("p.lvx").c_str(), 0640);
    ASSERT_EQ(SaveMapData(Path("p.lvx").c_str(), 0), 0);
    struct stat st;
    ASSERT_EQ(stat(Path("p.lvx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(MapFile, SaveAsksForANameOnlyForUnnamedMaps)
{
    ASSERT_EQ(CreateMapFile(Path("d.lvx").c_str()), 0);
    for (const char *name : {"[New Map]", "Empty Map 7"}) {
        std::strcpy(Map_Name, name);
        // The driver plays the user: it sets Map_Name and GResult the way the name dialog would,
        // then closes it. A GResult of 0 means the name was accepted.
        TestQueueDialogDriver("MapName_Dlg", [](HWND dlg) {
            std::strcpy(Map_Name, "Chosen");
            GResult = 0;
            EndDialog(dlg, 0);
        });
        ASSERT_EQ(SaveMapData(Path("d.lvx").c_str(), 2), 0) << name;
        EXPECT_EQ(HeaderName(ReadFileBytes(Path("d.lvx")), 2), "Chosen") << name;
    }
    TestClearDialogLog();
    std::strcpy(Map_Name, "Empty Mapper");   // "Empty Map" inside a name asks as well
    TestQueueDialogDriver("MapName_Dlg", [](HWND dlg) {
        GResult = 1;   // cancelled: saved under the old name
        EndDialog(dlg, 0);
    });
    // Cancelling the name dialog does not cancel the save. SaveMapData still returns 0 and writes
    // the map, and GResult keeps the 1 for anyone who needs to know about the cancel.
    ASSERT_EQ(SaveMapData(Path("d.lvx").c_str(), 2), 0);
    EXPECT_EQ(HeaderName(ReadFileBytes(Path("d.lvx")), 2), "Empty Mapper");
    EXPECT_EQ(GResult, 1);

    std::strcpy(Map_Name, "Named");
    // The log is emptied so that the last check sees only this save: a map with a real name must
    // open no dialog at all.
    TestClearDialogLog();
    ASSERT_EQ(SaveMapData(Path("d.lvx").c_str(), 2), 0);
    EXPECT_TRUE(TestDialogLog().empty());
}

TEST_F(MapFile, SaveMapWritesIntoItsFileAndCreatesAMissingOne)
{
    // With MapSaved set, SaveMap takes its target from Map_File and Map_Num and asks for neither.
    // DocModified is cleared only when the save succeeds, which each step below checks.
    MapSaved = 1;
    DocModified = 1;
    Map_Num = 6;
    std::strcpy(Map_File, Path("missing.lvx").c_str());

    // Answering No gives -1, creates no file and leaves the document modified, so the user's
    // changes still count as unsaved.
    TestQueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(SaveMap(), -1);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"The current map file does not exist.  Create it?"});
    EXPECT_FALSE(FileExists(Map_File));
    EXPECT_EQ(DocModified, 1);

    TestQueueMessageBoxAnswer(IDYES);
    EXPECT_EQ(SaveMap(), 0);
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(HeaderField(ReadFileBytes(Map_File), 6, 0), 1u);
    EXPECT_EQ(DocModified, 0);

    std::strcpy(Map_File, Path("backup.lvx").c_str());
    AutoSaving = 1;   // a timed backup creates its file without asking
    // The successful save above cleared DocModified, so it is set again; otherwise the zero
    // expected after the backup would prove nothing.
    DocModified = 1;
    EXPECT_EQ(SaveMap(), 0);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(HeaderField(ReadFileBytes(Map_File), 6, 0), 1u);

    // A timed backup whose file cannot be created fails without a message of SaveMap's: the
    // backup reports its own failures, once.
    std::strcpy(Map_File, Path("no/such/folder.lvx").c_str());
    DocModified = 1;
    EXPECT_EQ(SaveMap(), -1);
    EXPECT_TRUE(TakeMessages().empty());

    // Any other save that cannot create its file is a failure the user is told about, naming the file.
    AutoSaving = 0;
    // Answers are used up in the order they are queued: the first for the question, the second for
    // the error message that follows the failed creation.
    TestQueueMessageBoxAnswer(IDYES);   // "Create it?"
    TestQueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(SaveMap(), -1);
    const std::vector<std::string> told = TakeMessages();
    ASSERT_EQ(told.size(), 2u);
    // The message must hold the full path and the system's error text. The parent folder does not
    // exist, which is reported as ENOENT.
    EXPECT_NE(told[1].find(Map_File + std::string(": ") + std::strerror(ENOENT)), std::string::npos) << told[1];
    EXPECT_EQ(DocModified, 1);
}

TEST_F(MapFile, SaveMapOfANeverSavedMapGoesThroughTheMapList)
{
    ASSERT_EQ(CreateMapFile(Path("list.lvx").c_str()), 0);
    MapSaved = 0;
    DocModified = 1;
    TestQueueFileDialogCancel();
    // Cancelling the file dialog returns 0, the same as a finished save. Only GResult, which is 1
    // after a cancel, tells the two apart, and MapSaved and DocModified stay as they were.
    EXPECT_EQ(SaveMap(), 0);
    EXPECT_EQ(GResult, 1);
    EXPECT_EQ(MapSaved, 0);
    EXPECT_EQ(DocModified, 1);

    TestQueueFileDialogAnswer(Path("list.lvx"));
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        // Rows of the map list are in slot order, so choosing row 4 of control 101 makes Map_Num
        // 4.
        TestSelectListItem(dlg, 101, 4);
        TestClickControl(dlg, IDOK);
    });
    EXPECT_EQ(SaveMap(), 0);
    // Mode 1 is the value for which GetMapFile opens the save dialog instead of the open dialog.
    EXPECT_EQ(FILE_MODE, 1);
    EXPECT_EQ(GResult, 0);
    EXPECT_EQ(MapSaved, 1);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(Map_Num, 4);
    EXPECT_EQ(std::string(Map_File), Path("list.lvx"));
    EXPECT_EQ(HeaderName(ReadFileBytes(Path("list.lvx")), 4), "Saved Map");
}

TEST_F(MapFile, MapExistsReadsOnlyTheUsedFlag)
{
    FixtureSlot odd = FixtureMapSlot(4, "Odd", FilledPlane(0), FilledPlane(0), FilledPlane(0));
    // The low 16 bits of this value are zero, so a flag cut down to int16_t would call the slot
    // empty. The result must be exactly 1, not the raw flag.
    odd.used = 0x10000;   // tested as a whole 32-bit value
    WriteFileBytes(Path("e.lvx"), BuildLevelFile({FixtureMapSlot(1, "One", FilledPlane(0), FilledPlane(0), FilledPlane(0)), odd}));
    const struct {
        int slot;
        int16_t exists;
    } cases[] = {{0, 0}, {1, 1}, {4, 1}, {99, 0}, {100, 0}, {-1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(MapExists(Path("e.lvx").c_str(), int16_t(c.slot)), c.exists) << c.slot;
    // A file that cannot be opened and a slot out of range both answer 0, just like an empty slot;
    // there is no separate error value.
    EXPECT_EQ(MapExists(Path("absent.lvx").c_str(), 1), 0);
}

TEST_F(MapFile, DeleteChangesOnlyTheUsedFlag)
{
    WriteFileBytes(Path("x.lvx"), BuildLevelFile({FixtureMapSlot(8, "Eight", FixturePlane(8), FixturePlane(9), FixturePlane(10))}));
    const Bytes before = ReadFileBytes(Path("x.lvx"));
    // Deleting leaves the blocks and the name in the file. They are dropped only when a later
    // SaveMapData packs the file and skips slots whose used flag is 0.
    ASSERT_EQ(ClearUsedFlag(Path("x.lvx").c_str(), 8), 0);
    const Bytes after = ReadFileBytes(Path("x.lvx"));
    ASSERT_EQ(after.size(), before.size());
    size_t changed = 0;
    for (size_t i = 0; i < after.size(); i++)
        changed += after[i] != before[i];
    EXPECT_EQ(changed, 1u);   // the used flag 1 became 0: one byte of its four differs
    EXPECT_EQ(HeaderField(after, 8, 0), 0u);
    char names[100][24];
    ASSERT_EQ(ReadMapList(Path("x.lvx").c_str(), names), 0);
    // The header still holds "Eight", but with the flag at 0 the list shows the generated text.
    EXPECT_STREQ(names[8], "Empty Map 8");

    EXPECT_EQ(ClearUsedFlag(Path("x.lvx").c_str(), 100), -1);
    EXPECT_EQ(ClearUsedFlag(Path("absent.lvx").c_str(), 0), -1);
    WriteFileBytes(Path("short.lvx"), Bytes(100, 1));
    // The header of slot 5 would start at 8 + 5 * 64 = 328, past the end of this 100-byte file.
    // The call must fail without extending the file by writing there.
    EXPECT_EQ(ClearUsedFlag(Path("short.lvx").c_str(), 5), -1);
    EXPECT_EQ(ReadFileBytes(Path("short.lvx")), Bytes(100, 1));
}

TEST_F(MapFile, FileExistsAndFileCopy)
{
    WriteFileBytes(Path("src"), FixtureBlock(FixturePlane(77)));
    EXPECT_EQ(FileExists(Path("src").c_str()), 1);
    // FileExists asks only whether the path exists: a folder counts, and so does a file with no
    // read permission. A result of 1 does not promise that the file can be opened.
    EXPECT_EQ(FileExists(scratch->path().c_str()), 1);
    EXPECT_EQ(FileExists(Path("nothing").c_str()), 0);
    chmod(Path("src").c_str(), 0);
    EXPECT_EQ(FileExists(Path("src").c_str()), 1);
    // Read permission has to be restored before the copy below, which opens this file.
    chmod(Path("src").c_str(), 0644);

    ASSERT_EQ(FileCopy(Path("src").c_str(), Path("dst").c_str()), 0);
    EXPECT_EQ(ReadFileBytes(Path("dst")), ReadFileBytes(Path("src")));
    WriteFileBytes(Path("big"), Bytes(4096 * 3, 9));
    ASSERT_EQ(FileCopy(Path("big").c_str(), Path("dst").c_str()), 0);   // truncates the longer-or-shorter old copy
    EXPECT_EQ(ReadFileBytes(Path("dst")), Bytes(4096 * 3, 9));
    ASSERT_EQ(FileCopy(Path("big").c_str(), Path("big").c_str()), 0);   // onto itself: nothing lost
    EXPECT_EQ(ReadFileBytes(Path("big")), Bytes(4096 * 3, 9));
    EXPECT_EQ(FileCopy(Path("nothing").c_str(), Path("dst2").c_str()), -1);
    EXPECT_EQ(FileCopy(Path("src").c_str(), Path("no/dst").c_str()), -1);
}

TEST_F(MapFile, GetMapListFillsAListBoxInSlotOrder)
{
    HWND owner = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD, 0, 0, 200, 200, owner, HMENU(uintptr_t(101)), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // The old line must be gone after filling; if it stayed, the count would be 101.
    SendMessage(list, LB_ADDSTRING, 0, LPARAM("stale line"));
    WriteFileBytes(Path("l.lvx"), BuildLevelFile({FixtureMapSlot(3, "Zebra", FilledPlane(0), FilledPlane(0), FilledPlane(0)),
                                                  FixtureMapSlot(1, "Aardvark", FilledPlane(0), FilledPlane(0), FilledPlane(0))}));
    // The slots are given out of order and "Zebra" stands after "Aardvark" only by slot number 3
    // against 1. The list box has no sort style, since a sorted list would break the link between
    // row and slot.
    ASSERT_EQ(GetMapList(Path("l.lvx").c_str(), list), 0);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 100);
    char line[64];
    const char *expected[] = {"Empty Map 0", "Aardvark", "Empty Map 2", "Zebra", "Empty Map 4"};
    for (int i = 0; i < 5; i++) {
        SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(line));
        EXPECT_STREQ(line, expected[i]);
    }

    // A refused version must be noticed before the list is cleared, so the 100 old lines stay on
    // screen.
    WriteFileBytes(Path("l.lvx"), BuildLevelFile({}, 258));
    TestQueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(GetMapList(Path("l.lvx").c_str(), list), -1);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 100) << "a refused file leaves the list alone";
    // Destroying the owner also destroys the list box, which is its child window.
    DestroyWindow(owner);
}

TEST_F(MapFile, GetMapFileUsesTheOpenOrSaveDialogByFileMode)
{
    char path[PATH_ROOM] = "left over";
    // The dialog log may already hold entries, so the checks below count from this position.
    const size_t before = TestFileDialogLog().size();
    FILE_MODE = 2;
    TestQueueFileDialogAnswer("/levels/castle.lvx");
    ASSERT_EQ(GetMapFile(path), 0);
    EXPECT_STREQ(path, "/levels/castle.lvx");
    FILE_MODE = 1;
    TestQueueFileDialogCancel();
    // A cancel gives -2, apart from the -1 used for failures elsewhere, and empties the path so
    // that an earlier choice cannot be taken for a new one.
    EXPECT_EQ(GetMapFile(path), -2);
    EXPECT_STREQ(path, "");

    const auto &log = TestFileDialogLog();
    ASSERT_EQ(log.size(), before + 2);
    EXPECT_FALSE(log[before].save);
    EXPECT_TRUE(log[before + 1].save);
    EXPECT_EQ(log[before].filter, (std::vector<std::string>{"*.LVX, *.CBX, *.QGN", "*.LVX;*.CBX;*.QGN", "All (*.*)", "*.*"}));
    EXPECT_EQ(log[before].defExt, "LVX");
    EXPECT_TRUE(log[before].flags & OFN_HIDEREADONLY);
    // Without these flags the dialog accepts a name that does not exist yet and picks an existing
    // file without asking. Saving changes one slot of an existing file, so choosing one is the
    // normal case.
    EXPECT_FALSE(log[before].flags & (OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST));
}
