#include "framework/event/TEventListenerLink.h"
#include "framework/time/Time.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace {

using TGUIManagerTest = GUIFixture;

const std::vector<std::string> CLICK_EVENTS = {"guiobject.OnClick", "guiobject.OnSingleClick",
                                               "guiobject.OnDoubleClick"};
const std::vector<std::string> MOUSE_EVENTS = {"guiobject.OnMouseEnter", "guiobject.OnMouseDown",
                                               "guiobject.OnHit", "guiobject.OnClick"};

// Click sequences on one widget (id 1) and what the widget hears. The
// mouse treats presses within 250 ms as one sequence and a press held over
// 400 ms as a long click, which the GUI gives out as a right click.
TEST_F(TGUIManagerTest, ClickSequencesGiveClickSingleDoubleAndLongClickEvents) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> clicks; // (start after the first press, hold)
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{0, 100}}, {"guiobject.onclick:1:1", "guiobject.onsingleclick:1:1"}},
        {{{0, 300}}, {"guiobject.onsingleclick:1:1"}},
        {{{0, 500}}, {"guiobject.onclick:1:2"}},
        {{{0, 50}, {100, 50}},
         {"guiobject.onclick:1:1", "guiobject.onclick:1:1", "guiobject.ondoubleclick:1:1"}},
    };
    for (const Case& c : cases) {
        ResetGUI();
        TTestWidget::Make(10, 10, 50, 20);
        Listen(CLICK_EVENTS);
        MoveTo(20, 15);
        Update();
        const int32_t pressAt = Now();
        for (const auto& [start, hold] : c.clicks) {
            null->ScriptClick(pressAt + start, 1, hold);
        }
        UpdateFor(1000);
        EXPECT_EQ(events, c.expected) << "first hold " << c.clicks[0].second;
        // A one-click sequence closes in the first update more than 250 ms
        // after its press (seen by the next update), and never before the
        // release is seen and the click reported an update later.
        const auto single = std::find(events.begin(), events.end(), "guiobject.onsingleclick:1:1");
        if (single != events.end()) {
            const int32_t at = eventTimes[static_cast<size_t>(single - events.begin())];
            EXPECT_GT(at, pressAt + 250);
            EXPECT_LE(at, std::max(pressAt + 250, pressAt + c.clicks[0].second) + 2 * UPDATE_MS);
        }
    }
}

// A quick click on a second widget after a click on the first, within the
// double-click time, is the second widget's click, at its own place.
TEST_F(TGUIManagerTest, AQuickClickOnAnotherWidgetGoesToThatWidget) {
    TTestWidget::Make(10, 10, 50, 20);
    TTestWidget::Make(100, 10, 50, 20);
    Listen({"guiobject.OnClick"});
    MoveTo(20, 15);
    Update();
    const int32_t pressAt = Now();
    null->ScriptClick(pressAt, 1, 40);
    null->ScriptMove(pressAt + 100, 240, 30); // (120, 15)
    null->ScriptClick(pressAt + 120, 1, 40);
    UpdateFor(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"guiobject.onclick:1:1", "guiobject.onclick:2:1"}));
}

// Two overlapping widgets: only the one on top hears press, hover and
// click; of equal z-indexes the one added later is on top.
TEST_F(TGUIManagerTest, OnlyTheTopmostOfTwoOverlappingWidgetsTakesTheMouse) {
    struct Case {
        int32_t zFirst, zSecond;
        int64_t winner;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{5, 0, 1}, Case{0, 5, 2}, Case{INT_MIN, INT_MAX, 2}}) {
        ResetGUI();
        auto first = TTestWidget::Make(10, 10, 50, 50);
        auto second = TTestWidget::Make(30, 30, 50, 50);
        first->SetZIndex(c.zFirst);
        second->SetZIndex(c.zSecond);
        const auto lower = c.winner == 1 ? second : first;
        // The lower one is hovered where it is alone.
        MoveTo(c.winner == 1 ? 70 : 15, c.winner == 1 ? 70 : 15);
        Update();
        ASSERT_TRUE(lower->IsHovered());
        Listen(MOUSE_EVENTS);
        Listen({"guiobject.OnMouseOver"});
        MoveTo(40, 40);
        Update();
        null->ScriptClick(Now(), 1, 100);
        UpdateFor(200);
        ASSERT_FALSE(events.empty());
        for (const std::string& line : events) {
            EXPECT_EQ(Sender(line), c.winner) << line;
        }
        EXPECT_TRUE(GUIManager().List.back()->_id == c.winner);
        EXPECT_TRUE(lower->IsHovered()) << "keeps the hover status it had";
    }
}

