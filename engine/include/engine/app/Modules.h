#pragma once

namespace engine
{
/// Returns every engine module's state that outlives scenes to its start-up form: cached assets and
/// templates, running tweens, audio voices and device, render assets, physics worlds, the interface and
/// input, the review stand-in, the localisation tables and the wall clock. Call after
/// the scenes are gone (quit, tests).
void ResetModules();
} // namespace engine
