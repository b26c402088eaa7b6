/*
 * Checks asset urls before they are opened. HasAllowedForm looks only at the text. IsAllowed adds
 * a filesystem check that the url names an existing regular file. Directory cuts a path at its
 * last slash or backslash.
 */
#include "framework/files/TAssetPath.h"

#include <filesystem>
#include <system_error>

namespace {
constexpr const char* INCBIN_PREFIX = "incbin::";
} // namespace

bool TAssetPath::HasAllowedForm(const std::string& url, std::string& why) {
    if (url.empty()) {
        why = "empty url";
        return false;
    }
    if (url.rfind(INCBIN_PREFIX, 0) == 0) {
        return true;
    }
    if (url.find("::") != std::string::npos || url.find("://") != std::string::npos) {
        why = "\"" + url + "\" names a stream, not a file of the game";
        return false;
    }
    // A ':' as the second character catches drive letters such as "C:x".
    if (url[0] == '/' || url[0] == '\\' || (url.size() >= 2 && url[1] == ':')) {
        why = "\"" + url + "\" is an absolute path";
        return false;
    }
    size_t start = 0;
    // Splits at every '/' or '\\': "a/../b" gives the segments "a", "..", "b" and is refused,
    // while "a/..b" passes because only a whole ".." segment counts.
    while (start <= url.size()) {
        size_t end = url.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = url.size();
        }
        if (url.compare(start, end - start, "..") == 0) {
            why = "\"" + url + "\" leaves the game's directory";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool TAssetPath::IsAllowed(const std::string& url, std::string& why) {
    if (!HasAllowedForm(url, why)) {
        return false;
    }
    if (url.rfind(INCBIN_PREFIX, 0) == 0) {
        return true;
    }
    std::error_code error;
    // The error_code overload reports failures instead of throwing; a failed status is reported as
    // not existing.
    const auto status = std::filesystem::status(url, error);
    if (error || !std::filesystem::exists(status)) {
        why = "\"" + url + "\" does not exist";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "\"" + url + "\" is not a regular file";
        return false;
    }
    return true;
}

std::string TAssetPath::Directory(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    // "/x" also gives an empty string, because the slash is at index 0.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
