#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TColor;
class TGUIListBase;

// An entry of a list: a value drawn in `valueColor` and a free payload
// (`extra`). Entries belong to their list, not to the GUI manager. With a lifetime it removes itself from its
// list once the application clock passes it; with a showtime it hides then. A click fires
// "GUIListItem.onClick" with the click's data.
class TGUIListItem : public TGUIobject {
    ORBIVANE_CLASS(TGUIListItem, TGUIobject)
public:
    // Set while a click of the item has selected it (so the same click,
    // reported twice, selects once).
    static constexpr int32_t ITEM_SELECTED_BY_CLICK = 1;

    TGUIListItem();
    virtual std::shared_ptr<TGUIListItem> Create(const TVec2D* position, const TVec2D* dimension,
                                                 const std::string& value);
    // Answers the item itself.
    virtual std::shared_ptr<TGUIListItem> SetExtra(const TObjectPtr& object);
    virtual TObjectPtr GetExtra() const { return extra; }
    // Milliseconds from now; 0 or less: none.
    virtual void SetLifetime(int32_t ms);
    virtual void SetShowtime(int32_t ms);
    // The list whose entries panel holds the item (null when none).
    virtual std::shared_ptr<TGUIListBase> GetList() const;
    virtual void DrawValue();
    // True for entries as wide as their list: they do not widen the list's content.
    virtual bool FollowsListWidth() const { return false; }

    int32_t onClick(const std::shared_ptr<TEventBase>& event) override;
    void Update() override;
    void DrawContent() override;

    int64_t lifetime = 0;
    int32_t initialLifetime = 0;
    int64_t showtime = 0;
    int32_t initialShowtime = 0;
    std::shared_ptr<TColor> valueColor;
    TObjectPtr extra;
    int32_t positionNumber = 0;
    int32_t _listItemFlags = 0;
};
