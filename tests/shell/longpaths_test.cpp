// Paths of any length the system allows are held whole: the level file from the command line
// and from File > Open, the last file, the state folder of the backups. One too long for the
// system is refused with a message, never cut.
#include "shell_fixture.h"
#include "levelfile/mapfile.h"
#include "model/document.h"
#include "model/editstate.h"
#include "shell/backup.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/winmain.h"
#include "resources/dialogs/MapList_Dlg.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// A folder under base whose path is at least length characters long; made.
std::string LongFolder(const std::string &base, size_t length)
{
    std::string path = base;
    for (char c = 'a'; path.size() < length; c++) {
        path += "/" + std::string(50, c);
        mkdir(path.c_str(), 0700);
    }
    return path;
}

class LongPathTest : public ShellTest {
protected:
    void PickSlot(int slot)
    {
        TestQueueDialogDriver("MapList_Dlg", [slot](HWND dlg) {
            TestSelectListItem(dlg, MAP_LIST, slot);
            TestClickControl(dlg, IDOK);
        });
    }
    // A level file whose path is over 150 characters, and the path cut at 127 as it used to be.
    std::string LongLevelFile()
    {
        const std::string folder = LongFolder(scratch.path(), 150);
        const std::string path = MakeLevelFile(folder.substr(scratch.path().size() + 1) + "/levels.lvx");
        cut = path.substr(0, 127);
        return path;
    }
    std::string cut;
};

TEST_F(LongPathTest, ACommandLinePathIsOpenedAndSavedWhole)
{
    const std::string path = LongLevelFile();
    PickSlot(1);
    TakeCommandLine(1, path.c_str());
    TestProcessMessages();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(std::string(Map_File), path);
    EXPECT_EQ(BG(3, 3), 2);
    Put(3, 3, 5);
    CheckMap = 0;   // the fixture's maps do not pass the checker
    Command(IDM_SAVE);
    EXPECT_EQ(DocModified, 0);
    EXPECT_FALSE(FileExists(cut.c_str())) << "nothing is written under the cut name";
    EXPECT_EQ(std::string(LastFile), path);
    LastFile[0] = 0;
    GetLastMap();
    EXPECT_EQ(std::string(LastFile), path) << "the settings give the last file back whole";
    Put(3, 3, 1);
    PickSlot(1);
    TakeCommandLine(1, path.c_str());
    TestProcessMessages();
    EXPECT_EQ(BG(3, 3), 5) << "the save went into the file";
}

TEST_F(LongPathTest, FileOpenTakesALongPath)
{
    const std::string path = LongLevelFile();
    TestQueueFileDialogAnswer(path);
    PickSlot(2);
    Command(IDM_OPEN);
    EXPECT_EQ(std::string(Map_File), path);
    EXPECT_EQ(BG(0, 0), 3);
}

TEST_F(LongPathTest, APathTooLongForTheSystemIsRefusedWithAMessage)
{
    const std::string tooLong = "/" + std::string(PATH_ROOM + 10, 'x') + ".lvx";
    TestQueueMessageBoxAnswer(IDOK);
    TakeCommandLine(1, tooLong.c_str());
    TestProcessMessages();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("too long"), std::string::npos) << Boxes()[0];
    EXPECT_STREQ(Map_File, "[No File]");

    TestQueueFileDialogAnswer(tooLong);
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_OPEN);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[1].find("too long"), std::string::npos) << Boxes()[1];
    EXPECT_STREQ(Map_File, "[No File]");
}

// The state folder's path may be long: the backup lies in it, whole, and is removed from there.
class LongStateFolderTest : public LongPathTest {
protected:
    void SetUp() override
    {
        saved = getenv("XDG_STATE_HOME") ? getenv("XDG_STATE_HOME") : "";
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    }
    std::string saved;
};

TEST_F(LongStateFolderTest, TheBackupLiesInAStateFolderOfAnyLength)
{
    for (size_t length : {110u, 130u, 300u}) {
        SCOPED_TRACE(length);
        ScratchDir base(false);
        const std::string state = LongFolder(base.path(), length);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        ShellTest::SetUp();
        EXPECT_EQ(std::string(BackupDir), state + "/VARNMapper");
        MarkMapGenerated();
        BackupInterval = 1;
        ASSERT_TRUE(TestTimerTick(MainWnd, BACKUP_TIMER));
        TestProcessMessages();
        EXPECT_TRUE(Boxes().empty());
        const std::string backup = BackupFilePath();
        EXPECT_EQ(backup.rfind(state + "/VARNMapper/KLXBACK-", 0), 0u) << backup;
        EXPECT_TRUE(FileExists(backup.c_str()));
        Cleanup();
        EXPECT_FALSE(FileExists(backup.c_str())) << "a normal end removes it";
        ShellTest::TearDown();
    }
    ShellTest::SetUp();   // TearDown ends a run
}

}
