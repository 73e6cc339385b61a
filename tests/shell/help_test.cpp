// The help hand-off: Help > Contents... and Search..., and the dialogs' numbered topics, as requests
// to WinHelp and as the page the help viewer then shows.
#include "shell_fixture.h"
#include "model/document.h"
#include "resources/menu.h"
#include "shell/globals.h"
#include "shell/help.h"

#include <string>

namespace {

class HelpTest : public ShellTest {
protected:
    void TearDown() override
    {
        WinHelp(MainWnd, HELP_FILE, HELP_QUIT, 0);
        TestProcessMessages();
        ShellTest::TearDown();
    }
    const HelpRecord &Last() const { return TestHelpLog().back(); }
};

} // namespace

TEST_F(HelpTest, ContentsAndSearchAskTheViewerForTheDocumentsIndexAndItsSearch)
{
    const struct {
        UINT command;
        UINT helpCommand;
        bool searching;
    } cases[] = {{IDM_HELP_CONTENTS, HELP_INDEX, false}, {IDM_HELP_SEARCH, HELP_KEY, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const size_t before = TestHelpLog().size();
        DocModified = 0;
        Command(c.command);
        ASSERT_EQ(TestHelpLog().size(), before + 1);
        EXPECT_EQ(Last().wnd, EdWnd);
        EXPECT_EQ(Last().file, "KLX3.HLP");
        EXPECT_EQ(Last().command, c.helpCommand);
        EXPECT_EQ(Last().data, 0u);
        EXPECT_EQ(TestHelpViewerPage(), "qrc:/help/index.html");
        EXPECT_EQ(TestHelpViewerSearching(), c.searching);
        EXPECT_EQ(DocModified, 0);
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(HelpTest, EveryNumberedTopicOpensItsPageAndAnyOtherNumberTheIndex)
{
    const struct {
        UINT_PTR topic;
        const char *page;
    } cases[] = {{HELP_TOPIC_MAPSETTINGS, "qrc:/help/topic-8.html"},
                 {HELP_TOPIC_HEIGHTADJ, "qrc:/help/topic-10.html"},
                 {HELP_TOPIC_CELLATTR, "qrc:/help/topic-12.html"},
                 {HELP_TOPIC_ERRORLIST, "qrc:/help/topic-13.html"},
                 {99, "qrc:/help/index.html"},
                 {0, "qrc:/help/index.html"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.topic);
        ShowHelpTopic(PalWnd, c.topic);
        EXPECT_EQ(Last().wnd, PalWnd);
        EXPECT_EQ(Last().file, "KLX3.HLP");
        EXPECT_EQ(Last().command, UINT(HELP_CONTEXT));
        EXPECT_EQ(Last().data, c.topic);
        EXPECT_EQ(TestHelpViewerPage(), c.page);
        EXPECT_FALSE(TestHelpViewerSearching());
    }
    WinHelp(MainWnd, HELP_FILE, HELP_QUIT, 0);
    EXPECT_EQ(TestHelpViewerPage(), "");
}

// Every Help button opens its dialog's own page, and the viewer takes input beside the modal
// dialog that opened it; Escape, Ctrl+W and its Close button close it, the dialog staying open.
TEST_F(HelpTest, EveryHelpButtonOpensItsOwnPageBesideTheDialog)
{
    DocModified = 1;   // a blank modified map has errors, so the Error List stays open
    const struct {
        UINT command;
        const char *dialog;
        int button, close;
        const char *page;
    } buttons[] = {
        {IDM_MAP_SETTINGS, "MapSettings_Dlg", 998, IDCANCEL, "qrc:/help/topic-8.html"},
        {IDM_HEIGHT_ADJUST, "HeightAdj_Dlg", 998, IDCANCEL, "qrc:/help/topic-10.html"},
        {IDM_FIND_ERRORS, "ErrorList_Dlg", 998, 11, "qrc:/help/topic-13.html"},
        {IDM_DUP_UP, "Duplicate_Dlg", 998, IDCANCEL, "qrc:/help/topic-14.html"},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.dialog);
        TestQueueDialogDriver(b.dialog, [&b](HWND dlg) {
            TestClickControl(dlg, b.button);
            TestProcessMessages();
            EXPECT_EQ(TestHelpViewerPage(), b.page);
            EXPECT_TRUE(TestHelpViewerUsable()) << "the modal dialog blocks the viewer";
            TestHelpViewerKey(VK_ESCAPE, false);
            EXPECT_EQ(TestHelpViewerPage(), "") << "Escape leaves the viewer open";
            TestClickControl(dlg, b.button);
            TestHelpViewerKey('W', true);
            EXPECT_EQ(TestHelpViewerPage(), "") << "Ctrl+W leaves the viewer open";
            EXPECT_TRUE(IsWindowVisible(dlg));
            TestClickControl(dlg, b.close);
        });
        Command(b.command);
    }
    // Opened beside the main window, the viewer stays usable when a dialog then opens.
    Command(IDM_HELP_CONTENTS);
    TestQueueDialogDriver("MapSettings_Dlg", [](HWND dlg) {
        EXPECT_TRUE(TestHelpViewerUsable());
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_MAP_SETTINGS);
    EXPECT_TRUE(TestHelpViewerUsable());
    EXPECT_TRUE(TestHelpViewerClose());
    EXPECT_EQ(TestHelpViewerPage(), "");
}
