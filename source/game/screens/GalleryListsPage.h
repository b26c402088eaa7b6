#pragma once

#include "framework/gui/TGUIobject.h"

#include <functional>
#include <string>

// The gallery's second page (Page Down switches): text fields, drop-downs
// (empty, long, at the bottom edge), a list with scrollers, a widget with a
// tooltip and the game's own widgets in their states. Every widget is made
// for the screen state `state` and handed to `keep` with its name.
using GalleryKeep = std::function<void(const TGUIobjectPtr& widget, const std::string& name)>;
void BuildListsGalleryPage(const std::string& state, const GalleryKeep& keep);
