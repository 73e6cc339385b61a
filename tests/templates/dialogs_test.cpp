// Every dialog template against the controls its dialog procedure expects: ids, classes, texts,
// captions, default buttons, groups and the labels beside edits; and that the layouts stay tidy.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QUiLoader>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "resources/resources.h"

namespace {

// EDIT and READONLY are both a QLineEdit, BUTTON and DEFBUTTON both a QPushButton. ClassOf merges
// these pairs, and ControlsMatchTheDialog tells them apart again through isReadOnly and isDefault.
enum Kind { EDIT, READONLY, BUTTON, DEFBUTTON, RADIO, CHECK, LIST, GROUP, STATIC };

// One control that a template must hold. It is looked up by the object name IdName makes of the
// id, so an id must be unique within its dialog.
struct Control {
    int id;
    Kind kind;
    // With nullptr the text is not compared, while "" demands an empty one, as for group box 117
    // of MapSettings_Dlg. A mnemonic "&" is part of the comparison.
    const char *text; // button, check box, radio or static text; group box title; nullptr for edits and lists
    // A radio button must be a direct child of this box; other kinds may lie deeper inside it.
    // Boxes can nest: 116 to 119 of CellInfo_Dlg sit in 103.
    int group;        // id of the group box holding the control, 0 when it sits in none
};

// A label without an id of its own, found by its text. One that has an id, such as 20 of
// ErrorList_Dlg, is listed among the controls as STATIC instead.
struct Label {
    const char *text;
    int buddy; // the control the label stands beside
};

// The name is the file name without ".ui", the dialog's object name and the last part of the test
// name, so it may hold only letters, digits and underscores.
struct Template {
    const char *name;
    const char *caption;
    std::vector<Control> controls;
    // This list must be complete, because its size is compared with the number of labels without
    // an id in the template.
    std::vector<Label> labels;
};

// A new dialog needs an entry here as well as its .ui file, since
// EveryTemplateIsPresentAndEmbedded compares these names with the folder. The table is built on
// the first call and lives until the program ends, so references into it stay valid.
const std::vector<Template> &Templates()
{
    // The order of controls matters only for radio buttons: RadioGroupsAreExclusive clicks the
    // first and the last one listed in each group. Two labels may lead to the same control, as
    // those for 103 in TestPlay_Dlg do.
    static const std::vector<Template> all = {
        {"MapList_Dlg", "Map List",
         {{101, LIST, nullptr, 0}, {1, DEFBUTTON, "OK", 0}, {102, BUTTON, "Delete", 0}, {2, BUTTON, "Cancel", 0}},
         {{"Choose a Map:", 101}}},
        {"MapName_Dlg", "Map Name",
         {{101, EDIT, nullptr, 0}, {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}},
         {{"New &Name:", 101}}},
        {"MapSettings_Dlg", "Map Settings",
         {{103, EDIT, nullptr, 0}, {104, EDIT, nullptr, 0}, {105, EDIT, nullptr, 0}, {106, EDIT, nullptr, 0},
          {107, EDIT, nullptr, 0}, {108, EDIT, nullptr, 0}, {110, EDIT, nullptr, 0},
          {101, CHECK, "Light &Illuminates Walls", 0}, {102, CHECK, "Add F&og", 0},
          {109, CHECK, "Add &Lightning", 0}, {111, CHECK, "Combat Safe &Mode", 0},
          {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}, {998, BUTTON, "Help", 0},
          {112, BUTTON, "BG 1", 0}, {113, BUTTON, "BG 2", 0}, {114, BUTTON, "FG 1", 0},
          {115, BUTTON, "FG 2", 0}, {116, BUTTON, "FG 3", 0}, {117, GROUP, "", 0}},
         {{"&Floor Tile (180-195):", 103}, {"&Ceiling Tile (198-213, 234-238):", 104},
          {"&Brightness Level (1-8):", 105}, {"Light Fade &Rate (1-16):", 106},
          {"Level &Height (1-16):", 107}, {"&Sky Height (1-16):", 108}, {"So&ng (0-24):", 110}}},
        {"MapInfo_Dlg", "Map Information",
         {{101, READONLY, nullptr, 0}, {102, READONLY, nullptr, 0}, {103, READONLY, nullptr, 0},
          {104, READONLY, nullptr, 0}, {105, READONLY, nullptr, 0}, {106, READONLY, nullptr, 0},
          {107, READONLY, nullptr, 0}, {108, READONLY, nullptr, 0}, {109, READONLY, nullptr, 0},
          {110, READONLY, nullptr, 0}, {111, READONLY, nullptr, 0}, {112, READONLY, nullptr, 0},
          {113, READONLY, nullptr, 0}, {1, DEFBUTTON, "OK", 0}},
         {{"Number of Wall Tiles:", 101}, {"Number of Masked Walls:", 102}, {"Number of Floor Tiles:", 103},
          {"Number of Doors:", 104}, {"Number of GADs:", 105}, {"Number of Pushwalls:", 106},
          {"Number of Exits:", 107}, {"Number of Dangers:", 108}, {"Number of Switches/Touchplates:", 109},
          {"Number of Weapons:", 110}, {"Number of Powerups:", 111}, {"Number of Enemies:", 112},
          {"Total Cells Used:", 113}}},
        {"ErrorList_Dlg", "Error List",
         {{101, LIST, nullptr, 0}, {20, STATIC, "Number of Errors Found:", 0}, {10, DEFBUTTON, "Go To", 0},
          {11, BUTTON, "Close", 0}, {998, BUTTON, "Help", 0}},
         {}},
        {"EditCell_Dlg", "Edit Cell",
         {{101, GROUP, "Cell Location", 0}, {102, EDIT, nullptr, 101}, {103, EDIT, nullptr, 101},
          {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}},
         {{"&X=", 102}, {"&Y=", 103}}},
        {"CellInfo_Dlg", "Cell Attributes",
         {{101, EDIT, nullptr, 0}, {102, EDIT, nullptr, 0}, {103, GROUP, "Cell Information", 0},
          {111, RADIO, "&Info Tile (0 to 17):", 103}, {112, RADIO, "&Song (0 to 24):", 103},
          {113, RADIO, "&Exit to Level:", 103}, {114, RADIO, "S&tory (-1 to 14):", 103},
          {115, RADIO, "&X Location (0 to 127) or", 103},
          {110, EDIT, nullptr, 103}, {104, EDIT, nullptr, 103}, {105, EDIT, nullptr, 103},
          {106, EDIT, nullptr, 103}, {107, EDIT, nullptr, 103}, {108, EDIT, nullptr, 103},
          {109, EDIT, nullptr, 103},
          {116, GROUP, "", 103}, {117, GROUP, "", 103}, {118, GROUP, "", 103}, {119, GROUP, "", 103},
          {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}, {200, BUTTON, "Help", 0}},
         {{"&Background Tile (0 to 267):", 101}, {"&Foreground Tile (0,18 to 467):", 102},
          {"St&ory Fraction (0 to 15):", 107}, {"Minutes (0 to 59):", 108},
          {"&Y Location (0 to 127) or", 109}, {"Seconds (0 to 59):", 109}}},
        {"FindTile_Dlg", "Find/Replace",
         {{105, EDIT, nullptr, 0}, {106, EDIT, nullptr, 0}, {104, GROUP, "Plane To Search", 0},
          {101, RADIO, "&Background", 104}, {102, RADIO, "&Foreground", 104}, {103, RADIO, "&Information", 104},
          {1, DEFBUTTON, "Find &Next", 0}, {107, BUTTON, "&Replace", 0}, {108, BUTTON, "Replace &All", 0},
          {2, BUTTON, "Done", 0}},
         {{"&Tile Number:", 105}, {"R&eplacement:", 106}}},
        {"Duplicate_Dlg", "Duplicate",
         {{101, EDIT, nullptr, 0}, {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}, {998, BUTTON, "Help", 0}},
         {{"&Number of times to duplicate next edit:", 101}}},
        {"Target_Dlg", "Auto Link",
         {{101, GROUP, "Cell Location", 0}, {102, EDIT, nullptr, 101}, {103, EDIT, nullptr, 101},
          {104, CHECK, "&Use Auto Link", 0}, {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}},
         {{"&X=", 102}, {"&Y=", 103}}},
        {"HeightAdj_Dlg", "Height Adjustment",
         {{101, GROUP, "Auto Height", 0}, {102, EDIT, nullptr, 101}, {103, EDIT, nullptr, 101},
          {104, EDIT, nullptr, 101}, {105, EDIT, nullptr, 101}, {109, CHECK, "Adjust for &GADS", 101},
          {106, CHECK, "Use &Height Adjustments", 0}, {107, CHECK, "Use &Incrementors", 0},
          {1, DEFBUTTON, "OK", 0}, {108, BUTTON, "R&estore", 0}, {2, BUTTON, "Cancel", 0},
          {998, BUTTON, "Help", 0}},
         {{"&Story:", 102}, {"&Fraction:", 103}, {"S&tory Increment:", 104}, {"F&raction Increment:", 105}}},
        {"Zoom_Dlg", "Custom Zoom",
         {{101, EDIT, nullptr, 0}, {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}},
         {{"Cell &Size:", 101}}},
        {"Backup_Dlg", "Timed Backup",
         {{101, EDIT, nullptr, 0}, {102, CHECK, "&Use Timed Backup", 0}, {1, DEFBUTTON, "OK", 0},
          {2, BUTTON, "Cancel", 0}},
         {{"&Minutes Before Backup:", 101}}},
        {"Random_Dlg", "Random Level",
         {{100, GROUP, "&Type", 0}, {101, RADIO, "Game", 100}, {102, RADIO, "Combat", 100},
          {103, GROUP, "&Complexity", 0}, {104, RADIO, "Low", 103}, {105, RADIO, "Normal", 103},
          {106, RADIO, "High", 103},
          {107, GROUP, "&Item Count", 0}, {108, RADIO, "Low", 107}, {109, RADIO, "Normal", 107},
          {110, RADIO, "High", 107},
          {111, GROUP, "&Enemy Count", 0}, {112, RADIO, "Low", 111}, {113, RADIO, "Normal", 111},
          {114, RADIO, "High", 111},
          {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}, {998, BUTTON, "Help", 0}},
         {}},
        {"About_Dlg", "Tessellor 3.0a", {{1, DEFBUTTON, "OK", 0}}, {}},
        {"History_Dlg", "History",
         {{101, LIST, nullptr, 0}, {1, DEFBUTTON, "&Go To", 0}, {2, BUTTON, "Cancel", 0}},
         {{"&Changes (the map now is marked >):", 101}}},
        {"TestPlay_Dlg", "Test Play Settings",
         {{101, EDIT, nullptr, 0}, {102, BUTTON, "&Browse...", 0}, {103, EDIT, nullptr, 0},
          {1, DEFBUTTON, "OK", 0}, {2, BUTTON, "Cancel", 0}},
         {{"&Game Program:", 101}, {"&Arguments:", 103},
          {"%f the level file, %m the map's slot, %x %y the start cell.", 103}}},
    };
    return all;
}

QString TemplateDir()
{
    // The macro is a string literal that joins the rest of the path at compile time. The tests
    // thus read the source tree, not the embedded copies.
    return QStringLiteral(VARN_SOURCE_DIR "/resources/dialogs");
}

// Returns null both when the file cannot be opened and when no widget can be built from it, so
// callers test the pointer first. The path may also start with ":/", as QFile opens embedded
// resources like files.
std::unique_ptr<QWidget> LoadTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QUiLoader loader;
    // No parent is passed, so the returned pointer is the only owner of the root, and the child
    // widgets are deleted with it.
    return std::unique_ptr<QWidget>(loader.load(&file));
}