// A wheel movement over a child whose listener accepts it is not seen by
// the parent nor by a widget below the parent.
TEST_F(TGUIManagerTest, WheelAcceptedByAChildStopsThere) {
    for (const bool accept : {true, false}) {
        ResetGUI();
        auto below = TTestWidget::Make(10, 10, 100, 100);
        auto parent = TTestWidget::Make(10, 10, 100, 100);
        auto child = TTestWidget::Make(10, 10, 20, 20, "", false);
        parent->AddChild(child);
        if (accept) {
            EventManager().registerListenerFunction(
                "guiobject.OnScrollwheel",
                [](const std::shared_ptr<TEventBase>& event) {
                    event->setAccepted(true);
                    return 0;
                },
                child);
        }
        Listen({"guiobject.OnScrollwheel"});
        MoveTo(25, 25);
        Update();
        Wheel(1);
        Update(2);
        const std::vector<std::string> expected =
            accept ? std::vector<std::string>{"guiobject.onscrollwheel:3"}
                   : std::vector<std::string>{"guiobject.onscrollwheel:3", "guiobject.onscrollwheel:2",
                                              "guiobject.onscrollwheel:1"};
        EXPECT_EQ(events, expected) << "accept " << accept;
    }
}

// A press focuses the widget; a click nobody takes removes the focus.
TEST_F(TGUIManagerTest, ClickOnEmptySpaceDropsTheFocusAndAClickOnTheWidgetKeepsIt) {
    struct Case {
        float x, y;
        bool keepsFocus;
    };
    for (const Case& c : {Case{20, 20, true}, Case{200, 150, false}}) {
        ResetGUI();
        auto widget = TTestWidget::Make(10, 10, 50, 20);
        Listen({"guiobject.onSetFocus", "guiobject.onRemoveFocus"});
        MoveTo(20, 20);
        Update();
        null->ScriptClick(Now(), 1, 100);
        UpdateFor(200);
        ASSERT_EQ(GUIManager().GetFocus(), widget);
        // Later than a double click would be.
        UpdateFor(300);
        MoveTo(c.x, c.y);
        Update();
        null->ScriptClick(Now(), 1, 60);
        UpdateFor(400);
        EXPECT_EQ(GUIManager().GetFocus() == widget, c.keepsFocus);
        const std::vector<std::string> expected =
            c.keepsFocus ? std::vector<std::string>{"guiobject.onsetfocus:1"}
                         : std::vector<std::string>{"guiobject.onsetfocus:1", "guiobject.onremovefocus:1"};
        EXPECT_EQ(events, expected);
    }
}

