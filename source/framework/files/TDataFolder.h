#pragma once

#include <functional>
#include <string>

// Where the game's files live. The game's own files (assets, asset XML,
// default settings, campaign maps) are read from a read-only tree: the
// working directory when it holds them (a checkout), else the installed
// tree beside the program ("../share/orbivane"). Everything the game writes
// for the player (settings, profiles, savegames, logs, screenshots) keeps
// its usual relative name ("config/settings.xml", "savegames/quicksave.xml",
// "log.app.txt", ...) inside the player's folder: the working directory of a
// checkout, $XDG_DATA_HOME/orbivane for an installed game, or the folder of
// "--data-dir". When that folder cannot be used the game still runs, but
// writes nothing at all.
class TDataFolder {
public:
    // A file every tree of the game's own files holds.
    static constexpr const char* TREE_MARK = "config/assets.xml";
    // The installed tree, relative to the program's folder.
    static constexpr const char* TREE_FROM_PROGRAM = "../share/orbivane";
    // The folder inside $XDG_DATA_HOME (or ~/.local/share).
    static constexpr const char* FOLDER_NAME = "orbivane";
    // The shipped settings copied into a new player's folder.
    static constexpr const char* DEFAULT_SETTINGS = "config/settings.default.xml";
    // The settings file inside the player's folder.
    static constexpr const char* SETTINGS = "config/settings.xml";

    // The player's folder of an installed game from the values of
    // XDG_DATA_HOME and HOME (null when unset): $XDG_DATA_HOME/orbivane when
    // that is an absolute path, else $HOME/.local/share/orbivane. An empty
    // XDG_DATA_HOME counts as unset; a relative one is ignored with a `note`.
    // Empty, with `note` saying why, when HOME is unset, relative or not an
    // existing folder (a missing home is never created).
    static std::string UserFolder(const char* xdgDataHome, const char* home, std::string& note);
    // The read-only tree: `workingDir` when it holds TREE_MARK, else
    // `programDir`/TREE_FROM_PROGRAM when that does; empty when neither.
    static std::string FindTree(const std::string& workingDir, const std::string& programDir);
    // Makes `folder` ready: creates it with its parents, checks that a file
    // can be written and removed in it, and copies `defaultSettings` (when
    // given and readable) to SETTINGS when the folder has none yet. False,
    // with a one-line `problem`, when the folder cannot be used.
    static bool Prepare(const std::string& folder, const std::string& defaultSettings, std::string& problem);

    // The player's folder for this run (absolute; empty: the working directory).
    static void Use(const std::string& folder);
    // Nothing is written for the rest of the run (the folder cannot be used).
    static void TurnWritingOff();
    // The player's folder ("" while it is the working directory).
    static const std::string& Folder() { return _folder; }
    static bool WritingAllowed();
    // A player's file by its usual relative name: inside the player's
    // folder. Absolute names, and every name while the folder is the
    // working directory, are returned as they are; so Path(Path(x)) == Path(x).
    static std::string Path(const std::string& name);
    // The working directory, no folder chosen, writing allowed.
    static void Reset();

    // Watchers of the player's files: the readers of settings, profiles and
    // savegames call NoteRead with the path they opened, the safe writer
    // NoteWritten with each path it replaced. A recorded session uses them
    // to carry along the files it read and did not write itself.
    static inline std::function<void(const std::string& path)> onRead;
    static inline std::function<void(const std::string& path)> onWritten;
    static void NoteRead(const std::string& path) {
        if (onRead) {
            onRead(path);
        }
    }
    static void NoteWritten(const std::string& path) {
        if (onWritten) {
            onWritten(path);
        }
    }

private:
    static inline std::string _folder;
    static inline bool _writingAllowed = true;
};
