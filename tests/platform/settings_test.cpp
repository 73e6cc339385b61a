// The settings store and the desktop association, in temporary XDG folders.
#include "fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives every test its own empty set of XDG folders inside a temporary directory, so no test sees
// the user's real settings or those of another test.
class Settings : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (dir.path() + "/data").toLocal8Bit());
        // The system-wide data folder is redirected too, so associations installed on the machine
        // cannot influence the results.
        qputenv("XDG_DATA_DIRS", (dir.path() + "/system").toLocal8Bit());
    }
    void TearDown() override
    {
        // The variables are removed, not set back to earlier values.
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
        LayerTest::TearDown();
    }
    std::string Read(const char *key, LONG size = 128)
    {
        char buf[256] = "?";
        LONG n = size;
        if (RegQueryValue(HKEY_CLASSES_ROOT, key, buf, &n) != ERROR_SUCCESS) return "<none>";
        return buf;
    }
    // A file that cannot be opened gives an empty string, so the callers' contains checks simply
    // fail for a missing file.
    QString File(const QString &rel)
    {
        QFile f(dir.path() + "/" + rel);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};

} // namespace

// The store file is written as level files are: through a symbolic link into the file it names,
// never over a FIFO (which is not read either: that would never end).
TEST_F(Settings, TheStoreIsWrittenWithTheCareOfALevelSave)
{
    QDir().mkpath(dir.path() + "/config/VARNMapper");
    QDir().mkpath(dir.path() + "/elsewhere");
    const std::string store = (dir.path() + "/config/VARNMapper/settings.ini").toStdString();
    const std::string real = (dir.path() + "/elsewhere/settings.ini").toStdString();
    // The target is created first so that the link names an existing file.
    QFile seed(QString::fromStdString(real));
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.close();
    ASSERT_EQ(symlink(real.c_str(), store.c_str()), 0);
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\LastMap", REG_SZ, "Keep", 4), ERROR_SUCCESS);
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the regular file behind it.
    ASSERT_EQ(lstat(store.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is still a link";
    // The text must have arrived in the file behind the link. A key's own value is stored under
    // the name @.
    EXPECT_TRUE(File("elsewhere/settings.ini").contains("@=Keep"));

    // Another folder, so the store is read again, with a FIFO for its file.
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/fifo").toLocal8Bit());
    QDir().mkpath(dir.path() + "/fifo/VARNMapper");
    const std::string fifo = (dir.path() + "/fifo/VARNMapper/settings.ini").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Read("VARNMapper\\LastMap"), "<none>");
    // The write has to report its failure, not just leave the FIFO alone.
    EXPECT_NE(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\LastMap", REG_SZ, "Lost", 4), ERROR_SUCCESS);
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still there";
}

TEST_F(Settings, KeysKeepTheirValuesAcrossReads)
{
    EXPECT_EQ(Read("VARNMapper\\LastFile"), "<none>");
    HKEY k = nullptr;
    // Opening never creates a key, so it fails until something below VARNMapper has been set.
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "VARNMapper", &k), ERROR_BADKEY);
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "VARNMapper\\LastFile", &k), ERROR_SUCCESS);
    // The length leaves out the terminator: the path has 13 characters. Reading it back takes 14
    // bytes, the number reported further down.
    EXPECT_EQ(RegSetValue(k, nullptr, REG_SZ, "/maps/a b.lvx", 13), ERROR_SUCCESS);
    RegCloseKey(k);
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\LastMapNum", REG_SZ, "42", 2), ERROR_SUCCESS);
    EXPECT_EQ(Read("VARNMapper\\LastFile"), "/maps/a b.lvx");
    EXPECT_EQ(Read("varnmapper\\lastfile"), "/maps/a b.lvx"); // names ignore case
    EXPECT_EQ(Read("VARNMapper\\LastFile", 6), "<none>");        // never cut: it does not fit
    char small[6] = "?";
    LONG need = sizeof small;
    // When the value does not fit, the size variable is overwritten with the room required, so a
    // caller can allocate that much and ask again.
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "VARNMapper\\LastFile", small, &need), ERROR_MORE_DATA);
    EXPECT_EQ(need, 14) << "the room it needs";
    EXPECT_EQ(Read("VARNMapper\\LastMapNum"), "42");
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "VARNMapper", &k), ERROR_SUCCESS); // made on the way
    // The parent exists only because its children were made, so it reads as an empty value and not
    // as missing.
    EXPECT_EQ(Read("VARNMapper"), "");
    char buf[8];
    LONG n = sizeof buf;
    // The same value is reached through an open key and a relative name as through the full path
    // from the root.
    EXPECT_EQ(RegQueryValue(k, "LastMapNum", buf, &n), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "42");
    RegCloseKey(k);
    EXPECT_TRUE(File("config/VARNMapper/settings.ini").contains("@=/maps/a b.lvx"));
    // A fresh read of the file sees the same (another run of the program).
    qputenv("XDG_CONFIG_HOME", "/nonexistent-for-a-moment");
    // The value must vanish together with the folder; an answer kept in memory would still give 42
    // here.
    EXPECT_EQ(Read("VARNMapper\\LastMapNum"), "<none>");
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    EXPECT_EQ(Read("VARNMapper\\LastMapNum"), "42");
}

