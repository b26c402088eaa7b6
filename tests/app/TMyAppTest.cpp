/*
 * Tests the application shell: screenshot names and saved sizes, renderer switches, the app's own
 * keys seen over several updates, one screenshot per F12 press while frames outnumber updates, the
 * debug overlay, the version text and startup seed, and the checks TAppOptions makes on command
 * lines. The TMyAppTest fixture gives each test a fresh temporary working directory, so screenshot
 * numbering starts from an empty folder and files never reach another test. The app tests drive
 * time themselves: they script key presses, then advance the clock by UPDATE_MS and call __Update
 * and Render in turn. The option tests are tables of command lines; ExpectParse and CommandLine
 * share the check that a refusal gives a one-line reason, and label each failure with its line.
 */
#include "app/TMyApp.h"
#include "app/TAppOptions.h"
#include "app/TMain.h"
#include "framework/base/TIncBin.h"
#include "framework/input/TKeyManager.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/time/TDeltaTimer.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// A command line as one text, for the failure messages of a table of cases.
std::string CommandLine(const std::vector<std::string>& args) {
    // Each argument is followed by one space, so {"-a", "b"} gives "-a b " and an empty list gives
    // an empty text; the trailing space only shows in messages.
    std::string line;
    for (const std::string& arg : args) {
        line += arg + " ";
    }
    return line;
}

// Parses a command line that should (ok) or should not parse. A refused one
// must say why in one line; an accepted one is handed to `check`.
void ExpectParse(const std::vector<std::string>& args, bool ok,
                 const std::function<void(const TAppOptions&, const std::string&)>& check) {
    const std::string line = CommandLine(args);
    TAppOptions options;
    std::string error;
    // The error is streamed after the command line, so a wrong result shows both; on success the
    // error text is not examined.
    EXPECT_EQ(options.Parse(args, error), ok) << line << error;
    if (ok) {
        check(options, line);
    } else {
        EXPECT_FALSE(error.empty()) << line;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Each test runs with a fresh temporary directory as its working directory, so files made by one
// test, such as screenshots, never reach another.
class TMyAppTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        previous = std::filesystem::current_path();
        // The directory is named after the running test, and anything an earlier run left there is
        // removed before it is made again.
        directory =
            std::filesystem::temp_directory_path() /
            ("orbivane_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        // Relative names such as the screenshot files resolve inside this directory from here on.
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        // The old working directory is restored before the removal, so the process is never left
        // standing in a deleted directory; the base fixture is torn down last, the reverse of
        // SetUp.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
        InputFixture::TearDown();
    }
    std::filesystem::path previous, directory;
};

TEST_F(TMyAppTest, ScreenshotsTakeTheFirstFreeNumber) {
    // With no screenshot present, numbering starts at 001; with 001 and 002 present the next name
    // is 003, three digits with leading zeros.
    EXPECT_EQ(TMyApp::NextScreenshotName(), "screenshot_001.png");
    std::ofstream("screenshot_001.png") << "x";
    std::ofstream("screenshot_002.png") << "x";
    EXPECT_EQ(TMyApp::NextScreenshotName(), "screenshot_003.png");
}

TEST_F(TMyAppTest, ScreenshotSavesTheDesignedAreaAsPng) {
    TMyApp app;
    ASSERT_TRUE(null->OpenGraphics(640, 400, 0, 60, 0));
    null->SetVirtualResolution(320, 200);
    EXPECT_EQ(app.SaveScreenshot(), "screenshot_001.png");
    auto saved = TPixmap::Load("screenshot_001.png");
    ASSERT_TRUE(saved);
    // The picture is expected at the 640 x 400 of the opened graphics, not at the 320 x 200
    // virtual resolution.
    EXPECT_EQ(saved->Width(), 640);
    EXPECT_EQ(saved->Height(), 400);
}

TEST_F(TMyAppTest, OnlyTheTwoRendererSwitchesAreRecognised) {
    struct Case {
        std::vector<std::string> args;
        int renderer;
    } cases[] = {{{"-OpenGL"}, 0},
                 {{"-bufferedopengl"}, 4},
                 {{"opengl"}, -1},
                 {{"-unknown", "x"}, -1},
                 {{"-opengl", "-BUFFEREDOPENGL"}, 4}};
    // Matching ignores case ("-OpenGL" gives 0), a switch needs its leading dash, unknown
    // arguments leave the override at -1, and when both switches appear the last one wins (4). A
    // new app per case keeps one case's override from reaching the next.
    for (const Case& c : cases) {
        TMyApp app;
        null->appArgs = c.args;
        app.ApplyAppArguments();
        EXPECT_EQ(app.rendererOverride, c.renderer);
    }
}

// The application's own keys, held across updates as a player presses
// them; a press shorter than an update is not seen.
TEST_F(TMyAppTest, OwnKeysActOncePerPress) {
    struct Case {
        const char* name;
        int key;
        int32_t holdMs;
        int debugLevel, exitApp, alternatePalettes;
    } cases[] = {
        {"Tab held", KEY_TAB, 150, 1, 0, 1},       {"Tab tapped", KEY_TAB, 5, 0, 0, 1},
        {"Escape held", KEY_ESCAPE, 150, 0, 1, 1}, {"Escape tapped", KEY_ESCAPE, 5, 0, 0, 1},
        {"C held", KEY_C, 400, 0, 0, 0},
    };
    // alternatePalettes is a static shared by every test, so its value is saved here and restored
    // after the loop.
    const int32_t alternating = TGameColorCollection::alternatePalettes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Starting each case at 1 makes a single toggle show as 0; C held for 400 ms still ends at
        // 0, so a long hold toggles once, not once per update.
        TGameColorCollection::alternatePalettes = 1;
        TMyApp app;
        // The press is scripted first, then 16 updates each advance the clock by UPDATE_MS. The
        // 150 ms presses change the state once, while the 5 ms taps change nothing.
        null->ScriptKeyPress(1010, c.key, c.holdMs);
        for (int update = 0; update < 16; ++update) {
            null->AdvanceClock(UPDATE_MS);
            app.__Update();
        }
        EXPECT_EQ(app.debugLevel, c.debugLevel);
        EXPECT_EQ(app.exitApp, c.exitApp);
        EXPECT_EQ(TGameColorCollection::alternatePalettes, c.alternatePalettes);
    }
    TGameColorCollection::alternatePalettes = alternating;
}

