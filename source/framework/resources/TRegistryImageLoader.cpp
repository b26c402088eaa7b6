/*
 * Loads image and pixmap elements. An element becomes a record of url, name, flags, frame values,
 * colour and colour scripts. Loading reads the file as a pixmap, tints it when a colour is given,
 * and stores a pixmap entry or an image entry under the name. For images the scripts then run,
 * each storing a tinted copy under its own name. A 32x32 fallback picture is built once and
 * registered as both type defaults.
 */
#include "framework/resources/TRegistryImageLoader.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/data/TObjectArray.h"
#include "framework/geometry/TColor.h"
#include "framework/image/ImageFile.h"
#include "framework/image/ImageHelper.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TImageResource.h"
#include "framework/resources/TPixmapResource.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/xml/TXmlHelper.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TRegistryImageLoader, [](TClassBuilder<TRegistryImageLoader>& c) {
    c.Field("_createdDefaults", &TRegistryImageLoader::_createdDefaults);
})

namespace {
constexpr const char* LOG_LOAD = "TRegistryImageLoader.LoadFromConfig()";

// Strips spaces, tabs and line breaks from both ends: " ab " gives "ab", and all-blank text gives
// an empty string.
std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return std::string();
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// Missing values read as -1, so a colour counts only when r, g and b are all present and
// non-negative, with 0 counting as present.
bool hasColor(const TData& data) {
    return data.GetInt("r", -1) >= 0 && data.GetInt("g", -1) >= 0 && data.GetInt("b", -1) >= 0;
}
} // namespace

void TRegistryImageLoader::Init() {
    InitAs("Image", "image|pixmap");
}

std::shared_ptr<TData> TRegistryImageLoader::GetConfigFromXML(TRegistryLoader& loader,
                                                              const TxmlNodePtr& node) {
    const std::string url = TXmlHelper::FindValue(node, "url", "");
    if (url.empty()) {
        TLogger::Log("TRegistryImageLoader.LoadFromXML",
                     "Node \"<" + node->GetName() + ">\" contained no or empty url field. Skipped.",
                     LOG_WARNING);
        return nullptr;
    }
    auto config = TData::Create();
    const std::string fullUrl = loader.GetUri(url);
    config->AddString("url", fullUrl);
    std::string resourceName = TXmlHelper::FindValue(node, "name", node->GetName());
    // An element written <image> without a name attribute gets "image" as its name, so it is named
    // after its full url instead.
    if (resourceName.empty() || TTextCase::EqualsIgnoreCase(resourceName, "image")) {
        resourceName = fullUrl;
    }
    config->AddString("name", resourceName);
    config->AddNumber("flags", GetImageFlags(node));
    TXmlHelper::LoadValuesToData(
        node, config, {"img", "frames|f", "frameW|cellwidth|cw", "frameH|cellheight|ch", "r", "g", "b"});
    auto scripts = LoadScriptsDataFromXML(node);
    if (!scripts->items.empty()) {
        config->Add("scriptsData", scripts);
    }
    return config;
}

int32_t TRegistryImageLoader::GetImageFlags(const TxmlNodePtr& node) {
    const std::string text = TXmlHelper::FindValue(node, "flags", "");
    int32_t flags = 0;
    size_t start = 0;
    // Example: " maskedImage , filteredimage" sets MASKEDIMAGE | FILTEREDIMAGE. Unknown words and
    // empty pieces add nothing, and a trailing comma ends the loop because start moves past the
    // end.
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = TTextCase::Upper(trimmed(text.substr(start, end - start)));
        if (word == "MASKEDIMAGE") {
            flags |= MASKEDIMAGE;
        } else if (word == "FILTEREDIMAGE") {
            flags |= FILTEREDIMAGE;
        } else if (word == "DYNAMICIMAGE") {
            flags |= DYNAMICIMAGE;
        }
        start = end + 1;
    }
    return flags;
}

std::shared_ptr<TObjectArray> TRegistryImageLoader::LoadScriptsDataFromXML(const TxmlNodePtr& node) {
    auto scripts = std::make_shared<TObjectArray>("TData");
    const TxmlNodePtr parent = TXmlHelper::FindChild(node, "scripts");
    // Each child element of the scripts child is one script, and scripts without a full colour are
    // dropped.
    for (const TxmlNodePtr& child : TXmlHelper::GetNodeChildElements(parent)) {
        auto script =
            TXmlHelper::LoadValuesToData(child, TData::Create(),
                                         {"do", "src", "dest", "r", "g", "b", "x", "y", "w", "h", "frames",
                                          "offsetTop", "offsetLeft", "offsetBottom", "offsetRight"});
        if (hasColor(*script)) {
            scripts->items.push_back(script);
        }
    }
    return scripts;
}

std::string TRegistryImageLoader::GetNameFromConfig(const TData& config) {
    return config.GetString("name", "unknown image");
}

