#include "GalleryScenes.h"

#include "framework/gui/TGUIManager.h"
#include "framework/input/TMouseManager.h"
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

} // namespace

void AppendGalleryScenes(std::vector<TGoldenScene>& scenes) {
    scenes.push_back({"gallery", DrawGallery});
    scenes.push_back({"gallery_held", DrawGalleryHeld});
}