// The result is compared with the class name in the widget's own meta object, so even a subclass
// of the expected class fails.
const char *ClassOf(Kind kind)
{
    switch (kind) {
    case EDIT:
    case READONLY:
        return "QLineEdit";
    case BUTTON:
    case DEFBUTTON:
        return "QPushButton";
    case RADIO:
        return "QRadioButton";
    case CHECK:
        return "QCheckBox";
    case LIST:
        return "QListWidget";
    case GROUP:
        return "QGroupBox";
    case STATIC:
        return "QLabel";
    }
    // Reached only by a value outside the enum; the empty name equals no widget class.
    return "";
}

// Line edits and lists fall through to an empty string. Their table entries carry nullptr as text,
// so that result is not compared.
QString TextOf(QWidget *w)
{
    // The common base class covers push buttons, radio buttons and check boxes at once.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QString();
}

// 101 becomes "id_101". The prefix also separates the controls listed by number from plain labels
// and from the helper widgets Qt creates inside others.
QString IdName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

// GoogleTest finds this function by argument-dependent lookup when it prints a test parameter, so
// it must stay in the namespace of Template. Without it a message would show the bytes of the
// struct.
void PrintTo(const Template &t, std::ostream *out)
{
    *out << t.name;
}

class TemplateTest : public ::testing::TestWithParam<Template> {};

