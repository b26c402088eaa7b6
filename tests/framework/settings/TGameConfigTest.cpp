/*
 * Tests TGameConfig, which keeps screen size, renderer, full-screen flag, volumes, fleet share and
 * colour vision, plus a player profile made on demand. FromData and ToData convert these to and
 * from a TData record. LoadFromFile and SaveToFile read and write the settings XML, and saving
 * goes through TSafeFile, whose steps can be made to fail on purpose. A settings file that fails
 * to parse is remembered so the next save can back it up. The profile named in the settings is
 * loaded from its own file under config/profiles. The SettingsFixture base supplies Write and Read
 * for files by relative path, and origin for the shipped files.
 */
#include "framework/settings/TGameConfig.h"

#include "framework/data/TData.h"
#include "framework/files/TSafeFile.h"
#include "framework/settings/SettingsFixture.h"
#include "framework/settings/TDataXmlStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class TGameConfigTest : public SettingsFixture {
protected:
    // Clears any failure step set with FailStepForTesting before the base teardown. Without this,
    // a step left set by AFailedWriteKeepsTheOldFileByteForByte would make saves in later tests
    // fail.
    void TearDown() override {
        TSafeFile::FailStepForTesting(TSafeFile::STEP_NONE);
        SettingsFixture::TearDown();
    }
};

// The seven names that a new profile without a file is given; TPlayerProfileTest checks the same
// set.
const std::vector<std::string> randomNames = {
    "Santa", "Weihnachtsmann", "Pere Noel", "Joulupukki", "Father Christmas", "Ded Moroz", "Sinterklaas"};

bool isRandomName(const std::string& name) {
    return std::find(randomNames.begin(), randomNames.end(), name) != randomNames.end();
}

// Before any load or GetPlayerProfile call no profile exists, and GetPlayerName falls back to
// "unknown". The summed settings are expected to be all zero.
TEST_F(TGameConfigTest, ANewConfigurationHasZerosAndNoProfile) {
    TGameConfig config;
    EXPECT_EQ(config.playerProfile, nullptr);
    EXPECT_EQ(config.GetPlayerName(), "unknown");
    EXPECT_EQ(config.screenWidth + config.screenHeight + config.renderer + config.fullscreen +
                  config.volumeSFX + config.volumeMusic,
              0);
}

// A missing settings file is not an error: nothing is printed and every setting stays 0. A profile
// with one of the random names and zero score and level is still made. GetUnreadableFile stays
// empty, which later keeps SaveToFile from making a backup.
TEST_F(TGameConfigTest, StartingWithoutSettingsAndProfileGivesDefaultsAndARandomProfile) {
    TGameConfig config;
    testing::internal::CaptureStdout();
    config.LoadFromFile("config/settings.xml");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "");
    EXPECT_EQ(config.volumeSFX, 0);
    EXPECT_EQ(config.volumeMusic, 0);
    EXPECT_EQ(config.screenWidth, 0);
    EXPECT_EQ(config.screenHeight, 0);
    EXPECT_EQ(config.renderer, 0);
    EXPECT_EQ(config.fullscreen, 0);
    ASSERT_NE(config.playerProfile, nullptr);
    EXPECT_TRUE(isRandomName(config.playerProfile->name)) << config.playerProfile->name;
    EXPECT_EQ(config.playerProfile->currentLevelNumber, 0);
    EXPECT_EQ(config.playerProfile->score, 0);
    EXPECT_EQ(config.GetUnreadableFile(), "");
}

