/*
 * Loads sound elements for the registry. GetConfigFromXML copies the element's values into a data
 * record and resolves the url through the registry loader. LoadFromConfig turns that record into a
 * music title or a decoded effect and registers it with the sound manager under its lower-cased
 * name and comma-separated playlists. A music title can start at once when playonload is set.
 */
#include "framework/sound/TRegistrySoundLoader.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/files/TAssetPath.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/sound/TMusicStreamOgg.h"
#include "framework/sound/TSoundManager.h"
#include "framework/sound/TSoundResource.h"
#include "framework/xml/TXmlHelper.h"
#include "platform/TAudio.h"

ORBIVANE_DEFINE_CLASS(TRegistrySoundLoader, NoMembers<TRegistrySoundLoader>)

namespace {
constexpr const char* LOG_LOAD = "TRegistrySoundLoader.LoadFromConfig()";

// Flags of a loaded effect: 2, and 1 more when it loops.
constexpr int SFX_FLAGS = 2;
} // namespace

void TRegistrySoundLoader::Init() {
    name = "Sound";
    resourceNames = "sfx|music";
    // Registration happens only once, even when Init is called again.
    if (!registered) {
        Register();
    }
}

std::shared_ptr<TData> TRegistrySoundLoader::GetConfigFromXML(TRegistryLoader& loader,
                                                              const TxmlNodePtr& node) {
    auto config = TXmlHelper::LoadValuesToData(node, TData::Create(),
                                               {"name", "url", "loop", "playonload", "playlists"});
    // The stored url is the one resolved by the registry loader, not the raw attribute text.
    config->AddString("url", loader.GetUri(config->GetString("url")));
    return config;
}

std::string TRegistrySoundLoader::GetNameFromConfig(const TData& config) {
    return config.GetString("name", "unknown sound");
}

TObjectPtr TRegistrySoundLoader::LoadFromConfig(const std::shared_ptr<TData>& config,
                                                const std::string& typeName) {
    if (!config) {
        return nullptr;
    }
    // The name is lower-cased, matching the manager, which also lower-cases names on lookup.
    const std::string soundName = TTextCase::Lower(GetNameFromConfig(*config));
    const std::string url = config->GetString("url");
    const bool loop = config->GetBool("loop", 0) != 0;
    std::string playlists = config->GetString("playlists");
    // An element without playlists joins the playlist "default".
    if (playlists.empty()) {
        playlists = "default";
    }
    const bool playOnLoad = config->GetBool("playonload", 0) != 0;
    const std::string type = TTextCase::Lower(typeName);
    // Any type other than music or sfx yields null before any file is checked.
    if (type != "music" && type != "sfx") {
        return nullptr;
    }
    std::string why;
    // The path is checked before either kind is created, so a refused path adds nothing to the
    // manager.
    if (!TAssetPath::IsAllowed(url, why)) {
        TLogger::Log(LOG_LOAD, "File \"" + url + "\" is missing or corrupt.", LOG_ERROR);
        TLogger::Log(LOG_LOAD, why, LOG_LOADING);
        return nullptr;
    }
    TSoundManager& manager = TSoundManager::GetInstance();
    if (type == "music") {
        // The title is added before PlayMusic so that the lookup by name finds it.
        auto stream = TMusicStreamOgg::CreateWithFile(url, loop, 0);
        manager.AddSound(soundName, stream, playlists);
        if (playOnLoad) {
            manager.PlayMusic(soundName);
        }
        return stream;
    }
    // Looping effects add SOUND_LOOP to SFX_FLAGS. The platform fills why when loading fails.
    auto sound = Audio().LoadSound(url, SFX_FLAGS | (loop ? SOUND_LOOP : 0), why);
    if (!sound) {
        TLogger::Log(LOG_LOAD, "File \"" + url + "\" is missing or corrupt.", LOG_ERROR);
        TLogger::Log(LOG_LOAD, why, LOG_LOADING);
        return nullptr;
    }
    manager.AddSound(soundName, sound, playlists);
    // The manager keeps the sound itself; the caller gets a resource wrapping it.
    return TSoundResource::Create(sound);
}
