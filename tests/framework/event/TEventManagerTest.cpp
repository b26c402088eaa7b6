/*
 * Tests the event manager: registration under case-insensitive triggers, dispatch in registration
 * order, and sender and receiver limits by object, by class name and by text. It also covers
 * vetoes and the event's own hook, changes made to the listener lists during a dispatch, and
 * removal by link, listener, trigger and limit. The later tests cover the time queue: sorting at
 * Init, dispatch when due, events sent from other threads, and saving and restoring the queue.
 * Each test starts from a reset, unstarted manager and collects the listener runs in calls, in the
 * order they happen.
 */
#include "framework/event/TEventManager.h"

#include "framework/base/TClassRegistry.h"
#include "framework/data/TData.h"
#include "framework/data/TText.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventListenerRunFunction.h"
#include "framework/event/TEventSimple.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A small widget family for listeners limited to a class name.
class TBusTestWidget : public TObject {
    ORBIVANE_CLASS(TBusTestWidget, TObject)
};
// Button derives from Widget and FancyButton from Button, while Label is a Widget but not a
// Button; the class-name limits below test these ancestries.
class TBusTestButton : public TBusTestWidget {
    ORBIVANE_CLASS(TBusTestButton, TBusTestWidget)
};
class TBusTestFancyButton : public TBusTestButton {
    ORBIVANE_CLASS(TBusTestFancyButton, TBusTestButton)
};
class TBusTestLabel : public TBusTestWidget {
    ORBIVANE_CLASS(TBusTestLabel, TBusTestWidget)
};

// An event whose own hook counts how often it ran.
class TBusTestEvent : public TEventSimple {
    ORBIVANE_CLASS(TBusTestEvent, TEventSimple)
public:
    // The manager runs this hook after the listeners, unless one of them vetoed the event.
    void onEvent() override { ++hookRuns; }
    int hookRuns = 0;
};

} // namespace

// Each test class is defined with no reflected members; the class-name limits match against these
// names and their bases.
ORBIVANE_DEFINE_CLASS(TBusTestWidget, NoMembers<TBusTestWidget>)
ORBIVANE_DEFINE_CLASS(TBusTestButton, NoMembers<TBusTestButton>)
ORBIVANE_DEFINE_CLASS(TBusTestFancyButton, NoMembers<TBusTestFancyButton>)
ORBIVANE_DEFINE_CLASS(TBusTestLabel, NoMembers<TBusTestLabel>)
ORBIVANE_DEFINE_CLASS(TBusTestEvent, NoMembers<TBusTestEvent>)

namespace {

// A fresh, unstarted event manager on the null platform for every test.
class EventBusTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        EventManager().Reset();
    }
    void TearDown() override {
        EventManager().Reset();
        NullPlatformFixture::TearDown();
    }

    // A function listener that appends `name` to `calls`.
    TEventListenerLinkPtr record(const std::string& trigger, const std::string& name,
                                 TObjectPtr limitSender = nullptr, TObjectPtr limitReceiver = nullptr) {
        // The lambda copies name and captures the fixture, so it appends to this test's calls; the
        // reset in TearDown drops the registration.
        return EventManager().registerListenerFunction(
            trigger,
            [this, name](const std::shared_ptr<TEventBase>&) {
                calls.push_back(name);
                return 0;
            },
            std::move(limitSender), std::move(limitReceiver));
    }

    // Built without Create, so the trigger keeps the spelling it is given, and the test can read
    // hookRuns on the concrete type.
    static std::shared_ptr<TBusTestEvent> testEvent(const std::string& trigger, TObjectPtr sender = nullptr) {
        auto event = std::make_shared<TBusTestEvent>();
        event->_trigger = trigger;
        event->_sender = std::move(sender);
        return event;
    }

    std::vector<std::string> calls;
};