// SaveToFile returns 1 on success, creates the missing config folder and logs that, and stores the
// profile's name under currentProfile. The expected text shows one element per key with a value
// attribute, in alphabetical key order.
TEST_F(TGameConfigTest, SavingCreatesTheMissingConfigFolderAndWritesEveryKey) {
    TGameConfig config;
    config.GetPlayerProfile()->name = "Mara";
    config.screenWidth = 960;
    config.screenHeight = 600;
    config.volumeSFX = 80;
    config.volumeMusic = 60;
    config.fullscreen = 1;
    config.renderer = 4;
    config.fleetShare = 30;
    config.colourVision = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.SaveToFile("config/settings.xml"), 1);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("config path contains missing directories. Creating \"config\"."), std::string::npos)
        << log;
    const std::string text = Read("config/settings.xml");
    // The line holding "<data saved=" carries a varying attribute, so the comparison starts at the
    // newline that ends that line. body is that newline's index, and the expected text begins with
    // it.
    const size_t body = text.find('\n', text.find("<data saved="));
    EXPECT_EQ(text.substr(body), "\n"
                                 "\t<colour_vision value=\"1\" />\n"
                                 "\t<currentProfile value=\"Mara\" />\n"
                                 "\t<fleet_share value=\"30\" />\n"
                                 "\t<fullscreen value=\"1\" />\n"
                                 "\t<renderer value=\"4\" />\n"
                                 "\t<screen_height value=\"600\" />\n"
                                 "\t<screen_width value=\"960\" />\n"
                                 "\t<volume_music value=\"60\" />\n"
                                 "\t<volume_sfx value=\"80\" />\n"
                                 "</data>\n");
    // Read back, the full-screen flag is restored too.
    TGameConfig back;
    // A fresh config reading the file back gets every written value, so each key that is written
    // is also one that LoadFromFile reads.
    back.LoadFromFile("config/settings.xml");
    EXPECT_EQ(back.screenWidth, 960);
    EXPECT_EQ(back.screenHeight, 600);
    EXPECT_EQ(back.volumeSFX, 80);
    EXPECT_EQ(back.volumeMusic, 60);
    EXPECT_EQ(back.renderer, 4);
    EXPECT_EQ(back.fullscreen, 1);
    EXPECT_EQ(back.fleetShare, 30);
    EXPECT_EQ(back.colourVision, 1);
}

// Keys are matched without regard to case; here the root is <Data> rather than <data>. A value is
// taken either from the value attribute or from the element's text, as with Volume_Music holding
// 40.
TEST_F(TGameConfigTest, HandWrittenSettingsAreReadInAnyCaseFromAttributeOrText) {
    Write("config/settings.xml", "<?xml version=\"1.0\"?>\n<Data>\n<VOLUME_SFX value=\"75\"/>\n"
                                 "<Volume_Music>40</Volume_Music>\n<Screen_Width value=\"800\"/>\n</Data>\n");
    TGameConfig config;
    config.LoadFromFile("config/settings.xml");
    EXPECT_EQ(config.volumeSFX, 75);
    EXPECT_EQ(config.volumeMusic, 40);
    EXPECT_EQ(config.screenWidth, 800);
    EXPECT_EQ(config.GetUnreadableFile(), "");
}

// FromData clamps each value: volume 150 becomes 100 and -5 becomes 0, width -640 becomes 0 and
// 99999 becomes MAX_SCREEN_SIZE. Text that is no number ("abc") gives 0, and a full-screen value
// of 7 is stored as 1.
TEST_F(TGameConfigTest, ValuesOutsideTheirRangesAreBroughtIntoThem) {
    struct Case {
        const char* sfx;
        const char* width;
        int32_t expectedSfx;
        int32_t expectedWidth;
    };
    const Case cases[] = {
        {"150", "-640", 100, 0}, {"-5", "99999", 0, TGameConfig::MAX_SCREEN_SIZE}, {"abc", "1", 0, 1}};
    for (const Case& c : cases) {
        auto data = TData::Create();
        data->AddString("volume_sfx", c.sfx);
        data->AddString("screen_width", c.width);
        data->AddString("fullscreen", "7");
        TGameConfig config;
        config.FromData(data.get());
        EXPECT_EQ(config.volumeSFX, c.expectedSfx) << c.sfx;
        EXPECT_EQ(config.screenWidth, c.expectedWidth) << c.width;
        EXPECT_EQ(config.fullscreen, 1);
    }
}