TEST_F(Settings, AssociationIsTheDesktopsAndReadsBackTrue)
{
    for (const char *ext : {".CBX", ".LVX", ".QGN"}) EXPECT_EQ(Read(ext), "<none>");
    HKEY k;
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "VARNMapper\\Shell\\Open\\Command", &k), ERROR_BADKEY);

    for (const char *ext : {".LVX", ".CBX", ".QGN"}) EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ext, REG_SZ, "VARNMapper", 10), ERROR_SUCCESS);
    // The length is 23 characters, again without the terminator.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\Shell\\Open\\Command", REG_SZ, "/opt/my tools/VARNMD %1", 23),
              ERROR_SUCCESS);
    for (const char *ext : {".CBX", ".LVX", ".qgn"}) EXPECT_EQ(Read(ext), "VARNMapper");
    EXPECT_EQ(Read("VARNMapper\\Shell\\Open\\Command"), "/opt/my tools/VARNMD %1");

    QString package = File("data/mime/packages/varnmapper-level.xml");
    EXPECT_TRUE(package.contains("application/x-varn-level"));
    for (const char *g : {"*.lvx", "*.cbx", "*.qgn"}) EXPECT_TRUE(package.contains(g)) << g;
    QString desktop = File("data/applications/varnmapper.desktop");
    // The registry's %1 turns into the desktop entry's %f, and the program is quoted because its
    // path contains a blank.
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/my tools/VARNMD\" %f")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-varn-level;"));
    EXPECT_TRUE(File("config/mimeapps.list").contains("application/x-varn-level=varnmapper.desktop"));

    // Another program taking the type over is seen.
    QFile list(dir.path() + "/config/mimeapps.list");
    // Opening for writing empties the file, so our own entry is gone and only the other program's
    // remains.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\napplication/x-varn-level=other.desktop\n");
    list.close();
    // The extension was never changed through the registry calls. The answer changes because
    // reading consults the desktop's current default.
    EXPECT_EQ(Read(".LVX"), "<none>");
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".LVX", REG_SZ, "VARNMapper", 10), ERROR_SUCCESS);
    EXPECT_EQ(Read(".LVX"), "VARNMapper");

    // Giving an extension to something else removes our glob for it only.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".QGN", REG_SZ, "Other", 5), ERROR_SUCCESS);
    EXPECT_EQ(Read(".QGN"), "Other");
    EXPECT_FALSE(File("data/mime/packages/varnmapper-level.xml").contains("*.qgn"));
    // The remaining extensions still belong to the program after one was given away.
    EXPECT_EQ(Read(".LVX"), "VARNMapper");
}

// File managers find the thumbnailer beside the association and lose it with it.
TEST_F(Settings, ThumbnailerEntryComesAndGoesWithTheAssociation)
{
    for (const char *ext : {".LVX", ".CBX"}) EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ext, REG_SZ, "VARNMapper", 10), ERROR_SUCCESS);
    QString entry = File("data/thumbnailers/varnmapper.thumbnailer");
    EXPECT_TRUE(entry.startsWith("[Thumbnailer Entry]\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-varn-level;\n"));
    // The tool is expected in the directory of the running program, and its path is quoted in case
    // it contains blanks.
    QString tool = "\"" + QCoreApplication::applicationDirPath() + "/varntool\"";
    EXPECT_TRUE(entry.contains("TryExec=" + tool + "\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("Exec=" + tool + " thumbnail %i %o %s\n")) << entry.toStdString();

    // The entry depends on the extensions as a group: it stays while .CBX is still associated and
    // is removed with the last one.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".LVX", REG_SZ, "Other", 5), ERROR_SUCCESS);
    EXPECT_TRUE(QFile::exists(dir.path() + "/data/thumbnailers/varnmapper.thumbnailer")) << "one extension is still ours";
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".CBX", REG_SZ, "Other", 5), ERROR_SUCCESS);
    EXPECT_FALSE(QFile::exists(dir.path() + "/data/thumbnailers/varnmapper.thumbnailer"));
}

