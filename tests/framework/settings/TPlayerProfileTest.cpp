/*
 * Tests TPlayerProfile, which holds a name, a 64-bit score and a level number. GetURI derives the
 * profile's file path from its name. SaveToFile and LoadFromFile write and read that XML file, and
 * FromData and ToData convert to and from TData. A profile loaded from a missing file gets one of
 * seven random names.
 */
#include "framework/settings/TPlayerProfile.h"

#include "framework/data/TData.h"
#include "framework/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

class TPlayerProfileTest : public SettingsFixture {};

// GetURI lowercases and spells ä, ö, ü and ß as ae, oe, ue and ss. It strips accents from other
// letters and drops everything else, dots and slashes included, so "../../etc/passwd" stays inside
// config/profiles. A name left empty becomes default.
TEST_F(TPlayerProfileTest, FileNamesReplaceSpecialLettersAndKeepOnlyLettersAndDigits) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Father Christmas", "config/profiles/fatherchristmas.xml"},
        {"Jürgen Müller", "config/profiles/juergenmueller.xml"},
        {"ÄÖÜ äöü ß", "config/profiles/aeoeueaeoeuess.xml"},
        {"Élodie à Côté", "config/profiles/elodieacote.xml"},
        {"„Ace“ «7»", "config/profiles/ace7.xml"},
        {"../../etc/passwd", "config/profiles/etcpasswd.xml"},
        {"!?., ;", "config/profiles/default.xml"},
        {"", "config/profiles/default.xml"},
        {"default", "config/profiles/default.xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TPlayerProfile::GetURI(c.name), c.file) << c.name;
    }
}

// SaveToFile creates config and then config/profiles, logging each, and writes the score as plain
// digits. Compare TheRecordBoxesTheNumbers, where ToData holds the score as a decimal string.
TEST_F(TPlayerProfileTest, ABigScoreIsWrittenAsAnIntegerAndReadBack) {
    TPlayerProfile profile;
    profile.name = "Jürgen Müller";
    profile.score = 5000000000LL;
    profile.currentLevelNumber = 7;
    testing::internal::CaptureStdout();
    ASSERT_EQ(profile.SaveToFile(TPlayerProfile::GetURI(profile.name)), 1);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("profile path contains missing directories. Creating \"config\"."), std::string::npos);
    EXPECT_NE(log.find("profile path contains missing directories. Creating \"config/profiles\"."),
              std::string::npos);
    const std::string text = Read("config/profiles/juergenmueller.xml");
    const size_t body = text.find('\n', text.find("<data saved="));
    EXPECT_EQ(text.substr(body), "\n"
                                 "\t<currentLevelNumber value=\"7\" />\n"
                                 "\t<name value=\"Jürgen Müller\" />\n"
                                 "\t<score value=\"5000000000\" />\n"
                                 "</data>\n");
    TPlayerProfile back;
    back.LoadFromFile("config/profiles/juergenmueller.xml");
    EXPECT_EQ(back.name, "Jürgen Müller");
    EXPECT_EQ(back.score, 5000000000LL);
    EXPECT_EQ(back.currentLevelNumber, 7);
}

// Score and level are set to 9 beforehand. This shows that loading a missing file resets them to 0
// as well as picking a name.
TEST_F(TPlayerProfileTest, AMissingFileGivesARandomNameAndZeros) {
    TPlayerProfile profile;
    profile.score = 9;
    profile.currentLevelNumber = 9;
    profile.LoadFromFile("config/profiles/nobody.xml");
    const std::set<std::string> names = {
        "Santa", "Weihnachtsmann", "Pere Noel", "Joulupukki", "Father Christmas", "Ded Moroz", "Sinterklaas"};
    EXPECT_EQ(names.count(profile.name), 1u) << profile.name;
    EXPECT_EQ(profile.score, 0);
    EXPECT_EQ(profile.currentLevelNumber, 0);
}

// The test relies on 400 draws reaching every name. The set must be exactly the seven, so any
// other name, or a name never drawn, fails.
TEST_F(TPlayerProfileTest, RandomNamesComeFromTheSevenNames) {
    TPlayerProfile profile;
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        seen.insert(profile.GetRandomName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Santa", "Weihnachtsmann", "Pere Noel", "Joulupukki",
                                           "Father Christmas", "Ded Moroz", "Sinterklaas"}));
}

// A level beyond the int32 range is pinned to INT32_MAX or INT32_MIN, and a non-number gives 0.
// The name is read regardless.
TEST_F(TPlayerProfileTest, TheLevelIsClampedIntoTheIntRange) {
    struct Case {
        const char* text;
        int32_t level;
    };
    const Case cases[] = {{"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}, {"12", 12}, {"x", 0}};
    for (const Case& c : cases) {
        auto data = TData::Create();
        data->AddString("name", "Kai");
        data->AddString("currentLevelNumber", c.text);
        TPlayerProfile profile;
        profile.FromData(data.get());
        EXPECT_EQ(profile.currentLevelNumber, c.level) << c.text;
        EXPECT_EQ(profile.name, "Kai");
    }
}

// In the TData record the score -3 is kept as a decimal string with sixteen places,
// "-3.0000000000000000". The level reads back through GetLong.
TEST_F(TPlayerProfileTest, TheRecordBoxesTheNumbers) {
    TPlayerProfile profile;
    profile.name = "Ida";
    profile.score = -3;
    profile.currentLevelNumber = 2;
    const std::shared_ptr<TData> data = profile.ToData();
    EXPECT_EQ(data->GetString("name"), "Ida");
    EXPECT_EQ(data->GetString("score"), "-3.0000000000000000");
    EXPECT_EQ(data->GetLong("currentLevelNumber"), 2);
}

} // namespace
