// The system clipboard: Cut and Copy put the cells there in our own type and as text, Paste takes
// another editor's cells from there, and anything else there is refused without a change.
#include "shell_fixture.h"
#include "model/clipcells.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "shell/globals.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

class ClipboardTest : public ShellTest {
protected:
    static QByteArray Ours() { return QGuiApplication::clipboard()->mimeData()->data(CELLS_MIME_TYPE); }
    // The clipboard as another program leaves it: a block of our type it owns.
    static void PutForeign(const QByteArray &bytes, const QString &text = QString())
    {
        auto *mime = new QMimeData;
        if (!bytes.isNull())
            mime->setData(CELLS_MIME_TYPE, bytes);
        if (!text.isNull())
            mime->setText(text);
        QGuiApplication::clipboard()->setMimeData(mime);
        TestProcessMessages();
    }
    void PasteAt(int column, int row, bool all = false)
    {
        Command(IDM_PASTE);
        if (all)
            Hold(VK_CONTROL);
        Click(VK_LBUTTON, column, row);
        if (all)
            Release(VK_CONTROL);
    }
};

TEST_F(ClipboardTest, CopyPutsOurTypeAndAHexTextOnTheSystemClipboard)
{
    Put(1, 1, 0x11, 0x40);
    Put(2, 1, 0x12);
    Put(1, 2, 0, 0, 3);
    Select(1, 1, 2, 2);
    Command(IDM_COPY);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasFormat(CELLS_MIME_TYPE));
    EXPECT_EQ(Ours().size(), 12 + 3 * 2 * 4);
    EXPECT_EQ(mime->text().toStdString(), "VARNMD map cells, 2 x 2\n"
                                          "background:\n0011 0012\n0000 0000\n"
                                          "foreground:\n0040 0000\n0000 0000\n"
                                          "information:\n0000 0000\n0003 0000\n");
}

// Another editor's Copy reaches this one only through the system clipboard: the internal one
// here is empty, and the block pastes exactly, zeros included with Ctrl.
TEST_F(ClipboardTest, CellsCopiedElsewherePasteExactly)
{
    Put(1, 1, 0x11, 0x40, 0xB001);
    Put(2, 1, 0, 0x41);
    Put(3, 2, 0x13, 0, 3);
    Select(1, 1, 3, 2);
    Command(IDM_COPY);
    QByteArray block = Ours();
    FreeClipboard();
    ClearMap();
    for (int c = 6; c <= 8; c++)
        Put(c, 6, 99, 98, 97);
    Command(IDM_DRAW);
    PutForeign(block);
    EXPECT_FALSE(Greyed(IDM_PASTE));   // the Paste item follows the system clipboard

    PasteAt(6, 5, true);
    EXPECT_EQ(CellsOnClipboard, 6);
    EXPECT_EQ(BG(6, 5), 0x11);
    EXPECT_EQ(FG(6, 5), 0x40);
    EXPECT_EQ(Info(6, 5), 0xB001);
    EXPECT_EQ(FG(7, 5), 0x41);
    EXPECT_EQ(BG(8, 6), 0x13);
    EXPECT_EQ(Info(8, 6), 3);
    EXPECT_EQ(BG(6, 6), 0);   // Ctrl: the block's zeros replace what was there
    EXPECT_EQ(FG(7, 6), 0);
    EXPECT_EQ(BG(9, 6), 0);
    EXPECT_TRUE(Boxes().empty());
}

// Our own Copy is on both clipboards; a flip since then is on the internal one alone, and wins.
TEST_F(ClipboardTest, OurOwnClipboardPastesTheInternalBlock)
{
    Put(1, 1, 0x11);
    Put(2, 1, 0x12);
    Select(1, 1, 2, 1);
    Command(IDM_COPY);
    Select(1, 1, 2, 1);
    Command(IDM_FLIP_LR);
    PasteAt(5, 5);
    EXPECT_EQ(BG(5, 5), 0x12);   // the flipped selection, which Flip left on the internal clipboard
    EXPECT_EQ(BG(6, 5), 0x11);
}

TEST_F(ClipboardTest, ForeignOrBrokenClipboardsAreRefusedAndChangeNothing)
{
    Put(1, 1, 0x11);
    Select(1, 1, 2, 2);
    Command(IDM_COPY);
    QByteArray good = Ours();
    QByteArray wide = good;
    wide[6] = char(200);   // 200 columns: more than a map
    QByteArray cut = good.left(good.size() - 2);
    QByteArray noPlanes = good;
    noPlanes[10] = 0;
    const struct {
        QByteArray bytes;
        QString text;
        const char *message;
    } cases[] = {
        {QByteArray(), "plain words from another program", "The clipboard holds no map cells to paste."},
        {cut, QString(), "The map cells on the clipboard cannot be read; nothing was pasted."},
        {noPlanes, QString(), "The map cells on the clipboard cannot be read; nothing was pasted."},
        {QByteArray("VRNC"), QString(), "The map cells on the clipboard cannot be read; nothing was pasted."},
        {wide, QString(), "The map cells on the clipboard are more than a map holds; nothing was pasted."},
        {QByteArray(CELLS_MAX_BYTES + 2, 'x'), QString(),
         "The map cells on the clipboard are more than a map holds; nothing was pasted."},
    };
    for (const auto &c : cases) {
        TestClearMessageBoxLog();
        Command(IDM_DRAW);
        PutForeign(c.bytes, c.text);
        TestQueueMessageBoxAnswer(IDOK);
        Command(IDM_PASTE);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.message}) << c.message;
        EXPECT_EQ(EDIT_MODE, TOOL_DRAW);
        EXPECT_EQ(CellsOnClipboard, 4);   // the internal clipboard as Copy left it
        Click(VK_LBUTTON, 8, 8);          // a click draws: no paste mode
        EXPECT_NE(BG(8, 8), 0x11) << "pasted";
        EXPECT_EQ(BG(9, 8), 0);
        EXPECT_EQ(BG(1, 1), 0x11);
    }
}