// Each case starts from fleetShare 90, which a missing key replaces with 50 without a log line.
// Valid values pass through, even with surrounding spaces (" 100 ") or a ".0". All other values
// are logged and moved: 0, 7 and -50 go to 10; 1e9 and the overflowing 1e999 go to 100;
// non-numbers, "" and nan go to 50; 35 goes up to 40 and 34.9 down to 30.
TEST_F(TGameConfigTest, AFleetShareThatIsNoValidShareBecomesTheNearestOneAndIsLogged) {
    struct Case {
        const char* text; // nullptr: no key at all
        int32_t share;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, 50, false}, {"30", 30, false},  {" 100 ", 100, false}, {"0", 10, true},     {"7", 10, true},
        {"-50", 10, true},    {"1e9", 100, true}, {"1e999", 100, true},  {"text", 50, true},  {"", 50, true},
        {"35", 40, true},     {"34.9", 30, true}, {"nan", 50, true},     {"70.0", 70, false},
    };
    for (const Case& c : cases) {
        auto data = TData::Create();
        if (c.text) {
            data->AddString("fleet_share", c.text);
        }
        TGameConfig config;
        config.fleetShare = 90;
        testing::internal::CaptureStdout();
        config.FromData(data.get());
        const std::string log = testing::internal::GetCapturedStdout();
        const std::string label = c.text ? c.text : "(missing)";
        EXPECT_EQ(config.fleetShare, c.share) << label;
        // The log is matched only on the substring "fleet share". So each changed value must be
        // reported with that phrase, and no unchanged value may print it.
        EXPECT_EQ(log.find("fleet share") != std::string::npos, c.logged) << label << ": " << log;
    }
}

// The shipped settings.default.xml, found under origin, must parse without being marked
// unreadable. It must give 960 by 600, SFX 80, music 60 and windowed mode.
TEST_F(TGameConfigTest, TheShippedDefaultSettingsAreReadable) {
    TGameConfig config;
    config.LoadFromFile((origin / "config/settings.default.xml").string());
    EXPECT_EQ(config.screenWidth, 960);
    EXPECT_EQ(config.screenHeight, 600);
    EXPECT_EQ(config.volumeSFX, 80);
    EXPECT_EQ(config.volumeMusic, 60);
    EXPECT_EQ(config.fullscreen, 0);
    EXPECT_EQ(config.GetUnreadableFile(), "");
}

// The profile file is found from the name in currentProfile, turned into a file name by
// TPlayerProfile::GetURI, so accented letters are transliterated. The score 5000000000 exceeds the
// 32-bit range and must survive as a 64-bit value. ToData writes the name back under
// currentProfile.
TEST_F(TGameConfigTest, TheProfileNamedInTheSettingsIsLoaded) {
    Write("config/profiles/juergenmueller.xml",
          "<data><name value=\"Jürgen Müller\"/><score value=\"5000000000\"/>"
          "<currentLevelNumber value=\"4\"/></data>");
    Write("config/settings.xml", "<data><currentProfile value=\"Jürgen Müller\"/></data>");
    TGameConfig config;
    config.LoadFromFile("config/settings.xml");
    ASSERT_NE(config.playerProfile, nullptr);
    EXPECT_EQ(config.GetPlayerName(), "Jürgen Müller");
    EXPECT_EQ(config.playerProfile->score, 5000000000LL);
    EXPECT_EQ(config.playerProfile->currentLevelNumber, 4);
    EXPECT_EQ(config.ToData()->GetString("currentProfile"), "Jürgen Müller");
}

