#pragma once

#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class RenderTexture;
class Texture2D;
} // namespace engine

/// Captures what every enabled camera draws into an RGB image and saves it as a PNG file.
class ScreenCapture
{
  public:
    /// RGB image of the screen size, made on the first capture.
    static engine::Ref<engine::Texture2D> texture;
    /// Render target of the same size with a 16-bit depth buffer.
    static engine::Ref<engine::RenderTexture> renderTexture;
    /// True while a capture waits to be saved.
    static bool fileNotSaved;

    /// Renders every enabled camera, in draw order, into the capture target.
    static void Capture();
    /// imagePath = the documents folder + filename (always set). Writes the waiting capture as PNG
    /// (created or truncated); false when there is none or the file cannot be written (logged).
    static bool Save(const std::string& filename, std::string& imagePath);
};
