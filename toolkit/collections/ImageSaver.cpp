/*
 * Turns textures into PNG files below the persistent data folder and PNG files back into textures.
 * Saving builds the path, makes the folder and leaves encoding and writing to the static writer;
 * loading reads the bytes first and creates a texture only once they are there. Failures are
 * reported through the return value, not by throwing here.
 */
#include "toolkit/collections/ImageSaver.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Texture2D.h"

#include <filesystem>

namespace TamselExtra
{

ImageSaver::ImageSaver(std::string_view path)
    : folderPath(path.empty() ? engine::Application::PersistentDataPath()
                              : engine::FileSystem::Join(engine::Application::PersistentDataPath(), path))
{
}

bool ImageSaver::WriteTextureToPNG(const engine::Texture2D* tex, const std::string& path)
{
    if (!engine::IsAlive(tex))
    {
        engine::Console::LogError("No texture to write to " + path);
        return false;
    }
    const std::vector<uint8_t> png = tex->EncodeToPng();
    std::string error;
    // An empty encoding counts as a failure and skips the write; the error text then stays empty,
    // so the log line ends after the path.
    if (png.empty() || !engine::FileSystem::WriteFileAtomic(path, png, &error))
    {
        engine::Console::LogError("Texture could not be written to " + path +
                                  (error.empty() ? "" : ": " + error));
        return false;
    }
    return true;
}

std::optional<ImageSaver::ImageWrapper> ImageSaver::SaveTexture2D(const engine::Texture2D* tex,
                                                                  std::string_view name) const
{
    const std::string path = engine::FileSystem::Join(folderPath, name);
    // Taken from the joined path rather than from folderPath, so a name such as "shots/a.png" gets
    // its "shots" sub-folder too.
    const std::string folder = std::filesystem::path(path).parent_path().generic_string();
    if (!folder.empty() && !engine::FileSystem::Exists(folder))
        engine::FileSystem::CreateDirectories(folder);
    if (!WriteTextureToPNG(tex, path))
        return std::nullopt;
    engine::Console::Log("Wrote texture to " + path);
    // The wrapper points at the caller's own texture, not at a copy, so it must not be used after
    // that texture is destroyed.
    return ImageWrapper{path, const_cast<engine::Texture2D*>(tex), {}};
}

engine::Texture2D* ImageSaver::LoadTexture2D(std::string_view name) const
{
    const std::string path = engine::FileSystem::Join(folderPath, name);
    std::vector<uint8_t> bytes;
    if (!engine::FileSystem::ReadFile(path, bytes))
        return nullptr;
    engine::Console::Log("Loaded texture bytes from " + path);
    // The 1 by 1 size is only a placeholder, since decoding gives the texture the size of the
    // image.
    engine::Texture2D* tex = engine::Texture2D::Create(1, 1);
    if (!tex->LoadImage(bytes))
    {
        engine::Console::LogError("The bytes of " + path + " are not an image");
        // No pointer to the placeholder leaves this method on failure, so it has to be destroyed
        // here.
        engine::Object::DestroyImmediate(tex);
        return nullptr;
    }
    engine::Console::Log("Loaded texture from bytes");
    return tex;
}

} // namespace TamselExtra
