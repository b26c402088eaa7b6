/*
 * Tests TDirectoryTree, which scans a base directory into sorted lists of file paths and
 * subdirectories, filtered by file endings, file names and directory names. Init or SimpleInit set
 * the base and the filters. ScanDir fills filePaths and directories and returns 1, or 0 when its
 * start cannot be read. GetFiles and GetURI read the result back. relativePaths decides whether
 * stored paths are relative to the base or carry it. Each test works in a fresh temporary
 * directory from TempDirFixture.
 */
#include "framework/files/TDirectoryTree.h"

#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

class TDirectoryTreeTest : public testsupport::TempDirFixture {
protected:
    // The base directory as the tree writes it.
    std::string Base() const { return dir.generic_string(); }
};

TEST_F(TDirectoryTreeTest, AMissingDirectoryGivesNothingAndALogLine) {
    TDirectoryTree tree;
    tree.SimpleInit(Base() + "/no-such-dir");
    testing::internal::CaptureStdout();
    // An empty start path means the base itself. A missing base returns 0, leaves both lists empty
    // and prints one line naming the directory.
    EXPECT_EQ(tree.ScanDir("", 1), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(tree.filePaths.empty());
    EXPECT_TRUE(tree.directories.empty());
    EXPECT_TRUE(tree.GetFiles().empty());
    EXPECT_NE(printed.find("Directory \"" + Base() + "/no-such-dir\" cannot be read."), std::string::npos)
        << printed;
    // A file is not a directory either.
    Write("plain.txt", "x");
    // A start path that names a regular file is refused the same way.
    EXPECT_EQ(tree.ScanDir(Path("plain.txt"), 1), 0);
}

// Endings are stored in lower case and compared without case, and only the text after the last dot
// counts. So d.xml.bak ends in bak, "xml" with no dot has no ending, and "f." has an empty one.
TEST_F(TDirectoryTreeTest, FileEndingsIgnoreCaseAndOnlyTheLastEndingCounts) {
    for (const char* name : {"a.xml", "B.XML", "c.Xml", "d.xml.bak", "e.txt", "xml", "f."}) {
        Write(name, "<a/>");
    }
    TDirectoryTree tree;
    tree.Init(Base(), {"XML"}, {}, {}, {});
    EXPECT_EQ(tree.ScanDir("", 1), 1);
    // Sorting is by code points, so the capital B.XML comes before a.xml.
    EXPECT_EQ(tree.filePaths, (Paths{"B.XML", "a.xml", "c.Xml"}));
    EXPECT_EQ(tree._includeFileEndings, (Paths{"xml"}));

    // The second list holds excluded endings. With no include endings, every file is kept except
    // those ending in xml or bak.
    tree.Init(Base(), {}, {"xml", "BAK"}, {}, {});
    tree.ScanDir("", 1);
    EXPECT_EQ(tree.filePaths, (Paths{"e.txt", "f.", "xml"}));
}

TEST_F(TDirectoryTreeTest, FileNameFilters) {
    for (const char* name : {"alpha.xml", "Beta.xml", "gamma.txt", "readme"}) {
        Write(name, "");
    }
    TDirectoryTree tree;
    tree.SimpleInit(Base());
    // Name filters compare the name without its ending and ignore case. An exclusion beats an
    // inclusion, so "Readme" removes readme.
    tree.SetIncludeFileNames({"ALPHA", "beta", "readme"});
    tree.AddExcludeFileNames({"Readme"});
    tree.ScanDir("", 1);
    EXPECT_EQ(tree.filePaths, (Paths{"Beta.xml", "alpha.xml"}));
    // "*" admits every name, and replacing the exclusions with an empty list brings readme back.
    tree.SetIncludeFileNames({"*"}, 1);
    tree.SetExcludeFileNames({}, 1);
    tree.ScanDir("", 1);
    EXPECT_EQ(tree.filePaths, (Paths{"Beta.xml", "alpha.xml", "gamma.txt", "readme"}));
}

TEST_F(TDirectoryTreeTest, RelativePathsAndSubdirectories) {
    Write("top.xml", "");
    Write("campaign/map1.xml", "");
    Write("campaign/deeper/map2.xml", "");
    Write("skip/map3.xml", "");
    TDirectoryTree tree;
    // Init's lists are included endings, excluded endings, included directory names and excluded
    // directory names. "*" enters subdirectories, and "SKIP" shuts out skip whatever its case.
    tree.Init(Base(), {"*"}, {}, {"*"}, {"SKIP"});
    EXPECT_EQ(tree.ScanDir("", 1), 1);
    EXPECT_EQ(tree.filePaths, (Paths{"campaign/deeper/map2.xml", "campaign/map1.xml", "top.xml"}));
    // Each entered subdirectory is listed relative to the base, sorted, and the skipped one is
    // absent.
    EXPECT_EQ(tree.directories, (Paths{"campaign", "campaign/deeper"}));

    tree.Init(Base(), {"*"}, {}, {"*"}, {});
    // With relativePaths 0 the stored paths carry the base. GetURI returns a path unchanged then
    // and strips the base only once relativePaths is 1.
    tree.relativePaths = 0;
    tree.ScanDir("", 1);
    EXPECT_EQ(tree.filePaths.size(), 4u);
    EXPECT_EQ(tree.filePaths.front(), Base() + "/campaign/deeper/map2.xml");
    EXPECT_EQ(tree.GetURI(Base() + "/top.xml"), Base() + "/top.xml");
    tree.relativePaths = 1;
    EXPECT_EQ(tree.GetURI(Base() + "/campaign/map1.xml"), "campaign/map1.xml");
}

// A subdirectory is entered only when the include list holds both its bare name and its full path;
// either one alone admits nothing.
TEST_F(TDirectoryTreeTest, IncludedDirectoriesMustMatchByNameAndFullPath) {
    Write("maps/a.xml", "");
    Write("other/b.xml", "");
    TDirectoryTree tree;
    // An empty include list of directory names admits no subdirectory.
    tree.Init(Base(), {"xml"}, {}, {}, {});
    tree.ScanDir("", 1);
    EXPECT_TRUE(tree.filePaths.empty());
    tree.Init(Base(), {"xml"}, {}, {"maps"}, {});
    tree.ScanDir("", 1);
    EXPECT_TRUE(tree.filePaths.empty());
    tree.Init(Base(), {"xml"}, {}, {"maps", Base() + "/maps"}, {});
    tree.ScanDir("", 1);
    EXPECT_EQ(tree.filePaths, (Paths{"maps/a.xml"}));
}

// Rescanning adds no duplicates. AddFile puts the new "zero.xml" at the front and ignores the
// already stored "one.xml", and AddDirectory keeps "d" once whatever its second argument.
TEST_F(TDirectoryTreeTest, ScanningTwiceStoresEachFileOnce) {
    Write("one.xml", "");
    Write("two.xml", "");
    TDirectoryTree tree;
    tree.SimpleInit(Base());
    tree.ScanDir("", 1);
    tree.ScanDir("", 1);
    EXPECT_EQ(tree.filePaths, (Paths{"one.xml", "two.xml"}));
    tree.AddFile("zero.xml", 1);
    tree.AddFile("one.xml", 1);
    EXPECT_EQ(tree.filePaths, (Paths{"zero.xml", "one.xml", "two.xml"}));
    tree.AddDirectory("d", 0);
    tree.AddDirectory("d", 1);
    EXPECT_EQ(tree.directories, (Paths{"d"}));
}

// The expected order is by Unicode code point, not by locale, so capitals and "_" come before
// lower-case letters and accented letters follow "b".
TEST_F(TDirectoryTreeTest, FilesAreSortedByCodePoints) {
    for (const char* name :
         {"b.xml", "é.xml", "a.xml", "Z.xml", "ä.xml", "_.xml", "😀.xml", "\xef\xbd\x81.xml"}) {
        Write(name, "");
    }
    TDirectoryTree tree;
    tree.SimpleInit(Base());
    tree.ScanDir("", 1);
    EXPECT_EQ(tree.filePaths,
              (Paths{"Z.xml", "_.xml", "a.xml", "b.xml", "ä.xml", "é.xml", "\xef\xbd\x81.xml", "😀.xml"}));
    // A three-byte UTF-8 sequence must sort before a four-byte one, since every code point it can
    // encode is lower.
    EXPECT_TRUE(TDirectoryTree::CodePointLess("\xef\xbf\xbd", "\xf0\x9f\x98\x80"));
}

// A FIFO is left out although it ends in .xml. A symlink to a file counts as a file, and a symlink
// to a directory is not entered, so the loop back to the base cannot recurse.
TEST_F(TDirectoryTreeTest, OnlyRegularFilesAndRealDirectoriesAreCollected) {
    Write("real/map.xml", "");
    ASSERT_EQ(::mkfifo(Path("pipe.xml").c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(dir, dir / "loop");
    std::filesystem::create_symlink(dir / "real" / "map.xml", dir / "link.xml");
    TDirectoryTree tree;
    tree.SimpleInit(Base());
    EXPECT_EQ(tree.ScanDir("", 1), 1);
    EXPECT_EQ(tree.filePaths, (Paths{"link.xml", "real/map.xml"}));
    EXPECT_EQ(tree.directories, (Paths{"real"}));
}

// The path nests MAX_SCAN_DEPTH + 3 levels of d. The scan records MAX_SCAN_DEPTH + 1 directories,
// prints a line for the level it refuses, never reaches bottom.xml, and still returns 1.
TEST_F(TDirectoryTreeTest, ScanningStopsAtTheDepthLimit) {
    std::string deep;
    for (int i = 0; i < TDirectoryTree::MAX_SCAN_DEPTH + 3; ++i) {
        deep += "d/";
    }
    Write(deep + "bottom.xml", "");
    Write("d/top.xml", "");
    TDirectoryTree tree;
    tree.SimpleInit(Base());
    testing::internal::CaptureStdout();
    EXPECT_EQ(tree.ScanDir("", 1), 1);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("lies too deep and was not scanned."), std::string::npos);
    EXPECT_EQ(tree.filePaths, (Paths{"d/top.xml"}));
    EXPECT_EQ(tree.directories.size(), static_cast<size_t>(TDirectoryTree::MAX_SCAN_DEPTH + 1));
}

// GetFiles drops empty entries and strips the base from absolute ones. Its arguments filter by
// whole file name, by ending without case, by path start and end, and by a substring that does
// match case, so "IR" finds nothing.
TEST_F(TDirectoryTreeTest, GetFilesFilters) {
    TDirectoryTree tree;
    tree.Init(Base(), {}, {}, {}, {});
    tree.filePaths = {"maps/First.XML", "maps/second.xml", "", "notes.txt", Base() + "/maps/Third.xml"};
    EXPECT_EQ(tree.GetFiles(), (Paths{"maps/First.XML", "maps/second.xml", "notes.txt", "maps/Third.xml"}));
    EXPECT_EQ(tree.GetFiles("second.xml"), (Paths{"maps/second.xml"}));
    EXPECT_EQ(tree.GetFiles("", "XML"), (Paths{"maps/First.XML", "maps/second.xml", "maps/Third.xml"}));
    EXPECT_EQ(tree.GetFiles("", "", "", "", "ir"), (Paths{"maps/First.XML", "maps/Third.xml"}));
    EXPECT_EQ(tree.GetFiles("", "", "", "", "IR"), (Paths{}));
    EXPECT_EQ(tree.GetFiles("", "", "maps/", ".xml"), (Paths{"maps/second.xml", "maps/Third.xml"}));
}

// The directory include list is empty, so maps/old is not entered. With relativePaths 0, GetFiles
// returns the two .xml files with the base kept, a.XML included because endings ignore case.
TEST_F(TDirectoryTreeTest, TheCampaignLoaderSetUpReadsOnlyTheMapsDirectory) {
    Write("maps/b.xml", "");
    Write("maps/a.XML", "");
    Write("maps/readme.txt", "");
    Write("maps/old/c.xml", "");
    TDirectoryTree tree;
    tree.Init(Base() + "/maps", {}, {}, {}, {});
    tree.relativePaths = 0;
    tree.AddIncludeFileEndings({"xml"});
    tree.AddIncludeFileNames({"*"});
    EXPECT_EQ(tree.ScanDir("", 1), 1);
    EXPECT_EQ(tree.GetFiles("", "", "", "", ""), (Paths{Base() + "/maps/a.XML", Base() + "/maps/b.xml"}));
}

// A default tree takes the working directory, in generic form, as its base with relative paths on,
// and SimpleInit with an empty base keeps that directory.
TEST(TDirectoryTree, StartsInTheApplicationDirectory) {
    const TDirectoryTree tree;
    EXPECT_EQ(tree.baseDirectory, std::filesystem::current_path().generic_string());
    EXPECT_EQ(tree.relativePaths, 1);
    EXPECT_EQ(TDirectoryTree().SimpleInit("").baseDirectory, tree.baseDirectory);
}

} // namespace
