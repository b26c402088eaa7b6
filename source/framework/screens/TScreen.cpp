/*
 * PrepareStart registers a screen with the screen manager. The screen keeps its layers sorted by
 * zIndex and draws them in two passes: negative and non-negative. FadeToScreen changes screens: it
 * makes the target the manager's next screen, marks it to fade in, and starts this screen's
 * leaving effect. When that effect's time is up, the fader's Update calls RunAfterFadeOut on the
 * current screen. RunAfterFadeOut kills the screen and runs PrepareStart on the next one. Without
 * any effect, the whole change happens at once inside FadeToScreen.
 */
#include "framework/screens/TScreen.h"

#include "framework/screens/TLayer.h"
#include "framework/screens/TScreenFader.h"
#include "framework/screens/TScreenManager.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TScreen, [](TClassBuilder<TScreen>& c) {
    c.Field("name", &TScreen::name);
    c.Field("backScreenName", &TScreen::backScreenName);
    c.Field("layers", &TScreen::layers);
    c.Field("fadeInEffect", &TScreen::fadeInEffect);
    c.Field("fadeOutEffect", &TScreen::fadeOutEffect);
    c.Field("autoFadeIn", &TScreen::autoFadeIn);
    c.Field("autoFadeDuration", &TScreen::autoFadeDuration);
})

TScreen::TScreen() : fadeInEffect(std::make_shared<TScreenFader>()) {}

TScreen& TScreen::Init(const std::string& newName) {
    name = newName;
    Setup();
    return *this;
}

void TScreen::PrepareStart() {
    auto self = std::static_pointer_cast<TScreen>(shared_from_this());
    TScreenManager& manager = TScreenManager::GetInstance();
    manager.Set(self, "");
    manager.SetCurrent(self);
    if (autoFadeIn) {
        // -1 makes FadeIn use autoFadeDuration, which FadeToScreen set to the leaving effect's
        // seconds, so both halves of the change take equal time.
        FadeIn(-1);
    }
}

void TScreen::AddLayer(const std::shared_ptr<TLayer>& layer) {
    if (!layer) {
        return;
    }
    // upper_bound finds the first layer with a greater zIndex, so the new layer goes after
    // existing layers with the same zIndex. Example: zIndexes -1, 0, 2 plus a new 0 give -1, 0,
    // new 0, 2.
    const auto at = std::upper_bound(layers.begin(), layers.end(), layer, [](const auto& a, const auto& b) {
        return TLayer::DrawnBefore(*a, *b);
    });
    layers.insert(at, layer);
}

void TScreen::RenderBackgroundLayers() {
    // A copy: a layer's entities may change the screen's layers.
    const std::vector<std::shared_ptr<TLayer>> drawn = layers;
    for (const auto& layer : drawn) {
        if (layer->zIndex >= 0) {
            // The list is sorted, so the first layer with zIndex 0 or more ends the background
            // layers.
            break;
        }
        layer->Render(0, 0);
    }
}

void TScreen::RenderForegroundLayers() {
    const std::vector<std::shared_ptr<TLayer>> drawn = layers;
    for (const auto& layer : drawn) {
        if (layer->zIndex >= 0) {
            layer->Render(0, 0);
        }
    }
}

void TScreen::Back(float seconds, int32_t allowScreenUpdate) {
    if (backScreenName == "exit") {
        // "exit" ignores both arguments and goes to the manager's exit screen (a null target) over
        // 0.2 s, with screen updates allowed.
        FadeToScreen(nullptr, 0.2f, 1);
        return;
    }
    if (backScreenName.empty()) {
        return;
    }
    // A name the manager does not know does nothing.
    if (auto target = TScreenManager::GetInstance().Get(backScreenName)) {
        FadeToScreen(target, seconds, allowScreenUpdate);
    }
}

void TScreen::RunAfterFadeOut() {
    if (fadeOutEffect) {
        fadeOutEffect->Stop();
    }
    Kill();
    // The next screen is the one FadeToScreen set; its PrepareStart makes it current and, because
    // its autoFadeIn is set, starts its entering effect.
    if (auto next = TScreenManager::GetInstance().GetNext()) {
        next->PrepareStart();
    }
}

// FadeToScreen calls this on the leaving screen with (null, target) and on the target with
// (leaving, null), before the leaving effect starts; the default keeps the effects as they are.
void TScreen::AdjustFadeEffects(const std::shared_ptr<TScreen>&, const std::shared_ptr<TScreen>&) {}

std::shared_ptr<TScreenFader> TScreen::GetFadingEffect() const {
    if (fadeInEffect && fadeInEffect->active) {
        return fadeInEffect;
    }
    if (fadeOutEffect && fadeOutEffect->active) {
        return fadeOutEffect;
    }
    return nullptr;
}

bool TScreen::IsFading() const {
    return GetFadingEffect() != nullptr;
}

void TScreen::FadeIn(float seconds) {
    if (seconds < 0) {
        // Example: FadeIn(-1) after FadeToScreen(target, 0.5, ...) uncovers over 0.5 s.
        seconds = autoFadeDuration;
    }
    // The flag is cleared so the screen does not fade in again when made current without a change
    // of screen asking for it.
    autoFadeIn = 0;
    if (fadeInEffect) {
        // fadeOut 0 makes this an uncovering effect; it keeps its own allowScreenUpdate, since the
        // value given to FadeToScreen goes only to the leaving effect.
        fadeInEffect->Start(seconds, 0, fadeInEffect->allowScreenUpdate);
    }
}

void TScreen::FadeToScreen(const std::shared_ptr<TScreen>& screen, float seconds, int32_t allowScreenUpdate) {
    if (IsFading()) {
        return;
    }
    TScreenManager& manager = TScreenManager::GetInstance();
    // A null screen means the manager's exit screen; if that is null too, nothing changes.
    const std::shared_ptr<TScreen> target = screen ? screen : manager.GetExit();
    if (!target) {
        return;
    }
    target->autoFadeIn = 1;
    target->autoFadeDuration = seconds;
    manager.SetNext(target);
    AdjustFadeEffects(nullptr, target);
    target->AdjustFadeEffects(std::static_pointer_cast<TScreen>(shared_from_this()), nullptr);
    if (auto leaving = LeavingEffect()) {
        // fadeOut 1 makes this a covering effect; when its time is up, the fader calls
        // RunAfterFadeOut on the manager's current screen.
        leaving->Start(seconds, 1, allowScreenUpdate);
    } else {
        // A screen without effects changes at once.
        RunAfterFadeOut();
    }
}

std::string TScreen::ToString() const {
    return "TScreen:" + name;
}
