#pragma once

#include "framework/entities/TEntity.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TData;
class TImage;
class TRectangle;

// A small notice in one of the toast corners. It is made closed and at once
// starts opening: it fades in over `_openCloseDuration`, stays until its
// life time runs out, it is clicked or closed, then fades out; once closed
// it sends "toastmessage.onClose" and the toast collection takes it off its
// spawn point. The life time counts the main loop's fixed step, so it runs
// on while a match is paused.
class TToastMessage : public TEntity {
    ORBIVANE_CLASS(TToastMessage, TEntity)
public:
    // Bits of `_status`.
    static constexpr int32_t STATUS_CLOSED = 1;
    static constexpr int32_t STATUS_OPEN = 2;
    static constexpr int32_t STATUS_INPROGRESS = 4;

    TToastMessage();

    // "toastmessage-" + the entity ID.
    std::string GenerateGUID() const override;

    virtual void SetOnCloseFunction(std::function<void(TToastMessage&)> function);
    virtual void SetData(const std::shared_ptr<TData>& data);
    // The message's record; an empty one is made on first use.
    virtual std::shared_ptr<TData> GetData();
    // The area's size in whole pixels.
    virtual void SetDimension(float w, float h);
    virtual void SetStatus(int32_t bits, bool on);
    virtual bool HasStatus(int32_t bits) const;
    // Starts fading out; only an open message.
    virtual void Close();
    // Starts fading in; only a closed message.
    virtual void Open();
    // Open (closed) and not fading.
    virtual bool IsOpen() const;
    virtual bool IsClosed() const;
    // Closed for good: "toastmessage.onClose", then the close function.
    virtual void SetClosed();
    // Open: "toastmessage.onOpen".
    virtual void SetOpen();
    // Seconds until the message closes by itself; 0 or less, or a value
    // that is not finite, means none (it stays until clicked or closed).
    virtual void SetLifeTime(float seconds);
    // 1 when the life time starts, falling to 0 (0 without a life time).
    virtual float GetLifeTimeProgress() const;
    // How far the fade has come, 0 to 1.
    virtual float GetOpeningClosingProgress() const;
    virtual void RenderBackground(float x, float y);
    virtual void RenderForeground(float x, float y);
    // Background, then foreground, with the message's top-left at (x, y).
    virtual void RenderContent(float x, float y);

    void Render(float x, float y, const TVec2D* alignment = nullptr) override;
    // Life time, fade, then a left click on the visible part closes it.
    void Update() override;
    // A change of height moves the messages stacked after it.
    void SetSize(float w, float h) override;

    // The screen rectangle in which the message is drawn and clickable:
    // its own, cut to its spawn point's area.
    virtual std::shared_ptr<TRectangle> GetVisibleScreenRect() const;

    std::shared_ptr<TImage> canvasImage; // not used
    int32_t _status = STATUS_CLOSED;
    float _openCloseDuration = 0.25f;
    float _openCloseTimeGone = 0.0f;
    float _lifeTime = -1.0f;
    float _lifeTimeStartValue = -1.0f;
    int32_t _lifeTimeBarHeight = defaultLifeTimeBarHeight;
    std::shared_ptr<TColor> _lifeTimeBarColor = defaultLifeTimeBarColor->Copy();
    int32_t _lifeTimeBarBottomY = defaultLifeTimeBarBottomY;
    std::shared_ptr<TVec2D> _textOffset = std::make_shared<TVec2D>(defaultTextOffset);
    std::shared_ptr<TData> _data;
    std::function<void(TToastMessage&)> _onCloseFunction;
    // Set when the life time ran out or the message was clicked while it
    // was still opening: it closes as soon as it is open.
    int32_t _closeWhenOpen = 0;
    // The offset below (or above) the messages before it, kept by the spawn point.
    float _stackOffsetY = 0.0f;

    // Class-wide defaults of new messages (the game sets its own at start-up).
    static inline TVec2D defaultDimension{200.0f, 50.0f};
    static inline int32_t defaultLifeTimeBarHeight = 10;
    static inline int32_t defaultLifeTimeBarBottomY = 15;
    static inline TVec2D defaultTextOffset{5.0f, 5.0f};
    static inline std::shared_ptr<TColor> defaultLifeTimeBarColor = std::make_shared<TColor>(255, 255, 255);

protected:
    // Sends the event with this message as sender.
    void trigger(const std::string& name, const std::shared_ptr<TData>& data = nullptr);
};