TEST_F(EventBusTest, TriggerNamesMatchWithoutRegardToCase) {
    record("guiobject.onclick", "lower");
    record("GUIObject.OnClick", "mixed");
    // Two spellings of one trigger land in one list with two entries.
    EXPECT_EQ(EventManager().GetRegisteredListenersCount(), 2);
    auto event = TEventSimple::Create("guiobject.OnClick");
    EXPECT_EQ(event->getTrigger(), "guiobject.onclick");
    EXPECT_EQ(EventManager().triggerEvent(event), 2);
    // An event built by hand keeps its spelling and still finds the list.
    EXPECT_EQ(EventManager().triggerEvent(testEvent("GUIOBJECT.ONCLICK")), 2);
    // Each dispatch runs both listeners in the order they were registered.
    EXPECT_EQ(calls, (std::vector<std::string>{"lower", "mixed", "lower", "mixed"}));
    // An unknown trigger and a null event each dispatch nothing and return 0.
    EXPECT_EQ(EventManager().triggerEvent(TEventSimple::Create("guiobject.onDraw")), 0);
    EXPECT_EQ(EventManager().triggerEvent(nullptr), 0);
}

TEST_F(EventBusTest, ListenersRunInRegistrationOrder) {
    record("Planet.SetOwner", "first");
    record("Planet.SetOwner", "second");
    record("Planet.SpawnShip", "other");
    record("Planet.SetOwner", "third");
    // Trigger returns the event, whose trigger reads lowercased, and the listener on another
    // trigger does not run.
    EXPECT_EQ(TEventSimple::Create("Planet.SetOwner")->Trigger()->getTrigger(), "planet.setowner");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(EventBusTest, SenderAndReceiverLimits) {
    auto a = std::make_shared<TBusTestLabel>();
    auto b = std::make_shared<TBusTestLabel>();
    // The first listener limits the sender to a, the second limits the receiver to b, and the
    // third needs both.
    record("ship.arrivetarget", "fromA", a);
    record("ship.arrivetarget", "toB", nullptr, b);
    record("ship.arrivetarget", "fromAtoB", a, b);

    struct Case {
        TObjectPtr sender, receiver;
        std::vector<std::string> expected;
    } cases[] = {
        {a, nullptr, {"fromA"}},
        {b, nullptr, {}},
        {nullptr, nullptr, {}},
        {nullptr, b, {"toB"}},
        {a, b, {"fromA", "toB", "fromAtoB"}},
        {b, a, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        // In every case the result counts all three listeners on the trigger, even those whose
        // limits rejected the event; calls shows which ones actually ran.
        EXPECT_EQ(EventManager().triggerEvent(
                      TEventSimple::Create("Ship.ArriveTarget", nullptr, c.sender, c.receiver)),
                  3);
        EXPECT_EQ(calls, c.expected);
    }
}

// An object limit does not keep its object alive: a widget that keeps the
// link of a listener limited to itself is freed, and the listener then
// matches no sender (a new object at the same place included).
TEST_F(EventBusTest, AnObjectLimitIsHeldWeakly) {
    // The owner holds the link to a listener limited to itself. If the limit held the owner
    // strongly, the two would keep each other alive and watch would not expire.
    struct TLinkOwner : TBusTestLabel {
        TEventListenerLinkPtr link;
    };
    auto owner = std::make_shared<TLinkOwner>();
    std::weak_ptr<TLinkOwner> watch = owner;
    owner->link = record("gui.onclick", "own", owner);
    EXPECT_EQ(EventManager().triggerEvent(TEventSimple::Create("gui.onclick", nullptr, owner)), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
    owner.reset();
    EXPECT_TRUE(watch.expired());
    calls.clear();
    auto stranger = std::make_shared<TBusTestLabel>();
    // The listener with the dead limit is still registered and counted, but a different object
    // does not match it.
    EXPECT_EQ(EventManager().triggerEvent(TEventSimple::Create("gui.onclick", nullptr, stranger)), 1);
    EXPECT_TRUE(calls.empty());
    // A text limit is kept, though nothing else holds it.
    record("gui.onclick", "named", TText::Create("menu"));
    EXPECT_EQ(
        EventManager().triggerEvent(TEventSimple::Create("gui.onclick", nullptr, TText::Create("menu"))), 2);
    EXPECT_EQ(calls, std::vector<std::string>{"named"});
}

TEST_F(EventBusTest, LimitsByClassNameAndByText) {
    // A text limit naming a registered class matches senders of that class or of a subclass. Any
    // other text matches only a text sender with the same characters.
    record("guiobject.onclick", "buttons", TText::Create("TBusTestButton"));
    record("guiobject.onclick", "abc", TText::Create("abc"));
    record("guiobject.onclick", "unknown class", TText::Create("TNoSuchClass"));

    struct Case {
        TObjectPtr sender;
        std::vector<std::string> expected;
    } cases[] = {
        {std::make_shared<TBusTestButton>(), {"buttons"}},
        {std::make_shared<TBusTestFancyButton>(), {"buttons"}},
        {std::make_shared<TBusTestLabel>(), {}},
        {std::make_shared<TBusTestWidget>(), {}},
        {TText::Create("abc"), {"abc"}},
        {TText::Create("ABC"), {}},
        {TText::Create(""), {}},
        {TText::Create("TBusTestButton"), {"buttons"}}, // two equal texts
    };
    // Label and plain Widget are not Buttons. Text comparison is case-sensitive, unlike class
    // names, an empty text matches nothing, and a text equal to a class name matches as text.
    for (const Case& c : cases) {
        calls.clear();
        EventManager().triggerEvent(TEventSimple::Create("guiobject.onclick", nullptr, c.sender));
        EXPECT_EQ(calls, c.expected) << c.sender->ToString();
    }
}

TEST_F(EventBusTest, ObjectsAreEqualRules) {
    auto button = std::make_shared<TBusTestButton>();
    auto fancy = std::make_shared<TBusTestFancyButton>();
    auto text = TText::Create("abc");
    struct Case {
        TObjectPtr value, limit;
        bool equal;
    } cases[] = {
        {nullptr, button, false},
        {button, nullptr, false},
        {button, button, true},
        {button, fancy, false},                                // two objects, neither a text
        {fancy, TText::Create("tbustestbutton"), true},        // class names ignore case
        {button, TText::Create("TBusTestFancyButton"), false}, // a base is not its derived class
        {button, TText::Create("Object"), true},               // the root class
        {button, TText::Create(""), false},
        {text, text, true},
        {text, TText::Create("abc"), true},
        {text, TText::Create("abd"), false},
        {TText::Create(""), TText::Create(""), false},
        {text, TText::Create("String"), false}, // a text is never matched by class name
        {std::make_shared<TData>(), TText::Create("TData"), true},
    };
    for (const Case& c : cases) {
        // The value comes first and the limit second, and the rule is not symmetric. FancyButton
        // matches the lowercased name of its base, but a Button does not match the name of its
        // derived class, and a text naming Object matches a class instance. A null on either side
        // fails, two empty texts fail, and a text value is not matched by a class name.
        EXPECT_EQ(TEventManager::ObjectsAreEqual(c.value, c.limit), c.equal)
            << (c.value ? c.value->ToString() : "null") << " / " << (c.limit ? c.limit->ToString() : "null");
    }
}

TEST_F(EventBusTest, AVetoStopsTheRemainingListenersAndTheHook) {
    record("toastmessage.onClose", "first");
    // This middle listener vetoes, so the third one does not run.
    EventManager().registerListenerFunction("toastmessage.onClose",
                                            [this](const std::shared_ptr<TEventBase>& e) {
                                                calls.push_back("veto");
                                                e->setVeto();
                                                return 0;
                                            });
    record("toastmessage.onClose", "third");

    auto event = testEvent("toastmessage.onclose");
    EXPECT_EQ(EventManager().triggerEvent(event), 3); // all registered ones count
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "veto"}));
    EXPECT_TRUE(event->isVeto());
    // The veto also skips the event's own hook.
    EXPECT_EQ(event->hookRuns, 0);

    // Without a veto the hook runs after the listeners, and also without any listener.
    auto quiet = testEvent("toastmessage.onOpen");
    EXPECT_EQ(EventManager().triggerEvent(quiet), 0);
    // With no listener the result is 0, but the hook still runs once.
    EXPECT_EQ(quiet->hookRuns, 1);
}

