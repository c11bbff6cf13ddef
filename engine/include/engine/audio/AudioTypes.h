#pragma once

namespace engine
{
/// Registers the audio components with the type registry for content.
void RegisterAudioTypes();
} // namespace engine
