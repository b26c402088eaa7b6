#pragma once

#include "framework/base/TObject.h"
#include "platform/TImage.h"
#include "platform/TPixmap.h"

#include <memory>
#include <string>
#include <vector>

class TGameSprite;
class TGameSpritePack;
class TSprite;
class TSpritePack;

// Typed lookups of pictures and sprites in the registry. Each falls back to
// the default of its type (the red-and-white cross) when the name is
// missing and no default is given, and gives null when the entry is of
// another kind.
std::shared_ptr<TSprite> GetSpriteFromRegistry(const std::string& name, const TObjectPtr& def = nullptr);
std::shared_ptr<TSpritePack> GetSpritePackFromRegistry(const std::string& name,
                                                       const TObjectPtr& def = nullptr);
std::shared_ptr<TImage> GetImageFromRegistry(const std::string& name, const TObjectPtr& def = nullptr);
std::shared_ptr<TPixmap> GetPixmapFromRegistry(const std::string& name, const TObjectPtr& def = nullptr);
std::shared_ptr<TGameSpritePack> GetGameSpritePackFromRegistry(const std::string& name,
                                                               const TObjectPtr& def = nullptr);
std::shared_ptr<TGameSprite> GetGameSpriteFromRegistry(const std::string& name,
                                                       const TObjectPtr& def = nullptr);
// The sprites registered as baseName + "1", "2", ... up to 999, stopping at
// the first missing one; when there is none, the default sprite (or the
// sprite registered under `defaultName`) alone, or nothing.
std::vector<std::shared_ptr<TSprite>> GetSpriteGroupFromRegistry(const std::string& baseName,
                                                                 const TObjectPtr& def = nullptr,
                                                                 const std::string& defaultName = "");