TEST_F(EventBusTest, ChangesDuringADispatchApplyToTheNextEvent) {
    TEventListenerLinkPtr second;
    TEventListenerLinkPtr self;
    bool changed = false;
    // On its first run this listener removes second and adds a new listener in the middle of the
    // dispatch; the flag stops it doing so on the next event.
    EventManager().registerListenerFunction("App.onUpdate", [&](const std::shared_ptr<TEventBase>&) {
        calls.push_back("first");
        if (!changed) {
            changed = true;
            EventManager().unregisterListenerByLink(second);
            record("App.onUpdate", "added");
        }
        return 0;
    });
    second = record("App.onUpdate", "second");
    // This listener removes itself through its own link while it runs.
    self = EventManager().registerListenerFunction("App.onUpdate", [&](const std::shared_ptr<TEventBase>&) {
        calls.push_back("once");
        EventManager().unregisterListenerByLink(self);
        return 0;
    });

    // The first dispatch works from the list as it was when it began: second still runs though
    // removed, the added listener does not, and the result is 3.
    EXPECT_EQ(EventManager().triggerEvent(TEventSimple::Create("App.onUpdate")), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "once"}));
    calls.clear();
    // Second and once are gone now, and added runs after first: two listeners.
    EXPECT_EQ(EventManager().triggerEvent(TEventSimple::Create("App.onUpdate")), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_FALSE(second->IsLinked());
    EXPECT_FALSE(self->IsLinked());
}

