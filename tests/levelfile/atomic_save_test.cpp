// A save replaces the level file in one step or not at all: failed writes, a full disk, a
// missing folder and unreadable old blocks leave the old file as it was.
#include "levelfile_test_util.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AtomicSave : public LevelFileTest {
protected:
    void SetUp() override
    {
        LevelFileTest::SetUp();
        level = Path("levels.lvx");
        std::vector<FixtureSlot> maps;
        for (int m = 0; m < 20; m++)
            maps.push_back(FixtureMapSlot(m, "Map " + std::to_string(m), FixturePlane(3 * m + 1), FixturePlane(3 * m + 2),
                                           FixturePlane(3 * m + 3)));
        original = BuildLevelFile(maps);
        WriteFileBytes(level, original);
        SetEditorPlanes(FixturePlane(901), FixturePlane(902), FixturePlane(903));
    }

    void ExpectUntouched() { EXPECT_EQ(ReadFileBytes(level), original); }

    void ExpectSavedMap(const std::string &path, int16_t slot)
    {
        SetEditorPlanes(FilledPlane(0), FilledPlane(0), FilledPlane(0));
        ASSERT_EQ(LoadMapData(path.c_str(), slot), 0);
        EXPECT_EQ(EditorPlane(0), FixturePlane(901));
        EXPECT_EQ(EditorPlane(2), FixturePlane(903));
    }

    std::string level;
    Bytes original;
};

