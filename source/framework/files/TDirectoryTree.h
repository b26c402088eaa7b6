#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Collects the files and subdirectories below a base directory, filtered by
// file endings, file names and directory names, and hands back the file
// paths (the campaign loader finds every map file this way). Filter lists
// hold lower-case texts; "*" in an include list admits anything. Paths are
// sorted in ascending order of their characters' code points. Only regular
// files and real directories are collected: links to directories are not
// followed, and scanning stops MAX_SCAN_DEPTH levels below the base.
class TDirectoryTree : public TObject {
    ORBIVANE_CLASS(TDirectoryTree, TObject)
public:
    // Deepest subdirectory level that is scanned.
    static constexpr int MAX_SCAN_DEPTH = 64;

    // Directories found.
    std::vector<std::string> directories;
    // Files found.
    std::vector<std::string> filePaths;
    // Where scanning starts; initially the application directory.
    std::string baseDirectory;
    std::vector<std::string> _includeFileEndings;
    std::vector<std::string> _excludeFileEndings;
    std::vector<std::string> _includeFileNames;
    std::vector<std::string> _excludeFileNames;
    std::vector<std::string> _includeDirectoryNames;
    std::vector<std::string> _excludeDirectoryNames;
    // 1: stored paths have the base directory and its "/" removed.
    int32_t relativePaths = 1;

    TDirectoryTree();

    // The directory that holds the program, which is the working directory after start-up.
    static std::string GetApplicationDirectory();

    // Init with every file ending and every subdirectory admitted.
    TDirectoryTree& SimpleInit(const std::string& baseDir);
    // Empties every list, sets the given non-empty filter lists and the base
    // directory (the application directory when empty).
    TDirectoryTree& Init(const std::string& baseDir, const std::vector<std::string>& includeFileEndings,
                         const std::vector<std::string>& excludeFileEndings,
                         const std::vector<std::string>& includeDirectoryNames,
                         const std::vector<std::string>& excludeDirectoryNames);
    // Adds a path unless it is already there, at the front when `first` is set.
    void AddFile(const std::string& path, int first);
    void AddDirectory(const std::string& path, int first);

    // Filter setters: with `clear` the list is emptied first; every entry is
    // stored lower-cased.
    void SetIncludeFileEndings(const std::vector<std::string>& list, int clear = 1);
    void SetExcludeFileEndings(const std::vector<std::string>& list, int clear = 1);
    void SetIncludeFileNames(const std::vector<std::string>& list, int clear = 1);
    void SetExcludeFileNames(const std::vector<std::string>& list, int clear = 1);
    void SetIncludeDirectoryNames(const std::vector<std::string>& list, int clear = 1);
    void SetExcludeDirectoryNames(const std::vector<std::string>& list, int clear = 1);
    // The setters without clearing.
    void AddIncludeFileEndings(const std::vector<std::string>& list) { SetIncludeFileEndings(list, 0); }
    void AddExcludeFileEndings(const std::vector<std::string>& list) { SetExcludeFileEndings(list, 0); }
    void AddIncludeFileNames(const std::vector<std::string>& list) { SetIncludeFileNames(list, 0); }
    void AddExcludeFileNames(const std::vector<std::string>& list) { SetExcludeFileNames(list, 0); }
    void AddIncludeDirectoryNames(const std::vector<std::string>& list) { SetIncludeDirectoryNames(list, 0); }
    void AddExcludeDirectoryNames(const std::vector<std::string>& list) { SetExcludeDirectoryNames(list, 0); }

    // With relativePaths, the path with every occurrence of the base
    // directory and "/" removed; otherwise the path unchanged.
    std::string GetURI(const std::string& path) const;
    // Reads `dir` (the base directory when empty), collects what passes the
    // filters and scans admitted subdirectories; with `sort` the lists are
    // sorted afterwards. 0 (and a log line) when the directory cannot be read.
    int ScanDir(const std::string& dir = "", int sort = 1);
    // The collected files that pass the given filters, in list order; empty
    // filters pass everything. `fileName` must equal the name part,
    // `fileEnding` the ending (any case), `pathStart` must begin and
    // `pathEnd` end the path, and the lower-case name part must contain `namePart`.
    std::vector<std::string> GetFiles(std::string_view fileName = "", std::string_view fileEnding = "",
                                      std::string_view pathStart = "", std::string_view pathEnd = "",
                                      std::string_view namePart = "") const;

    // Orders two paths by the code points of their UTF-8 characters.
    static bool CodePointLess(const std::string& a, const std::string& b);

private:
    int scanDir(const std::string& dir, int sort, int depth);
};
