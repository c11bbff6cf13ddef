#pragma once

#include "core/save/EventNumber.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <string>
#include <vector>

/// The level bar: the band of stepCount levels the player is in, its rank label and its lit cells.
/// Refreshes when it becomes active and on every change of the level index while active.
class LevelBarView : public engine::Component
{
  public:
    /// The rank label of the band of level (the last label past the end).
    std::string GetLabel(int level) const;
    /// The first level number of the band of level.
    int GetBeginNumber(int level) const;
    /// The first level number of the next band.
    int GetEndNumber(int level) const;
    /// level mod stepCount.
    int GetLevelOfExpertise(int level) const;
    /// Writes the band for the level number LeveIndex + 1.
    void UpdateUI();

    static void RegisterFields(engine::TypeBuilder<LevelBarView>& t);

    std::vector<engine::Ref<engine::UiImage>> cellsBar;
    engine::Ref<engine::Text> beginText;
    engine::Ref<engine::Text> endText;
    engine::Ref<engine::Text> labelText;
    engine::Color colorActive = engine::Color(1.f, 0.78f, 0.24f);
    engine::Color colorInactive = engine::Color(1.f, 1.f, 1.f, 0.35f);
    std::vector<std::string> LevelLabels = {"Newbie",   "Novice",     "Rookie",       "Beginner",
                                            "Talented", "Skilled",    "Intermediate", "Skillful",
                                            "Seasoned", "Proficient", "Experienced",  "Advanced",
                                            "Senior",   "Expert",     "Master",       "Legendary"};
    int stepCount = 5;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int Band(int level) const;

    std::shared_ptr<EventNumber<int>> m_levelIndex;
    int m_listener = 0;
};
