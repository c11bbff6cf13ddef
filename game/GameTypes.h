#pragma once

namespace game
{
/// Registers every content type of the five game folders with the engine's type registry.
void RegisterGameTypes();
/// Installs the game's start-up behaviour that outlives scenes (the translation seams); the runner
/// calls it once after the registration.
void StartUp();
/// Takes back what StartUp installed (tests).
void ShutDown();
} // namespace game
