#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace engine
{
class Texture2D;
}

/// The documents and temporary folders (asked of the plug-in once per process) and stream copying.
class FileUtils
{
  public:
    static std::string GetDocumentDirectory();
    /// The documents folder joined with filename.
    static std::string GetDocumentPath(const std::string& filename);
    static std::string GetTemporaryDirectory();
    static std::string GetTemporaryPath(const std::string& filename);
    /// Copies in blocks of 32768 bytes until a read gives nothing.
    static void CopyStream(std::istream& src, std::ostream& dst);
    static int64_t GetFreeDiskSpace() { return 0; }
    /// A new texture of a PNG or JPEG file; null (with an error line) when it cannot be read or decoded.
    static engine::Texture2D* FileToTexture(const std::string& path);

    /// Forgets the cached folders (tests).
    static void ResetForTests();
};
