/*
 * Keeps the stack of open modal windows in one static collection. The vector's back is the top,
 * active window: Update walks the windows top-down over a copy and then erases the destroyed ones,
 * and Render draws them bottom-up. Most Open methods keep at most one window of each kind: an open
 * one is either raised to the top or left alone. A new window goes through Place, which sets its
 * session, area and screen limit, calls Open and pushes it.
 */
#include "game/windows/TMessageWindowCollection.h"

#include "framework/log/TLogger.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "game/windows/TMessageWindow.h"
#include "game/windows/TMessageWindow_GameLost.h"
#include "game/windows/TMessageWindow_GameStats.h"
#include "game/windows/TMessageWindow_GameWon.h"
#include "game/windows/TMessageWindow_InGameMenu.h"
#include "game/windows/TMessageWindow_LevelStart.h"
#include "game/windows/TMessageWindow_LoadOrSaveGameMenu.h"
#include "game/windows/TMessageWindow_Settings.h"
#include "game/windows/TMessageWindow_SimpleMessage.h"
#include "game/windows/TMessageWindow_Upgrade.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TMessageWindowCollection, [](TClassBuilder<TMessageWindowCollection>&) {})

namespace {
constexpr int32_t DEFAULT_LEFT = 44;
// LeftEdge treats x as the window's centre: x 129 gives 129 - 85 = 44, the same left edge as the
// default for x -1.
constexpr int32_t HALF_WIDTH = 85;

bool OnScreen(const TMessageWindow& window, const std::string& screenName) {
    // An empty screen name or an empty limit matches every window.
    return screenName.empty() || window.screenLimit.empty() || window.screenLimit == screenName;
}
} // namespace

TMessageWindowCollection& MessageWindows() {
    // A function-local static, built on the first call.
    static TMessageWindowCollection collection;
    return collection;
}

void TMessageWindowCollection::Reset() {
    // The stack is emptied before any Destroy runs, and a copy is walked, so code that Destroy
    // triggers cannot disturb the walk.
    const auto snapshot = windows;
    windows.clear();
    for (const auto& window : snapshot) {
        window->Destroy();
    }
}

int32_t TMessageWindowCollection::RemoveByScreenLimit(const std::string& screenName) {
    int32_t removed = 0;
    const auto snapshot = windows;
    for (const auto& window : snapshot) {
        // Only exact matches are removed; windows with an empty limit stay. Close is not called
        // for them.
        if (window->screenLimit == screenName) {
            removed += RemoveMessageWindow(window);
        }
    }
    return removed;
}

bool TMessageWindowCollection::HasOpenModalWindow() const {
    // Destroyed windows that are not yet erased also count.
    return !windows.empty();
}

bool TMessageWindowCollection::HasOpenWindowOn(const std::string& screenName) const {
    return std::any_of(windows.begin(), windows.end(), [&screenName](const auto& window) {
        return !window->IsDestroyed() && OnScreen(*window, screenName);
    });
}

bool TMessageWindowCollection::IsActiveWindow(const TMessageWindow* window) const {
    // Only the top of the stack counts; a destroyed top window still counts until it is erased.
    return window && !windows.empty() && windows.back().get() == window;
}

void TMessageWindowCollection::Update(const std::string& screenName) {
    if (windows.empty()) {
        return;
    }
    // A window's update may open, remove or reset windows: walk a copy that
    // keeps every window alive, and skip those destroyed on the way.
    const auto snapshot = windows;
    bool anyDestroyed = false;
    // Walked in reverse, so the top window updates first.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        TMessageWindow& window = **it;
        if (window.IsDestroyed() || !OnScreen(window, screenName)) {
            continue;
        }
        window.Update();
        anyDestroyed = anyDestroyed || window.IsDestroyed();
    }
    if (anyDestroyed) {
        // The erase runs only when a window updated here ended destroyed, and it then drops every
        // destroyed window.
        std::erase_if(windows, [](const auto& window) { return window->IsDestroyed(); });
    }
}

void TMessageWindowCollection::Render(const std::string& screenName) {
    const auto snapshot = windows;
    // Drawn bottom to top, so the top window is drawn last, over the others.
    for (const auto& window : snapshot) {
        if (OnScreen(*window, screenName)) {
            window->Render(0.0f, 0.0f);
        }
    }
}

int32_t TMessageWindowCollection::MoveMessageWindowInStack(const std::shared_ptr<TMessageWindow>& window) {
    const auto it = std::find(windows.begin(), windows.end(), window);
    if (it == windows.end()) {
        return 0;
    }
    // Erased and pushed again, so an open window moves to the top; a window not in the stack gives
    // 0.
    windows.erase(it);
    return AddMessageWindow(window);
}

int32_t TMessageWindowCollection::RemoveMessageWindow(const std::shared_ptr<TMessageWindow>& window) {
    if (!window) {
        return 0;
    }
    // Destroyed even when it is not in the stack; the result is 1 either way.
    window->Destroy();
    std::erase(windows, window);
    return 1;
}

int32_t TMessageWindowCollection::AddMessageWindow(const std::shared_ptr<TMessageWindow>& window) {
    if (!window) {
        return 0;
    }
    windows.push_back(window);
    return 1;
}