// The comparison runs both ways, from the table to the template and back, so neither a missing nor
// an additional control passes.
TEST_P(TemplateTest, ControlsMatchTheDialog)
{
    const Template &t = GetParam();
    auto root = LoadTemplate(TemplateDir() + "/" + t.name + ".ui");
    // An ASSERT ends the test here, because everything after it dereferences the dialog.
    ASSERT_TRUE(root) << t.name << ".ui does not load";
    auto *dialog = qobject_cast<QDialog *>(root.get());
    ASSERT_TRUE(dialog) << t.name << " is not a QDialog";
    EXPECT_EQ(dialog->objectName().toStdString(), t.name);
    EXPECT_EQ(dialog->windowTitle().toStdString(), t.caption);
    EXPECT_TRUE(dialog->layout()) << t.name << " has no layout";

    std::set<QString> expected;
    for (const Control &c : t.controls) {
        SCOPED_TRACE(std::string(t.name) + " control " + std::to_string(c.id));
        expected.insert(IdName(c.id));
        // Asking for all matches instead of the first makes an id used twice fail just like a
        // missing one.
        QList<QWidget *> found = dialog->findChildren<QWidget *>(IdName(c.id));
        ASSERT_EQ(found.size(), 1);
        QWidget *w = found.front();
        EXPECT_STREQ(w->metaObject()->className(), ClassOf(c.kind));
        if (c.text) {
            EXPECT_EQ(TextOf(w).toStdString(), c.text);
        }
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            // Checked for both kinds of push button: a default mark on a plain BUTTON fails, and
            // so does a DEFBUTTON without one.
            EXPECT_EQ(b->isDefault(), c.kind == DEFBUTTON);
        }
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            EXPECT_EQ(e->isReadOnly(), c.kind == READONLY);
            EXPECT_TRUE(e->text().isEmpty());
        }
        if (c.group) {
            QWidget *group = dialog->findChild<QWidget *>(IdName(c.group));
            ASSERT_TRUE(group);
            // Qt makes radio buttons exclude each other among children of the same parent. One
            // placed in a container inside the box would leave its group, which isAncestorOf alone
            // would not show.
            if (c.kind == RADIO)
                EXPECT_EQ(w->parentWidget(), group) << "a radio button's group is its parent";
            else
                EXPECT_TRUE(group->isAncestorOf(w));
        } else {
            // Climbs from the control to the dialog. Plain containers on the way are allowed; a
            // parent with an id means the control sits in a group that the table does not give.
            for (QWidget *p = w->parentWidget(); p != dialog && p; p = p->parentWidget())
                EXPECT_FALSE(p->objectName().startsWith("id_")) << "inside " << p->objectName().toStdString();
        }
    }
    // The way back: a control with an id in the template that no table entry mentioned is an
    // error.
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (w->objectName().startsWith("id_")) {
            EXPECT_TRUE(expected.count(w->objectName())) << t.name << " has an unknown control " << w->objectName().toStdString();
        }
    }

    // Labels without an id: each stands beside its control, and a label showing a mnemonic must name
    // the control it leads to, or Qt would print the "&".
    std::multimap<QString, QLabel *> labels;
    // The map takes several labels with equal text. Labels with an id stay out of it, but the
    // mnemonic check applies to them too.
    for (QLabel *l : dialog->findChildren<QLabel *>()) {
        if (!l->objectName().startsWith("id_"))
            labels.emplace(l->text(), l);
        if (l->text().contains('&')) {
            EXPECT_TRUE(l->buddy()) << t.name << ": label \"" << l->text().toStdString() << "\" has no buddy";
        }
    }
    // The lookups below find only what the table asks for; this count reveals labels beyond that.
    EXPECT_EQ(labels.size(), t.labels.size()) << t.name << " has labels the dialog does not know";
    for (const Label &l : t.labels) {
        SCOPED_TRACE(std::string(t.name) + " label " + l.text);
        // Of all labels with this text, one with the right buddy is enough. The buddy link decides
        // here, not the position on screen.
        auto [from, to] = labels.equal_range(QString::fromUtf8(l.text));
        ASSERT_NE(from, to) << "missing";
        bool beside = false;
        for (auto it = from; it != to; ++it)
            beside |= it->second->buddy() && it->second->buddy()->objectName() == IdName(l.buddy);
        EXPECT_TRUE(beside) << "not the label of id_" << l.buddy;
    }
}

