#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Files compiled into the program, read back through the path prefix
// "incbin::" (for example "incbin::source/version.txt").
class TIncBin {
public:
    static constexpr std::string_view PREFIX = "incbin::";
    static void Register(const std::string& name, std::string content);
    // The content of an embedded file, by its name with or without the prefix.
    static std::optional<std::string> Get(std::string_view name);

private:
    static std::map<std::string, std::string, std::less<>>& files();
};
