/*
 * Builds the version text from the trimmed build date of the embedded file; without that file the
 * date part is empty.
 */
#include "game/GameVersion.h"

#include "framework/base/StringHelper.h"
#include "framework/base/TIncBin.h"

namespace GameVersion {

std::string BuildDate() {
    return StringHelper::Trim(TIncBin::Get("incbin::source/version.txt").value_or(""));
}

std::string Text() {
    return "v1.0 Build \"" + BuildDate() + "\"";
}

} // namespace GameVersion
