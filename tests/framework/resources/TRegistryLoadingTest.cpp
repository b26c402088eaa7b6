/*
 * Runs the registry loader over the game's real asset tree and over a tree of broken assets,
 * reading the captured stdout log. Every broken resource must be logged with its file and fall
 * back to the default sprite, while the valid ones beside it still load. Loading the same trees
 * again after a reset must give the same registry and failure list. Queued loads must deliver
 * their events only when the main thread updates the event manager.
 */
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* BAD_TREE = "tests/data/bad_assets/assets.xml";
constexpr const char* FIFO = "tests/data/bad_assets/fifo.png";

// The hostile tree needs a pipe that nobody ever writes to; git cannot
// store one, so it is made for the test.
class TRegistryLoadingTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        // mkfifo fails if the path already exists, so a pipe left by an aborted run is removed
        // first.
        std::remove(FIFO);
        ASSERT_EQ(::mkfifo(FIFO, 0600), 0);
    }
    void TearDown() override {
        // Removed again so the pipe never stays in the data tree between runs.
        std::remove(FIFO);
        RegistryFixture::TearDown();
    }
    // Loads with force 1 and returns everything the load printed.
    std::string LoadCaptured(const std::string& file) {
        testing::internal::CaptureStdout();
        TRegistryLoader::Create()->LoadFromXML(file, 1);
        return testing::internal::GetCapturedStdout();
    }
    // The names in the registry and the failed resources, as a comparable text.
    static std::string State() {
        std::string state;
        for (const auto& [name, object] : GetRegistry().Snapshot()) {
            state += name + "=" + object->GetClassInfo().name + " ";
        }
        state += "| failed:";
        for (const auto& name : TRegistryUnloadedResourceCollection::GetInstance().FailedLog()) {
            state += " " + name;
        }
        return state;
    }
};

TEST_F(TRegistryLoadingTest, TheGamesAssetTreeLoadsWithoutFailures) {
    const std::string log = LoadCaptured("config/assets.xml");
    EXPECT_EQ(TRegistryUnloadedResourceCollection::GetInstance().GetFailedCount(), 0) << log;
    EXPECT_EQ(log.find("ERR"), std::string::npos) << log;
    // Races 0 to 6 each need a planet sprite whose parent pack has a loaded image.
    for (int race = 0; race <= 6; ++race) {
        auto planet = GetSpriteFromRegistry("planet." + std::to_string(race));
        ASSERT_NE(planet, nullptr);
        EXPECT_EQ(planet->name, "planet." + std::to_string(race));
        EXPECT_NE(planet->parent->image, nullptr);
    }
}

