#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// Writes short MPEG-4 clips (tools and test fixtures that need a real video file).
class VideoWriter
{
  public:
    /// Fills one frame: RGBA bytes, top row first, width x height x 4.
    using FramePainter = std::function<void(int frame, std::vector<uint8_t>& rgba)>;
    /// Encodes frameCount frames at framesPerSecond into path (an .mp4 file; width and height even).
    /// False, with the reason in error, when anything fails.
    static bool Write(const std::string& path, int width, int height, int framesPerSecond, int frameCount,
                      const FramePainter& paint, std::string* error = nullptr);
};

} // namespace engine