TEST_F(EventBusTest, LinksRemoveExactlyTheirEntryAndStaySafe) {
    TEventManager& manager = EventManager();
    auto a = record("Planet.SetOwner", "a");
    auto b = record("Planet.SetOwner", "b");
    auto c = record("Planet.SpawnShip", "c");
    auto d = record("Planet.SpawnShip", "d");
    auto e = record("Ship.ArriveTarget", "e");
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 5);
    EXPECT_EQ(a->GetTrigger(), "planet.setowner");
    ASSERT_NE(a->GetListener(), nullptr);

    manager.unregisterListenerByLink(a);
    manager.unregisterListenerByLink(a); // already removed: nothing happens
    manager.unregisterListenerByLink(nullptr);
    EXPECT_FALSE(a->IsLinked());
    EXPECT_TRUE(b->IsLinked());
    // Removing a by its link leaves b on the same trigger: 5 - 1 = 4.
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 4);

    // Null entries in a batch are skipped. c and e go, leaving b and d.
    manager.unregisterListenersByLinks({c, nullptr, e});
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 2);
    // The std::list form behaves the same way: b goes, leaving d.
    manager.unregisterListenersByLinkList(std::list<TEventListenerLinkPtr>{b, nullptr});
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 1);

    // Dropping a whole list unlinks its links; removing them later is harmless.
    manager.unregisterListenersByTrigger("PLANET.SPAWNSHIP");
    // The trigger name is matched without regard to case, so d is unlinked with its whole list.
    EXPECT_FALSE(d->IsLinked());
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 0);
    manager.unregisterListenerByLink(d);
    // An unknown trigger is ignored.
    manager.unregisterListenersByTrigger("no.such.trigger");

    manager.triggerEvent(TEventSimple::Create("Planet.SetOwner"));
    manager.triggerEvent(TEventSimple::Create("Planet.SpawnShip"));
    EXPECT_TRUE(calls.empty());
    // A null listener cannot be registered and gives no link.
    EXPECT_EQ(manager.registerListener("x", nullptr), nullptr);
}

