#include "core/native/FileUtils.h"

#include "core/native/FileUtilsAndroid.h"
#include "engine/platform/FileSystem.h"

#include <optional>
#include <vector>

namespace
{
std::optional<std::string> g_documentDirectory;
std::optional<std::string> g_temporaryDirectory;
} // namespace

std::string FileUtils::GetDocumentDirectory()
{
    if (!g_documentDirectory)
        g_documentDirectory = FileUtilsAndroid::GetDocumentDirectory();
    return *g_documentDirectory;
}

std::string FileUtils::GetDocumentPath(const std::string& filename)
{
    return engine::FileSystem::Join(GetDocumentDirectory(), filename);
}

std::string FileUtils::GetTemporaryDirectory()
{
    if (!g_temporaryDirectory)
        g_temporaryDirectory = FileUtilsAndroid::GetTemporaryDirectory();
    return *g_temporaryDirectory;
}

std::string FileUtils::GetTemporaryPath(const std::string& filename)
{
    return engine::FileSystem::Join(GetTemporaryDirectory(), filename);
}

void FileUtils::CopyStream(std::istream& src, std::ostream& dst)
{
    std::vector<char> block(32768);
    while (true)
    {
        src.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = src.gcount();
        if (got <= 0)
            break;
        dst.write(block.data(), got);
    }
}

void FileUtils::ResetForTests()
{
    g_documentDirectory.reset();
    g_temporaryDirectory.reset();
}
