// The help document: the numbered topics the dialogs ask for, a section for every tool, gesture,
// menu and dialog, links that lead somewhere, and the embedded copy the viewer reads.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "resources/resources.h"

namespace {

QString HelpDir()
{
    return QStringLiteral(VARN_SOURCE_DIR "/resources/help");
}

// A page that cannot be opened gives an empty string, which callers recognize with isEmpty.
QString ReadPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Page name -> its text, for every page of the document.
std::map<QString, QString> Pages()
{
    std::map<QString, QString> pages;
    // The keys are bare file names such as "tools.html", the form in which links name a page.
    for (const QString &name : QDir(HelpDir()).entryList({"*.html"}, QDir::Files))
        pages[name] = ReadPage(HelpDir() + "/" + name);
    return pages;
}

// An id repeated within one page appears once in the set; empty ids do not match the pattern.
std::set<QString> IdsOf(const QString &html)
{
    std::set<QString> ids;
    static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
    for (auto it = id.globalMatch(html); it.hasNext();)
        ids.insert(it.next().captured(1));
    return ids;
}

// Unlike the ids, links keep their order and repetitions, and an empty href is kept too.
std::vector<QString> LinksOf(const QString &html)
{
    std::vector<QString> links;
    static const QRegularExpression href(QStringLiteral("\\bhref=\"([^\"]*)\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        links.push_back(it.next().captured(1));
    return links;
}

TEST(HelpDocument, NumberedTopicsHaveTheirPages)
{
    // Topic 8 must be the page topic-8.html, with the anchor "topic-8" and the title given here.
    const std::map<int, const char *> topics = {
        {8, "Map Settings"}, {10, "Height Adjustment"}, {12, "Cell Attributes"}, {13, "Error List"}};
    for (auto [number, title] : topics) {
        QString page = ReadPage(HelpDir() + QStringLiteral("/topic-%1.html").arg(number));
        ASSERT_FALSE(page.isEmpty()) << "topic " << number;
        EXPECT_TRUE(IdsOf(page).count(QStringLiteral("topic-%1").arg(number))) << "topic " << number;
        EXPECT_TRUE(page.contains(QStringLiteral("<title>Tessellor Help: %1</title>").arg(title))) << number;
    }
}

TEST(HelpDocument, EveryToolGestureMenuAndDialogHasASection)
{
    std::set<QString> ids;
    for (auto &[name, html] : Pages())
        for (const QString &id : IdsOf(html))
            EXPECT_TRUE(ids.insert(id).second) << "anchor " << id.toStdString() << " twice";
    // The sections for dialogs use the template names as anchors.
    const char *const wanted[] = {
        "contents", "tool-draw", "tool-edit", "tool-fill", "tool-line", "tool-rectangle", "tool-circle",
        "tool-paste", "fill-shapes", "key-b", "key-f", "key-i", "key-c", "key-l", "key-h", "key-z",
        "key-shift", "key-ctrl", "mouse-right", "key-arrows", "menu-file", "menu-edit", "menu-view",
        "menu-tools", "menu-options", "menu-help", "opt-saveonexit", "opt-savenow", "opt-check",
        "opt-backup", "MapList_Dlg", "MapName_Dlg", "MapSettings_Dlg", "MapInfo_Dlg", "ErrorList_Dlg",
        "EditCell_Dlg", "CellInfo_Dlg", "FindTile_Dlg", "Duplicate_Dlg", "Target_Dlg", "HeightAdj_Dlg",
        "Zoom_Dlg", "Backup_Dlg", "Random_Dlg", "About_Dlg", "History_Dlg", "key-pages", "mouse-wheel",
        "mouse-stroke", "map-images"};
    for (const char *id : wanted)
        EXPECT_TRUE(ids.count(QString::fromLatin1(id))) << "no section " << id;
}

// Every link names an existing page and anchor, and every page can be reached from the contents.
TEST(HelpDocument, LinksResolveAndEveryPageIsReachable)
{
    auto pages = Pages();
    ASSERT_TRUE(pages.count("index.html"));
    std::set<QString> reached = {"index.html"};
    std::vector<QString> todo = {"index.html"};
    while (!todo.empty()) {
        QString from = todo.back();
        todo.pop_back();
        for (const QString &link : LinksOf(pages[from])) {
            SCOPED_TRACE(from.toStdString() + " -> " + link.toStdString());
            // A colon would mean a scheme, as in "https:", and thus a link out of the document.
            ASSERT_FALSE(link.contains(':')) << "links stay inside the document";
            // "tools.html#tool-fill" gives the page "tools.html" and the anchor "tool-fill";
            // "#tool-fill" gives an empty page, meaning the one the link stands on.
            QString page = link.section('#', 0, 0), anchor = link.section('#', 1);
            if (page.isEmpty())
                page = from;
            // Must come before pages[page], which would add an empty page for an unknown name.
            ASSERT_TRUE(pages.count(page)) << "no such page";
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(IdsOf(pages[page]).count(anchor)) << "no such anchor";
            }
            if (reached.insert(page).second)
                todo.push_back(page);
        }
    }
    for (auto &[name, html] : pages)
        EXPECT_TRUE(reached.count(name)) << name.toStdString() << " is not linked from the contents";
}

// The viewer reads the embedded copy; a topic page opened the way it opens one shows its heading.
TEST(HelpDocument, EmbeddedPagesOpenInABrowser)
{
    VarnInitResources();
    for (auto &[name, html] : Pages()) {
        QFile embedded(":/help/" + name);
        ASSERT_TRUE(embedded.open(QIODevice::ReadOnly)) << name.toStdString() << " is not embedded";
        // Comparing inside EXPECT_TRUE keeps a failure message short; EXPECT_EQ would print both
        // pages in full.
        EXPECT_TRUE(QString::fromUtf8(embedded.readAll()) == html) << name.toStdString() << " differs from its source";
    }
    QTextBrowser browser;
    // "qrc:/help/" is the URL form of the resource path ":/help/" used above.
    browser.setSource(QUrl("qrc:/help/topic-12.html"));
    EXPECT_TRUE(browser.toPlainText().contains("Cell Attributes"));
    // a link followed from there, resolved against the open page as a clicked link is
    browser.setSource(browser.source().resolved(QUrl("tools.html#tool-fill")));
    // The source keeps the anchor, so the address shows that both page and section were taken from
    // the link.
    EXPECT_EQ(browser.source().toString().toStdString(), "qrc:/help/tools.html#tool-fill");
    EXPECT_TRUE(browser.toPlainText().contains("Fill Shapes"));
}

} // namespace
