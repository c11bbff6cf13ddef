/*
 * Takes a screenshot in two steps that share static state. Capture draws the cameras into an
 * off-screen target and raises fileNotSaved; Save reads that target back, encodes it and writes
 * the file. The pixels are read only in Save, so a second Capture before it replaces the first
 * picture.
 */
#include "core/imaging/ScreenCapture.h"

#include "core/native/FileUtils.h"
#include "engine/core/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <cerrno>
#include <cstring>
#include <fstream>

engine::Ref<engine::Texture2D> ScreenCapture::texture;
engine::Ref<engine::RenderTexture> ScreenCapture::renderTexture;
bool ScreenCapture::fileNotSaved = false;

void ScreenCapture::Capture()
{
    const engine::RenderTexture* screen = engine::Graphics::Screen();
    // Both images are made together and then kept, so later captures use the size of the first.
    if (!texture || !renderTexture)
    {
        texture = engine::Texture2D::Create(screen->Width(), screen->Height(), engine::TextureFormat::RGB8);
        renderTexture = engine::RenderTexture::Create(screen->Width(), screen->Height(), 16);
    }
    for (engine::Camera* camera : engine::Camera::AllCameras())
    {
        // RenderCamera draws into the capture target without touching the camera's own target.
        engine::Graphics::RenderCamera(*camera, renderTexture.Get());
    }
    fileNotSaved = true;
}

bool ScreenCapture::Save(const std::string& filename, std::string& imagePath)
{
    imagePath = FileUtils::GetDocumentPath(filename);
    if (!texture || !renderTexture || !fileNotSaved)
        return false;
    // Cleared before the work starts, so a failed write is not tried again; the next Save returns
    // false until Capture runs once more.
    fileNotSaved = false;
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    // ReadPixels reads from the active target, so the capture target is made active for the call
    // and the previous one put back afterwards.
    engine::RenderTexture::SetActive(renderTexture.Get());
    texture->ReadPixels(
        {0.f, 0.f, static_cast<float>(renderTexture->Width()), static_cast<float>(renderTexture->Height())},
        0, 0);
    engine::RenderTexture::SetActive(previous);
    texture->Apply();
    const std::vector<uint8_t> png = texture->EncodeToPng();
    std::ofstream file(imagePath, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Catches both a file that did not open and a write that failed, since either leaves the
    // stream in a failed state.
    if (!file)
    {
        engine::Console::Log("Exception " + imagePath + ": " + std::strerror(errno));
        return false;
    }
    return true;
}
