#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLayer;
class TScreenFader;

// One screen of the game (a menu, the running match). The screen manager
// shows one at a time; a change of screen covers the old screen with its
// leaving effect, kills it, makes the target current and uncovers it with
// the target's entering effect over the same time. Screens are kept when
// left and pass through PrepareStart again when shown again.
class TScreen : public TObject {
    ORBIVANE_CLASS(TScreen, TObject)
public:
    TScreen();

    // Stores the name and runs Setup.
    virtual TScreen& Init(const std::string& newName);
    virtual void Setup() {}
    virtual std::string GetName() const { return name; }
    // Makes the screen current (registered under its name); fades it in
    // when a change of screen asked for that.
    virtual void PrepareStart();
    // Draws the layers behind the screen (negative zIndex) in order, at (0, 0).
    virtual void RenderBackgroundLayers();
    // Draws the layers in front of the screen (zIndex 0 or more) in order, at (0, 0).
    virtual void RenderForegroundLayers();
    // Adds a layer after those of a lower or equal zIndex, so the list stays
    // ordered and layers of one zIndex keep the order they were added in.
    void AddLayer(const std::shared_ptr<TLayer>& layer);
    virtual void Render() = 0;
    virtual void Update() = 0;
    // Goes to the screen named by backScreenName ("exit": the exit screen).
    virtual void Back(float seconds, int32_t allowScreenUpdate);
    // The leaving effect has covered the screen: the screen is killed and
    // the manager's next screen becomes current.
    virtual void RunAfterFadeOut();
    virtual void RunAfterFadeIn() {}
    virtual void Kill() {}
    virtual void ExtraRender() {}
    virtual void DebugRender() {}
    // Lets a screen choose its effects for a change from or to another screen.
    virtual void AdjustFadeEffects(const std::shared_ptr<TScreen>& fromScreen,
                                   const std::shared_ptr<TScreen>& toScreen);
    // The running effect: the entering one first, else the leaving one, else null.
    virtual std::shared_ptr<TScreenFader> GetFadingEffect() const;
    virtual bool IsFading() const;
    // Uncovers the screen over `seconds` (below 0: autoFadeDuration).
    virtual void FadeIn(float seconds);
    // Starts a change to `screen` (null: the exit screen); ignored while
    // this screen is fading, so repeated clicks start one change only.
    virtual void FadeToScreen(const std::shared_ptr<TScreen>& screen, float seconds,
                              int32_t allowScreenUpdate);
    std::string ToString() const override;

    std::string name;
    std::string backScreenName;
    // Ordered by zIndex (AddLayer).
    std::vector<std::shared_ptr<TLayer>> layers;
    std::shared_ptr<TScreenFader> fadeInEffect;
    // Null: the entering effect is used for leaving too.
    std::shared_ptr<TScreenFader> fadeOutEffect;
    int32_t autoFadeIn = 0;
    float autoFadeDuration = 0.2f;

protected:
    std::shared_ptr<TScreenFader> LeavingEffect() const {
        return fadeOutEffect ? fadeOutEffect : fadeInEffect;
    }
};
