// Finding the programs' data file: beside the program (the build folder), else in the data folder
// of an installation seen from its program folder.
#include "levelfile/datafile.h"
#include "tests/support/levelfile_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(DataFile, BesideTheProgramFirstThenTheInstallationsDataFolder)
{
    ScratchDir dir;
    const std::string bin = dir.file("usr/bin"), share = dir.file("usr/share/varnmd");
    ASSERT_EQ(system(("mkdir -p " + bin + " " + share).c_str()), 0);
    // Neither: the place beside the program, for the message that names it.
    EXPECT_EQ(FindDataFile(bin, "RANDVARN.QGN"), bin + "/RANDVARN.QGN");
    WriteFileBytes(share + "/RANDVARN.QGN", {'#'});
    EXPECT_EQ(FindDataFile(bin, "RANDVARN.QGN"), bin + "/../share/varnmd/RANDVARN.QGN");
    WriteFileBytes(bin + "/RANDVARN.QGN", {'#'});
    EXPECT_EQ(FindDataFile(bin, "RANDVARN.QGN"), bin + "/RANDVARN.QGN");
}
