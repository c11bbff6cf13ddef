/*
 * Reads and writes whole files, renames, removes, creates folders and joins paths, reporting
 * failure through a bool and often an error text. A write goes to a temporary file beside the
 * target, is flushed, and is then renamed over it, so readers find the old content or the new, not
 * a part. SyncFolder then flushes the folder entry, as it does after Rename. Check lets an
 * installed hook fail a read, write, rename, removal or folder flush, so error paths can be
 * exercised without a broken disk.
 */
#include "engine/platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{
// The caller passes the errno it saved right after the failing call, since a later close or unlink
// may overwrite it. A null `error` means no text is wanted.
void SetError(std::string* error, std::string_view step, const std::string& path, int code)
{
    if (error)
        *error = std::string(step) + " " + path + ": " + std::strerror(code);
}

void SetError(std::string* error, std::string_view step, const std::string& path, const std::error_code& ec)
{
    if (error)
        *error = std::string(step) + " " + path + ": " + ec.message();
}

// Writers of the same path would otherwise truncate each other's temporary file.
std::mutex& WriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken: if 6 of 10 go
// out, the next call gets 4. On false, errno holds the reason.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0)
        {
            // A signal interrupted the call before any byte was written, so it is simply repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

FileSystem::OperationHook& Hook()
{
    static FileSystem::OperationHook hook;
    return hook;
}

// The hook's verdict: 0 to go on, or the errno the operation fails with.
int Check(FileSystem::Operation operation, const std::string& path)
{
    const FileSystem::OperationHook& hook = Hook();
    return hook ? hook(operation, path) : 0;
}

// Works on the text alone: "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives "." for the
// working directory.
std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Serves byte vectors and strings alike. On failure `out` ends up empty, not half filled.
template <typename Container> bool ReadInto(const std::string& path, Container& out, std::string* error)
{
    out.clear();
    if (const int code = Check(FileSystem::Operation::Read, path))
    {
        SetError(error, "Cannot open", path, code);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        SetError(error, "Cannot open", path, errno);
        return false;
    }
    struct stat info = {};
    // A folder can be opened for reading too, so the kind is checked here: a folder reports
    // EISDIR, a pipe or device EINVAL. `info` starts zeroed, so a failed fstat also ends in
    // EINVAL.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        SetError(error, "Cannot read", path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    bool ok = true;
    // Read until end of file rather than trusting st_size: the file may change while it is read.
    for (;;)
    {
        // A read into zero bytes would return 0 and look like the end of the file, so a full
        // buffer grows first. A 10-byte file fills its buffer, which grows to 4106, reads 0 and is
        // cut back to 10.
        if (done == out.size())
            out.resize(out.size() + 4096);
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            SetError(error, "Cannot read", path, errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(ok ? done : 0);
    return ok;
}
} // namespace

bool FileSystem::ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string* error)
{
    return ReadInto(path, out, error);
}

bool FileSystem::ReadTextFile(const std::string& path, std::string& out)
{
    return ReadInto(path, out, nullptr);
}

// A failure at any step up to the rename leaves the old file at `path` as it was.
bool FileSystem::WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error)
{
    // The one lock covers every path and is held during the hook calls, so a hook must not write
    // through this function.
    std::lock_guard lock(WriteMutex());
    const std::string temporary = path + TemporarySuffix;
    if (const int code = Check(Operation::Write, path))
    {
        SetError(error, "Cannot create", temporary, code);
        return false;
    }
    // O_TRUNC discards what an interrupted earlier write may have left under this name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        SetError(error, "Cannot create", temporary, errno);
        return false;
    }
    auto fail = [&](std::string_view step, const std::string& what, int code)
    {
        SetError(error, step, what, code);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAll(fd, bytes.data(), bytes.size()))
    {
        // Saved before close, which may change errno.
        const int code = errno;
        ::close(fd);
        return fail("Cannot write", temporary, code);
    }
    // The bytes must reach the disk before the rename does; otherwise a power cut could leave the
    // final name on a file with missing content.
    if (::fsync(fd) != 0)
    {
        const int code = errno;
        ::close(fd);
        return fail("Cannot flush", temporary, code);
    }
    // Some file systems report a write error as late as close, so its result counts as well.
    if (::close(fd) != 0)
        return fail("Cannot close", temporary, errno);
    if (const int code = Check(Operation::Rename, temporary))
        return fail("Cannot replace", path, code);
    // rename replaces its target in one step but works only within one file system; adding a
    // suffix to `path` keeps both names in one folder.
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("Cannot replace", path, errno);
    // The rename itself reaches the disk only with its folder; a failure here loses no data already
    // visible, so it is not reported.
    SyncFolder(path);
    return true;
}

