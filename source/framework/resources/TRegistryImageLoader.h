#pragma once

#include "framework/resources/TRegistryBaseLoader.h"
#include "platform/TImage.h"
#include "platform/TPixmap.h"

#include <cstdint>
#include <memory>
#include <string>

class TColor;
class TObjectArray;

// "pixmap" elements (and "image" elements, while no sprite loader has
// taken that name): a picture file, optionally recoloured ("r", "g", "b")
// and followed by recolouring scripts, registered under its "name" (or its
// url). Also makes the default picture every failed image lookup shows:
// a white cross on red corners with nine-patch markers.
class TRegistryImageLoader : public TRegistryBaseLoader {
    ORBIVANE_CLASS(TRegistryImageLoader, TRegistryBaseLoader)
public:
    int32_t _createdDefaults = 0;

    void Init() override;
    // The picture keys: "url" (with the base URI), "name", "flags", "img",
    // "frames", "frameW", "frameH", "r", "g", "b" and "scriptsData"; null
    // (warning logged) without a url.
    std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader& loader, const TxmlNodePtr& node) override;
    // "name", or "unknown image".
    std::string GetNameFromConfig(const TData& config) override;
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) override;
    // The default "pixmap" and "image" (once).
    int32_t CreateDefaultResource() override;

    // Image flags from the element's "flags" text ("MASKEDIMAGE, FILTEREDIMAGE").
    static int32_t GetImageFlags(const TxmlNodePtr& node);
    // The element's "scripts" children whose "r", "g" and "b" are all 0 or more.
    static std::shared_ptr<TObjectArray> LoadScriptsDataFromXML(const TxmlNodePtr& node);
    // Runs every script of the configuration on the object: 1 when there
    // were scripts, 0 when none, -1 when a script had an unknown command
    // (logged with the file; the resource then counts as failed).
    virtual int32_t LoadScriptResults(const TData& config, const TObjectPtr& object);
    // One script; false for an unknown command.
    virtual bool RunScriptData(const TData& script, const TObjectPtr& object);

    // The 32 x 32 default picture.
    static std::shared_ptr<TPixmap> CreateDefaultPixmap();

protected:
    // The script's colour, each part clamped to 0-255.
    static TColor ScriptColor(const TData& script);
    // Logs the unknown command of a script.
    static void LogUnknownCommand(const std::string& command);
};