TEST_F(EventBusTest, UnregisterByListenerObject) {
    TEventManager& manager = EventManager();
    auto link = record("App.onDraw", "draw");
    record("App.onDraw", "other");
    // A null listener, or a listener given under another trigger, removes nothing.
    manager.unregisterListener("app.ondraw", nullptr);
    manager.unregisterListener("App.onUpdate", link->GetListener()); // wrong trigger
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 2);
    // With the right trigger, in any case, only that listener's entry goes.
    manager.unregisterListener("App.OnDraw", link->GetListener());
    EXPECT_FALSE(link->IsLinked());
    manager.triggerEvent(TEventSimple::Create("App.onDraw"));
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
}

TEST_F(EventBusTest, UnregisterByLimits) {
    TEventManager& manager = EventManager();
    auto planet = std::make_shared<TBusTestLabel>();
    auto button = std::make_shared<TBusTestButton>();
    auto fromPlanet = record("Planet.SetOwner", "fromPlanet", planet);
    auto toPlanet = record("Planet.SetOwner", "toPlanet", nullptr, planet);
    auto fromButton = record("guiobject.onclick", "fromButton", button);
    auto fromButtonToPlanet = record("guiobject.onclick", "fromButtonToPlanet", button, planet);
    auto free = record("guiobject.onclick", "free");

    // Limited removal within one trigger: senders compared with senders.
    manager.unregisterListenersByTrigger("guiobject.onclick", button, planet);
    // Only entries on that trigger whose sender and receiver limits both equal the given ones go.
    // fromButton has no receiver limit and free has no limits at all, so both stay.
    EXPECT_FALSE(fromButtonToPlanet->IsLinked());
    EXPECT_TRUE(fromButton->IsLinked());
    EXPECT_TRUE(free->IsLinked());

    // A class name removes every listener limited to an object of that class.
    manager.unregisterListenerByLimit(TText::Create("TBusTestWidget"), nullptr);
    // The first argument is compared with sender limits. planet is a Label and button a Button,
    // both Widgets, so both sender-limited listeners go, while toPlanet, limited only by receiver,
    // stays.
    EXPECT_FALSE(fromPlanet->IsLinked());
    EXPECT_FALSE(fromButton->IsLinked());
    EXPECT_TRUE(toPlanet->IsLinked());
    EXPECT_TRUE(free->IsLinked());

    manager.unregisterListenerByLimit(nullptr, nullptr); // no limit: nothing removed
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 2);
    // A receiver object removes toPlanet, the last receiver-limited entry.
    manager.unregisterListenerByLimit(nullptr, planet);
    EXPECT_FALSE(toPlanet->IsLinked());
    EXPECT_EQ(manager.GetRegisteredListenersCount(), 1);
}

TEST_F(EventBusTest, InitSortsWhatWasQueuedBeforeStart) {
    TEventManager& manager = EventManager();
    // Before Init the manager is not started, its ticks read -1, and a new event takes that -1 as
    // its start time.
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.getTicks(), -1);
    EXPECT_EQ(TEventSimple::Create("a")->getStartTime(), -1);
    const int64_t starts[] = {300, 100, 200, 100};
    std::vector<std::shared_ptr<TEventBase>> events;
    for (const int64_t start : starts) {
        // Register returns the event, so each one can be kept to check its place; they are queued
        // with starts 300, 100, 200, 100.
        events.push_back(TEventSimple::Create("x")->setStartTime(start)->Register());
    }
    EXPECT_FALSE(manager.isFinished());
    SetClock(50);
    // Init takes the clock reading of 50 as tick zero and sorts the queue by start time.
    manager.Init();
    EXPECT_TRUE(manager.isStarted());
    EXPECT_EQ(manager.getTicks(), 0); // the time-gone clock starts at its first reading
    const std::vector<std::shared_ptr<TEventBase>> sorted = manager.GetQueuedEvents();
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0], events[1]); // equal start times keep their order
    EXPECT_EQ(sorted[1], events[3]);
    EXPECT_EQ(sorted[2], events[2]);
    EXPECT_EQ(sorted[3], events[0]);

    // Later calls change nothing.
    SetClock(80);
    manager.Init();
    EXPECT_EQ(manager.getTicks(), 0);
}

