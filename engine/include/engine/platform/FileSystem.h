#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Plain file access for saves and stores. Paths are native ("/" separated). Nothing here logs: a
/// failing call returns false (and an error text where asked) and the caller reports it.
class FileSystem
{
  public:
    /// The operations a test hook sees.
    enum class Operation
    {
        Read,
        Write,
        Rename,
        Remove,
        SyncFolder
    };
    /// Called before each operation with the path it acts on (a rename's source, a synced folder). A
    /// nonzero answer fails the operation with that errno; a hook may also throw to stop its caller at
    /// that point, as a kill would.
    using OperationHook = std::function<int(Operation operation, const std::string& path)>;

    /// Reads a whole regular file into out (replaced). False when it is missing, not a regular file
    /// or unreadable; out is then empty and error (when given) says why.
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string* error = nullptr);
    /// Reads a whole regular file as text (bytes as they are, no decoding). False as ReadFile.
    static bool ReadTextFile(const std::string& path, std::string& out);

    /// Replaces the file with the bytes so that a reader sees either the old or the new content:
    /// writes "<path>.tmp" beside it, flushes it to the disk, then renames it over the target. The
    /// folder must exist. On failure the target is untouched, the temporary file is removed and
    /// error (when given) says which step failed. Writers of one path are serialised in-process.
    static bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                                std::string* error = nullptr);
    /// WriteFileAtomic for text (written as its bytes).
    static bool WriteTextFileAtomic(const std::string& path, std::string_view text,
                                    std::string* error = nullptr);

    /// True when something (file or folder) exists at the path.
    static bool Exists(const std::string& path);
    /// Removes a file or an empty folder. True when nothing is at the path afterwards (also when
    /// nothing was there).
    static bool Remove(const std::string& path, std::string* error = nullptr);
    /// Renames (moves) a file, replacing an existing target file, then flushes the folders involved so
    /// the new name survives a power cut. True when the rename succeeded.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    /// Flushes the folder holding `path` to the disk (its entries: names created, removed, renamed).
    static bool SyncFolder(const std::string& path);
    /// Installs the hook (null removes it). Tests only: it sees every operation of every thread.
    static void SetOperationHook(OperationHook hook);
    /// Creates the folder and its missing parents. True when the folder exists afterwards.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
    /// Joins two path parts with exactly one "/" between them; an empty part gives the other part.
    static std::string Join(std::string_view a, std::string_view b);

    /// Suffix of the temporary file WriteFileAtomic writes beside its target (".tmp").
    static constexpr const char* TemporarySuffix = ".tmp";
};

} // namespace engine
