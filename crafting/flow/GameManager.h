#pragma once

#include "engine/object/Component.h"

/// The level flow of the main scene. The screens call the operations below; the level's own flow
/// (polling the steps, the result and game-over paths) comes with the crafting work, and until then
/// StartGame and PreviewGame only tell the log that they were asked.
class GameManager : public engine::Component
{
  public:
    /// The menu state: the level's model template shows, not yet playable.
    virtual void PreviewGame();
    /// Starts the level from the menu.
    virtual void StartGame();
    /// Reloads the active scene by its build index.
    virtual void Restart();

    /// The engine's time scale.
    static float GameSpeed();
    /// Time scale = max(1, value mod 3) (floating-point remainder), so adding 1 alternates 1 and 2.
    static void SetGameSpeed(float value);
};
