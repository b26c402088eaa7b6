/*
 * Holds the installed input source in a function-local static, created on first use as a live
 * TInputSource. The live source forwards each query to the platform, except the pointer position,
 * which comes from TVirtualGfx's virtual mouse coordinates.
 */
#include "framework/input/TInputSource.h"

#include "framework/graphics/TVirtualGfx.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TInputSource, NoMembers<TInputSource>)

namespace {
std::shared_ptr<TInputSource>& installed() {
    static std::shared_ptr<TInputSource> source = std::make_shared<TInputSource>();
    return source;
}
} // namespace

TInputSource& InputSource() {
    return *installed();
}

std::shared_ptr<TInputSource> SetInputSource(std::shared_ptr<TInputSource> source) {
    std::shared_ptr<TInputSource> previous = installed();
    // A null argument never leaves the slot empty, so InputSource can always dereference it.
    installed() = source ? std::move(source) : std::make_shared<TInputSource>();
    return previous;
}

void TInputSource::BeginUpdate() {
    // Freezes the application clocks at the platform's millisecond counter for the rest of the
    // update.
    Time::HoldClock(Platform().MilliSecs());
}

bool TInputSource::KeyDown(int32_t key) {
    return Platform().KeyDown(key);
}

bool TInputSource::MouseDown(int32_t button) {
    return Platform().MouseDown(button);
}

int32_t TInputSource::MouseHit(int32_t button) {
    return Platform().MouseHit(button);
}

int32_t TInputSource::MouseZ() {
    return Platform().MouseZ();
}

float TInputSource::PointerX() {
    return TVirtualGfx::getInstance().VMouseX();
}

float TInputSource::PointerY() {
    return TVirtualGfx::getInstance().VMouseY();
}

int32_t TInputSource::GetChar() {
    return Platform().GetChar();
}

bool TInputSource::Background() {
    return Platform().AppSuspended();
}

bool TInputSource::TakeQuitRequest() {
    return Platform().TakeQuitRequest();
}

void TInputSource::FlushKeys() {
    Platform().FlushKeys();
}

void TInputSource::FlushMouse() {
    Platform().FlushMouse();
}