// Frames outnumber updates; a held F12 still gives one picture per press.
TEST_F(TMyAppTest, F12TakesOneScreenshotPerPress) {
    TMyApp app;
    // Two scripted presses of F12; every update is followed by two renders, so one press is seen
    // by many frames.
    null->ScriptKeyPress(1010, KEY_F12, 150);
    null->ScriptKeyPress(1400, KEY_F12, 150);
    for (int update = 0; update < 10; ++update) {
        null->AdvanceClock(UPDATE_MS);
        app.__Update();
        app.Render();
        app.Render();
        // During the first ten updates only the first press may have made a picture;
        // screenshot_002 appearing here would mean a held key was taken twice.
        EXPECT_EQ(std::filesystem::exists("screenshot_002.png"), false) << update;
    }
    EXPECT_TRUE(std::filesystem::exists("screenshot_001.png"));
    for (int update = 0; update < 10; ++update) {
        null->AdvanceClock(UPDATE_MS);
        app.__Update();
        app.Render();
        app.Render();
    }
    // The second press adds exactly one more picture, so 003 must not exist.
    EXPECT_TRUE(std::filesystem::exists("screenshot_002.png"));
    EXPECT_FALSE(std::filesystem::exists("screenshot_003.png"));
}

TEST_F(TMyAppTest, DebugOverlayShowsTheCounters) {
    TMyApp app;
    ASSERT_TRUE(null->OpenGraphics(640, 400, 0, 60, 0));
    TDeltaTimer::GetInstance().Init(30, -1, 60); // the running game's rates, as Prepare sets them
    app.debugLevel = 1;
    app.Render();
    std::vector<std::string> texts;
    for (const TDrawCall& call : null->calls) {
        // Overlay lines are drawn at x 5 and recorded as text@row, with the row truncated to an
        // int; after one render and no updates both counters are expected at 0, on rows 28 and 16.
        if (call.kind == TDrawCall::TEXT && call.x == 5) {
            texts.push_back(call.text + "@" + std::to_string(static_cast<int>(call.y)));
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "L: 0@28"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "FPS: 0@16"), texts.end());
    // The overlay is part of the frame: the flip is the last call, after its text.
    EXPECT_EQ(null->calls.back().kind, TDrawCall::FLIP);
}

