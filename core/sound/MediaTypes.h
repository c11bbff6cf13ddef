#pragma once

/// Registers the content types of sound, review, shader support, imaging and the build and debug
/// tools, and the game's own shaders.
void RegisterMediaTypes();
