/*
 * Implements a panel that fits an optional background box and an optional text box to itself.
 * SetBackground and SetValue attach or drop these children, and each of them that keeps a part
 * ends in Resize(0, 0). Resize gives the background the panel's rectangle and gives the text box
 * the content area. Update reacts to an appearance change of the panel or of either part by
 * resizing again, then clears the panel's mark and updates the children. Create puts the panel
 * into the GUI manager's list, so the manager updates and draws it for its limit state.
 */
#include "framework/gui/TGUIPanel.h"

#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIBackgroundBox.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUITextBox.h"

ORBIVANE_DEFINE_CLASS(TGUIPanel, [](TClassBuilder<TGUIPanel>& c) {
    c.Field("guiBackground", &TGUIPanel::guiBackground);
    c.Field("guiTextBox", &TGUIPanel::guiTextBox);
    c.Field("guiTextBoxAlignment", &TGUIPanel::guiTextBoxAlignment);
    c.Field("_defaultValueColor", &TGUIPanel::_defaultValueColor);
})

std::shared_ptr<TGUIPanel> TGUIPanel::Create(const TVec2D* position, const TVec2D* dimension,
                                             const std::string& limitState) {
    // The widget is set up before Self() is taken, and that same pointer is both registered with
    // the manager and returned.
    CreateBase(position, dimension, limitState);
    auto self = std::static_pointer_cast<TGUIPanel>(Self());
    GUIManager().Add(self);
    return self;
}

int32_t TGUIPanel::Remove() {
    // The base removal runs first, then both parts are removed as well, so neither outlives the
    // panel. The result is 1 whatever the parts return.
    TGUIobject::Remove();
    if (guiBackground) {
        guiBackground->Remove();
    }
    if (guiTextBox) {
        guiTextBox->Remove();
    }
    return 1;
}

std::string TGUIPanel::GetValue() const {
    return guiTextBox ? guiTextBox->GetValue() : "";
}

void TGUIPanel::SetValue(const std::string& text) {
    // Empty text detaches the text box from the children and removes it, so GetValue then yields
    // an empty string.
    if (text.empty()) {
        if (guiTextBox) {
            RemoveChild(guiTextBox);
            guiTextBox->Remove();
            guiTextBox = nullptr;
        }
        return;
    }
    if (!guiTextBox) {
        // 50 by 50 is only a starting size: the Resize(0, 0) at the end fits the box to the
        // panel's content area.
        const TVec2D origin(0, 0), size(50, 50);
        guiTextBox = std::make_shared<TGUITextBox>()->Create(&origin, &size, text, "");
        AddChild(guiTextBox);
        // A new text box is centred unless an alignment was set earlier.
        if (!guiTextBoxAlignment) {
            guiTextBoxAlignment = ALIGN_CENTER_CENTER->Copy();
        }
    } else {
        guiTextBox->SetValue(text);
    }
    // Colour and alignment are applied on every call, so a changed _defaultValueColor or
    // guiTextBoxAlignment takes effect with the next text. Without a default colour the text is
    // white (255, 255, 255).
    guiTextBox->SetValueColor(_defaultValueColor ? _defaultValueColor : TColor::Create(255, 255, 255));
    guiTextBox->SetValueAlignment(guiTextBoxAlignment);
    guiTextBox->SetAutoAdjustHeight(true);
    Resize(0, 0);
}

// The panel counts as changed when either part is, so Update refits the parts after a change
// inside them.
bool TGUIPanel::IsAppearanceChanged() const {
    return TGUIobject::IsAppearanceChanged() || (guiBackground && guiBackground->IsAppearanceChanged()) ||
           (guiTextBox && guiTextBox->IsAppearanceChanged());
}

int32_t TGUIPanel::onStatusAppearanceChange() {
    Resize(0, 0);
    return 0;
}

// The base resize comes first because the background takes the panel's new rectangle and the text
// box the new content size. The text box is put back at 0, 0 each time.
void TGUIPanel::Resize(float w, float h) {
    TGUIobject::Resize(w, h);
    if (guiBackground) {
        guiBackground->Resize(rect->GetW(), rect->GetH());
    }
    if (guiTextBox) {
        guiTextBox->SetPosition(0, 0);
        guiTextBox->Resize(GetContentScreenWidth(), GetContentScreenHeight());
    }
}

// An explicit padding wins, then the background's, then the base rule.
std::shared_ptr<TRectangle> TGUIPanel::GetPadding() {
    if (_padding) {
        return _padding;
    }
    if (guiBackground) {
        return guiBackground->GetPadding();
    }
    return TGUIobject::GetPadding();
}

void TGUIPanel::Update() {
    // Only the panel's own mark is cleared here; while a part's mark stays set,
    // IsAppearanceChanged stays true and the refit repeats on each update.
    if (IsAppearanceChanged()) {
        onStatusAppearanceChange();
        SetAppearanceChanged(false);
    }
    UpdateChildren();
}

void TGUIPanel::SetBackground(const std::shared_ptr<TGUIBackgroundBox>& box) {
    // The old background leaves the children first. It is removed entirely only when box is null;
    // a replaced background is detached but not removed.
    if (guiBackground) {
        RemoveChild(guiBackground);
    }
    if (!box) {
        if (guiBackground) {
            guiBackground->Remove();
        }
        guiBackground = nullptr;
        return;
    }
    guiBackground = box;
    // The background is placed from the parent's outer origin and at z-index -1, below children
    // with a higher z-index.
    box->setOption(WOPT_OUTER_PARENT_ORIGIN, true);
    box->zIndex = -1;
    AddChild(box);
    Resize(0, 0);
}

// Hides rather than removes, so enableBackground can show the same box again.
void TGUIPanel::disableBackground() {
    if (guiBackground) {
        guiBackground->Hide();
    }
}

void TGUIPanel::enableBackground() {
    if (guiBackground) {
        guiBackground->Show();
    }
}
