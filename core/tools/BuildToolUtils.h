#pragma once

#include <string>

/// Folder and file switches of the build preparation: a path is switched off by renaming it with
/// the suffix "~" (which the content loader ignores) and on by removing the suffix.
class BuildToolUtils
{
  public:
    /// The parent folder of the application's data (content) folder, absolute.
    static std::string ProjectPath();
    /// ProjectPath combined with path.
    static std::string FullPath(const std::string& path);
    /// True when a folder is at path.
    static bool FolderExists(const std::string& path);
    /// True when a regular file is at path.
    static bool FileExists(const std::string& path);
    /// Brings the folder into its wanted state (path when exists, path + "~" otherwise); returns the
    /// note it also passes to the silent logger.
    static std::string EnsureFolder(const std::string& path, bool exists);
    /// EnsureFolder for a file.
    static std::string EnsureFile(const std::string& path, bool exists);
    /// Moves a folder; both present or src missing is an error line and nothing moves. True on a move.
    static bool RenameDir(const std::string& src, const std::string& dst);
};
