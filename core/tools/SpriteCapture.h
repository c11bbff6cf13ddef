#pragma once

#include "engine/object/Ref.h"

#include <stdexcept>
#include <string>

namespace engine
{
class RenderTexture;
class Sprite;
class Texture2D;
} // namespace engine

/// Draws a sprite stretched over a fixed-size image and writes it as a PNG file.
class SpriteCapture
{
  public:
    /// Image width in pixels.
    static constexpr int Width = 500;
    /// Image height in pixels.
    static constexpr int Height = 310;

    /// Raised when a capture fails; carries the first error's message.
    class CaptureError : public std::runtime_error
    {
      public:
        explicit CaptureError(const std::string& cause)
            : std::runtime_error("Failed to capture image: " + cause), m_cause(cause)
        {
        }
        /// The message of the error that stopped the capture.
        const std::string& Cause() const { return m_cause; }

      private:
        std::string m_cause;
    };

    /// RGB image of Width x Height, made on first use.
    static engine::Ref<engine::Texture2D> texture;
    /// Render target of the same size with a 16-bit depth buffer, made on first use.
    static engine::Ref<engine::RenderTexture> renderTexture;

    /// Draws only the sprite's rectangle of its texture over the whole image and writes the PNG to
    /// path (created or truncated). A failure writes "Failed to capture image {0}" as an error line
    /// and throws CaptureError; the active target is reset to none in every case.
    static void Capture(const engine::Sprite& sprite, const std::string& path);
};
