/*
 * Tests the two listener kinds: one wraps a callable, the other calls a named reflected method on
 * an object it holds weakly. OnEvent gives 0 when nothing can run (a null event, no function, a
 * missing method or a dead object) and 1 when a sender or receiver limit rejects the event.
 * Otherwise a function listener returns the function's result, while a method listener returns 1.
 * Registered listeners are still counted by triggerEvent when their method is missing or their
 * object is gone.
 */
#include "framework/event/TEventListenerRunFunction.h"
#include "framework/event/TEventListenerRunMethod.h"

#include "framework/data/TText.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A listener class with methods callable by name.
class TBusTestSpace : public TObject {
    ORBIVANE_CLASS(TBusTestSpace, TObject)
public:
    int onPlanetSpawnsShip(const std::shared_ptr<TEventBase>& event) {
        seen.push_back("spawn:" + event->getTrigger());
        // Through TEventListenerRunMethod this 7 does not come back: OnEvent returns 1, as the
        // test below checks.
        return 7;
    }
    std::vector<std::string> seen;
};

// Declares no methods of its own, so a call by name must find onPlanetSpawnsShip through the base
// class.
class TBusTestBigSpace : public TBusTestSpace {
    ORBIVANE_CLASS(TBusTestBigSpace, TBusTestSpace)
};

} // namespace

// Registers onPlanetSpawnsShip by name, which is how a method listener finds it.
ORBIVANE_DEFINE_CLASS(TBusTestSpace, [](TClassBuilder<TBusTestSpace>& c) {
    c.Method("onPlanetSpawnsShip", &TBusTestSpace::onPlanetSpawnsShip);
})
ORBIVANE_DEFINE_CLASS(TBusTestBigSpace, NoMembers<TBusTestBigSpace>)

namespace {

class EventListenerTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        EventManager().Reset();
    }
    void TearDown() override {
        EventManager().Reset();
        NullPlatformFixture::TearDown();
    }
};

TEST_F(EventListenerTest, FunctionListenerResults) {
    auto sender = TText::Create("hud");
    auto listener =
        TEventListenerRunFunction::Create([](const std::shared_ptr<TEventBase>&) { return 42; }, sender);
    // A null event runs nothing and gives 0, and a sender other than the limit text, or no sender
    // at all, gives 1.
    EXPECT_EQ(listener->OnEvent(nullptr), 0);
    EXPECT_EQ(listener->OnEvent(TEventSimple::Create("x", nullptr, TText::Create("menu"))), 1); // ignored
    EXPECT_EQ(listener->OnEvent(TEventSimple::Create("x")), 1);                                 // no sender
    EXPECT_EQ(listener->OnEvent(TEventSimple::Create("x", nullptr, TText::Create("hud"))), 42);
    // ignoreEvent treats a null event as ignored.
    EXPECT_TRUE(listener->ignoreEvent(nullptr));

    auto empty = TEventListenerRunFunction::Create(nullptr);
    EXPECT_EQ(empty->OnEvent(TEventSimple::Create("x")), 0);
}

TEST_F(EventListenerTest, MethodsAreCalledByNameThroughBaseClasses) {
    auto space = std::make_shared<TBusTestBigSpace>();
    // The name is matched without regard to case, and the object's class finds the method only
    // through its base.
    auto listener = TEventListenerRunMethod::Create(space, "ONPLANETSPAWNSSHIP");
    EXPECT_EQ(listener->OnEvent(TEventSimple::Create("Planet.SpawnShip")), 1); // not the method's own result
    EXPECT_EQ(space->seen, std::vector<std::string>{"spawn:planet.spawnship"});
    EXPECT_EQ(listener->OnEvent(nullptr), 0);

    // The fourth argument limits the receiver to space, and an event with no receiver fails that
    // limit.
    auto limited = TEventListenerRunMethod::Create(space, "onPlanetSpawnsShip", nullptr, space);
    EXPECT_EQ(limited->OnEvent(TEventSimple::Create("Planet.SpawnShip")), 1); // ignored: no receiver
    EXPECT_EQ(space->seen.size(), 1u);
}

TEST_F(EventListenerTest, AMissingMethodIsLoggedAndTheDispatchGoesOn) {
    auto space = std::make_shared<TBusTestSpace>();
    EventManager().registerListenerMethod("Planet.SpawnShip", space, "onNoSuchMethod");
    EventManager().registerListenerMethod("Planet.SpawnShip", space, "onPlanetSpawnsShip");
    auto missing = TEventListenerRunMethod::Create(space, "onNoSuchMethod");
    EXPECT_EQ(missing->OnEvent(TEventSimple::Create("x")), 0);
    // Both registrations are counted, and the missing method does not stop the second listener
    // from running.
    EXPECT_EQ(EventManager().triggerEvent(TEventSimple::Create("planet.spawnShip")), 2);
    EXPECT_EQ(space->seen, std::vector<std::string>{"spawn:planet.spawnship"});
}

TEST_F(EventListenerTest, AMethodListenerDoesNotKeepItsObjectAlive) {
    auto space = std::make_shared<TBusTestSpace>();
    std::weak_ptr<TBusTestSpace> watch = space;
    auto link = EventManager().registerListenerMethod("Planet.SpawnShip", space, "onPlanetSpawnsShip");
    space.reset();
    EXPECT_TRUE(watch.expired());
    // Once the object is gone the listener runs nothing and returns 0, but its registration stays
    // and is still counted.
    EXPECT_EQ(link->GetListener()->OnEvent(TEventSimple::Create("Planet.SpawnShip")), 0);
    EXPECT_EQ(EventManager().triggerEvent(TEventSimple::Create("Planet.SpawnShip")), 1);
}

} // namespace