TEST_F(EventBusTest, QueuedEventsRunWhenDueAndAnEarlyHeadBlocks) {
    TEventManager& manager = EventManager();
    record("later", "later");
    record("now", "now");
    record("past", "past");
    manager.update(); // starts the manager at tick 0
    // Once started, a new event's start time is the current tick, 0.
    EXPECT_EQ(TEventSimple::Create("x")->getStartTime(), 0);

    // later starts at 0 + 500 and is queued ahead of now, which starts at 0.
    TEventSimple::Create("later")->delayStart(500)->Register();
    TEventSimple::Create("now")->Register();
    SetClock(100);
    manager.update();
    EXPECT_TRUE(calls.empty()); // "later" is due at 500 and holds "now" back
    EXPECT_EQ(manager.getTicks(), 100);
    SetClock(600);
    manager.update(); // compared with the previous update (100)
    EXPECT_TRUE(calls.empty());
    SetClock(700);
    // At 700 the previous tick is 600, which has reached 500, so later runs, and now, already due,
    // follows in queue order.
    manager.update();
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "now"}));
    EXPECT_TRUE(manager.isFinished());

    calls.clear();
    // A start time before the current tick is merely overdue and runs at the next update.
    TEventSimple::Create("past")->setStartTime(-100)->Register();
    TEventSimple::Create("")->Register(); // no trigger: dropped without a dispatch
    SetClock(710);
    manager.update();
    EXPECT_EQ(calls, std::vector<std::string>{"past"});
    // The queue is empty again, as the event with an empty trigger was removed too.
    EXPECT_TRUE(manager.isFinished());
}

TEST_F(EventBusTest, EventsFromOtherThreadsWaitForTheMainThread) {
    TEventManager& manager = EventManager();
    record("RegistryLoader.onLoadResource", "loaded");
    manager.update();
    int32_t result = -1;
    // Off the main thread, triggerEvent does not dispatch: it queues the event and returns 0, on
    // channel 1 or 0 alike.
    std::thread loader([&] {
        auto event = TEventSimple::Create("RegistryLoader.onLoadResource", nullptr, nullptr, nullptr, 1);
        result = manager.triggerEvent(event);
        manager.triggerEvent(TEventSimple::Create("RegistryLoader.onLoadResource")); // channel 0 too
        manager.update(); // only the main thread dispatches
        EXPECT_FALSE(manager.IsMainThread());
    });
    loader.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(calls.empty());
    // Both events wait in the queue until the main thread calls update.
    EXPECT_EQ(manager.GetQueuedEvents().size(), 2u);
    EXPECT_TRUE(manager.IsMainThread());
    // The main thread's update runs both queued events, in the order they were sent.
    manager.update();
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "loaded"}));
    EXPECT_TRUE(manager.isFinished());
}

TEST_F(EventBusTest, ThereIsOnlyOneManager) {
    // Both calls return the same instance.
    EXPECT_EQ(&EventManager(), &EventManager());
    const TClassInfo* info = TClassRegistry::GetInstance().Find("TEventManager");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->create); // a data file cannot make a second one
}

TEST_F(EventBusTest, TheQueueCanBeSavedAndRestored) {
    TEventManager& manager = EventManager();
    record("SaveGame.OnLoad", "restored");
    auto event = TEventSimple::Create("SaveGame.OnLoad")->setStartTime(40);
    // SetQueuedEvents drops the null entry and keeps the event.
    manager.SetQueuedEvents({nullptr, event});
    ASSERT_EQ(manager.GetQueuedEvents().size(), 1u);
    // Setting the ticks marks the manager as started at tick 40, so the event due at 40 runs on
    // the next update.
    manager.SetTicks(40);
    EXPECT_TRUE(manager.isStarted());
    manager.update();
    EXPECT_EQ(calls, std::vector<std::string>{"restored"});
}

} // namespace