// The file lacks its final '>', so loading logs that defaults are used and keeps the path in
// GetUnreadableFile. The next SaveToFile keeps the broken contents in settings.xml.bak and names
// that file in its log. It then writes the defaults, including volume_sfx 0.
TEST_F(TGameConfigTest, AnUnreadableSettingsFileIsKeptAsBackupBeforeItIsReplaced) {
    const std::string broken = "<data><volume_sfx value=\"50\"></data";
    Write("config/settings.xml", broken);
    TGameConfig config;
    testing::internal::CaptureStdout();
    config.LoadFromFile("config/settings.xml");
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("cannot be read; the default settings are used."), std::string::npos) << log;
    EXPECT_EQ(config.volumeSFX, 0);
    EXPECT_EQ(config.GetUnreadableFile(), "config/settings.xml");
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.SaveToFile("config/settings.xml"), 1);
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("settings.xml.bak"), std::string::npos) << log;
    EXPECT_EQ(Read("config/settings.xml.bak"), broken);
    EXPECT_NE(Read("config/settings.xml").find("<volume_sfx value=\"0\" />"), std::string::npos);
    // A later ordinary save leaves the backup alone.
    config.volumeSFX = 30;
    EXPECT_EQ(config.SaveToFile("config/settings.xml"), 1);
    EXPECT_EQ(Read("config/settings.xml.bak"), broken);
}

// Only an unreadable file is backed up; a load that found no file leaves nothing to keep, so no
// .bak appears.
TEST_F(TGameConfigTest, AMissingSettingsFileLeavesNoBackup) {
    TGameConfig config;
    config.LoadFromFile("config/settings.xml");
    EXPECT_EQ(config.SaveToFile("config/settings.xml"), 1);
    EXPECT_FALSE(std::filesystem::exists("config/settings.xml.bak"));
}

// After a good save the file's content is captured and volumeSFX is changed to 90, so any write
// that got through would change the file. For each of the four injected failure steps, SaveToFile
// must return 0 and log "could not be written". It must also leave the old file unchanged byte for
// byte and leave no settings.xml.tmp behind.
TEST_F(TGameConfigTest, AFailedWriteKeepsTheOldFileByteForByte) {
    TGameConfig config;
    config.GetPlayerProfile()->name = "Old";
    config.volumeSFX = 10;
    ASSERT_EQ(config.SaveToFile("config/settings.xml"), 1);
    const std::string before = Read("config/settings.xml");
    config.volumeSFX = 90;
    for (const TSafeFile::EStep step :
         {TSafeFile::STEP_OPEN, TSafeFile::STEP_WRITE, TSafeFile::STEP_FLUSH, TSafeFile::STEP_RENAME}) {
        TSafeFile::FailStepForTesting(step);
        testing::internal::CaptureStdout();
        EXPECT_EQ(config.SaveToFile("config/settings.xml"), 0) << step;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("could not be written"), std::string::npos) << log;
        EXPECT_EQ(Read("config/settings.xml"), before);
        EXPECT_FALSE(std::filesystem::exists("config/settings.xml.tmp"));
    }
}

// Without a profile, SavePlayerProfile returns 0 and logs. After GetPlayerProfile makes one,
// saving returns 1 and writes under the GetURI name, here fatherchristmas.xml.
TEST_F(TGameConfigTest, SavingThePlayerProfileNeedsAProfile) {
    TGameConfig config;
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.SavePlayerProfile(), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("No player profile to save."), std::string::npos);
    config.GetPlayerProfile()->name = "Father Christmas";
    config.playerProfile->score = 12;
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.SavePlayerProfile(), 1);
    // The save's log is captured only to keep it out of the test output.
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists("config/profiles/fatherchristmas.xml"));
}

// GetPlayerProfile creates the profile on the first call and hands back the same shared pointer
// afterwards. Making it touches no disk, since no config folder appears.
TEST_F(TGameConfigTest, GetPlayerProfileMakesOneOnceAndKeepsIt) {
    TGameConfig config;
    const std::shared_ptr<TPlayerProfile> profile = config.GetPlayerProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(isRandomName(profile->name));
    EXPECT_EQ(config.GetPlayerProfile(), profile);
    EXPECT_FALSE(std::filesystem::exists("config"));
}

} // namespace
