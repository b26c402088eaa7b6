/*
 * Gathers the files and subdirectories under a base directory into two path lists, filtered by
 * lower-cased include and exclude lists. Init or SimpleInit resets every list and sets the filters
 * and the base. ScanDir then walks the tree recursively through scanDir, shortening each admitted
 * path with GetURI before AddFile or AddDirectory stores it. GetFiles finally queries the
 * collected files with further filters. Filters have to be set before scanning, because only paths
 * that pass them at scan time are kept.
 */
#include "framework/files/TDirectoryTree.h"

#include "framework/base/TTextCase.h"
#include "framework/base/TUtf8.h"
#include "framework/log/TLogger.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// Registers each stored field with the class builder under its own name, the filter lists and
// relativePaths included.
ORBIVANE_DEFINE_CLASS(TDirectoryTree, [](TClassBuilder<TDirectoryTree>& c) {
    c.Field("directories", &TDirectoryTree::directories);
    c.Field("filePaths", &TDirectoryTree::filePaths);
    c.Field("baseDirectory", &TDirectoryTree::baseDirectory);
    c.Field("_includeFileEndings", &TDirectoryTree::_includeFileEndings);
    c.Field("_excludeFileEndings", &TDirectoryTree::_excludeFileEndings);
    c.Field("_includeFileNames", &TDirectoryTree::_includeFileNames);
    c.Field("_excludeFileNames", &TDirectoryTree::_excludeFileNames);
    c.Field("_includeDirectoryNames", &TDirectoryTree::_includeDirectoryNames);
    c.Field("_excludeDirectoryNames", &TDirectoryTree::_excludeDirectoryNames);
    c.Field("relativePaths", &TDirectoryTree::relativePaths);
})

