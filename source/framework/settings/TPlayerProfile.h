#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>

class TData;

// A player profile: the player's name, the campaign level reached and the
// score. Each profile lives in its own file, "config/profiles/<name>.xml",
// whose name is made from the player's name (GetURI).
class TPlayerProfile : public TObject {
    ORBIVANE_CLASS(TPlayerProfile, TObject)
public:
    std::string name;
    int64_t score = 0;
    int32_t currentLevelNumber = 0;

    TPlayerProfile() = default;

    // A fresh profile: a random name, level and score 0.
    virtual TPlayerProfile& Initialize();
    // One of the seven seasonal names, drawn from the platform's unseeded generator.
    virtual std::string GetRandomName() const;
    // The profile record: "name", "currentLevelNumber" and "score" (boxed numbers).
    virtual std::shared_ptr<TData> ToData() const;
    // Takes the values of a profile record (null counts as empty): a missing
    // name becomes a random one; the level is clamped into the Int range.
    virtual TPlayerProfile& FromData(const TData* data);
    // Writes the profile to the file, creating missing folders first. 1 when
    // written, 0 when not (the previous file is then kept).
    virtual int32_t SaveToFile(const std::string& file) const;
    // Reads the profile from the file; a missing or unreadable file gives a
    // random name and zeros.
    virtual TPlayerProfile& LoadFromFile(const std::string& file);

    // The file of the profile with that player name: accented letters
    // replaced (ü→ue, ß→ss, é→e, …), everything but A-Z, a-z and 0-9 removed,
    // lower-cased: "config/profiles/" + that + ".xml" ("default" when empty).
    static std::string GetURI(const std::string& playerName);
    // Creates the missing folders of a file's path one at a time, logging
    // each with `label` and `what` ("config" or "profile"). 1 when the
    // folder of the file exists afterwards.
    static int32_t CreateDirectoriesOf(const std::string& file, const std::string& label,
                                       const std::string& what);
};
