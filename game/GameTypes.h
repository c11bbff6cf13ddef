#pragma once

namespace game
{
/// Registers every content type of the five game folders with the engine's type registry.
void RegisterGameTypes();
/// Installs the game's start-up behaviour that outlives scenes (the translation seams, the trophy room
/// as the save's shelf); the executable
/// calls it once after the registration. Tests that need it call core::ConnectTranslations and put it
/// back with core::DisconnectTranslations.
void StartUp();
} // namespace game