namespace {

// An exact, case-sensitive match; callers lower-case the entry first because the filter lists hold
// lower-case texts.
bool contains(const std::vector<std::string>& list, std::string_view entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// The text after the last "." of a file name; empty when there is none.
std::string endingOf(std::string_view name) {
    // Taken from the last dot, so "map.tar.gz" gives "gz" and "README" gives an empty ending.
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

// The file name without its ending.
std::string stemOf(std::string_view name) {
    // Without a dot, rfind gives npos and substr keeps the whole name; "map.tar.gz" gives
    // "map.tar".
    return std::string(name.substr(0, name.rfind('.')));
}

// A nonzero `clear` replaces the list and zero appends to it; duplicate entries are kept, which
// does no harm because the lists are only searched.
void setList(std::vector<std::string>& target, const std::vector<std::string>& list, int clear) {
    if (clear) {
        target.clear();
    }
    for (const std::string& entry : list) {
        target.push_back(TTextCase::Lower(entry));
    }
}

// A linear search, so adding n paths costs O(n²) comparisons; the first copy of a path keeps its
// place.
void addUnique(std::vector<std::string>& list, const std::string& path, int first) {
    if (contains(list, path)) {
        return;
    }
    if (first) {
        list.insert(list.begin(), path);
    } else {
        list.push_back(path);
    }
}

} // namespace

TDirectoryTree::TDirectoryTree() : baseDirectory(GetApplicationDirectory()) {}

std::string TDirectoryTree::GetApplicationDirectory() {
    std::error_code error;
    // The error_code overload does not throw, and any failure gives ".", the working directory as
    // a relative path.
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string(".") : current.generic_string();
}

TDirectoryTree& TDirectoryTree::SimpleInit(const std::string& baseDir) {
    // "*" in both include lists admits every file ending and every subdirectory; the exclude lists
    // stay empty.
    return Init(baseDir, {"*"}, {}, {"*"}, {});
}

TDirectoryTree& TDirectoryTree::Init(const std::string& baseDir,
                                     const std::vector<std::string>& includeFileEndings,
                                     const std::vector<std::string>& excludeFileEndings,
                                     const std::vector<std::string>& includeDirectoryNames,
                                     const std::vector<std::string>& excludeDirectoryNames) {
    // The collected paths and all six filter lists are cleared, the file-name lists too, although
    // Init cannot set those, so a reused tree keeps nothing from before.
    directories.clear();
    filePaths.clear();
    for (auto* list : {&_includeFileEndings, &_excludeFileEndings, &_includeFileNames, &_excludeFileNames,
                       &_includeDirectoryNames, &_excludeDirectoryNames}) {
        list->clear();
    }
    // An empty argument leaves its list empty: for file endings that admits every ending, but for
    // directory names it admits no subdirectory.
    if (!includeFileEndings.empty()) {
        SetIncludeFileEndings(includeFileEndings, 1);
    }
    if (!excludeFileEndings.empty()) {
        SetExcludeFileEndings(excludeFileEndings, 1);
    }
    if (!includeDirectoryNames.empty()) {
        SetIncludeDirectoryNames(includeDirectoryNames, 1);
    }
    if (!excludeDirectoryNames.empty()) {
        SetExcludeDirectoryNames(excludeDirectoryNames, 1);
    }
    baseDirectory = baseDir.empty() ? GetApplicationDirectory() : baseDir;
    return *this;
}

void TDirectoryTree::AddFile(const std::string& path, int first) {
    addUnique(filePaths, path, first);
}

void TDirectoryTree::AddDirectory(const std::string& path, int first) {
    addUnique(directories, path, first);
}

void TDirectoryTree::SetIncludeFileEndings(const std::vector<std::string>& list, int clear) {
    setList(_includeFileEndings, list, clear);
}

void TDirectoryTree::SetExcludeFileEndings(const std::vector<std::string>& list, int clear) {
    setList(_excludeFileEndings, list, clear);
}

void TDirectoryTree::SetIncludeFileNames(const std::vector<std::string>& list, int clear) {
    setList(_includeFileNames, list, clear);
}

void TDirectoryTree::SetExcludeFileNames(const std::vector<std::string>& list, int clear) {
    setList(_excludeFileNames, list, clear);
}

void TDirectoryTree::SetIncludeDirectoryNames(const std::vector<std::string>& list, int clear) {
    setList(_includeDirectoryNames, list, clear);
}

void TDirectoryTree::SetExcludeDirectoryNames(const std::vector<std::string>& list, int clear) {
    setList(_excludeDirectoryNames, list, clear);
}

std::string TDirectoryTree::GetURI(const std::string& path) const {
    if (!relativePaths || baseDirectory.empty()) {
        return path;
    }
    // Every occurrence of "<base>/" is cut, not only a leading one: with base "/g",
    // "/g/maps/a.map" becomes "maps/a.map". A path without the prefix comes back unchanged.
    const std::string prefix = baseDirectory + "/";
    std::string result;
    size_t from = 0;
    for (size_t at = path.find(prefix); at != std::string::npos; at = path.find(prefix, from)) {
        result.append(path, from, at - from);
        from = at + prefix.size();
    }
    result.append(path, from, std::string::npos);
    return result;
}

int TDirectoryTree::ScanDir(const std::string& dir, int sort) {
    return scanDir(dir, sort, 0);
}

int TDirectoryTree::scanDir(const std::string& requested, int sort, int depth) {
    namespace fs = std::filesystem;
    // depth counts the levels below the directory ScanDir was given, which is depth 0.
    const std::string dir = requested.empty() ? baseDirectory : requested;
    std::error_code error;
    fs::directory_iterator it(dir, error);
    // An unreadable directory adds nothing and gives 0; the recursive call ignores that result, so
    // an unreadable subdirectory only costs its log line.
    if (error) {
        TLogger::Log("TDirectoryTree.ScanDir()", "Directory \"" + dir + "\" cannot be read.", LOG_WARNING);
        return 0;
    }
    // An error while advancing ends the listing of this directory but keeps what was collected so
    // far.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) {
            TLogger::Log("TDirectoryTree.ScanDir()",
                         "Directory \"" + dir + "\" could not be read to the end.", LOG_WARNING);
            break;
        }
        const std::string name = it->path().filename().string();
        if (name == "." || name == "..") {
            continue;
        }
        const std::string full = dir + "/" + name;
        std::error_code typeError;
        // symlink_status describes the link itself, so a linked directory is neither isDirectory
        // nor isFile and is skipped; it->status follows a link only to test for a regular file. An
        // entry whose type cannot be read is skipped.
        const fs::file_status status = it->symlink_status(typeError);
        // A link counts when it leads to a regular file; linked directories
        // are never entered, so a link loop cannot trap the scan.
        const bool isDirectory = !typeError && fs::is_directory(status);
        const bool isFile =
            !typeError && (fs::is_regular_file(status) ||
                           (fs::is_symlink(status) && fs::is_regular_file(it->status(typeError))));
        if (isDirectory) {
            const std::string lowerName = TTextCase::Lower(name);
            const std::string lowerFull = TTextCase::Lower(full);
            // Excludes are checked first and match either the lower-cased bare name or the
            // lower-cased full path.
            if (contains(_excludeDirectoryNames, lowerName) || contains(_excludeDirectoryNames, lowerFull)) {
                continue;
            }
            // Without "*", a directory passes only when the include list holds both its
            // lower-cased name and its lower-cased full path.
            if (!contains(_includeDirectoryNames, "*") && !(contains(_includeDirectoryNames, lowerName) &&
                                                            contains(_includeDirectoryNames, lowerFull))) {
                continue;
            }
            // The directory is recorded before the depth check, so one past the limit is listed
            // although its contents are not.
            AddDirectory(GetURI(full), 0);
            // A subdirectory at level 64 is still scanned; one at level 65 is listed but not
            // entered.
            if (depth + 1 > MAX_SCAN_DEPTH) {
                TLogger::Log("TDirectoryTree.ScanDir()",
                             "Directory \"" + full + "\" lies too deep and was not scanned.", LOG_WARNING);
                continue;
            }
            // The nested calls sort as well, so the lists are sorted once for each scanned
            // directory, not only at the end.
            scanDir(full, 1, depth + 1);
        } else if (isFile) {
            const std::string ending = TTextCase::Lower(endingOf(name));
            // The ending test runs before the name test, both on lower-cased text: "A.MAP" matches
            // the ending "map" and the name "a".
            if (contains(_excludeFileEndings, ending)) {
                continue;
            }
            // An empty file include list admits every file, unlike the directory include list.
            if (!_includeFileEndings.empty() && !contains(_includeFileEndings, "*") &&
                !contains(_includeFileEndings, ending)) {
                continue;
            }
            const std::string stem = TTextCase::Lower(stemOf(name));
            if (contains(_excludeFileNames, stem)) {
                continue;
            }
            if (!_includeFileNames.empty() && !contains(_includeFileNames, "*") &&
                !contains(_includeFileNames, stem)) {
                continue;
            }
            AddFile(GetURI(full), 0);
        }
    }
    // The sort covers the whole lists, paths from earlier scans or put at the front with `first`
    // included.
    if (sort) {
        std::sort(directories.begin(), directories.end(), CodePointLess);
        std::sort(filePaths.begin(), filePaths.end(), CodePointLess);
    }
    return 1;
}

