/*
 * Loads sprites and sprite packs on top of the image loader's picture configuration.
 * GetConfigFromXML adds the sprite geometry keys and, for packs, a "childrenData" array with one
 * TData per child element. LoadFromConfig chooses by lower-cased type between LoadSpriteFromConfig
 * and LoadSpritePackFromConfig; the latter goes through loadPack, whose PackKind supplies the log
 * label, the url fallback and the factories for the pack and its sprites. Each object is
 * registered before the configuration's scripts run on it, and RunScriptData handles the three
 * sprite commands. The default sprite is cut from the registry's default "image", so it can only
 * be made after that exists.
 */
#include "framework/resources/TRegistrySpriteLoader.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/data/TObjectArray.h"
#include "framework/files/TAssetPath.h"
#include "framework/geometry/TColor.h"
#include "framework/image/ImageFile.h"
#include "framework/image/ImageHelper.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TImageResource.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "framework/xml/TXmlHelper.h"

ORBIVANE_DEFINE_CLASS(TRegistrySpriteLoader, NoMembers<TRegistrySpriteLoader>)

namespace {

// The sprite keys of a sprite or pack element.
const std::vector<std::string>& spriteKeys() {
    // Built once, on first call; LoadValuesToData copies these keys from the element into the
    // configuration.
    static const std::vector<std::string> keys = {"id",
                                                  "x",
                                                  "y",
                                                  "w",
                                                  "h",
                                                  "offsetLeft",
                                                  "offsetTop",
                                                  "offsetRight",
                                                  "offsetBottom",
                                                  "paddingLeft",
                                                  "paddingTop",
                                                  "paddingRight",
                                                  "paddingBottom",
                                                  "ninepatch",
                                                  "tilemode",
                                                  "rotated"};
    return keys;
}

// A pack's children also take a colour and a frame count.
const std::vector<std::string>& childKeys() {
    // The lambda runs once, during the static's initialisation, extending a copy of the sprite
    // keys.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = spriteKeys();
        all.insert(all.end(), {"r", "g", "b", "frames"});
        return all;
    }();
    return keys;
}

// The sprite of that exact name in the pack (no fallback to the first).
std::shared_ptr<TSprite> spriteNamed(const TSpritePack& pack, const std::string& spriteName) {
    // Compares names case-insensitively and returns the first match; null when none matches.
    for (const auto& sprite : pack.LiveSprites()) {
        if (TTextCase::EqualsIgnoreCase(sprite->name, spriteName)) {
            return sprite;
        }
    }
    return nullptr;
}

// Only frame 0 is recoloured, so the copy of an animated picture has a single frame. The original
// picture's flags are carried over to the copy.
std::shared_ptr<TImage> colorized(const TImage* image, const TColor& color) {
    auto frame = image != nullptr ? image->Frame(0) : nullptr;
    auto pixels = ImageHelper::ColorizePixmap(frame.get(), &color, COLORIZEMODE_MULTIPLY);
    return pixels ? TImage::FromPixmap(*pixels, image->Flags()) : nullptr;
}

} // namespace

void TRegistrySpriteLoader::Init() {
    InitAs("Sprite", "sprite|spritepack|image");
}

// The flag is set only once the default image exists, so a call made too early can be repeated
// later. It is set before InitFromImage, though, so a failed init is never retried.
int32_t TRegistrySpriteLoader::createDefaultSprite(const std::shared_ptr<TSprite>& sprite,
                                                   const std::string& spriteName,
                                                   const std::string& spriteType,
                                                   const std::string& packType) {
    if (_createdDefaults) {
        return 0;
    }
    auto image = ObjectAs<TImageResource>(GetRegistry().GetDefault("image"));
    if (!image || !image->image) {
        return 0;
    }
    _createdDefaults = 1;
    if (!sprite->InitFromImage(image->image, spriteName, 1)) {
        return 0;
    }
    sprite->EnableNinePatch();
    GetRegistry().SetDefault(spriteType, sprite);
    // The pack default is the parent pack that InitFromImage gave the sprite.
    GetRegistry().SetDefault(packType, sprite->parent);
    return 1;
}

int32_t TRegistrySpriteLoader::CreateDefaultResource() {
    return createDefaultSprite(std::make_shared<TSprite>(), "defaultsprite", "sprite", "spritepack");
}

