#pragma once

namespace game
{
/// Registers every content type of the five game folders with the engine's type registry.
void RegisterGameTypes();
} // namespace game
