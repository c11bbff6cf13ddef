/*
 * Converts asset paths between absolute and project-relative form and reads texture pixels, going
 * through the GPU when the texture is not readable. Both path methods work on text around the
 * application's data path and do not check that a file exists.
 */
#include "toolkit/helpers/AssetUtils.h"

#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <filesystem>

namespace TamselExtra
{

std::string AssetUtils::ConvertPathToAbsolute(std::string_view relativePath)
{
    std::string data = engine::Application::DataPath();
    // The cut drops the folder name because relativePath brings its own: "/g/Assets" and
    // "Assets/a.png" give "/g/Assets/a.png".
    if (const size_t cut = data.find("/Assets"); cut != std::string::npos)
        data.resize(cut);
    return (std::filesystem::path(data) / std::filesystem::path(relativePath)).generic_string();
}

std::string AssetUtils::ConvertPathToRelative(std::string_view absolutePath)
{
    const std::string data = engine::Application::DataPath();
    if (absolutePath.starts_with(data))
        return "Assets" + std::string(absolutePath.substr(data.size()));
    // Searching from the end picks the innermost folder: "/x/Assets/y/Assets/b.png" gives
    // "Assets/b.png".
    if (const size_t last = absolutePath.rfind("Assets/"); last != std::string_view::npos)
        return std::string(absolutePath.substr(last));
    return std::string(absolutePath);
}

std::vector<engine::Color> AssetUtils::GetTexturePixelsSafe(const engine::Texture2D* tex)
{
    if (!engine::IsAlive(tex))
        return {};
    if (tex->IsReadable())
        return tex->GetPixels();
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture* tmp = engine::RenderTexture::GetTemporary(tex->Width(), tex->Height(), 0);
    engine::Graphics::Blit(const_cast<engine::Texture2D*>(tex), tmp);
    // ReadPixels takes its data from the active target, so tmp must be active before the read.
    engine::RenderTexture::SetActive(tmp);
    engine::Texture2D* copy = engine::Texture2D::Create(tex->Width(), tex->Height());
    copy->ReadPixels(
        engine::Rect(0.f, 0.f, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())), 0, 0);
    copy->Apply();
    // The earlier target comes back before tmp is released, so a released texture is not left
    // active.
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(tmp);
    std::vector<engine::Color> pixels = copy->GetPixels();
    engine::Object::DestroyImmediate(copy);
    return pixels;
}

} // namespace TamselExtra
