// orbivane-golden: draws each golden scene into a real OpenGL frame of
// 320 x 200 pixels (SDL's offscreen driver, no display needed) and compares
// it pixel for pixel with the picture stored for it. `--update` stores the
// pictures drawn instead. A scene that differs is written next to the run
// as "<name>.actual.png" with the count of differing pixels on standard error.
#include "GoldenScenes.h"

#include "framework/base/TOptionTable.h"
#include "framework/sound/TSoundManager.h"
#include "platform/TPixmap.h"
#include "platform/TSDLPlatform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// These sizes are used for the window, the viewport, the read-back and the stored pictures alike;
// the scenes draw into a 320 x 200 designed area.
constexpr int SCENE_W = 320;
constexpr int SCENE_H = 200;

class TGoldenOptions : public TOptionTable {
    ORBIVANE_CLASS(TGoldenOptions, TOptionTable)
public:
    TGoldenOptions() {
        // Flag(update) binds the switch to the int32_t update field; the options with true take a
        // value, which their lambdas store and accept by returning true.
        Add("--update", false, "store the pictures drawn instead of comparing", Flag(update));
        Add("--dir", true, "DIR  where the stored pictures are (tests/data/golden)",
            [this](const std::string& value, std::string&) {
                dir = value;
                return true;
            });
        Add("--out", true, "DIR  where pictures that differ are written (.)",
            [this](const std::string& value, std::string&) {
                out = value;
                return true;
            });
        Add("--scene", true, "NAME  check only this scene (repeatable)",
            [this](const std::string& value, std::string&) {
                // Names collect in a set, so repeats are harmless; an empty set means every scene
                // is checked.
                only.insert(value);
                return true;
            });
    }
    int32_t update = 0;
    std::string dir = "tests/data/golden";
    std::string out = ".";
    std::set<std::string> only;
};

ORBIVANE_DEFINE_CLASS(TGoldenOptions, [](TClassBuilder<TGoldenOptions>&) {})

} // namespace

int main(int argc, char** argv) {
    TGoldenOptions options;
    std::string error;
    // argv + 1 skips the program name. A parse error exits with 2, apart from the 1 used for
    // failed scenes.
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "orbivane-golden: %s\nOptions:\n%s", error.c_str(),
                     options.OptionLines().c_str());
        return 2;
    }

    // With overwrite 0, a video driver already chosen in the environment is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto owned = std::make_unique<TSDLPlatform>();
    // The reference stays valid after the move, because only the owning pointer moves into
    // SetPlatform, not the platform object.
    TSDLPlatform& platform = *owned;
    platform.showMessageBoxes = false;
    SetPlatform(std::move(owned));
    if (!platform.OpenGraphics(SCENE_W, SCENE_H, 0, 60, GRAPHICS_BACKBUFFER)) {
        std::fprintf(stderr, "orbivane-golden: no OpenGL window from the offscreen driver\n");
        return 1;
    }
    // Resources are loaded only once the window is open, as PrepareGoldenResources requires.
    if (!PrepareGoldenResources()) {
        return 1;
    }

    int failed = 0;
    int checked = 0;
    for (const TGoldenScene& scene : GoldenScenes()) {
        if (!options.only.empty() && options.only.count(scene.name) == 0) {
            continue;
        }
        ++checked;
        // The drawing state is reset before every scene, so a colour, origin, alpha or blend one
        // scene leaves behind cannot change the next picture.
        platform.SetVirtualResolution(SCENE_W, SCENE_H);
        platform.SetViewport(0, 0, SCENE_W, SCENE_H);
        platform.SetOrigin(0, 0);
        platform.SetClsColor(0, 0, 0);
        platform.SetColor(255, 255, 255);
        platform.SetAlpha(1.0f);
        platform.SetBlend(ALPHABLEND);
        platform.Cls();
        scene.draw();
        // Pixels are read before Flip, because the back buffer's content is not defined after a
        // swap.
        const auto drawn = platform.GrabPixmap(0, 0, SCENE_W, SCENE_H);
        platform.Flip(0);
        if (!drawn) {
            std::fprintf(stderr, "%s: nothing could be read back\n", scene.name.c_str());
            ++failed;
            continue;
        }
        const std::string stored = options.dir + "/" + scene.name + ".png";
        // In update mode each drawn picture is stored at compression level 9 and no comparison is
        // made.
        if (options.update != 0) {
            if (!drawn->SavePNG(stored, 9)) {
                std::fprintf(stderr, "%s: cannot write %s\n", scene.name.c_str(), stored.c_str());
                ++failed;
            } else {
                std::printf("%s: stored %s\n", scene.name.c_str(), stored.c_str());
            }
            continue;
        }
        const auto expected = TPixmap::Load(stored);
        // -1 marks a missing or unreadable stored picture, which no pixel count can equal; only 0
        // counts as a pass.
        const int64_t differing = expected ? drawn->CountColourDifferences(*expected) : -1;
        if (differing == 0) {
            std::printf("%s: equal\n", scene.name.c_str());
            continue;
        }
        ++failed;
        const std::string actual = options.out + "/" + scene.name + ".actual.png";
        drawn->SavePNG(actual, 9);
        if (differing < 0) {
            std::fprintf(stderr, "%s: no readable stored picture %s; drawn one written to %s\n",
                         scene.name.c_str(), stored.c_str(), actual.c_str());
        } else {
            std::fprintf(stderr, "%s: %lld pixels differ from %s; drawn one written to %s\n",
                         scene.name.c_str(), static_cast<long long>(differing), stored.c_str(),
                         actual.c_str());
        }
    }
    std::printf("%d scenes, %d failed\n", checked, failed);
    TSoundManager::Shutdown();
    platform.CloseGraphics();
    // A run also fails when no scene was checked, such as when every --scene name matches nothing.
    return failed == 0 && checked > 0 ? 0 : 1;
}
