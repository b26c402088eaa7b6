/*
 * Tests the event base through its concrete class TEventSimple, on the null platform with the
 * event manager reset around each test. The tests check what Create fills in, how the status bits
 * combine, how triggers are lowercased and start times shifted and ordered, and what the class
 * registry exposes for a saved event. They also check that Trigger dispatches at once while
 * Register waits for the manager's update, and when Recycle hands back an earlier event instead of
 * a new one.
 */
#include "framework/event/TEventBase.h"

#include "framework/base/TClassRegistry.h"
#include "framework/data/TData.h"
#include "framework/data/TText.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// Resets the manager after the platform fixture is set up and before it is torn down, so listeners
// and queued events from one test never reach the next.
class EventTest : public NullPlatformFixture {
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

TEST_F(EventTest, CreateFillsTheDefaults) {
    // Init reads the clock at 1000 and update reads it at 1250, so the manager's ticks are 1250 -
    // 1000 = 250 when the event is created.
    SetClock(1000);
    EventManager().Init();
    SetClock(1250);
    EventManager().update();
    auto sender = TText::Create("menu");
    auto receiver = std::make_shared<TData>();
    auto event = TEventSimple::Create("Planet.EarnResearchPoints", nullptr, sender, receiver);
    // Create stores the trigger in lower case, and with no data given it supplies an empty record.
    EXPECT_EQ(event->_trigger, "planet.earnresearchpoints");
    ASSERT_NE(event->GetData(), nullptr);
    EXPECT_EQ(event->GetData()->Count(), 0u);
    EXPECT_EQ(event->GetSender(), sender);
    EXPECT_EQ(event->GetReceiver(), receiver);
    EXPECT_EQ(event->getStartTime(), 250); // the manager's ticks
    EXPECT_EQ(event->_channel, 0);
    EXPECT_EQ(event->_status, 0);

    auto data = TData::Create();
    data->AddNumber("planetID", 3);
    // The fifth argument sets the channel.
    auto withData = TEventSimple::Create("x", data, nullptr, nullptr, 1);
    EXPECT_EQ(withData->GetData(), data);
    EXPECT_EQ(withData->_channel, 1);
    // Data that is not a record reads as null.
    withData->_data = TText::Create("text");
    EXPECT_EQ(withData->GetData(), nullptr);
}

TEST_F(EventTest, StatusFlags) {
    auto event = TEventSimple::Create("x");
    EXPECT_FALSE(event->isVeto());
    EXPECT_FALSE(event->isAccepted());
    event->setAccepted(true);
    EXPECT_TRUE(event->isAccepted());
    EXPECT_EQ(event->_status, TEventBase::STATUS_ACCEPTED);
    event->setVeto(true);
    EXPECT_EQ(event->_status, TEventBase::STATUS_ACCEPTED | TEventBase::STATUS_VETO);
    event->setAccepted(false);
    EXPECT_TRUE(event->isVeto());
    EXPECT_FALSE(event->isAccepted());
    // setStatus sets or clears every bit of the mask at once: setting veto, accepted and the extra
    // bit 8 gives 11, so the two named flags together make 3, and clearing veto and 8 leaves
    // accepted alone.
    event->setStatus(TEventBase::STATUS_VETO | TEventBase::STATUS_ACCEPTED | 8, true);
    EXPECT_EQ(event->_status, 11);
    event->setStatus(TEventBase::STATUS_VETO | 8, false);
    EXPECT_EQ(event->_status, TEventBase::STATUS_ACCEPTED);
}

TEST_F(EventTest, TriggerNamesAndStartTimes) {
    auto event = TEventSimple::Create("GUIObject.onSelect");
    // isTrigger compares without regard to case.
    EXPECT_TRUE(event->isTrigger("guiobject.ONSELECT"));
    EXPECT_FALSE(event->isTrigger("guiobject.onDeselect"));
    event->_trigger = "Mixed.Case"; // as a restored event may carry it
    // getTrigger lowercases on read, so a field written directly in mixed case still compares
    // equal to a lowercased name.
    EXPECT_EQ(event->getTrigger(), "mixed.case");

    // setStartTime and delayStart return the event itself, so calls can be chained.
    EXPECT_EQ(event->setStartTime(100), event);
    EXPECT_EQ(event->delayStart(50)->getStartTime(), 150);
    // A negative delay moves the start earlier and may go below zero: 150 - 200 = -50.
    EXPECT_EQ(event->delayStart(-200)->getStartTime(), -50);
    event->setStartTime(std::numeric_limits<int64_t>::max() - 1);
    // Adding 10 to max - 1 stops at the largest int64_t instead of wrapping round.
    EXPECT_EQ(event->delayStart(10)->getStartTime(), std::numeric_limits<int64_t>::max());

    auto early = TEventSimple::Create("a")->setStartTime(5);
    auto late = TEventSimple::Create("b")->setStartTime(6);
    EXPECT_TRUE(TEventBase::StartsBefore(early, late));
    EXPECT_FALSE(TEventBase::StartsBefore(late, early));
    // StartsBefore is a strict comparison, so an event does not start before itself.
    EXPECT_FALSE(TEventBase::StartsBefore(early, early));
}

TEST_F(EventTest, TriggerAndRegisterGoThroughTheManager) {
    int calls = 0;
    EventManager().registerListenerFunction("app.onsystemupdate", [&](const std::shared_ptr<TEventBase>&) {
        ++calls;
        return 0;
    });
    auto event = TEventSimple::Create("App.onSystemUpdate");
    // Trigger runs the listener at once and returns the event. Register only queues it, and the
    // listener runs on the next update.
    EXPECT_EQ(event->Trigger(), event);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event->Register(), event);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EventManager().GetQueuedEvents().size(), 1u);
    EventManager().update();
    EXPECT_EQ(calls, 2);
}