TEST(TMain, VersionTextCarriesTheTrimmedBuildStamp) {
    TIncBin::Register("source/version.txt", " 13.12.26 01:55\n");
    // The stamp is registered with a leading space and a trailing newline; both are expected to be
    // gone from the quoted text, and the window title puts the game's name before the same version
    // text.
    EXPECT_EQ(TMain::VersionText(), "v1.0 Build \"13.12.26 01:55\"");
    EXPECT_EQ(TMain::WindowTitle(), "Orbivane v1.0 Build \"13.12.26 01:55\"");
}

TEST(TMain, StartupSeedComesFromTheOptionOrTheClock) {
    // A non-negative option, including 0 and the largest int32 value, is used as given; -1 takes
    // the seed from the clock, which is only checked not to be negative.
    EXPECT_EQ(TMain::StartupSeed(7), 7);
    EXPECT_EQ(TMain::StartupSeed(2147483647), 2147483647);
    EXPECT_EQ(TMain::StartupSeed(0), 0);
    EXPECT_GE(TMain::StartupSeed(-1), 0);
}

TEST(TAppOptions, KnownOptionsAreCheckedAndOthersLeftToTheApp) {
    struct Case {
        std::vector<std::string> args;
        int32_t seed, players, planets, width, height, play, watch, dumpStart;
        std::string map, audio;
    } cases[] = {
        {{"-opengl", "--window", "800x600"}, -1, -1, -1, -1, -1, 0, 0, 0, "", ""},
        {{"--watch", "--seed", "7", "--players", "4"}, 7, 4, -1, -1, -1, 0, 1, 0, "", ""},
        {{"--play", "--planets", "0", "--width=31", "--height=100000", "--dump-start"},
         -1,
         -1,
         0,
         31,
         100000,
         1,
         0,
         1,
         "",
         ""},
        {{"--play", "--map", "c/m", "--seed", "3"}, 3, -1, -1, -1, -1, 1, 0, 0, "c/m", ""},
        {{"--seed=2147483647", "--audio", "null"}, 2147483647, -1, -1, -1, -1, 0, 0, 0, "", "null"},
        {{"--audio=linux_pulse"}, -1, -1, -1, -1, -1, 0, 0, 0, "", "linux_pulse"},
    };
    // Refused lines: --seed -1, though -1 is the value of an unset seed; an option that needs a
    // value given last; players 1 and 9; a flag with =value; --planets or --dump-start without
    // --play; planets 1001, width 30 and height 100001; a map such as "nothing"; --map with
    // --players; and --play with --watch.
    const std::vector<std::string> bad[] = {
        {"--seed", "-1"},
        {"--seed"},
        {"--audio"},
        {"--players", "9"},
        {"--players", "1"},
        {"--players", "three"},
        {"--watch=1"},
        {"--play", "--planets", "1001"},
        {"--play", "--width", "30"},
        {"--play", "--height", "100001"},
        {"--play", "--map", "nothing"},
        {"--play", "--map", "c/m", "--players", "3"},
        {"--play", "--watch"},
        {"--planets", "5"},
        {"--dump-start"},
    };
    for (const std::vector<std::string>& args : bad) {
        TAppOptions options;
        std::string error;
        EXPECT_FALSE(options.Parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // Accepted lines: options the parser does not know, such as -opengl and --window 800x600, pass
    // and leave every field at its default (-1, 0 or empty); a value may follow as the next
    // argument or after '='; 0 planets, width 31 and height 100000 are the accepted edges next to
    // the refused 1001, 30 and 100001.
    for (const Case& c : cases) {
        TAppOptions options;
        std::string error;
        const std::string line = CommandLine(c.args);
        ASSERT_TRUE(options.Parse(c.args, error)) << line << error;
        {
            EXPECT_EQ(options.seed, c.seed) << line;
            EXPECT_EQ(options.players, c.players) << line;
            EXPECT_EQ(options.planets, c.planets) << line;
            EXPECT_EQ(options.width, c.width) << line;
            EXPECT_EQ(options.height, c.height) << line;
            EXPECT_EQ(options.play, c.play) << line;
            EXPECT_EQ(options.watch, c.watch) << line;
            EXPECT_EQ(options.dumpStart, c.dumpStart) << line;
            EXPECT_EQ(options.map, c.map) << line;
            EXPECT_EQ(options.audio, c.audio) << line;
        }
    }
}

TEST(TAppOptions, ScenarioAndSoakBelongToAWatchedOrPlayedMatch) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string scenario;
        int32_t soak;
    } cases[] = {
        {{"--watch"}, true, "random", 0},
        {{"--watch", "--scenario", "stress"}, true, "stress", 0},
        {{"--play", "--scenario=random"}, true, "random", 0},
        {{"--play", "--scenario", "stress", "--planets", "40"}, true, "stress", 0},
        {{"--watch", "--soak"}, true, "random", 1},
        {{"--watch", "--soak", "--scenario", "stress", "--seed", "9"}, true, "stress", 1},
        {{"--watch", "--soak", "--no-vsync"}, true, "random", 1},
        {{"--watch", "--scenario", "swarm"}, false, "", 0},
        {{"--watch", "--scenario", "Stress"}, false, "", 0},
        {{"--watch", "--scenario"}, false, "", 0},
        {{"--scenario", "stress"}, false, "", 0},
        {{"--scenario", "random"}, false, "", 0},
        {{"--soak"}, false, "", 0},
        {{"--play", "--soak"}, false, "", 0},
        {{"--play", "--map", "c/m", "--scenario", "stress"}, false, "", 0},
    };
    // --watch or --play sets the scenario to random when none is given; only the lower-case names
    // random and stress pass; a scenario without --watch or --play is refused, even random; --soak
    // needs --watch; --map excludes --scenario; --no-vsync may stand beside --soak.
    for (const Case& c : cases) {
        ExpectParse(c.args, c.ok, [&c](const TAppOptions& options, const std::string& line) {
            EXPECT_EQ(options.scenario, c.scenario) << line;
            EXPECT_EQ(options.soak, c.soak) << line;
        });
    }
}

// The frame at a replay's end is compared only when the replay is drawn.
TEST(TAppOptions, AFrameBelongsToADrawnReplay) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int32_t updateFrame;
    } cases[] = {
        {{"--replay", "a.replay", "--frame", "a.png"}, true, 0},
        {{"--frame=a.png", "--replay", "a.replay", "--update-frame"}, true, 1},
        {{"--frame", "a.png"}, false, 0},
        {{"--replay", "a.replay", "--headless", "--frame", "a.png"}, false, 0},
        {{"--replay", "a.replay", "--update-frame"}, false, 0},
        {{"--replay", "a.replay", "--frame", ""}, false, 0},
        {{"--record", "a.replay", "--frame", "a.png"}, false, 0},
    };
    // --frame needs a --replay that is drawn, so --headless or --record with it are refused;
    // --update-frame needs --frame; an empty frame name is refused; the order of the options does
    // not matter. The check runs only for accepted cases, and all of them name a.png.
    for (const Case& c : cases) {
        ExpectParse(c.args, c.ok, [&c](const TAppOptions& options, const std::string& line) {
            EXPECT_EQ(options.frame, "a.png") << line;
            EXPECT_EQ(options.updateFrame, c.updateFrame) << line;
        });
    }
}

} // namespace
