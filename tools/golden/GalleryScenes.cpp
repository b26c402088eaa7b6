#include "GalleryScenes.h"

#include "framework/gui/TGUIManager.h"
#include "framework/gui/TTooltipBase.h"
#include "framework/input/TMouseManager.h"
#include "framework/time/Time.h"
#include "game/screens/TScreen_Gallery.h"
#include "platform/TPlatform.h"

#include <climits>
#include <memory>

namespace {

// A fresh gallery on a fresh GUI, the left button up.
class TGalleryPlayer {
public:
    TGalleryPlayer() {
        TGUIManager::ResetInstance();
        MouseManager() = TMouseManager();
        // The steps run at the real clock within microseconds: click
        // sequences never close and no press is long, however slow the run.
        MouseManager()._doubleClickTime = INT32_MAX;
        MouseManager()._longClickTime = INT32_MAX;
        if (held) {
            Platform().InjectMouseButton(1, false);
            held = false;
        }
        gallery = std::make_shared<TScreen_Gallery>();
        gallery->Init(TScreen_Gallery::STATE);
    }
    // One simulation update with the pointer at the designed position (x, y).
    void Step(float x, float y, bool down) {
        TPlatform& platform = Platform();
        platform.InjectMouseMove(
            static_cast<int>(x * static_cast<float>(platform.GraphicsWidth()) / 320.0f),
            static_cast<int>(y * static_cast<float>(platform.GraphicsHeight()) / 200.0f));
        if (down != held) {
            platform.InjectMouseButton(1, down);
            held = down;
        }
        MouseManager().Update();
        GUIManager().StartUpdates();
        gallery->Update();
        GUIManager().EndUpdates();
    }
    void Render() { gallery->Render(); }
    TScreen_Gallery& Gallery() { return *gallery; }
    // A whole click at (x, y): pressed, held, released and reported.
    void Click(float x, float y) {
        Step(x, y, false);
        Step(x, y, true);
        Step(x, y, true);
        for (int i = 0; i < 3; ++i) {
            Step(x, y, false);
        }
    }

private:
    std::shared_ptr<TScreen_Gallery> gallery;
    static inline bool held = false;
};

// Every widget at rest, the pointer in the bottom left corner over none.
void DrawGallery() {
    TGalleryPlayer player;
    player.Step(0, 199, false);
    player.Step(0, 199, false);
    player.Render();
}

// The first slider dragged from 30 to about 70 and released, then the
// button "Plain" held down: its pressed sprite, the caption moved by one
// pixel, the focus on it.
void DrawGalleryHeld() {
    TGalleryPlayer player;
    player.Step(50, 70, false);
    for (float x = 50; x <= 110; x += 10) {
        player.Step(x, 70, true);
    }
    // The release is seen, then the click reported where it happened.
    for (int i = 0; i < 3; ++i) {
        player.Step(110, 70, false);
    }
    player.Step(30, 22, false);
    player.Step(30, 22, true);
    player.Step(30, 22, true);
    player.Render();
}

// The second page at rest: text fields, drop-downs, the list with its
// scrollers and the game's widgets (a chosen race with its colour square).
void DrawListsPage() {
    TGalleryPlayer player;
    player.Gallery().SetPage(1);
    player.Step(0, 199, false);
    player.Step(0, 199, false);
    player.Render();
}

// The free field being edited: "Größe" in the editing colour with the
// caret on at its end.
void DrawListsEditing() {
    TGalleryPlayer player;
    player.Gallery().SetPage(1);
    player.Click(150, 23);
    player.Step(0, 199, false);
    // 25 degrees into the caret's blink: on.
    Time::SetTimeGone(100);
    player.Render();
}

// The drop-down of 30 entries open, its second entry hovered.
void DrawListsOpenDropDown() {
    TGalleryPlayer player;
    player.Gallery().SetPage(1);
    player.Click(114, 43);
    player.Step(90, 66, false);
    player.Step(90, 66, false);
    player.Render();
}

// The tooltip of its button, shown, and the game button "Quit" hovered.
void DrawListsTooltip() {
    TGalleryPlayer player;
    player.Gallery().SetPage(1);
    player.Step(77, 80, false);
    player.Step(207, 111, false);
    player.Step(207, 111, false);
    if (const auto button = player.Gallery().Find("Tooltip button")) {
        button->GetTooltip()->SetStep(TTooltipBase::STEP_ACTIVE);
    }
    player.Render();
}

} // namespace

void AppendGalleryScenes(std::vector<TGoldenScene>& scenes) {
    scenes.push_back({"gallery", DrawGallery});
    scenes.push_back({"gallery_held", DrawGalleryHeld});
    scenes.push_back({"lists_page", DrawListsPage});
    scenes.push_back({"lists_editing", DrawListsEditing});
    scenes.push_back({"lists_open", DrawListsOpenDropDown});
    scenes.push_back({"lists_tooltip", DrawListsTooltip});
}
