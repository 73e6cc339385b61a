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
