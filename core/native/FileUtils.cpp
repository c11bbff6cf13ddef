/*
 * Finds the two app folders, builds paths in them, copies streams and loads pictures. The folders
 * come from the native bridge through FileUtilsAndroid and are then kept in process-wide
 * variables, which have no lock.
 */
#include "core/native/FileUtils.h"

#include "core/native/FileUtilsAndroid.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Texture2D.h"

#include <optional>
#include <vector>

namespace
{
std::optional<std::string> g_documentDirectory;
std::optional<std::string> g_temporaryDirectory;
} // namespace

std::string FileUtils::GetDocumentDirectory()
{
    // An empty answer is cached too, so a bridge installed later is not asked until ResetForTests
    // clears the value.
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
        // The last block may be short: 40000 bytes arrive as 32768 and 7232, and the next read
        // gives 0 and ends the loop.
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

engine::Texture2D* FileUtils::FileToTexture(const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::FileSystem::ReadFile(path, bytes, &error))
    {
        engine::Console::LogError(engine::Format("Cannot read picture {0}: {1}", path, error));
        return nullptr;
    }
    engine::Texture2D* texture = engine::Texture2D::Create(2, 2);
    if (!texture->LoadImage(bytes))
    {
        engine::Console::LogError(engine::Format("Picture {0} is neither PNG nor JPEG", path));
        // The caller gets null and never sees this texture, so it has to be destroyed here.
        engine::Object::Destroy(texture);
        return nullptr;
    }
    return texture;
}