TObjectPtr TRegistryImageLoader::LoadFromConfig(const std::shared_ptr<TData>& config,
                                                const std::string& typeName) {
    if (!config) {
        return nullptr;
    }
    const std::string url = config->GetString("url");
    std::string why;
    auto pixmap = ImageFile::LoadPixmap(url, why);
    if (!pixmap) {
        TLogger::Log(LOG_LOAD, "File \"" + url + "\" is missing or corrupt.", LOG_ERROR);
        TLogger::Log(LOG_LOAD, why, LOG_LOADING);
        return nullptr;
    }
    // The clamped colour is applied in multiply mode before either kind of entry is made.
    if (hasColor(*config)) {
        const TColor color = ScriptColor(*config);
        pixmap = ImageHelper::ColorizePixmap(pixmap.get(), &color, COLORIZEMODE_MULTIPLY);
    }
    const std::string resourceName = GetNameFromConfig(*config);
    // Any type name other than image, pixmap included, stores the tinted pixmap without converting
    // it.
    if (!TTextCase::EqualsIgnoreCase(typeName, "image")) {
        auto resource = TPixmapResource::Create(pixmap);
        GetRegistry().Set(resourceName, resource);
        return resource;
    }
    auto image = TImage::FromPixmap(*pixmap, config->GetInt("flags"), ImageFile::MASK_RGB);
    if (!image) {
        TLogger::Log(LOG_LOAD, "File \"" + url + "\" could not be loaded as image.", LOG_ERROR);
        return nullptr;
    }
    auto resource = TImageResource::Create(image);
    // The entry is stored before the scripts run. A failing script turns the return value into
    // null, which reports the resource as failed.
    GetRegistry().Set(resourceName, resource);
    if (LoadScriptResults(*config, resource) < 0) {
        return nullptr;
    }
    return resource;
}

std::shared_ptr<TPixmap> TRegistryImageLoader::CreateDefaultPixmap() {
    auto pixmap = TPixmap::Create(32, 32);
    // Draws a 7-pixel stroke, rows or columns 12 to 18, in the middle of each of the four edges;
    // the edge pixels outside those are not written here.
    for (int i = 12; i <= 18; ++i) {
        pixmap->WritePixel(i, 0, 0xFF000000u);
        pixmap->WritePixel(i, 31, 0xFF000000u);
        pixmap->WritePixel(0, i, 0xFF000000u);
        pixmap->WritePixel(31, i, 0xFF000000u);
    }
    for (int y = 1; y <= 30; ++y) {
        for (int x = 1; x <= 30; ++x) {
            // The 30x30 inside is split into 10-pixel bands. Pixels in an outer band on both axes
            // form four 10x10 corner squares in one colour, and the rest form a 10-pixel-wide
            // cross. Example: (5, 15) is on the cross and (5, 25) is in a corner.
            const bool cornerX = x <= 10 || x >= 21;
            const bool cornerY = y <= 10 || y >= 21;
            pixmap->WritePixel(x, y, cornerX && cornerY ? 0xFFFF0000u : 0xFFFFFFFFu);
        }
    }
    return pixmap;
}

int32_t TRegistryImageLoader::CreateDefaultResource() {
    // The flag makes a second call return 0 without touching the registry.
    if (_createdDefaults) {
        return 0;
    }
    _createdDefaults = 1;
    auto pixmap = CreateDefaultPixmap();
    // Both defaults are built from the same picture: the pixmap default wraps it directly, and the
    // image default converts it as filtered and dynamic.
    GetRegistry().SetDefault("pixmap", TPixmapResource::Create(pixmap));
    GetRegistry().SetDefault(
        "image", TImageResource::Create(TImage::FromPixmap(*pixmap, FILTEREDIMAGE | DYNAMICIMAGE)));
    return 1;
}

int32_t TRegistryImageLoader::LoadScriptResults(const TData& config, const TObjectPtr& object) {
    auto scripts = ObjectAs<TObjectArray>(config.Get("scriptsData"));
    // Returns 0 with no scripts and 1 when all of them ran. It returns -1 at the first failure,
    // which stops the remaining scripts.
    if (!scripts || scripts->items.empty()) {
        return 0;
    }
    for (const auto& item : scripts->items) {
        auto script = ObjectAs<TData>(item);
        if (script && !RunScriptData(*script, object)) {
            TLogger::Log("TRegistryImageLoader.LoadScriptResults()",
                         "A script of \"" + GetNameFromConfig(config) + "\" in '" +
                             config.GetString("_xmlSource") + "' failed; the resource is not loaded.",
                         LOG_ERROR);
            return -1;
        }
    }
    return 1;
}

bool TRegistryImageLoader::RunScriptData(const TData& script, const TObjectPtr& object) {
    const std::string command = TTextCase::Upper(script.GetString("do"));
    const std::string dest = TTextCase::Lower(script.GetString("dest"));
    // The command is compared upper-cased, so "colorizeCopy" matches; any other command is logged
    // and fails the resource.
    if (command != "COLORIZECOPY") {
        LogUnknownCommand(command);
        return false;
    }
    auto resource = ObjectAs<TImageResource>(object);
    // A script with no destination, or an object without an image, succeeds without doing
    // anything.
    if (dest.empty() || !resource || !resource->image) {
        return true;
    }
    const TColor color = ScriptColor(script);
    auto colored =
        ImageHelper::ColorizePixmap(resource->image->Frame(0).get(), &color, COLORIZEMODE_MULTIPLY);
    if (colored) {
        GetRegistry().Set(dest,
                          TImageResource::Create(TImage::FromPixmap(*colored, resource->image->Flags())));
    }
    return true;
}

TColor TRegistryImageLoader::ScriptColor(const TData& script) {
    // Each channel is clamped to 0..255 with full alpha, so r=300, g=-5, b=40 gives (255, 0, 40).
    return TColor(std::clamp(script.GetInt("r"), 0, 255), std::clamp(script.GetInt("g"), 0, 255),
                  std::clamp(script.GetInt("b"), 0, 255), 1.0f);
}

void TRegistryImageLoader::LogUnknownCommand(const std::string& command) {
    TLogger::Log("TRegistryImageLoader.RunScriptData()",
                 "sprite script contains unknown command: \"" + command + "\"", LOG_ERROR);
}