TEST_F(TRegistryLoadingTest, EveryBrokenAssetIsLoggedWithItsFileAndFallsBack) {
    // Each case expects both the fallback sprite and a log line naming the cause or the file.
    const std::string log = LoadCaptured(BAD_TREE);
    struct Case {
        const char* resource; // looked up as a sprite: must be the default cross
        const char* logged;   // must appear in the log
    };
    const std::vector<Case> cases = {
        {"bad.missing.png", "tests/data/bad_assets/missing.png"},
        {"bad.missing.jpg", "tests/data/bad_assets/missing.jpg"},
        {"bad.truncated.png", "tests/data/bad_assets/truncated.png"},
        {"bad.truncated.jpg", "tests/data/bad_assets/truncated.jpg"},
        {"bad.huge", "tests/data/bad_assets/huge_header.png"},
        {"bad.absolute", "\"/etc/hostname\" is an absolute path"},
        {"bad.parent", "leaves the game's directory"},
        {"bad.fifo", "\"tests/data/bad_assets/fifo.png\" is not a regular file"},
        {"bad.area.outside", "\"bad.area.outside\" of \"tests/data/bad_assets/pictures.xml\""},
        {"bad.area.negative", "\"bad.area.negative\" of \"tests/data/bad_assets/pictures.xml\""},
        {"bad.area.empty", "\"bad.area.empty\" of \"tests/data/bad_assets/pictures.xml\""},
        {"bad.script.outside", "\"bad.script.outside\" would lie outside"},
        {"never", "sprite script contains unknown command: \"SELFDESTRUCT\""},
        {"nested.1000", "nested_1000.xml' not found or invalid."},
        {"nested.40", "'tests/data/bad_assets/nested_40.xml' are nested deeper than"},
        {"bad.nourl", "Node \"<sprite>\" contained no or empty url field. Skipped."},
    };
    const auto fallback = GetRegistry().GetDefault("sprite");
    for (const Case& c : cases) {
        EXPECT_EQ(GetSpriteFromRegistry(c.resource), fallback) << c.resource;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.logged;
    }
    EXPECT_NE(log.find("file 'tests/data/bad_assets/no_such_file.xml' not found or invalid."),
              std::string::npos);
    EXPECT_NE(log.find("file 'tests/data/bad_assets/cycle_a.xml' includes itself"), std::string::npos);
    EXPECT_NE(log.find("tests/data/../data/bad_assets/pictures.xml"), std::string::npos);

    // The good pictures beside them load, and odd frame counts stay drawable.
    for (const char* name : {"ok.png", "ok.jpg", "area.inside", "frames.narrow", "frames.zero"}) {
        auto sprite = GetSpriteFromRegistry(name);
        ASSERT_NE(sprite, fallback) << name;
        sprite->Draw(0, 0, 39);
        sprite->DrawArea(0, 0, 40, 40, 39);
    }
    // A self-including cycle is reported, but the data in both files of the cycle still loads.
    EXPECT_NE(GetDataFromRegistry("cycle.a"), nullptr);
    EXPECT_NE(GetDataFromRegistry("cycle.b"), nullptr);
    const auto failed = TRegistryUnloadedResourceCollection::GetInstance().FailedLog();
    for (const char* name : {"bad.missing.png", "bad.truncated.jpg", "bad.huge", "bad.fifo", "bad.script"}) {
        EXPECT_NE(std::find(failed.begin(), failed.end(), name), failed.end()) << name;
    }
}

TEST_F(TRegistryLoadingTest, LoadingTheTreeAgainGivesTheSameRegistryAndFailures) {
    // Stdout is captured across all rounds and then discarded; only the state is compared.
    testing::internal::CaptureStdout();
    std::string first;
    for (int round = 0; round < 20; ++round) {
        // The registry is reset before each round, so every round must rebuild the first round's
        // state from nothing.
        ResetRegistry();
        TRegistryLoader::Create()->LoadFromXML("config/assets.xml", 1);
        TRegistryLoader::Create()->LoadFromXML(BAD_TREE, 1);
        const std::string state = State();
        if (round == 0) {
            first = state;
        }
        EXPECT_EQ(state, first) << "round " << round;
    }
    testing::internal::GetCapturedStdout();
    // Names appear upper-cased in the snapshot, hence "PLANET.0".
    EXPECT_NE(first.find("PLANET.0=TSprite"), std::string::npos) << first;
    EXPECT_NE(first.find("failed: "), std::string::npos);
}

TEST_F(TRegistryLoadingTest, QueuedLoadsRunOnTheLoaderThreadAndTheirEventsOnTheMainThread) {
    EventManager().Init();
    std::vector<std::thread::id> threads;
    std::vector<std::string> loaded;
    EventManager().registerListenerFunction("RegistryLoader.onLoadResource", [&](const auto& event) {
        threads.push_back(std::this_thread::get_id());
        loaded.push_back(event->GetData()->GetString("name"));
        return 0;
    });
    testing::internal::CaptureStdout();
    // Force 0 queues the resources instead of loading them directly, leaving unloaded entries
    // behind.
    TRegistryLoader::Create()->LoadFromXML("tests/data/bad_assets/pictures.xml", 0);
    EXPECT_GT(TRegistryUnloadedResourceCollection::GetInstance().GetUnloadedCount(), 0);
    // The forced load of another tree also processes the queue; the comment below covers the event
    // timing.
    TRegistryLoader::Create()->LoadFromXML("config/assets.xml", 1);
    testing::internal::GetCapturedStdout();
    // Nothing is dispatched on the loader thread: the events wait in the queue.
    EXPECT_TRUE(loaded.empty());
    EventManager().update();
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), "ok.png");
    // Every listener call happened on the test's own thread.
    for (const auto& id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

} // namespace