TEST_F(Settings, LevelFilesAreKnownByTheirFirstBytesAsWellAsTheirNames)
{
    for (const char *ext : {".LVX", ".CBX"}) EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ext, REG_SZ, "VARNMapper", 10), ERROR_SUCCESS);
    QString package = File("data/mime/packages/varnmapper-level.xml");
    // The match at offset 0 recognises a level file whose name has lost its extension.
    EXPECT_TRUE(package.contains("<match type=\"string\" offset=\"0\" value=\"LVX\"/>")) << package.toStdString();
    EXPECT_TRUE(package.contains("<match type=\"string\" offset=\"0\" value=\"CBX\"/>"));
    // Where the desktop's tool is installed, it takes the package and knows the type.
    if (!QFile::exists("/usr/bin/update-mime-database")) GTEST_SKIP() << "update-mime-database is not installed";
    // These files are products of update-mime-database, so finding them shows that the tool ran
    // and accepted the package.
    EXPECT_TRUE(File("data/mime/application/x-varn-level.xml").contains("application/x-varn-level"));
    EXPECT_TRUE(File("data/mime/globs2").contains("application/x-varn-level:*.lvx"));
    EXPECT_FALSE(File("data/mime/magic").isEmpty());
}

TEST_F(Settings, TheDesktopsDatabasesAreUpdatedInTheUsersFoldersWhenTheirToolsAreThere)
{
    // Stand-ins for the two tools, noting what they were asked to update.
    QString bin = dir.path() + "/bin", ran = dir.path() + "/ran.txt";
    QDir().mkpath(bin);
    for (const char *tool : {"update-mime-database", "update-desktop-database"}) {
        QFile script(bin + "/" + tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each run appends a line with the tool's name and its arguments. The scripts need only
        // /bin/sh and its built-in echo, so they work with the reduced PATH set below.
        script.write(QString("#!/bin/sh\necho \"%1 $*\" >> '%2'\n").arg(tool, ran).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray path = qgetenv("PATH");
    // PATH is replaced, not extended, so installed copies of the tools cannot be picked up
    // instead.
    qputenv("PATH", bin.toLocal8Bit());
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".LVX", REG_SZ, "VARNMapper", 10), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\Shell\\Open\\Command", REG_SZ, "/opt/VARNMD %1", 14), ERROR_SUCCESS);
    // Without them nothing is run, and the files are written all the same.
    QString empty = dir.path() + "/nothing";
    QDir().mkpath(empty);
    qputenv("PATH", empty.toLocal8Bit());
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".CBX", REG_SZ, "VARNMapper", 10), ERROR_SUCCESS);
    // The old PATH returns before the checks, so a failing one cannot leave the later tests
    // without it.
    qputenv("PATH", path);

    QStringList lines = File("ran.txt").split('\n', Qt::SkipEmptyParts);
    // Exactly two lines are expected: setting the extension updates the MIME database, setting the
    // command updates the application database, and the third call, made with an empty PATH, adds
    // nothing.
    EXPECT_EQ(lines, QStringList({"update-mime-database " + dir.path() + "/data/mime",
                                  "update-desktop-database " + dir.path() + "/data/applications"}));
    EXPECT_TRUE(File("data/mime/packages/varnmapper-level.xml").contains("*.cbx"));
}

TEST_F(Settings, TheStoreIsReplacedByANewFileNeverRewrittenInPlace)
{
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\Zoom", REG_SZ, "16", 2), ERROR_SUCCESS);
    const QString path = dir.path() + "/config/VARNMapper/settings.ini";
    struct stat before{}, after{};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &before), 0);
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\Zoom", REG_SZ, "24", 2), ERROR_SUCCESS);
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &after), 0);
    // A crash while writing would have hit the new file only; the old one stood until the rename.
    EXPECT_NE(before.st_ino, after.st_ino);
    // No temporary file may stay behind in the folder.
    EXPECT_EQ(QDir(dir.path() + "/config/VARNMapper").entryList(QDir::Files), QStringList{"settings.ini"});
    EXPECT_EQ(Read("VARNMapper\\Zoom"), "24");
}

TEST_F(Settings, AnyProgramPathGivesOneExecLineThatReadsBackTheSame)
{
    // The paths contain characters with a meaning of their own in an Exec line: percent, quote,
    // backtick, dollar, backslash and newline. The last path is plain and shows the ordinary form.
    for (const char *program : {"/opt/100% sure/VARNMD", "/opt/a\"b`c$d\\e/VARNMD", "/opt/two\nlines/VARNMD\nExec=evil",
                                "/plain/VARNMD"}) {
        std::string value = std::string(program) + " %1";
        EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "VARNMapper\\Shell\\Open\\Command", REG_SZ, value.c_str(), DWORD(value.size())),
                  ERROR_SUCCESS);
        QString desktop = File("data/applications/varnmapper.desktop");
        // A newline in the path must be encoded. Written raw, the third path would start a second
        // Exec line of its own.
        EXPECT_EQ(desktop.count("\nExec="), 1) << desktop.toStdString();
        // Reading undoes the quoting completely, so the caller gets back the exact bytes it
        // stored, newlines included.
        EXPECT_EQ(Read("VARNMapper\\Shell\\Open\\Command", 200), value);
    }
    // The file now holds the entry of the last path, since each round replaces the one before.
    EXPECT_TRUE(File("data/applications/varnmapper.desktop").contains("Exec=\"/plain/VARNMD\" %f\n"));
}
