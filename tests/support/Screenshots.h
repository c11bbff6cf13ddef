#pragma once

#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace testsupport
{
/// Writes a render target as "ui-screenshots/<name>.png" (under the test's working folder), for a
/// person to look at; true when it was written.
inline bool WriteScreenshot(const engine::RenderTexture& target, const std::string& name)
{
    engine::PngImage image;
    image.width = target.Width();
    image.height = target.Height();
    image.channels = 4;
    image.pixels.resize(target.RawSize());
    std::memcpy(image.pixels.data(), target.RawData(), target.RawSize());
    std::filesystem::create_directories("ui-screenshots");
    return engine::PngCodec::WriteFile("ui-screenshots/" + name + ".png", image);
}
} // namespace testsupport
