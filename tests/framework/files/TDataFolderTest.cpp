/*
 * Tests how the player's data folder is chosen, prepared and used. UserFolder picks it from an
 * XDG_DATA_HOME value or a home folder, passed in as arguments so no real environment is touched.
 * FindTree locates the shipped data tree, and Prepare creates the folder and seeds the settings.
 * Use makes TDataFolder::Path resolve relative names into the folder. Use and TurnWritingOff
 * change process-wide state that TSafeFile, TGameConfig and TLogFile all read, so the fixture
 * resets TDataFolder after every test.
 */
#include "framework/files/TDataFolder.h"

#include "framework/files/TSafeFile.h"
#include "framework/log/TLogFile.h"
#include "framework/settings/TGameConfig.h"

#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class TDataFolderTest : public testsupport::TempDirFixture {
protected:
    // Reset undoes Use and TurnWritingOff, which would otherwise carry into the next test and
    // point saves at a removed temporary directory.
    void TearDown() override {
        TDataFolder::Reset();
        TempDirFixture::TearDown();
    }
    // Missing parent folders are made first, because the ofstream cannot open a file in a folder
    // that does not exist.
    static void WriteFile(const std::string& path, const std::string& content) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
};

// An absolute XDG value gives value plus /orbivane, with a trailing slash dropped. Otherwise a
// home that exists and is absolute gives home plus /.local/share/orbivane, and anything else gives
// no folder.
TEST_F(TDataFolderTest, ThePlayersFolderFollowsXdgDataHomeThenHome) {
    const std::string home = Path("home");
    fs::create_directories(home);
    // This path is never created, so it stands for a home that does not exist.
    const std::string missingHome = Path("nobody");
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder; // "" : no folder
        bool note;
    } cases[] = {
        {"/data/x", home.c_str(), "/data/x/orbivane", false},
        {"/data/x/", home.c_str(), "/data/x/orbivane", false},
        {nullptr, home.c_str(), home + "/.local/share/orbivane", false},
        {"", home.c_str(), home + "/.local/share/orbivane", false},
        // A relative value is not a folder at all: ignored, and said so.
        {"rel/data", home.c_str(), home + "/.local/share/orbivane", true},
        {nullptr, missingHome.c_str(), "", true},
        {nullptr, nullptr, "", true},
        {nullptr, "relative/home", "", true},
        {"rel", nullptr, "", true},
        // An absolute XDG_DATA_HOME does not need a home.
        {"/data/x", nullptr, "/data/x/orbivane", false},
    };
    // A note is expected exactly when a value was ignored or no folder was found. For example,
    // "rel/data" still falls back to the home folder but says why.
    for (const Case& c : cases) {
        std::string note;
        const std::string folder = TDataFolder::UserFolder(c.xdg, c.home, note);
        const std::string label =
            std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)");
        EXPECT_EQ(folder, c.folder) << label;
        EXPECT_EQ(!note.empty(), c.note) << label << ": " << note;
        // Each note must be a single line.
        EXPECT_EQ(note.find('\n'), std::string::npos) << label;
    }
    // A missing home is never created.
    EXPECT_FALSE(fs::exists(missingHome));
}

// FindTree takes the working directory and the program's directory. The working directory wins
// when it holds TREE_MARK; otherwise share/orbivane beside the program's parent is tried and
// returned canonical.
TEST_F(TDataFolderTest, TheTreeIsTheWorkingDirectoryFirstThenBesideTheProgram) {
    const std::string checkout = Path("checkout");
    const std::string prefix = Path("prefix");
    WriteFile(checkout + "/" + TDataFolder::TREE_MARK, "<x/>");
    WriteFile(prefix + "/share/orbivane/" + TDataFolder::TREE_MARK, "<x/>");
    fs::create_directories(prefix + "/bin");
    const std::string elsewhere = Path("elsewhere");
    fs::create_directories(elsewhere);

    EXPECT_EQ(TDataFolder::FindTree(checkout, prefix + "/bin"), checkout);
    EXPECT_EQ(TDataFolder::FindTree(elsewhere, prefix + "/bin"),
              fs::canonical(prefix + "/share/orbivane").string());
    // Neither place holds the mark, and an empty program directory gives nothing to search, so
    // both calls return the empty string.
    EXPECT_EQ(TDataFolder::FindTree(elsewhere, elsewhere), "");
    EXPECT_EQ(TDataFolder::FindTree(elsewhere, ""), "");
}

