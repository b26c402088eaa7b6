/*
 * Keeps one ordered list of toast messages, stacks them vertically inside its area and draws them
 * clipped to that area. Adding or removing a message marks the stacking stale. layout then
 * computes every message's vertical offset in one pass and stores it in the message, and GetChildY
 * hands that offset out. Render and Update run layout first and then walk a copy of the list. Each
 * message added here takes this point as its parent, which is how GetChildY recognises its own
 * messages.
 */
#include "framework/toasts/TToastMessageSpawnPoint.h"

#include "framework/graphics/TGraphicsManager.h"
#include "framework/graphics/TRenderConfig.h"
#include "framework/toasts/TToastMessage.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TToastMessageSpawnPoint, [](TClassBuilder<TToastMessageSpawnPoint>& c) {
    c.Field("alignment", &TToastMessageSpawnPoint::alignment);
    c.Field("messages", &TToastMessageSpawnPoint::messages);
    c.Field("spacerSize", &TToastMessageSpawnPoint::spacerSize);
    c.Field("showBackground", &TToastMessageSpawnPoint::showBackground);
})

int32_t TToastMessageSpawnPoint::insert(const std::shared_ptr<TToastMessage>& message, int32_t checkContained,
                                        bool first) {
    // A null message is refused; the containment test is a linear scan, and with checkContained 0
    // the same message can be listed twice.
    if (!message || (checkContained && ContainsMessage(message.get()))) {
        return 0;
    }
    // The parent link must point here before GetChildY is asked about this message, or that call
    // answers 0.
    message->SetParent(std::static_pointer_cast<TRenderableEntity>(shared_from_this()));
    messages.insert(first ? messages.begin() : messages.end(), message);
    InvalidateLayout();
    return 1;
}

int32_t TToastMessageSpawnPoint::AddMessage(const std::shared_ptr<TToastMessage>& message,
                                            int32_t checkContained) {
    return insert(message, checkContained, false);
}

int32_t TToastMessageSpawnPoint::AddMessageFirst(const std::shared_ptr<TToastMessage>& message,
                                                 int32_t checkContained) {
    return insert(message, checkContained, true);
}

void TToastMessageSpawnPoint::RemoveAllMessages() {
    for (const auto& message : messages) {
        message->SetParent(nullptr);
    }
    messages.clear();
    InvalidateLayout();
}

int32_t TToastMessageSpawnPoint::RemoveMessage(const TToastMessage* message) {
    int32_t removed = 0;
    // Walks backwards so that erasing index i leaves the indices still to visit unchanged, and
    // removes every copy of the message, not only the first.
    for (size_t i = messages.size(); i-- > 0;) {
        if (messages[i].get() == message) {
            // The parent is cleared only while it is still this point, so a message already given
            // another parent keeps that link.
            if (messages[i]->parent.lock().get() == this) {
                messages[i]->SetParent(nullptr);
            }
            messages.erase(messages.begin() + static_cast<ptrdiff_t>(i));
            removed = 1;
        }
    }
    if (removed) {
        InvalidateLayout();
    }
    return removed;
}

int32_t TToastMessageSpawnPoint::ContainsMessage(const TToastMessage* message) const {
    return std::any_of(messages.begin(), messages.end(),
                       [message](const auto& entry) { return entry.get() == message; })
               ? 1
               : 0;
}

std::shared_ptr<TToastMessage> TToastMessageSpawnPoint::GetMessageByGUID(const std::string& guid) const {
    for (const auto& message : messages) {
        if (message->GetGUID() == guid) {
            return message;
        }
    }
    return nullptr;
}

void TToastMessageSpawnPoint::layout() const {
    // One pass: each message's offset follows from the one before it.
    // Only the two exact values stack; any other y alignment puts every message at the top.
    const float grow = alignment->y;
    const float spacer = spacerSize->y;
    // GROW_UP starts from the bottom edge. Example with area height 100, spacer 5 and messages 20
    // and 30 high: GROW_UP gives offsets 80 and 45, GROW_DOWN gives 0 and 25.
    float offset = grow == GROW_UP ? area->GetH() : 0.0f;
    for (const auto& message : messages) {
        const float h = message->area->GetH();
        if (grow == GROW_DOWN) {
            message->_stackOffsetY = offset;
            offset += h + spacer;
        } else if (grow == GROW_UP) {
            message->_stackOffsetY = offset - h;
            offset -= h + spacer;
        } else {
            message->_stackOffsetY = 0.0f;
        }
    }
    _layoutValid = true;
}

float TToastMessageSpawnPoint::GetChildX(const TRenderableEntity* child) const {
    if (!child) {
        return 0.0f;
    }
    // Example: area 300 wide, message 100 wide; alignment x 0.5 gives 100, x 0 gives the left edge
    // and x 1 gives 200, flush right.
    return (area->GetW() - child->area->GetW()) * alignment->x;
}

float TToastMessageSpawnPoint::GetChildY(const TRenderableEntity* child) const {
    const auto* message = dynamic_cast<const TToastMessage*>(child);
    // The parent link tells a message of this list apart in constant time,
    // so drawing thousands of stacked messages stays one pass.
    if (!message || message->parent.lock().get() != this) {
        return 0.0f;
    }
    // Recomputed lazily: the first message asked after a change pays for the whole list, and the
    // others read stored offsets.
    if (!_layoutValid) {
        layout();
    }
    return message->_stackOffsetY;
}

void TToastMessageSpawnPoint::RenderBackground(float x, float y) {
    TPlatform& platform = Platform();
    int r = 0, g = 0, b = 0;
    platform.GetColor(r, g, b);
    const float alpha = platform.GetAlpha();
    // The colour and alpha read above are restored afterwards; the rectangle uses 30% of the alpha
    // that was current.
    platform.SetColor(255, 0, 0);
    platform.SetAlpha(alpha * 0.3f);
    platform.DrawRect(GetScreenX() + x, GetScreenY() + y, area->GetW(), area->GetH());
    platform.SetColor(r, g, b);
    platform.SetAlpha(alpha);
}

void TToastMessageSpawnPoint::Render(float x, float y, const TVec2D* renderAlignment) {
    TRenderConfig::Push();
    // Without a size there is neither a viewport clip nor the culling below, so every message is
    // drawn.
    if (HasSize()) {
        TGraphicsManager::GetInstance().SetViewport(
            TNumber::TruncInt(GetScreenX() + x), TNumber::TruncInt(GetScreenY() + y),
            TNumber::TruncInt(area->GetW()), TNumber::TruncInt(area->GetH()));
    }
    if (showBackground) {
        RenderBackground(x, y);
    }
    // Run every frame, so the offsets follow the messages' current heights even if no call to
    // InvalidateLayout was made.
    layout();
    // A copy: drawing never changes the list, but a close function might.
    const auto shown = messages;
    const float top = GetScreenY() + y;
    const float bottom = top + area->GetH();
    for (const auto& message : shown) {
        // Messages stacked wholly outside the area are clipped away anyway.
        if (HasSize()) {
            const float messageTop = top + message->_stackOffsetY + message->area->GetY();
            // Example: top 0, area height 100; a message whose top is at 120 starts at or below
            // the bottom and is skipped, as is one whose bottom is at or above 0.
            if (messageTop >= bottom || messageTop + message->area->GetH() <= top) {
                continue;
            }
        }
        message->Render(x, y, renderAlignment);
    }
    RenderChildren(x, y, renderAlignment);
    TRenderConfig::Pop();
}

void TToastMessageSpawnPoint::Update() {
    layout();
    const auto walked = messages;
    for (const auto& message : walked) {
        message->Update();
    }
    UpdateChildren();
}
