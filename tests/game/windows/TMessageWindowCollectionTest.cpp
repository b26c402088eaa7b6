/*
 * Tests the message window stack by adding journal windows through the fixture's Add, driving
 * Update and Render with a screen name, and comparing the recorded calls with the expected order.
 * Every TJournalWindow appends to the one journal vector the fixture owns, so a single list shows
 * the order of calls across all windows. Names reads the stack back bottom to top, with front as
 * the bottom and back as the top. The cases cover screen filtering, removal by screen, moving a
 * window to the top, and windows that change the stack during their own update.
 */
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window that writes what happens to it into a shared journal and runs
// an optional action inside its update.
class TJournalWindow : public TMessageWindow {
public:
    // The journal is held by reference, so it must outlive the window; the fixture's TearDown
    // empties the stack while its journal still exists.
    TJournalWindow(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(journal) {}
    void Destroy() override {
        journal.push_back(name + " destroy");
        // The base Destroy still runs after the entry is written, so IsDestroyed and the
        // collection treat the window as destroyed.
        TMessageWindow::Destroy();
    }
    // Close only writes an entry and skips the base, so any close that happens shows as a line the
    // expected journals lack.
    void Close() override { journal.push_back(name + " close"); }
    int32_t Update() override {
        journal.push_back(name + " update");
        if (action) {
            action();
        }
        return 1;
    }
    void Render(float, float) override { journal.push_back(name + " render"); }

    std::string name;
    std::vector<std::string>& journal;
    // Empty by default; a case sets it to change the stack from inside Update and clears it
    // afterwards.
    std::function<void()> action;
};

class TMessageWindowCollectionTest : public InputFixture {
protected:
    void TearDown() override {
        // The stack is emptied before the base teardown, so the windows and their journal
        // references go first.
        collection.windows.clear();
        InputFixture::TearDown();
    }
    // The screen limit is set before the window joins the stack; the default "" gives a window
    // shown on every screen in these cases.
    std::shared_ptr<TJournalWindow> Add(const std::string& name, const std::string& screen = "") {
        auto window = std::make_shared<TJournalWindow>(name, journal);
        window->screenLimit = screen;
        collection.AddMessageWindow(window);
        return window;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& window : collection.windows) {
            // The cast relies on Add being the only way windows enter the stack in these tests.
            names.push_back(std::static_pointer_cast<TJournalWindow>(window)->name);
        }
        return names;
    }

    TMessageWindowCollection collection;
    std::vector<std::string> journal;
};

TEST_F(TMessageWindowCollectionTest, EachScreenUpdatesTopDownAndDrawsBottomUpOnlyItsOwnWindows) {
    Add("everywhere");
    Add("menu", "mainmenu");
    Add("match", "ingame");
    struct Case {
        std::string screen;
        std::vector<std::string> expected;
    };
    // The stack from bottom to top is everywhere, menu, match; on "ingame" the top-down walk
    // updates match, skips menu, then updates everywhere, and Render draws them in reverse.
    const std::vector<Case> cases = {
        {"ingame", {"match update", "everywhere update", "everywhere render", "match render"}},
        {"mainmenu", {"menu update", "everywhere update", "everywhere render", "menu render"}},
        {"",
         {"match update", "menu update", "everywhere update", "everywhere render", "menu render",
          "match render"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        journal.clear();
        collection.Update(c.screen);
        collection.Render(c.screen);
        EXPECT_EQ(journal, c.expected);
    }
    // All three windows stay open after the cases, and the active window is the top one at back,
    // not the bottom one at front.
    EXPECT_TRUE(collection.HasOpenModalWindow());
    EXPECT_TRUE(collection.IsActiveWindow(collection.windows.back().get()));
    EXPECT_FALSE(collection.IsActiveWindow(collection.windows.front().get()));
}

TEST_F(TMessageWindowCollectionTest, ScreenRemovesItsWindowsWithoutClosingThem) {
    Add("a", "ingame");
    Add("b", "mainmenu");
    Add("c", "ingame");
    // The count returned is 2 because a and c have the limit "ingame"; both get Destroy and no
    // Close, and b stays.
    EXPECT_EQ(collection.RemoveByScreenLimit("ingame"), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a destroy", "c destroy"}));
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
    collection.Reset();
    EXPECT_FALSE(collection.HasOpenModalWindow());
}

TEST_F(TMessageWindowCollectionTest, MovingAnOpenWindowToTheTopKeepsItOpen) {
    const auto a = Add("a");
    Add("b");
    EXPECT_EQ(collection.MoveMessageWindowInStack(a), 1);
    // The journal shows the walk starting at a, so a is already the top when this update runs.
    collection.Update("");
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(a->IsDestroyed());
    EXPECT_EQ(journal, (std::vector<std::string>{"a update", "b update"}));
}

// Windows change the stack from inside their own update: a load resets it,
// a restart resets it and opens a new window, a window destroys itself
// twice. The walk goes on over what it started with, skips what was
// destroyed meanwhile and keeps what was opened meanwhile.
TEST_F(TMessageWindowCollectionTest, WalkSurvivesWindowsChangingTheStack) {
    struct Case {
        std::string name;
        std::function<void(TJournalWindow& top)> action;
        std::vector<std::string> updates;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"reset", [this](TJournalWindow&) { collection.Reset(); }, {"top update"}, {}},
        {"reset and open",
         [this](TJournalWindow&) {
             collection.Reset();
             Add("fresh");
         },
         {"top update"},
         {"fresh"}},
        {"destroyed twice",
         [](TJournalWindow& top) {
             top.Destroy();
             top.Destroy();
         },
         {"top update", "bottom update"},
         {"bottom"}},
        {"opens another",
         [this](TJournalWindow&) { Add("opened"); },
         {"top update", "bottom update"},
         {"bottom", "top", "opened"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the vector directly drops the last case's windows without calling their
        // Destroy.
        collection.windows.clear();
        Add("bottom");
        const auto top = Add("top");
        // A raw pointer is captured because a shared_ptr would make the window own itself; c is
        // taken by reference and stays valid because cases outlives the loop.
        top->action = [&c, raw = top.get()] { c.action(*raw); };
        journal.clear();
        collection.Update("");
        std::vector<std::string> updates;
        // Only update lines count, since a reset also writes destroy lines.
        for (const auto& line : journal) {
            if (line.ends_with(" update")) {
                updates.push_back(line);
            }
        }
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(Names(), c.after);
        // The action refers to this case, so it is cleared before the next case replaces the
        // windows.
        top->action = nullptr;
    }
}

} // namespace