// Runs work in a child process (so limits stay there): its exit status, 0 when work gave 0.
int RunInChild(const std::function<void()> &prepare, const std::function<int16_t()> &work)
{
    pid_t pid = fork();
    if (pid == 0) {
        prepare();
        _exit(work() == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

void LimitFileSize(rlim_t bytes)
{
    signal(SIGXFSZ, SIG_IGN);   // writes past the limit then fail with EFBIG
    struct rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// A mount that is undone however the test ends.
class Mount {
public:
    // A tmpfs of the given size, or a bind mount of source over where.
    Mount(const std::string &where, size_t bytes)
        : where_(where), ok_(mount("tmpfs", where.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0) {}
    Mount(const std::string &source, const std::string &where)
        : where_(where), ok_(mount(source.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) == 0) {}
    ~Mount() { Undo(); }
    explicit operator bool() const { return ok_; }
    void Undo()
    {
        if (ok_)
            umount(where_.c_str());
        ok_ = false;
    }

private:
    std::string where_;
    bool ok_;
};

}

TEST_F(AtomicSave, FileSizeLimitFailsTheWriteAndKeepsTheOldFile)
{
    const std::string path = level;
    EXPECT_EQ(RunInChild([] { LimitFileSize(20000); }, [&path] { return SaveMapData(path.c_str(), 3); }), 1);
    ExpectUntouched();
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
}

TEST_F(AtomicSave, FileSizeLimitFailsCreateAndCopy)
{
    const std::string created = Path("new.lvx"), copy = Path("copy.lvx"), path = level;
    EXPECT_EQ(RunInChild([] { LimitFileSize(4096); }, [&created] { return CreateMapFile(created.c_str()); }), 1);
    EXPECT_FALSE(FileExists(created.c_str())) << "a half-written new file is removed";
    EXPECT_EQ(RunInChild([] { LimitFileSize(4096); }, [&path, &copy] { return FileCopy(path.c_str(), copy.c_str()); }), 1);
    EXPECT_FALSE(FileExists(copy.c_str())) << "a half-written copy is removed";

    const std::vector<uint8_t> old(100, 7);
    WriteFileBytes(copy, old);
    EXPECT_EQ(RunInChild([] { LimitFileSize(4096); }, [&path, &copy] { return FileCopy(path.c_str(), copy.c_str()); }), 1);
    EXPECT_EQ(ReadFileBytes(copy), old) << "a failed copy leaves the destination as it was";
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
}

// The temporary file lies beside the level file, so the current folder plays no part: it may be
// gone or unwritable.
TEST_F(AtomicSave, ASaveNeedsNoCurrentFolder)
{
    ScratchDir doomed;   // now the current directory
    ASSERT_EQ(rmdir(doomed.path().c_str()), 0);
    EXPECT_EQ(SaveMapData(level.c_str(), 3), 0);
    ExpectSavedMap(level, 3);
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
}

// A folder the user may not write, holding a file the user may: the temporary file cannot be
// made beside it, the save fails and the old file stays. (Run as nobody when we are root, whom
// no folder refuses.)
TEST_F(AtomicSave, UncreatableTemporaryFileKeepsTheOldFile)
{
    ScratchDir folder(false);
    const std::string target = folder.file("levels.lvx");
    WriteFileBytes(target, original);
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), getuid() == 0 ? 0755 : 0555), 0);
    const int status = RunInChild([] {}, [&target] {
        if (getuid() == 0 && setresuid(65534, 65534, 65534) != 0)
            return int16_t(0);   // reported below as a save that was let through
        return SaveMapData(target.c_str(), 3);
    });
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    EXPECT_EQ(status, 1) << "the save must fail";
    EXPECT_EQ(ReadFileBytes(target), original);
    EXPECT_TRUE(TempFilesIn(folder.path()).empty());
}

TEST_F(AtomicSave, ALinkAtTheOldTemporaryNameIsNotWrittenThrough)
{
    WriteFileBytes(Path("victim"), {1, 2, 3});
    ASSERT_EQ(symlink(Path("victim").c_str(), "VRNMAP11.~~~"), 0);
    ASSERT_EQ(SaveMapData(level.c_str(), 3), 0);
    EXPECT_EQ(ReadFileBytes(Path("victim")), (Bytes{1, 2, 3}));
    ExpectSavedMap(level, 3);
}

// The temporary file lies beside the level file, so a current folder on another file system
// changes nothing: the rename never crosses file systems.
TEST_F(AtomicSave, LevelFileOnAnotherFileSystem)
{
    struct stat shm, here;
    if (stat("/dev/shm", &shm) != 0 || stat(scratch->path().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system to work in";
    ScratchDir elsewhere(true, "/dev/shm");
    ASSERT_EQ(SaveMapData(level.c_str(), 3), 0);
    EXPECT_TRUE(TempFilesIn(elsewhere.path()).empty());
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
    ExpectSavedMap(level, 3);
}

// These need a small file system of their own; without the right to mount one they are skipped
// (the file size limit above covers the failing write without it).
// A full current folder does not matter either.
TEST_F(AtomicSave, FullCurrentFolderDoesNotMatter)
{
    ScratchDir small(false);
    Mount mounted(small.path(), 16384);
    if (!mounted)
        GTEST_SKIP() << "cannot mount a small tmpfs";
    ASSERT_EQ(chdir(small.path().c_str()), 0);
    const int16_t result = SaveMapData(level.c_str(), 3);
    ASSERT_EQ(chdir(scratch->path().c_str()), 0);
    mounted.Undo();
    EXPECT_EQ(result, 0);
    ExpectSavedMap(level, 3);
}

TEST_F(AtomicSave, FullDiskBesideTheLevelFileKeepsTheOldFileAndLeavesNothing)
{
    ScratchDir small(false);
    Mount mounted(small.path(), original.size() * 3 / 2);   // room for the old file, not for two
    if (!mounted)
        GTEST_SKIP() << "cannot mount a small tmpfs";
    const std::string target = small.file("levels.lvx");
    WriteFileBytes(target, original);
    const int16_t result = SaveMapData(target.c_str(), 3);
    const Bytes after = ReadFileBytes(target);
    const std::vector<std::string> left = TempFilesIn(small.path());
    const std::string why = MapFileError();
    mounted.Undo();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(after, original);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(why, std::strerror(ENOSPC));
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
}

TEST_F(AtomicSave, RenameRefusedKeepsBothFiles)
{
    // A file mounted over the level file cannot be replaced by a rename (EBUSY).
    WriteFileBytes(Path("cover"), original);
    Mount mounted(Path("cover"), level);
    if (!mounted)
        GTEST_SKIP() << "cannot bind-mount";
    const int16_t result = SaveMapData(level.c_str(), 3);
    const Bytes after = ReadFileBytes(level);
    mounted.Undo();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(after, original);
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
}

// Every writer's temporary file: unnamed until complete where the file system allows, so a
// program killed while writing leaves nothing; elsewhere named, locked while written, and removed
// by the next writer in the folder once no running program holds it.
class TemporaryFiles : public AtomicSave {
protected:
    void TearDown() override
    {
        UseUnnamedTempFiles(true);
        AtomicSave::TearDown();
    }
    // A writer killed half-way: a child that begins a file, writes part of it and dies.
    void KilledWriter(const std::string &target)
    {
        EXPECT_EQ(RunInChild([] {}, [&] {
                      FILEWRITE w;
                      if (!BeginFileWrite(target.c_str(), &w)) return int16_t(1);
                      WriteAll(w.fd, "partial", 7);
                      raise(SIGKILL);
                      return int16_t(0);
                  }),
                  100 + SIGKILL);
    }
};

TEST_F(TemporaryFiles, AWriterKilledHalfWayLeavesNothingWhereFilesCanBeUnnamed)
{
    const int probe = open(scratch->path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files";
    close(probe);
    FILEWRITE w;
    ASSERT_TRUE(BeginFileWrite(Path("image.png").c_str(), &w));
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty()) << "no name while it is written";
    ASSERT_TRUE(WriteAll(w.fd, "whole", 5));
    ASSERT_TRUE(EndFileWrite(&w, true));
    EXPECT_EQ(ReadFileBytes(Path("image.png")), (Bytes{'w', 'h', 'o', 'l', 'e'}));

    KilledWriter(Path("image.png"));
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
    EXPECT_EQ(ReadFileBytes(Path("image.png")), (Bytes{'w', 'h', 'o', 'l', 'e'}));

    // One killed between naming its finished file and the rename left it: the next writer takes it.
    WriteFileBytes(Path(std::string(TEMP_FILE_PREFIX) + "a1b2c3"), {1});
    ASSERT_TRUE(CreateWholeFile(Path("new.lvx").c_str(), reinterpret_cast<const uint8_t *>("n"), 1));
    EXPECT_TRUE(TempFilesIn(scratch->path()).empty());
    EXPECT_FALSE(CreateWholeFile(Path("new.lvx").c_str(), reinterpret_cast<const uint8_t *>("m"), 1))
        << "an existing file is never replaced";
    EXPECT_EQ(ReadFileBytes(Path("new.lvx")), (Bytes{'n'}));
}

TEST_F(TemporaryFiles, NamedTemporariesOfKilledWritersAreRemovedAndThoseOfRunningOnesKept)
{
    UseUnnamedTempFiles(false);
    KilledWriter(Path("image.png"));
    ASSERT_EQ(TempFilesIn(scratch->path()).size(), 1u) << "the killed writer's file is left";

    // Another program writing now: its temporary file is named and locked.
    FILEWRITE running;
    ASSERT_TRUE(BeginFileWrite(Path("other.png").c_str(), &running));
    ASSERT_FALSE(running.temp.empty());
    // A file of ours that only looks like a temporary one (another name length) is no concern.
    WriteFileBytes(Path(std::string(TEMP_FILE_PREFIX) + "kept"), {9});

    ASSERT_TRUE(WriteWholeFile(Path("image.png").c_str(), reinterpret_cast<const uint8_t *>("new"), 3));
    std::vector<std::string> left = TempFilesIn(scratch->path());
    std::sort(left.begin(), left.end());
    const std::string runningName = running.temp.substr(running.temp.rfind('/') + 1);
    std::vector<std::string> expected = {runningName, std::string(TEMP_FILE_PREFIX) + "kept"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << "the killed writer's file is gone, the running one's kept";

    ASSERT_TRUE(WriteAll(running.fd, "x", 1));
    ASSERT_TRUE(EndFileWrite(&running, true));
    EXPECT_EQ(ReadFileBytes(Path("other.png")), (Bytes{'x'}));
    EXPECT_EQ(ReadFileBytes(Path("image.png")), (Bytes{'n', 'e', 'w'}));
}
