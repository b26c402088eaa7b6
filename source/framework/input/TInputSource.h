#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

// Where a simulation update gets its input and its moment: the one place
// between the platform's polled input and the game. The mouse and key
// managers, the keystroke editor and the main loop read only through it.
// The live source answers from the platform; a recording source writes
// down what it answered, a replaying one answers from a recording.
//
// BeginUpdate starts an update: the live source holds the clocks at the
// platform counter's reading (every clock read until the next update
// returns that moment). NoteFrame is called for every frame drawn.
class TInputSource : public TObject {
    ORBIVANE_CLASS(TInputSource, TObject)
public:
    virtual void BeginUpdate();
    virtual void EndUpdate() {}
    virtual void NoteFrame() {}
    // Held or not, for key codes 0 to 255 (others: false).
    virtual bool KeyDown(int32_t key);
    // Buttons 1 to 3 (others: false, 0).
    virtual bool MouseDown(int32_t button);
    // Presses since the last call for this button.
    virtual int32_t MouseHit(int32_t button);
    // The cumulative wheel position.
    virtual int32_t MouseZ();
    // The pointer in designed pixels, kept inside the designed area.
    virtual float PointerX();
    virtual float PointerY();
    // The next typed character (a code point), 0 when none.
    virtual int32_t GetChar();
    // True while the application is in the background.
    virtual bool Background();
    // True once after the window was closed or a quit was requested.
    virtual bool TakeQuitRequest();
    // Forget held keys and typed characters, or the mouse's buttons and wheel.
    virtual void FlushKeys();
    virtual void FlushMouse();
};

// The source in use (the live one unless another was installed).
TInputSource& InputSource();
// Installs a source (null: the live one again) and returns the previous one.
std::shared_ptr<TInputSource> SetInputSource(std::shared_ptr<TInputSource> source);
