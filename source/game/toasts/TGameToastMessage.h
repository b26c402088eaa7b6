#pragma once

#include "framework/event/TEventListenerLink.h"
#include "framework/geometry/TColor.h"
#include "framework/toasts/TToastMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBitmapFont;
class TEventBase;
class TSprite;

// The toast the game shows: "Gone..." when a rival is wiped out, and the
// announcements of the maps' scripted events. A caption over a text (and
// an optional click text) on the "toastmessage.normal" nine-patch, with a
// bar that shrinks as its life time runs out.
class TGameToastMessage : public TToastMessage {
    ORBIVANE_CLASS(TGameToastMessage, TToastMessage)
public:
    static constexpr int32_t TYPE_NORMAL = 0;
    static constexpr int32_t TYPE_ATTENTION = 1;

    TGameToastMessage() { name = "TGameToastMessage"; }

    // The caption font, or the font manager's bold base font.
    virtual std::shared_ptr<TBitmapFont> GetCaptionFont() const;
    // The text font, or the font manager's base font.
    virtual std::shared_ptr<TBitmapFont> GetTextFont() const;
    // Always the font manager's italic base font.
    virtual std::shared_ptr<TBitmapFont> GetClickTextFont() const;
    // Stores the type; 0 and 1 fetch their background sprite; the height follows.
    virtual void SetMessageType(int32_t type);
    // The message closes on that event when it is the event's sender.
    virtual void AddCloseOnEvent(const std::string& trigger);
    virtual int32_t onReceiveCloseEvent(const std::shared_ptr<TEventBase>& event);
    // 0 when the text is unchanged; otherwise stored, the height computed
    // again unless skipRecalculate, and 1.
    virtual int32_t SetCaption(const std::string& value, int32_t skipRecalculate = 0);
    virtual int32_t SetText(const std::string& value, int32_t skipRecalculate = 0);
    virtual int32_t SetClickText(const std::string& value, int32_t skipRecalculate = 0);
    virtual void SetPriority(int32_t value) { priority = value; }
    // Content insets, caption, text, click text and room for the life-time bar.
    virtual void RecalculateHeight();
    // The width inside the background's content insets.
    virtual float GetContentWidth() const;

    // Drops the close-event listeners.
    int32_t Remove() override;
    void SetLifeTime(float seconds) override;
    void RenderBackground(float x, float y) override;
    void RenderForeground(float x, float y) override;

    std::shared_ptr<TSprite> backgroundSprite;
    int32_t messageType = TYPE_NORMAL;
    std::string caption;
    std::string text;
    std::string clickText;
    std::shared_ptr<TColor> textColor = TColor::clWhite->Copy();
    std::shared_ptr<TColor> captionColor = TColor::clWhite->Copy();
    std::shared_ptr<TBitmapFont> textFont;
    std::shared_ptr<TBitmapFont> captionFont;
    int32_t priority = 0;
    int32_t showBackgroundSprite = 1;
    std::vector<TEventListenerLinkPtr> _registeredEventListener;

private:
    // The background sprite when it is shown and loaded (not the placeholder).
    std::shared_ptr<TSprite> shownSprite() const;
    // Insets of the shown sprite's content border (zeros without one).
    void contentInsets(float& top, float& left, float& bottom, float& right) const;
};
