#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace Tobrin::CrossPromo
{
class CrossPromoView;
}

/// The level flow of the main scene: previews the level's model on the menu, starts the level, polls
/// the step machine and offers Next once a step's work is done, shows the result or the game-over
/// screen, reloads the scene and sets the game speed. What must outlive the reload lives in GameData.
class GameManager : public engine::Component
{
  public:
    /// The menu state: the level's model shows, not yet playable.
    virtual void PreviewGame();
    /// Starts the level from the menu.
    virtual void StartGame();
    /// The end of a level whose test area has finished; percentDone is its stars (0 to 2).
    virtual void ShowResult(float percentDone);
    /// The end of a level that failed the test after polishing.
    virtual void ShowGameOver();
    /// Reloads the active scene by its build index.
    virtual void Restart();
    /// True while the step polling loop runs.
    bool Polling() const { return static_cast<bool>(coUpdate); }

    /// The engine's time scale.
    static float GameSpeed();
    /// Time scale = max(1, value mod 3) (floating-point remainder), so adding 1 alternates 1 and 2.
    static void SetGameSpeed(float value);

    static void RegisterFields(engine::TypeBuilder<GameManager>& t);

    engine::Ref<Tobrin::CrossPromo::CrossPromoView> m_crossPromoView;
    engine::RoutineHandle coUpdate;

  protected:
    void OnCreate() override;

  private:
    engine::Routine IEUpdate();
    void StopPolling();
};