// Disabled widgets fire nothing, are never hovered, and draw at half the
// alpha at the top level and a quarter as a child.
TEST_F(TGUIManagerTest, DisabledWidgetsAreSilentAndDrawAtHalfAndQuarterAlpha) {
    auto parent = TTestWidget::Make(10, 10, 100, 100);
    auto child = TTestWidget::Make(5, 5, 10, 10, "", false);
    parent->AddChild(child);
    child->disable();
    auto top = TTestWidget::Make(150, 10, 20, 20);
    top->disable();
    Listen(MOUSE_EVENTS);
    MoveTo(160, 20);
    Update();
    null->ScriptClick(Now(), 1, 60);
    UpdateFor(400);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(top->IsHovered());

    Frame();
    std::vector<std::pair<float, float>> drawn; // (x, alpha)
    for (const TDrawCall& call : Rects()) {
        drawn.emplace_back(call.x, call.state.alpha);
    }
    const std::vector<std::pair<float, float>> expected = {{10, 1.0f}, {15, 0.25f}, {150, 0.5f}};
    EXPECT_EQ(drawn, expected);
}

// Screen states: a child with no limit of its own takes its parent's; the
// names compare without regard to letter case and empty names never match.
TEST_F(TGUIManagerTest, StateLimitsAreInheritedAndCompareIgnoringCase) {
    auto parent = TTestWidget::Make(0, 0, 10, 10, "mainmenu|skirmishmenu");
    auto child = TTestWidget::Make(0, 0, 5, 5, "", false);
    parent->AddChild(child);
    struct Case {
        std::string limit; // of a widget of its own; empty: the child above
        std::string state;
        bool handled;
    };
    const Case cases[] = {
        {"", "SKIRMISHMENU", true},
        {"", "ingame", false},
        {"", "MainMenu", true},
        {"||", "ingame", false},
        {"ingame|", "ingame", true},
        {"ingame|", "", false},
        {"||", "", false},
        {"İNGAME", "ingame", true},
        {"ingame", "in|game", false},
        {"a|ingame", "x|INGAME", true},
    };
    for (const Case& c : cases) {
        auto widget = c.limit.empty() ? child : TTestWidget::Make(0, 0, 5, 5, c.limit);
        EXPECT_EQ(GUIManager().haveToHandleObject(widget.get(), c.state, -1000, -1000), c.handled)
            << "limit \"" << c.limit << "\" state \"" << c.state << "\"";
    }
    EXPECT_TRUE(GUIManager().haveToHandleObject(child.get(), std::nullopt, -1000, -1000));
}

