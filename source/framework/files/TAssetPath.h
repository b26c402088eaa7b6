#pragma once

#include <string>

// Asset urls come from XML files anyone can edit, so every file the
// resource loaders open goes through this check first: a url must be
// relative to the game's directory, stay inside it and name a regular file.
// Absolute paths, drive letters, ".." segments, stream prefixes other than
// "incbin::" (the embedded files) and devices or pipes (which could block
// start-up for ever) are refused. Nothing is ever written through it.
class TAssetPath {
public:
    // True when the url may be opened; otherwise `why` says what is wrong.
    static bool IsAllowed(const std::string& url, std::string& why);
    // True when the url has an allowed form (the file itself is not looked at).
    static bool HasAllowedForm(const std::string& url, std::string& why);
    // The directory part of a path ("config/res" for "config/res/a.xml"), empty without one.
    static std::string Directory(const std::string& path);
};