// Controls never overlap and stay inside the dialog, with a small and with a large font.
TEST_P(TemplateTest, LayoutHoldsAtAnyFontSize)
{
    const Template &t = GetParam();
    // The application font is shared by the whole program, so it is put back at the end for the
    // tests that follow.
    QFont saved = QApplication::font();
    for (int points : {7, 11, 20}) {
        QFont font = saved;
        font.setPointSize(points);
        // Set before loading, so that the new widgets are created and measured with this font.
        QApplication::setFont(font);
        auto root = LoadTemplate(TemplateDir() + "/" + t.name + ".ui");
        ASSERT_TRUE(root);
        // The layout gives the widgets their final sizes only once the dialog is shown and the
        // pending events are handled; geometry read earlier would be meaningless.
        root->show();
        QApplication::processEvents();
        std::vector<QWidget *> parts;
        for (QWidget *w : root->findChildren<QWidget *>()) {
            // Limits the check to real controls. Helper widgets such as the viewport of a list
            // would otherwise count as overlapping or sticking out.
            bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                           qobject_cast<QListWidget *>(w) || qobject_cast<QLabel *>(w) ||
                           qobject_cast<QGroupBox *>(w);
            if (control && w->isVisible())
                parts.push_back(w);
        }
        const QRect inside = root->rect();
        for (QWidget *a : parts) {
            // Positions are relative to the parent widget; mapTo brings controls in group boxes
            // into the same coordinates as those directly in the dialog.
            QRect ra(a->mapTo(root.get(), QPoint(0, 0)), a->size());
            EXPECT_TRUE(inside.contains(ra)) << t.name << " at " << points << "pt: " << a->objectName().toStdString()
                                             << " sticks out of the dialog";
            if (auto *label = qobject_cast<QLabel *>(a)) {
                // One pixel of slack allows for rounding: a label that asks for 80 pixels passes
                // with 79.
                EXPECT_GE(label->width(), label->sizeHint().width() - 1)
                    << t.name << " at " << points << "pt: label \"" << label->text().toStdString() << "\" is cut";
            }
            if (auto *button = qobject_cast<QAbstractButton *>(a)) {
                EXPECT_GE(button->width(), button->minimumSizeHint().width() - 1)
                    << t.name << " at " << points << "pt: " << button->objectName().toStdString() << " is cut";
            }
            for (QWidget *b : parts) {
                // Comparing the addresses takes each pair once and skips a widget paired with
                // itself. A group box and the controls in it share space by design, so pairs of
                // ancestor and descendant are left out.
                if (a >= b || a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                QRect rb(b->mapTo(root.get(), QPoint(0, 0)), b->size());
                // Touching is allowed: a rectangle 10 wide at x 0 covers 0 to 9 and does not
                // intersect one that starts at 10.
                EXPECT_FALSE(ra.intersects(rb)) << t.name << " at " << points << "pt: "
                                                << a->objectName().toStdString() << " overlaps "
                                                << b->objectName().toStdString();
            }
        }
    }
    QApplication::setFont(saved);
}

// The lambda ends each test name with the template's name instead of an index, as in
// Dialogs/TemplateTest.ControlsMatchTheDialog/Zoom_Dlg.
INSTANTIATE_TEST_SUITE_P(Dialogs, TemplateTest, ::testing::ValuesIn(Templates()),
                         [](const auto &info) { return std::string(info.param.name); });

// Radio buttons of one group exclude each other and leave the other groups alone.
TEST(TemplateSet, RadioGroupsAreExclusive)
{
    for (const Template &t : Templates()) {
        // The ids of the radio buttons by the id of their group box, in table order. A dialog
        // without radio buttons is skipped before it is loaded.
        std::map<int, std::vector<int>> groups;
        for (const Control &c : t.controls)
            if (c.kind == RADIO)
                groups[c.group].push_back(c.id);
        if (groups.empty())
            continue;
        auto root = LoadTemplate(TemplateDir() + "/" + t.name + ".ui");
        ASSERT_TRUE(root) << t.name;
        auto radio = [&](int id) { return root->findChild<QRadioButton *>(IdName(id)); };
        // The starting state: the last button of each group is on.
        for (auto &[group, ids] : groups)
            radio(ids.back())->click();
        for (auto &[group, ids] : groups) {
            radio(ids.front())->click();
            for (auto &[other, otherIds] : groups)
                for (int id : otherIds) {
                    // In the group just clicked only the first button may be on, elsewhere still
                    // the last. In Random_Dlg a click on 101 turns 102 off, while 106, 110 and 114
                    // stay on.
                    bool want = other == group ? id == ids.front() : id == otherIds.back();
                    EXPECT_EQ(radio(id)->isChecked(), want)
                        << t.name << " id_" << id << " after clicking id_" << ids.front();
                }
            // Restores the starting state, so the next group is tested under the same conditions.
            radio(ids.back())->click();
        }
    }
}

// The About dialog paints its picture itself, centred, 25 pixels below the top of the client area;
// the OK button must stay clear of it and the dialog be wide enough for it.
TEST(TemplateSet, AboutLeavesRoomForItsPicture)
{
    // Called before the ":/" path is read. The test does it itself, so it also works when it runs
    // alone.
    VarnInitResources();
    QImage picture(QStringLiteral(":/pictures/About_BMP.bmp"));
    // A picture that failed to load has size 0 and would make the comparisons below nearly
    // meaningless.
    ASSERT_FALSE(picture.isNull());
    QFont saved = QApplication::font();
    for (int points : {7, 11, 20}) {
        QFont font = saved;
        font.setPointSize(points);
        QApplication::setFont(font);
        auto root = LoadTemplate(TemplateDir() + "/About_Dlg.ui");
        ASSERT_TRUE(root);
        root->show();
        QApplication::processEvents();
        QWidget *ok = root->findChild<QWidget *>("id_1");
        ASSERT_TRUE(ok);
        EXPECT_GE(root->width(), picture.width()) << points << "pt";
        // For a picture 100 pixels high the button may start at 125 or lower. y() counts from the
        // button's parent, so this holds while the button sits directly in the dialog.
        EXPECT_GE(ok->y(), 25 + picture.height()) << points << "pt";
    }
    QApplication::setFont(saved);
}

// The folder holds exactly the templates above, and the programs carry them embedded.
TEST(TemplateSet, EveryTemplateIsPresentAndEmbedded)
{
    // Sets make the comparison independent of the order of table and folder, and it fails for a
    // name missing on either side.
    std::set<std::string> want, have;
    for (const Template &t : Templates())
        want.insert(std::string(t.name) + ".ui");
    for (const QString &f : QDir(TemplateDir()).entryList({"*.ui"}, QDir::Files))
        have.insert(f.toStdString());
    EXPECT_EQ(have, want);

    VarnInitResources();
    for (const Template &t : Templates()) {
        // Shows only that the embedded template loads; its content is not compared with the file
        // in the source tree.
        auto embedded = LoadTemplate(QStringLiteral(":/dialogs/") + t.name + ".ui");
        EXPECT_TRUE(embedded) << t.name << " is not embedded";
    }
}

TEST(TemplateSet, MissingTemplateDoesNotLoad)
{
    // The counterpart to the test above: a name that is not embedded gives null, so a successful
    // load there means something.
    EXPECT_FALSE(LoadTemplate(QStringLiteral(":/dialogs/NoSuch_Dlg.ui")));
}

} // namespace
