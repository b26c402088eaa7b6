/*
 * Keeps a player's name, level number and score, and converts them to and from a record. Each
 * profile is stored as its own XML file under config/profiles through TDataXmlStorage. Initialize
 * and a failed load both give a random name with level and score 0. CreateDirectoriesOf is also
 * used by the settings code to make a file's folders before writing.
 */
#include "framework/settings/TPlayerProfile.h"

#include "framework/files/TDataFolder.h"

#include "framework/base/StringHelper.h"
#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/log/TLogger.h"
#include "framework/settings/TDataXmlStorage.h"
#include "platform/TPlatform.h"

#include <array>
#include <filesystem>
#include <system_error>

ORBIVANE_DEFINE_CLASS(TPlayerProfile, [](TClassBuilder<TPlayerProfile>& c) {
    c.Field("name", &TPlayerProfile::name);
    c.Field("score", &TPlayerProfile::score);
    c.Field("currentLevelNumber", &TPlayerProfile::currentLevelNumber);
})

TPlayerProfile& TPlayerProfile::Initialize() {
    name = GetRandomName();
    currentLevelNumber = 0;
    score = 0;
    return *this;
}

std::string TPlayerProfile::GetRandomName() const {
    static const std::array<const char*, 7> names = {
        "Santa", "Weihnachtsmann", "Pere Noel", "Joulupukki", "Father Christmas", "Ded Moroz", "Sinterklaas"};
    const int index = Platform().Rand(0, 6);
    // Rand's result is clamped to 0..6, so the index stays inside the array whatever it returns.
    return names[static_cast<size_t>(index < 0 ? 0 : (index > 6 ? 6 : index))];
}

std::shared_ptr<TData> TPlayerProfile::ToData() const {
    auto data = TData::Create();
    data->AddString("name", name);
    data->AddNumber("currentLevelNumber", currentLevelNumber);
    data->AddNumber("score", static_cast<double>(score));
    return data;
}

TPlayerProfile& TPlayerProfile::FromData(const TData* data) {
    const TData empty;
    const TData& record = data ? *data : empty;
    // The random default is drawn on every call, also when the name exists.
    name = record.GetString("name", GetRandomName());
    // The stored level is read as a long and brought into an int by ClampInt.
    currentLevelNumber = TNumber::ClampInt(record.GetLong("currentLevelNumber", 0));
    score = record.GetLong("score", 0);
    return *this;
}

int32_t TPlayerProfile::CreateDirectoriesOf(const std::string& file, const std::string& label,
                                            const std::string& what) {
    // Nothing is created when writing to the data folder is not allowed.
    if (!TDataFolder::WritingAllowed()) {
        return 0;
    }
    std::string path = file;
    // Backslashes count as separators too, so a\b\f.xml becomes a/b/f.xml.
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return 1;
    }
    const std::string directory = path.substr(0, slash);
    size_t from = 0;
    // Walks each prefix of the folder part: for a/b/c/f.xml it checks a, a/b and a/b/c in that
    // order, creating each one that is missing. A leading '/' gives an empty first prefix, which
    // is skipped. The loop ends once from passes the length.
    while (from <= directory.size()) {
        size_t next = directory.find('/', from);
        if (next == std::string::npos) {
            next = directory.size();
        }
        const std::string prefix = directory.substr(0, next);
        from = next + 1;
        if (prefix.empty()) {
            continue;
        }
        std::error_code error;
        if (!std::filesystem::is_directory(prefix, error)) {
            TLogger::Log(label, what + " path contains missing directories. Creating \"" + prefix + "\".",
                         LOG_SAVE);
            // Creation errors are held in error and not reported; the final check decides the
            // result.
            std::filesystem::create_directory(prefix, error);
        }
    }
    std::error_code error;
    // Returns 1 only when the whole folder exists at the end, or when the file sits at the root,
    // as in "/f.xml".
    return directory.empty() || std::filesystem::is_directory(directory, error) ? 1 : 0;
}

int32_t TPlayerProfile::SaveToFile(const std::string& name) const {
    const std::string file = TDataFolder::Path(name);
    CreateDirectoriesOf(file, "TPlayerProfile.SaveToFile()", "profile");
    TDataXmlStorage storage;
    return storage.Save(file, ToData());
}

TPlayerProfile& TPlayerProfile::LoadFromFile(const std::string& name) {
    TDataXmlStorage storage;
    // A missing or unreadable file leaves data null, so FromData gives a random name with level
    // and score 0.
    const std::shared_ptr<TData> data = storage.Load(TDataFolder::Path(name));
    return FromData(data.get());
}

std::string TPlayerProfile::GetURI(const std::string& playerName) {
    std::string plain = StringHelper::RemoveNonAlphaNum(StringHelper::RemoveUmlauts(playerName));
    for (char& c : plain) {
        // Only ASCII capitals are lowered, and a name that leaves no characters gives
        // config/profiles/default.xml.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return "config/profiles/" + (plain.empty() ? std::string("default") : plain) + ".xml";
}