// Flushes the folder that holds `path`, not `path` itself: for "saves/a.json" that is "saves".
bool FileSystem::SyncFolder(const std::string& path)
{
    const std::string folder = ParentFolder(path);
    if (Check(Operation::SyncFolder, folder) != 0)
        return false;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

// The hook is stored and read without a lock, so change it while no other thread uses files. An
// empty hook turns the checks off.
void FileSystem::SetOperationHook(OperationHook hook)
{
    Hook() = std::move(hook);
}

bool FileSystem::WriteTextFileAtomic(const std::string& path, std::string_view text, std::string* error)
{
    return WriteFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

bool FileSystem::Exists(const std::string& path)
{
    std::error_code ec;
    // An error while looking, such as a folder that may not be searched, also gives false.
    return std::filesystem::exists(path, ec);
}

bool FileSystem::Remove(const std::string& path, std::string* error)
{
    if (const int code = Check(Operation::Remove, path))
    {
        SetError(error, "Cannot remove", path, code);
        return false;
    }
    std::error_code ec;
    // A path that does not exist sets no error, so removing it counts as success. A folder goes
    // only when it is empty.
    std::filesystem::remove(path, ec);
    if (ec)
    {
        SetError(error, "Cannot remove", path, ec);
        return false;
    }
    return true;
}

// An existing file at `to` is replaced, as POSIX rename does.
bool FileSystem::Rename(const std::string& from, const std::string& to, std::string* error)
{
    int code = Check(Operation::Rename, from);
    if (code == 0 && ::rename(from.c_str(), to.c_str()) != 0)
        code = errno;
    if (code != 0)
    {
        SetError(error, "Cannot rename " + from + " to", to, code);
        return false;
    }
    // A rename that has not reached the disk can come back after a power cut as the old names; a
    // failed flush loses nothing visible now, so the rename still counts as done.
    SyncFolder(to);
    // A move between folders changes two of them, so the source folder is flushed too. Within one
    // folder the first flush covers both names.
    if (ParentFolder(from) != ParentFolder(to))
        SyncFolder(from);
    return true;
}

bool FileSystem::CreateDirectories(const std::string& path, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // is_directory runs only if creation gave no error. If it then finds something other than a
    // folder, `ec` is still clear, hence the substitute error below.
    if (ec || !std::filesystem::is_directory(path, ec))
    {
        SetError(error, "Cannot create folder", path,
                 ec ? ec : std::make_error_code(std::errc::not_a_directory));
        return false;
    }
    return true;
}

// Puts one slash at the seam: "a" and "b", "a/" and "b", or "a/" and "/b" all give "a/b". If one
// side is empty the other is returned unchanged, so "/b" stays absolute.
std::string FileSystem::Join(std::string_view a, std::string_view b)
{
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    const bool aSlash = a.back() == '/';
    const bool bSlash = b.front() == '/';
    if (aSlash && bSlash)
        return std::string(a) + std::string(b.substr(1));
    if (aSlash || bSlash)
        return std::string(a) + std::string(b);
    return std::string(a) + "/" + std::string(b);
}

} // namespace engine
