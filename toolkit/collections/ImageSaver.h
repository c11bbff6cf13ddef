#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Texture2D;
}

namespace TamselExtra
{

/// Stores textures as PNG files in the persistent data folder (or a sub-folder of it) and loads them
/// back.
class ImageSaver
{
  public:
    /// A stored image.
    struct ImageWrapper
    {
        std::string path;
        engine::Texture2D* texture = nullptr;
        /// For the caller's use; left empty here.
        std::any extra;
    };

    /// The persistent data folder, joined with `path` when one is given.
    explicit ImageSaver(std::string_view path = {});

    /// The folder images go to.
    std::string folderPath;

    /// Writes the texture as PNG to folderPath/name (the folder made when missing) and logs "Wrote
    /// texture to " + the path; nothing (with an error line) when the write fails.
    std::optional<ImageWrapper> SaveTexture2D(const engine::Texture2D* tex, std::string_view name) const;
    /// The texture stored under name, sized as the image; nothing when the file is missing, and nothing
    /// with an error line when its bytes are not an image.
    engine::Texture2D* LoadTexture2D(std::string_view name) const;
    /// Encodes the texture as PNG and writes it to path, replacing an earlier file; false with an error
    /// line when it cannot.
    static bool WriteTextureToPNG(const engine::Texture2D* tex, const std::string& path);
};

} // namespace TamselExtra