TEST_F(EventTest, OnlyTheConcreteEventCanBeCreatedByName) {
    // Only TEventSimple has a factory in the registry; TEventBase is registered without one.
    const TClassInfo* simple = TClassRegistry::GetInstance().Find("TEventSimple");
    ASSERT_NE(simple, nullptr);
    ASSERT_TRUE(simple->create);
    EXPECT_NE(ObjectAs<TEventSimple>(simple->create()), nullptr);
    const TClassInfo* base = TClassRegistry::GetInstance().Find("TEventBase");
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->create);
    // The event's fields, as a savegame stores a queued event.
    ASSERT_NE(simple->FindField("_startTime"), nullptr);
    EXPECT_EQ(simple->FindField("_startTime")->typeName, "Long");
    EXPECT_EQ(simple->FindField("_trigger")->typeName, "String");
    EXPECT_NE(simple->FindField("_data"), nullptr);
    EXPECT_NE(simple->FindField("_channel"), nullptr);
}

// An event sent once per ship is reused only when nobody kept it: a kept
// event and its numbers stay as they were sent, a veto does not carry over,
// and a listener adding entries gets a fresh record next time.
TEST_F(EventTest, RecycledEventsNeverChangeWhatAListenerKept) {
    std::vector<std::shared_ptr<TEventBase>> kept;
    std::vector<int32_t> seen;
    // Set by the test between sends, these decide whether the listener keeps the event, vetoes it
    // or adds an entry to its record.
    bool keep = false;
    bool veto = false;
    bool addEntry = false;
    EventManager().registerListenerFunction("planet.spawnship",
                                            [&](const std::shared_ptr<TEventBase>& event) {
                                                EXPECT_FALSE(event->isVeto());
                                                // Records each event's target, or -1 if it has none,
                                                // to show that every send reached the listener with
                                                // its own number.
                                                seen.push_back(event->GetData()->GetInt("target", -1));
                                                if (keep) {
                                                    kept.push_back(event);
                                                }
                                                if (addEntry) {
                                                    event->GetData()->AddNumber("extra", 1);
                                                }
                                                event->setVeto(veto);
                                                return 0;
                                            });
    std::shared_ptr<TEventSimple> spare;
    const auto send = [&](int32_t target) {
        // Recycle returns the spare's record when it reuses the event. Otherwise it returns null,
        // and the test reads the record of the new event now held in spare.
        std::shared_ptr<TData> data = TEventSimple::Recycle(spare, "Planet.SpawnShip", nullptr, 1);
        const bool reused = data != nullptr;
        if (!data) {
            data = spare->GetData();
        }
        data->AddNumber(TData::SharedKey("target"), target);
        // Drops the test's own hold on the record before the dispatch.
        data.reset();
        const std::shared_ptr<TEventSimple> event = spare;
        event->Trigger();
        return reused;
    };
    // The first send has no spare to reuse. The next two reuse it, and the listener's check shows
    // that the veto set during the third does not reach the fourth.
    EXPECT_FALSE(send(1));
    EXPECT_TRUE(send(2));
    veto = true;
    EXPECT_TRUE(send(3));
    veto = false;
    keep = true;
    // The listener keeps this fourth event, so the fifth send cannot reuse it.
    EXPECT_TRUE(send(4));
    keep = false;
    EXPECT_FALSE(send(5)); // the last one is kept: a new event
    addEntry = true;
    EXPECT_TRUE(send(6));
    addEntry = false;
    EXPECT_FALSE(send(7)); // its record has an entry more: made afresh
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(kept.size(), 1u);
    // The kept event still carries target 4 and its trigger, though three more sends ran after it.
    EXPECT_EQ(kept[0]->GetData()->GetInt("target", -1), 4);
    EXPECT_EQ(kept[0]->getTrigger(), "planet.spawnship");
}

} // namespace
