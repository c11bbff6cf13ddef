#pragma once

#include "engine/object/Component.h"

/// Main-scene component that loads the game save and the trophy files when the scene starts, writes the
/// save every 0.5 s of game time while it is dirty and when the application is paused. No fields.
class DataManager : public engine::Component
{
  public:
    /// Seconds of game time between two dirty checks.
    static constexpr float CheckPeriod = 0.5f;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool paused) override;

  private:
    engine::Routine IECheckSaveData();
    engine::Routine IEWaitForTrophyShelf();

    engine::RoutineHandle m_check;
};