std::vector<std::string> TDirectoryTree::GetFiles(std::string_view fileName, std::string_view fileEnding,
                                                  std::string_view pathStart, std::string_view pathEnd,
                                                  std::string_view namePart) const {
    std::vector<std::string> files;
    // Only the ending is compared case-insensitively; fileName, pathStart and pathEnd are compared
    // byte for byte, and namePart is searched as given in the lower-cased name, so an upper-case
    // namePart matches nothing.
    const std::string wantedEnding = TTextCase::Lower(fileEnding);
    for (const std::string& path : filePaths) {
        if (path.empty()) {
            continue;
        }
        // Stored paths already shortened no longer hold the prefix and come back unchanged.
        const std::string uri = GetURI(path);
        const size_t slash = uri.rfind('/');
        const std::string_view name =
            slash == std::string::npos ? std::string_view(uri) : std::string_view(uri).substr(slash + 1);
        if (!fileName.empty() && name != fileName) {
            continue;
        }
        if (!fileEnding.empty() && TTextCase::Lower(endingOf(name)) != wantedEnding) {
            continue;
        }
        if (!pathStart.empty() && !std::string_view(uri).starts_with(pathStart)) {
            continue;
        }
        if (!pathEnd.empty() && !std::string_view(uri).ends_with(pathEnd)) {
            continue;
        }
        if (!namePart.empty() && TTextCase::Lower(name).find(namePart) == std::string::npos) {
            continue;
        }
        files.push_back(uri);
    }
    return files;
}

bool TDirectoryTree::CodePointLess(const std::string& a, const std::string& b) {
    // Decoded code points are compared first; when the decoded sequences are equal, the raw bytes
    // decide, so distinct strings still compare unequal for std::sort.
    const std::u32string codesA = TUtf8::Decode(a);
    const std::u32string codesB = TUtf8::Decode(b);
    if (codesA != codesB) {
        return codesA < codesB;
    }
    return a < b;
}