// The image loader's null result, for a missing url, is passed on. Each child entry is named by
// its "name" value or else by its element name; with no child elements, no "childrenData" is
// added.
std::shared_ptr<TData> TRegistrySpriteLoader::GetConfigFromXML(TRegistryLoader& loader,
                                                               const TxmlNodePtr& node) {
    auto config = TRegistryImageLoader::GetConfigFromXML(loader, node);
    if (!config) {
        return nullptr;
    }
    TXmlHelper::LoadValuesToData(node, config, spriteKeys());
    const auto children = TXmlHelper::GetNodeChildElements(TXmlHelper::FindChild(node, "children"));
    if (!children.empty()) {
        auto list = std::make_shared<TObjectArray>("TData");
        for (const TxmlNodePtr& child : children) {
            auto entry = TData::Create();
            entry->AddString("name", TXmlHelper::FindValue(child, "name", child->GetName()));
            TXmlHelper::LoadValuesToData(child, entry, childKeys());
            list->items.push_back(entry);
        }
        config->Add("childrenData", list);
    }
    return config;
}

TObjectPtr TRegistrySpriteLoader::LoadFromConfig(const std::shared_ptr<TData>& config,
                                                 const std::string& typeName) {
    // "image" elements reach this loader because it is registered after the image loader, and they
    // are loaded as single sprites. Any other type gives null.
    const std::string type = TTextCase::Lower(typeName);
    if (type == "sprite" || type == "image") {
        return LoadSpriteFromConfig(config);
    }
    if (type == "spritepack") {
        return LoadSpritePackFromConfig(config);
    }
    return nullptr;
}

// The sprite is registered under its configured name before its scripts run. A script with an
// unknown command makes this return null, which the caller treats as a failed load.
TObjectPtr TRegistrySpriteLoader::LoadSpriteFromConfig(const std::shared_ptr<TData>& config) {
    if (!config) {
        return nullptr;
    }
    auto sprite = std::make_shared<TSprite>();
    if (!sprite->InitFromConfig(*config)) {
        TLogger::Log("TRegistrySpriteLoader.LoadSpriteFromConfig()",
                     "File \"" + config->GetString("url") + "\" could not be loaded as sprite.", LOG_ERROR);
        return nullptr;
    }
    GetRegistry().Set(GetNameFromConfig(*config), sprite);
    if (LoadScriptResults(*config, sprite) < 0) {
        return nullptr;
    }
    return sprite;
}

TObjectPtr TRegistrySpriteLoader::LoadSpritePackFromConfig(const std::shared_ptr<TData>& config) {
    // Plain packs also try the url beside their XML file and are built with TSpritePack::Create
    // and default TSprite objects.
    return loadPack(config, {"TRegistrySpriteLoader.LoadSpritePackFromConfig()", true, &TSpritePack::Create,
                             [] { return std::make_shared<TSprite>(); }});
}

TObjectPtr TRegistrySpriteLoader::loadPack(const std::shared_ptr<TData>& config, const PackKind& kind) {
    if (!config) {
        return nullptr;
    }
    std::string url = config->GetString("url");
    if (url.empty()) {
        TLogger::Log(kind.label, "Url is missing.", LOG_ERROR);
        return nullptr;
    }
    const std::string source = config->GetString("_xmlSource");
    std::string why;
    // The fallback is tried only when the url is refused and the XML source is known. It is kept
    // only if allowed. Example: if Directory of the source gives "ui" and "panel.png" is refused,
    // "ui/panel.png" is tried.
    if (kind.besideXmlFile && !source.empty() && !TAssetPath::IsAllowed(url, why)) {
        const std::string directory = TAssetPath::Directory(source);
        const std::string beside = directory.empty() ? url : directory + "/" + url;
        std::string ignored;
        if (TAssetPath::IsAllowed(beside, ignored)) {
            url = beside;
        }
    }
    auto image = ImageFile::LoadImage(url, config->GetInt("flags"), why);
    if (!image) {
        TLogger::Log(kind.label, "File \"" + url + "\" is missing or corrupt.", LOG_ERROR);
        TLogger::Log(kind.label, why, LOG_LOADING);
        return nullptr;
    }
    // The pack is registered under its own name, which makePack set from the configured "name".
    auto pack = kind.makePack(image, config->GetString("name"));
    GetRegistry().Set(pack->name, pack);
    // Items that are not TData are skipped, and a child whose InitFromConfig fails is simply not
    // registered.
    if (auto children = ObjectAs<TObjectArray>(config->Get("childrenData"))) {
        for (const auto& item : children->items) {
            auto child = ObjectAs<TData>(item);
            if (!child) {
                continue;
            }
            // A copy: a second attempt must not see the first attempt's pack.
            auto entry = child->Copy();
            entry->Add("parent", pack);
            entry->AddString("_xmlSource", source);
            auto sprite = kind.makeSprite();
            if (sprite->InitFromConfig(*entry)) {
                GetRegistry().Set(entry->GetString("name"), sprite);
            }
        }
    }
    // Scripts run after the children are registered, so a script's "src" and "dest" can name child
    // sprites.
    if (LoadScriptResults(*config, pack) < 0) {
        return nullptr;
    }
    return pack;
}

