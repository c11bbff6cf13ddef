/*
 * Stands in for a sound device: it produces no output and asks the frame to move the voices on
 * instead.
 */
#include "audio/backends/AudioBackend.h"

namespace engine
{
namespace
{

class SilentAudioBackend final : public AudioBackend
{
  public:
    const char* Name() const override { return "Silent"; }
    bool AdvancesWithFrame() const override { return true; }
};

} // namespace

std::unique_ptr<AudioBackend> CreateSilentAudioBackend()
{
    return std::make_unique<SilentAudioBackend>();
}

} // namespace engine