// A child reaching beyond its parent is clipped to it: its screen
// rectangle is the overlap and points outside the parent are never inside.
TEST_F(TGUIManagerTest, ChildBeyondItsParentIsClipped) {
    auto parent = TTestWidget::Make(10, 10, 40, 40);
    parent->SetPadding(2, 3, 0, 0);
    auto child = TTestWidget::Make(27, 28, 40, 40, "", false);
    parent->AddChild(child);
    EXPECT_EQ(child->GetScreenRect()->ToString(), TRectangle(40, 40, 10, 10).ToString());
    struct Case {
        float x, y;
        bool inside;
    };
    for (const Case& c : {Case{45, 45, true}, Case{49, 49, true}, Case{60, 60, false}, Case{50, 45, false},
                          Case{39, 45, false}}) {
        EXPECT_EQ(child->containsXY(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    child->setOption(WOPT_UNCLIPPED, true);
    EXPECT_EQ(child->GetScreenRect()->ToString(), TRectangle(40, 40, 40, 40).ToString());
    EXPECT_FALSE(child->containsXY(60, 60)) << "the parent still decides";
}

TEST_F(TGUIManagerTest, ZIndexFollowsTheParentAndSaturates) {
    struct Case {
        bool withParent;
        int32_t parentZ, ownZ, expected;
    };
    const Case cases[] = {
        {true, 5, 0, 6},
        {true, 5, -1, 5},
        {true, 5, 3, 3},
        {false, 0, 0, 0},
        {false, 0, -1, -1},
        {true, INT_MAX, 0, INT_MAX},
        {true, INT_MIN, -1, INT_MIN},
        {true, -1, 0, 0},
    };
    for (const Case& c : cases) {
        auto parent = TTestWidget::Make(0, 0, 10, 10);
        parent->zIndex = c.parentZ;
        auto widget = TTestWidget::Make(0, 0, 5, 5);
        if (c.withParent) {
            parent->AddChild(widget);
        }
        widget->zIndex = c.ownZ;
        EXPECT_EQ(widget->GetZIndex(), c.expected) << c.parentZ << " " << c.ownZ;
    }
}

// The manager's order against a plain insertion sort by the same rule,
// for random z-indexes, a focused widget and drags begun at different times.
TEST_F(TGUIManagerTest, SortedListMatchesAStableReferenceSort) {
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        ResetGUI();
        std::vector<TGUIobjectPtr> widgets;
        for (int i = 0; i < 25; ++i) {
            auto widget = TTestWidget::Make(0, 0, 5, 5, "", false);
            widget->zIndex = static_cast<int32_t>(random() % 7) - 3;
            GUIManager().Add(widget);
            widgets.push_back(widget);
        }
        GUIManager().SetFocus(widgets[random() % widgets.size()]);
        for (int d = 0; d < 3; ++d) {
            widgets[random() % widgets.size()]->setOption(WOPT_DRAGGABLE, true);
        }
        for (const TGUIobjectPtr& widget : widgets) {
            if (widget->isDragable()) {
                null->AdvanceClock(10);
                const TVec2D at(1, 1);
                widget->drag(&at);
            }
        }
        GUIManager().SortLists();
        std::vector<TGUIobjectPtr> reference;
        for (const TGUIobjectPtr& widget : widgets) {
            auto at = reference.end();
            while (at != reference.begin() && TGUIManager::SortObjects(widget.get(), (at - 1)->get()) < 0) {
                --at;
            }
            reference.insert(at, widget);
        }
        EXPECT_EQ(GUIManager().List, reference) << "round " << round;
    }
}

// Ancestors and z-indexes can form a cycle (b < a < c < b): the sort must
// stay in bounds and keep every widget.
TEST_F(TGUIManagerTest, IntransitiveOrderStaysInBounds) {
    std::vector<TGUIobjectPtr> list;
    for (int i = 0; i < 200; ++i) {
        auto a = TTestWidget::Make(0, 0, 5, 5);
        a->zIndex = 10;
        auto b = TTestWidget::Make(0, 0, 5, 5);
        b->zIndex = 5;
        auto c = TTestWidget::Make(0, 0, 5, 5, "", false);
        a->AddChild(c);
        c->zIndex = 1;
        list.insert(list.end(), {c, b, a});
    }
    std::shuffle(list.begin(), list.end(), std::mt19937(7));
    auto sorted = list;
    TGUIManager::SortList(sorted);
    auto byAddress = [](std::vector<TGUIobjectPtr> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(byAddress(sorted), byAddress(list));
}

// Drag and drop: vetoes, a drop target, a failed and a forced drop.
TEST_F(TGUIManagerTest, DragVetoAndDrop) {
    struct Case {
        std::string veto; // the event a listener vetoes
        bool onTarget, force;
        int32_t dragResult, dropResult;
        bool stillDragged;
        std::string lastEvent;
    };
    const Case cases[] = {
        {"guiobject.onTryDrag", true, false, 0, 0, false, ""},
        {"guiobject.onDrag", true, false, 0, 0, false, ""},
        {"", true, false, 1, 1, false, "guiobject.onfinishdrop:1"},
        {"", false, false, 1, 0, true, "guiobject.ondropfailed:1"},
        {"", false, true, 1, 1, false, "guiobject.onfinishdrop:1"},
        {"guiobject.onTryDropOnTarget", true, false, 1, 0, true, "guiobject.ondropfailed:1"},
    };
    const std::vector<std::string> dropEvents = {"guiobject.onFinishDrag", "guiobject.onDropFailed",
                                                 "guiobject.onFinishDrop", "guiobject.onDropOnTargetAccepted",
                                                 "guiobject.onDropOnTargetDeclined"};
    for (const Case& c : cases) {
        ResetGUI();
        auto dragged = TTestWidget::Make(10, 10, 20, 20);
        dragged->setOption(WOPT_DRAGGABLE, true);
        auto target = TTestWidget::Make(100, 100, 50, 50);
        target->setOption(WOPT_DROP_TARGET, true);
        std::shared_ptr<TEventBase> finish;
        if (!c.veto.empty()) {
            EventManager().registerListenerFunction(c.veto, [](const std::shared_ptr<TEventBase>& event) {
                event->setVeto(true);
                return 0;
            });
        }
        EventManager().registerListenerFunction("guiobject.onFinishDrop", [&finish](const auto& event) {
            finish = event;
            return 0;
        });
        Listen(dropEvents);
        const TVec2D start(15, 15);
        EXPECT_EQ(dragged->drag(&start), c.dragResult) << c.veto;
        if (c.dragResult == 0) {
            EXPECT_FALSE(dragged->isDragged());
            EXPECT_EQ(GUIManager().GetDraggedCount(), 0);
            continue;
        }
        EXPECT_EQ(GUIManager().List.back(), dragged) << "dragged widgets sort on top";
        const TVec2D at = c.onTarget ? TVec2D(120, 120) : TVec2D(250, 20);
        EXPECT_EQ(dragged->drop(&at, c.force), c.dropResult);
        EXPECT_EQ(dragged->isDragged(), c.stillDragged);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), c.lastEvent);
        if (c.dropResult && c.onTarget) {
            ASSERT_NE(finish, nullptr);
            EXPECT_EQ(finish->GetReceiver(), target);
            EXPECT_NE(std::find(events.begin(), events.end(), "guiobject.ondropontargetaccepted:1"),
                      events.end());
        }
    }
}

// Listeners that remove the widget, its sibling or its parent while the
// GUI is updated or drawn: nothing crashes and no removed widget acts.
TEST_F(TGUIManagerTest, RemovalFromListenersDuringUpdateAndDraw) {
    enum Victim { SELF, SIBLING, PARENT };
    for (const bool duringDraw : {false, true}) {
        for (const Victim victim : {SELF, SIBLING, PARENT}) {
            ResetGUI();
            auto parent = TTestWidget::Make(10, 10, 100, 50);
            auto first = TTestWidget::Make(5, 0, 40, 40, "", false);
            auto second = TTestWidget::Make(50, 0, 40, 40, "", false);
            parent->AddChild(first);
            parent->AddChild(second);
            const TGUIobjectPtr removed = victim == SELF ? first : victim == SIBLING ? second : parent;
            const float removedX = removed->GetScreenX();
            Listen({"guiobject.OnMouseOver", "guiobject.OnMouseEnter", "guiobject.onUpdate",
                    "guiobject.onDraw"});
            size_t removedAt = 0;
            EventManager().registerListenerFunction(
                duringDraw ? "guiobject.onDraw" : "guiobject.OnMouseOver",
                [&, removed](const std::shared_ptr<TEventBase>&) {
                    removed->Remove();
                    removedAt = events.size();
                    return 0;
                },
                first);
            MoveTo(duringDraw ? 200 : 15, duringDraw ? 150 : 15);
            Update(2);
            Frame();
            Update(2);
            Frame();
            EXPECT_TRUE(removed->IsRemoved());
            ASSERT_GT(removedAt, 0u) << "the listener ran";
            for (size_t i = removedAt; i < events.size(); ++i) {
                EXPECT_NE(Sender(events[i]), removed->_id) << events[i] << " victim " << victim;
            }
            // Nothing is drawn for the removed widget in the last frame.
            for (const TDrawCall& call : Rects()) {
                EXPECT_NE(call.x, removedX) << "victim " << victim;
            }
        }
    }
}

TEST_F(TGUIManagerTest, ChildrenListsAndRefusedChildren) {
    auto parent = TTestWidget::Make(0, 0, 100, 100);
    auto child = TTestWidget::Make(0, 0, 10, 10, "", false);
    auto grandChild = TTestWidget::Make(0, 0, 5, 5, "", false);
    auto sibling = TTestWidget::Make(0, 0, 10, 10, "", false);
    EXPECT_EQ(parent->AddChild(child), 1);
    EXPECT_EQ(parent->AddChild(sibling), 1);
    EXPECT_EQ(child->AddChild(grandChild), 1);
    // Equal z-indexes: the later one on top; the reversed list is exactly the reverse.
    EXPECT_EQ(parent->Children(), (std::vector<TGUIobjectPtr>{child, sibling}));
    EXPECT_EQ(parent->ChildrenReversed(), (std::vector<TGUIobjectPtr>{sibling, child}));
    EXPECT_EQ(parent->AddChild(parent), 0);
    EXPECT_EQ(grandChild->AddChild(parent), 0);
    EXPECT_EQ(grandChild->AddChild(child), 0);
    EXPECT_EQ(grandChild->GetUppermostParent(), parent);
    // A managed widget given as child leaves the manager's list.
    auto managed = TTestWidget::Make(0, 0, 10, 10);
    EXPECT_EQ(GUIManager().Add(managed), 1) << "already listed";
    parent->AddChild(managed);
    EXPECT_FALSE(managed->hasOption(WOPT_MANAGED));
    EXPECT_EQ(GUIManager().List, (std::vector<TGUIobjectPtr>{parent}));
}

// Remove: children go too, listeners limited to them are unregistered, the
// focus held inside is reset, and removing twice is harmless.
TEST_F(TGUIManagerTest, RemoveTakesChildrenListenersAndFocus) {
    auto panel = TTestWidget::Make(0, 0, 100, 100);
    auto child = TTestWidget::Make(0, 0, 10, 10, "", false);
    panel->AddChild(child);
    EventManager().registerListenerFunction(
        "guiobject.OnClick", [](const std::shared_ptr<TEventBase>&) { return 0; }, child);
    GUIManager().SetFocus(child);
    Listen({"guiobject.onRemoveFocus"});
    const int32_t before = EventManager().GetRegisteredListenersCount();
    EXPECT_EQ(panel->Remove(), 1);
    EXPECT_EQ(panel->Remove(), 1);
    EXPECT_EQ(GUIManager().GetFocus(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"guiobject.onremovefocus:2"}));
    EXPECT_TRUE(child->IsRemoved());
    EXPECT_TRUE(panel->Children().empty());
    EXPECT_TRUE(GUIManager().List.empty());
    EXPECT_EQ(EventManager().GetRegisteredListenersCount(), before - 1) << "only the child's listener went";
}

// A widget removing itself in its own click listener hears nothing more.
TEST_F(TGUIManagerTest, WidgetRemovedByItsOwnClickIsGone) {
    auto widget = TTestWidget::Make(10, 10, 50, 20);
    auto below = TTestWidget::Make(10, 10, 50, 20);
    below->SetZIndex(-1);
    EventManager().registerListenerFunction(
        "guiobject.OnClick",
        [widget](const std::shared_ptr<TEventBase>&) {
            widget->Remove();
            widget->Remove();
            return 0;
        },
        widget);
    Listen(MOUSE_EVENTS);
    MoveTo(20, 15);
    Update();
    null->ScriptClick(Now(), 1, 60);
    UpdateFor(200);
    Frame();
    EXPECT_TRUE(widget->IsRemoved());
    EXPECT_EQ(GUIManager().List, (std::vector<TGUIobjectPtr>{below}));
    const auto click = std::find(events.begin(), events.end(), "guiobject.onclick:1:1");
    ASSERT_NE(click, events.end());
    for (auto it = click + 1; it != events.end(); ++it) {
        EXPECT_NE(Sender(*it), widget->_id) << *it;
    }
}

} // namespace