// Commands are compared in upper case and sprite names in lower case. A pack is present only when
// the object is a TSpritePack.
bool TRegistrySpriteLoader::RunScriptData(const TData& script, const TObjectPtr& object) {
    const std::string command = TTextCase::Upper(script.GetString("do"));
    const std::string src = TTextCase::Lower(script.GetString("src"));
    const std::string dest = TTextCase::Lower(script.GetString("dest"));
    const TColor color = ScriptColor(script);
    auto pack = ObjectAs<TSpritePack>(object);

    // An empty "dest" does nothing. With a pack and a "src", the recoloured copy is taken from
    // that sprite of the pack; otherwise it is taken from the object itself. The copy is
    // registered under "dest" as an image, a standalone sprite or a new pack, according to the
    // target's class. A target of any other class is ignored, and the command still succeeds.
    if (command == "COLORIZECOPY") {
        if (dest.empty()) {
            return true;
        }
        TObjectPtr target = object;
        if (pack && !src.empty()) {
            target = pack->GetSprite(src);
        }
        if (auto image = ObjectAs<TImageResource>(target)) {
            GetRegistry().Set(dest, TImageResource::Create(colorized(image->image.get(), color)));
        } else if (auto sprite = ObjectAs<TSprite>(target)) {
            auto copy = std::make_shared<TSprite>();
            if (copy->InitFromImage(colorized(sprite->GetImage(-1, false).get(), color), dest, 1)) {
                GetRegistry().Set(dest, copy);
            }
        } else if (auto whole = ObjectAs<TSpritePack>(target)) {
            auto copy = colorized(whole->image.get(), color);
            if (copy) {
                GetRegistry().Set(dest, TSpritePack::Create(copy, dest));
            }
        }
        return true;
    }
    // A missing pack, src, dest or source sprite ends the command without error, so only an
    // unknown command makes RunScriptData fail. COPYSPRITE writes the source's picture, tinted
    // with the colour, into an existing sprite named "dest".
    if (command == "COPYSPRITE" || command == "ADDCOPYSPRITE") {
        if (!pack || src.empty() || dest.empty()) {
            return true;
        }
        auto source = spriteNamed(*pack, src);
        if (!source) {
            return true;
        }
        const auto picture = source->GetImage(-1, false);
        if (command == "COPYSPRITE") {
            if (auto target = spriteNamed(*pack, dest)) {
                target->SetImageContent(picture.get(), &color);
            }
            return true;
        }
        // The new area defaults to the source's area. The sums are done in 64 bits so that a huge
        // x plus w cannot wrap. Example: in a 256-pixel-wide picture, x=200 and w=64 reach 264 and
        // are refused.
        const TRectangle& a = *source->area;
        const int32_t x = script.GetInt("x", a.GetIntX()), y = script.GetInt("y", a.GetIntY());
        const int32_t w = script.GetInt("w", a.GetIntW()), h = script.GetInt("h", a.GetIntH());
        if (!pack->image || w <= 0 || h <= 0 || x < 0 || y < 0 || int64_t{x} + w > pack->image->Width() ||
            int64_t{y} + h > pack->image->Height()) {
            TLogger::Log("TRegistrySpriteLoader.RunScriptData()",
                         "Sprite \"" + dest + "\" would lie outside the picture of \"" + pack->name +
                             "\". Skipped.",
                         LOG_ERROR);
            return true;
        }
        const TRectangle& o = *source->offset;
        TRectangle margins;
        // setTLBR takes top, left, bottom, right; each margin defaults to the matching offset of
        // the source.
        margins.setTLBR(script.GetFloat("offsetTop", o.GetTop()), script.GetFloat("offsetLeft", o.GetLeft()),
                        script.GetFloat("offsetBottom", o.GetBottom()),
                        script.GetFloat("offsetRight", o.GetRight()));
        const TRectangle area(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h));
        auto added = std::make_shared<TSprite>();
        // The added sprite belongs to the pack and takes the source's frame count unless "frames"
        // is given.
        added->Init(pack, dest, &area, &margins, script.GetInt("frames", source->frames), nullptr, 0);
        added->SetImageContent(picture.get(), &color);
        GetRegistry().Set(dest, added);
        return true;
    }
    // Returning false makes LoadScriptResults report -1, so the whole resource counts as failed.
    LogUnknownCommand(command);
    return false;
}
