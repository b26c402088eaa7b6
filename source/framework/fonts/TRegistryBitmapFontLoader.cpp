/*
 * Loads bitmap fonts described in the registry XML into TBitmapFontManager. GetConfigFromXML turns
 * one element into a TData of the keys in fontKeys and resolves its url through the loader. A
 * group element instead queues each of its bitmapfont children as a lazily loaded resource.
 * LoadFromConfig then needs a name and an allowed url, adds the font to the manager, may make it
 * one of the manager's base fonts, and copies the spacing modifiers onto it.
 */
#include "framework/fonts/TRegistryBitmapFontLoader.h"

#include "framework/base/StringHelper.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/files/TAssetPath.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/xml/TXmlHelper.h"

ORBIVANE_DEFINE_CLASS(TRegistryBitmapFontLoader, NoMembers<TRegistryBitmapFontLoader>)

namespace {
const std::vector<std::string>& fontKeys() {
    // Only these keys are copied from an element into its config. Others are ignored.
    static const std::vector<std::string> keys = {"name",
                                                  "url",
                                                  "size",
                                                  "default",
                                                  "flags",
                                                  "lineHeightModifier",
                                                  "spaceWidthModifier",
                                                  "charWidthModifier",
                                                  "fixedCharWidth"};
    return keys;
}

// The style of a flags text: smooth unless "NOSMOOTH", plus bold and italic.
int32_t styleOf(const std::string& flags) {
    int32_t style = TBitmapFont::FLAG_SMOOTH;
    // Pieces are trimmed and uppercased, so " boldfont , NoSmooth " gives FLAG_SMOOTH + FLAG_BOLD
    // - FLAG_SMOOTH, which is FLAG_BOLD.
    for (const std::string& piece : StringHelper::Split(flags, ",")) {
        const size_t first = piece.find_first_not_of(" \t\r\n");
        const size_t last = piece.find_last_not_of(" \t\r\n");
        const std::string flag = first == std::string::npos
                                     ? std::string()
                                     : TTextCase::Upper(piece.substr(first, last - first + 1));
        if (flag == "BOLDFONT") {
            style += TBitmapFont::FLAG_BOLD;
        } else if (flag == "ITALICFONT") {
            style += TBitmapFont::FLAG_ITALIC;
        } else if (flag == "NOSMOOTH") {
            style -= TBitmapFont::FLAG_SMOOTH;
        }
    }
    return style;
}
} // namespace

void TRegistryBitmapFontLoader::Init() {
    name = "BitmapFont";
    resourceNames = "bitmapfont|bitmapfonts";
    // Registers only once.
    if (!registered) {
        Register();
    }
}

std::shared_ptr<TData> TRegistryBitmapFontLoader::GetConfigFromXML(TRegistryLoader& loader,
                                                                   const TxmlNodePtr& node) {
    if (!node) {
        return nullptr;
    }
    if (TTextCase::Lower(TXmlHelper::FindValue(node, "name", node->GetName())) == "bitmapfonts") {
        for (const TxmlNodePtr& child : TXmlHelper::GetNodeChildElements(node)) {
            if (!TTextCase::EqualsIgnoreCase(child->GetName(), "bitmapfont")) {
                continue;
            }
            if (auto config = GetConfigFromXML(loader, child)) {
                // Each child is queued under its own name, and the group itself yields no config.
                TRegistryLoader::AddLazyLoadedResource(GetNameFromConfig(*config), "bitmapfont", config);
            }
        }
        return nullptr;
    }
    auto config = TXmlHelper::LoadValuesToData(node, TData::Create(), fontKeys());
    const std::string url = config->GetString("url");
    if (!url.empty()) {
        // Stores the url as resolved by the loader.
        config->AddString("url", loader.GetUri(url));
    }
    return config;
}

std::string TRegistryBitmapFontLoader::GetNameFromConfig(const TData& config) {
    return config.GetString("name", "unknown bitmapfont");
}

TObjectPtr TRegistryBitmapFontLoader::LoadFromConfig(const std::shared_ptr<TData>& config,
                                                     const std::string&) {
    if (!config) {
        return nullptr;
    }
    // Lowercased, so "SmallDefault" still matches "smalldefault" below.
    const std::string fontName = TTextCase::Lower(GetNameFromConfig(*config));
    const std::string url = config->GetString("url", "");
    const int32_t size = config->GetInt("size", 10);
    const bool isDefault = config->GetBool("default", 0) != 0;
    const int32_t style = styleOf(config->GetString("flags", ""));
    if (fontName.empty() || url.empty()) {
        // Names the source XML in the message when the config records one. A missing url is
        // reported before a missing name.
        const std::string source = config->GetString("_xmlSource");
        TLogger::Log("TRegistryBitmapFontLoader.LoadFromConfig()",
                     std::string(url.empty() ? "Url is missing." : "Name is missing.") +
                         (source.empty() ? "" : " (in '" + source + "')"),
                     LOG_ERROR);
        return nullptr;
    }
    std::string why;
    if (!TAssetPath::IsAllowed(url, why)) {
        TLogger::Log("TRegistryBitmapFontLoader.LoadFromConfig()", "Font \"" + url + "\" is refused: " + why,
                     LOG_ERROR | LOG_LOADING);
        return nullptr;
    }
    TBitmapFontManager& manager = GetBitmapFontManager();
    // Without these keys, fixedCharWidth is -1 and charWidthModifier is 1.
    auto font = manager.Add(fontName, url, size, style, true, config->GetInt("fixedCharWidth", -1),
                            config->GetFloat("charWidthModifier", 1.0f));
    if (isDefault) {
        // Bold wins over italic. Only a plain default font named smalldefault becomes the small
        // font. Any other plain default becomes the base font and queues its image font.
        if (style & TBitmapFont::FLAG_BOLD) {
            manager.baseFontBold = font;
        } else if (style & TBitmapFont::FLAG_ITALIC) {
            manager.baseFontItalic = font;
        } else if (fontName == "smalldefault") {
            manager.baseFontSmall = font;
        } else {
            manager.baseFont = font;
            manager.SetPendingImageFont(font->FImageFont);
        }
    }
    // When a key is absent, the font keeps its own value.
    font->lineHeightModifier = config->GetFloat("lineHeightModifier", font->lineHeightModifier);
    font->spaceWidthModifier = config->GetFloat("spaceWidthModifier", font->spaceWidthModifier);
    return font;
}
