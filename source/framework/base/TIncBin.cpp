/*
 * Holds embedded file contents in a map that is created on first use. Lookups strip an optional
 * "incbin::" prefix and return nothing for unknown names.
 */
#include "framework/base/TIncBin.h"

std::map<std::string, std::string, std::less<>>& TIncBin::files() {
    // Function-local static, so Register works from other static initialisers.
    static std::map<std::string, std::string, std::less<>> all;
    return all;
}

void TIncBin::Register(const std::string& name, std::string content) {
    // Registering a name again replaces its content.
    files()[name] = std::move(content);
}

std::optional<std::string> TIncBin::Get(std::string_view name) {
    if (name.substr(0, PREFIX.size()) == PREFIX) {
        name.remove_prefix(PREFIX.size());
    }
    // The transparent comparator lets a string_view be looked up without building a std::string.
    auto it = files().find(name);
    if (it == files().end()) {
        return std::nullopt;
    }
    return it->second;
}
