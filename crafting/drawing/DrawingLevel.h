#pragma once

#include "crafting/drawing/Stain.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace Brenwick::Models::Levels
{

/// The module's own level logic: stains cleaned in order, each to m_targetProgress. The game's stain
/// area measures the stains itself; nothing in the game uses this one.
class DrawingLevel : public engine::Component
{
  public:
    void OnInputUp(engine::Vector2 inputPos);
    void HandleCleaningResult();

    static void RegisterFields(engine::TypeBuilder<DrawingLevel>& t);

    std::vector<engine::Ref<Stain>> m_stains;
    float m_targetProgress = 1.f;
    bool m_isTutorialShowed = false;
};

} // namespace Brenwick::Models::Levels