int32_t TMessageWindowCollection::LeftEdge(int32_t x) {
    return x == -1 ? DEFAULT_LEFT : x - HALF_WIDTH;
}

std::string TMessageWindowCollection::CurrentScreenName() {
    // An empty name when there is no current screen; OnScreen treats that as matching every
    // window.
    const auto current = TScreenManager::GetInstance().GetCurrent();
    return current ? current->GetName() : std::string();
}

void TMessageWindowCollection::Place(const std::shared_ptr<TMessageWindow>& window, const Session& session,
                                     float x, float y, float w, float h, const std::string& screenLimit) {
    // The session, area and limit are set before Open so Open can use them, and the window joins
    // the stack only afterwards.
    window->session = session;
    window->area = TRectangle(x, y, w, h);
    window->screenLimit = screenLimit;
    window->Open();
    AddMessageWindow(window);
}

void TMessageWindowCollection::OpenIngameMenu(const Session& session) {
    // An open in-game menu is raised rather than opened a second time.
    if (const auto open = Find<TMessageWindow_InGameMenu>()) {
        MoveMessageWindowInStack(open);
        return;
    }
    Place(std::make_shared<TMessageWindow_InGameMenu>(), session, 77, 10, 104, 174, CurrentScreenName());
}

void TMessageWindowCollection::OpenGameStatsWindow(const Session& session, int32_t mode) {
    // An open stats window is neither raised nor given the new mode; a second call does nothing.
    if (Find<TMessageWindow_GameStats>()) {
        return;
    }
    auto window = std::make_shared<TMessageWindow_GameStats>();
    window->exitOnclose = mode;
    // The stats, upgrade and level-start windows are tied to the "ingame" screen; the others are
    // tied to whichever screen is current.
    Place(window, session, 21, 20, 217, 156, "ingame");
}

void TMessageWindowCollection::OpenUpgradeWindow(const Session& session) {
    if (Find<TMessageWindow_Upgrade>()) {
        return;
    }
    Place(std::make_shared<TMessageWindow_Upgrade>(), session, 18, 20, 217, 156, "ingame");
}

void TMessageWindowCollection::OpenLevelStartWindow(const Session& session) {
    if (Find<TMessageWindow_LevelStart>()) {
        return;
    }
    Place(std::make_shared<TMessageWindow_LevelStart>(), session, 18, 16, 217, 168, "ingame");
}

void TMessageWindowCollection::OpenGameWonWindow(const Session& session, int32_t x) {
    if (const auto open = Find<TMessageWindow_GameWon>()) {
        MoveMessageWindowInStack(open);
        return;
    }
    Place(std::make_shared<TMessageWindow_GameWon>(), session, static_cast<float>(LeftEdge(x)), 20, 171, 150,
          CurrentScreenName());
}

void TMessageWindowCollection::OpenGameLostWindow(const Session& session, int32_t x) {
    if (const auto open = Find<TMessageWindow_GameLost>()) {
        MoveMessageWindowInStack(open);
        return;
    }
    Place(std::make_shared<TMessageWindow_GameLost>(), session, static_cast<float>(LeftEdge(x)), 20, 171, 150,
          CurrentScreenName());
}

void TMessageWindowCollection::OpenSettings(const Session& session, int32_t x) {
    if (const auto open = Find<TMessageWindow_Settings>()) {
        MoveMessageWindowInStack(open);
        return;
    }
    Place(std::make_shared<TMessageWindow_Settings>(), session, static_cast<float>(LeftEdge(x)), 20, 171, 150,
          CurrentScreenName());
}

void TMessageWindowCollection::OpenLoadMenu(const Session& session, int32_t x) {
    // Load and save share one window kind; the load window is 144 high and the save window 156.
    openSlots(session, x, 1, 144);
}

void TMessageWindowCollection::OpenSaveMenu(const Session& session, int32_t x) {
    openSlots(session, x, 0, 156);
}

void TMessageWindowCollection::openSlots(const Session& session, int32_t x, int32_t loadMode, float h) {
    if (const auto open = Find<TMessageWindow_LoadOrSaveGameMenu>()) {
        // An open slots window takes the new mode before it is raised.
        open->SetLoadMode(loadMode);
        MoveMessageWindowInStack(open);
        return;
    }
    auto window = std::make_shared<TMessageWindow_LoadOrSaveGameMenu>();
    window->SetLoadMode(loadMode);
    Place(window, session, static_cast<float>(LeftEdge(x)), 20, 171, h, CurrentScreenName());
}

// Simple messages are never deduplicated, and they skip Place so the caption and text are set
// before Open runs.
void TMessageWindowCollection::OpenSimpleMessage(const Session& session, int32_t x, int32_t y, int32_t w,
                                                 int32_t h, const std::string& screenLimit,
                                                 const std::string& caption, const std::string& text) {
    auto window = std::make_shared<TMessageWindow_SimpleMessage>();
    window->session = session;
    window->area = TRectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h));
    window->screenLimit = screenLimit;
    window->caption = caption;
    window->text = text;
    window->Open();
    AddMessageWindow(window);
}
