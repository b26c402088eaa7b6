#pragma once

#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"

#include <memory>
#include <string>
#include <vector>

// Stand-ins for the game's screens, so a test sees where the game goes:
// "ingame" is current, and every change of screen (screens without fading
// effects change at once) is written down by the name of the screen it
// went to; a request to quit is written down as "quit" when taken.
class ScreenLog {
public:
    ScreenLog() {
        TScreenManager& manager = TScreenManager::GetInstance();
        manager.Clear();
        for (const char* name : {"ingame", "mainmenu", "campaignmenu", "skirmishmenu"}) {
            auto screen = std::make_shared<Screen>(entries);
            screen->Init(name);
            manager.Set(screen, "");
        }
        Return();
    }
    ~ScreenLog() { TScreenManager::GetInstance().Clear(); }
    ScreenLog(const ScreenLog&) = delete;
    ScreenLog& operator=(const ScreenLog&) = delete;

    // The changes so far, then "quit" when a quit was requested.
    std::vector<std::string> Entries() {
        std::vector<std::string> all = entries;
        if (TScreenManager::GetInstance().TakeQuitRequest()) {
            entries.push_back("quit");
            all.push_back("quit");
        }
        return all;
    }
    // Back on "ingame" with nothing written down.
    void Return() {
        TScreenManager& manager = TScreenManager::GetInstance();
        manager.SetNext(nullptr);
        manager.SetCurrent(manager.Get("ingame"));
        entries.clear();
    }

private:
    class Screen : public TScreen {
    public:
        // No fading effects: a change of screen happens at once.
        explicit Screen(std::vector<std::string>& log) : log(log) { fadeInEffect = nullptr; }
        void Render() override {}
        void Update() override {}
        void PrepareStart() override {
            TScreen::PrepareStart();
            log.push_back(GetName());
        }

    private:
        std::vector<std::string>& log;
    };

    std::vector<std::string> entries;
};
