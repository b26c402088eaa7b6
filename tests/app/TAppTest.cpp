#include "app/TApp.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/time/TDeltaTimer.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An application without a window whose frames move the fake clock on, so
// that the main loop runs by itself; it quits after a number of updates.
class TCountingApp : public TApp {
public:
    explicit TCountingApp(TNullPlatform* platform) : platform(platform) {}
    void Prepare() override { TDeltaTimer::GetInstance().Init(30, -1, 60); }
    void Update() override {
        log.push_back("update");
        if (++updates >= 6) {
            exitApp = 1;
        }
    }
    void Render() override {
        log.push_back("render");
        platform->fakeMillis += 10;
    }
    TNullPlatform* platform;
    int updates = 0;
    std::vector<std::string> log;
};

using TAppTest = NullPlatformFixture;

TEST_F(TAppTest, TheLoopFiresItsEventsAndRunsQueuedEventsOncePerPass) {
    TEventManager& events = EventManager();
    events.Reset();
    TCountingApp app(null);
    int updateEvents = 0, systemEvents = 0, drawEvents = 0, queuedRuns = 0;
    auto count = [](int& counter) {
        return [&counter](const std::shared_ptr<TEventBase>&) { return ++counter; };
    };
    events.registerListenerFunction("app.onupdate", count(updateEvents), nullptr, nullptr);
    events.registerListenerFunction("App.onSystemUpdate", count(systemEvents), nullptr, nullptr);
    events.registerListenerFunction("APP.ONDRAW", count(drawEvents), nullptr, nullptr);
    events.registerListenerFunction(
        "test.queued",
        [&](const std::shared_ptr<TEventBase>&) {
            app.log.push_back("queued");
            return ++queuedRuns;
        },
        nullptr, nullptr);
    TEventSimple::Create("test.queued")->Register();

    app.Run();

    EXPECT_EQ(app.updates, 6);
    EXPECT_EQ(updateEvents, 6);
    EXPECT_GT(systemEvents, updateEvents); // 60 system updates per second against 30
    EXPECT_EQ(drawEvents, static_cast<int>(std::count(app.log.begin(), app.log.end(), "render")));
    // The queued event ran once, after the first pass's frame.
    EXPECT_EQ(queuedRuns, 1);
    ASSERT_GE(app.log.size(), 2u);
    EXPECT_EQ(app.log[0], "render");
    EXPECT_EQ(app.log[1], "queued");
    events.Reset();
}

} // namespace
