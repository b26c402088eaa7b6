/*
 * Tests TSafeFile::WriteAtomically, which writes the content to TemporaryPath of the target and
 * then puts it in the target's place, so a failed write leaves the old file whole.
 * FailStepForTesting makes one chosen step fail, and the fixture turns it back off after each test
 * so later writes are not affected.
 */
#include "framework/files/TSafeFile.h"

#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class TSafeFileTest : public testsupport::TempDirFixture {
protected:
    void TearDown() override {
        TSafeFile::FailStepForTesting(TSafeFile::STEP_NONE);
        TempDirFixture::TearDown();
    }
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
};

TEST_F(TSafeFileTest, WritesNewFilesAndReplacesOldOnes) {
    const std::string path = Path("a.xml");
    ASSERT_TRUE(TSafeFile::WriteAtomically(path, "first"));
    EXPECT_EQ(Read(path), "first");
    // Content with an embedded zero byte must arrive whole, all 7 bytes, not cut at the zero.
    ASSERT_TRUE(TSafeFile::WriteAtomically(path, std::string("se\0cond", 7)));
    EXPECT_EQ(Read(path), std::string("se\0cond", 7));
    EXPECT_FALSE(std::filesystem::exists(TSafeFile::TemporaryPath(path)));
}

TEST_F(TSafeFileTest, AFailureAtAnyStepKeepsTheOldFileAndRemovesTheTemporaryOne) {
    const std::string path = Path("slot1.xml");
    const std::string old = "<bmo ver=\"8\">old save</bmo>";
    ASSERT_TRUE(TSafeFile::WriteAtomically(path, old));
    // Each injected failure, from opening the temporary file to renaming it, must log the target's
    // name, keep the old save and leave no temporary file behind.
    for (const TSafeFile::EStep step :
         {TSafeFile::STEP_OPEN, TSafeFile::STEP_WRITE, TSafeFile::STEP_FLUSH, TSafeFile::STEP_RENAME}) {
        TSafeFile::FailStepForTesting(step);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(TSafeFile::WriteAtomically(path, "new content that must not appear"));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("could not be written"), std::string::npos) << log;
        EXPECT_NE(log.find("slot1.xml"), std::string::npos);
        EXPECT_EQ(Read(path), old) << step;
        EXPECT_FALSE(std::filesystem::exists(TSafeFile::TemporaryPath(path))) << step;
    }
}

// A missing parent folder is not created, and a directory at the target path stays a directory.
// The output is captured only to keep the log lines out of the test run.
TEST_F(TSafeFileTest, MissingFoldersAndDirectoriesInTheWayFail) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(TSafeFile::WriteAtomically(Path("missing/a.xml"), "x"));
    std::filesystem::create_directories(Path("taken"));
    EXPECT_FALSE(TSafeFile::WriteAtomically(Path("taken"), "x"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::is_directory(Path("taken")));
}

// Replacing a file whose mode was set to 0600 must keep 0600 rather than the mode a new file would
// get.
TEST_F(TSafeFileTest, AReplacedFileKeepsItsPermissions) {
    const std::string path = Path("settings.xml");
    ASSERT_TRUE(TSafeFile::WriteAtomically(path, "one"));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(TSafeFile::WriteAtomically(path, "two"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