// Prepare creates the missing parents a/b. It copies the defaults to config/settings.xml only when
// that file is absent, and it succeeds even without a defaults file.
TEST_F(TDataFolderTest, PreparingCreatesTheFolderAndCopiesTheDefaultSettingsOnce) {
    const std::string defaults = Path("tree/config/settings.default.xml");
    WriteFile(defaults, "<data><volume_sfx value=\"80\"/></data>");
    const std::string folder = Path("a/b/orbivane");
    std::string problem;
    ASSERT_TRUE(TDataFolder::Prepare(folder, defaults, problem)) << problem;
    EXPECT_EQ(ReadFile(folder + "/config/settings.xml"), ReadFile(defaults));
    // The check leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // The player's own settings are never replaced.
    WriteFile(folder + "/config/settings.xml", "mine");
    // A second Prepare over the player's edited settings must leave "mine" in place.
    ASSERT_TRUE(TDataFolder::Prepare(folder, defaults, problem)) << problem;
    EXPECT_EQ(ReadFile(folder + "/config/settings.xml"), "mine");

    // Without shipped defaults the folder is still fine.
    ASSERT_TRUE(TDataFolder::Prepare(Path("c"), Path("missing.xml"), problem)) << problem;
    // Missing defaults mean no settings file at all, not an empty one.
    EXPECT_FALSE(fs::exists(Path("c/config/settings.xml")));
}

// Prepare must fail for a path under a file, a path that is a file, and places in /proc. The
// problem must be one line naming the folder, and the file in the way must keep its content.
TEST_F(TDataFolderTest, AFolderThatCannotBeUsedIsRefusedWithOneLine) {
    WriteFile(Path("afile"), "x");
    // Under a file, and in a file system that takes no new files (even for root).
    for (const std::string& folder : {Path("afile") + "/orbivane", Path("afile"),
                                      std::string("/proc/orbivane"), std::string("/proc/self")}) {
        std::string problem;
        EXPECT_FALSE(TDataFolder::Prepare(folder, "", problem)) << folder;
        EXPECT_NE(problem.find(folder), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
    EXPECT_EQ(ReadFile(Path("afile")), "x");
}

// Before Use, Path returns names unchanged. After it, relative names join the folder, while
// absolute ones, inside it or not, pass through as they are.
TEST_F(TDataFolderTest, PlayersFilesResolveInsideTheFolder) {
    EXPECT_EQ(TDataFolder::Path("config/settings.xml"), "config/settings.xml");
    TDataFolder::Use(Path("p"));
    const std::string inside = Path("p") + "/savegames/quicksave.xml";
    EXPECT_EQ(TDataFolder::Path("savegames/quicksave.xml"), inside);
    EXPECT_EQ(TDataFolder::Path(inside), inside);
    EXPECT_EQ(TDataFolder::Path("/tmp/x.xml"), "/tmp/x.xml");

    // The settings go there and come back from there.
    fs::create_directories(Path("p"));
    // GameConfig is shared by every test, so the old volume is kept and put back at the end.
    const int32_t before = GameConfig().volumeSFX;
    GameConfig().volumeSFX = 37;
    // SETTINGS_FILE is relative, so saving goes through TDataFolder::Path into p/config.
    // SaveToFile returns 1 on success, and no temporary file may appear beside the working
    // directory's config.
    ASSERT_EQ(GameConfig().SaveToFile(TGameConfig::SETTINGS_FILE), 1);
    EXPECT_TRUE(fs::exists(Path("p/config/settings.xml")));
    EXPECT_FALSE(fs::exists("config/settings.xml.tmp"));
    GameConfig().volumeSFX = 0;
    GameConfig().LoadFromFile(TGameConfig::SETTINGS_FILE);
    EXPECT_EQ(GameConfig().volumeSFX, 37);
    GameConfig().volumeSFX = before;
}

// With writing off every writer refuses. The atomic write fails, saving the settings returns 0,
// and the log keeps its line in memory, so the folder p is never created.
TEST_F(TDataFolderTest, WithWritingOffNothingIsWritten) {
    TDataFolder::Use(Path("p"));
    TDataFolder::TurnWritingOff();
    EXPECT_FALSE(TSafeFile::WriteAtomically(Path("p/a.xml"), "x"));
    EXPECT_EQ(GameConfig().SaveToFile(TGameConfig::SETTINGS_FILE), 0);
    auto log = TLogFile::Create("Test log", "log.test.txt", 1);
    EXPECT_EQ(log->AddLog("kept in memory"), 1);
    EXPECT_EQ(log->Strings.back(), "kept in memory");
    // DumpLogs would normally write the log file; here it must create nothing.
    TLogFile::DumpLogs();
    // The test log is taken out of the global list so later tests do not dump it.
    std::erase(TLogFile::logs(), log);
    EXPECT_FALSE(fs::exists(Path("p")));
}

} // namespace
