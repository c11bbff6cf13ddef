#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "toolkit/modules/line_of_sight/LOSCaster.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra::LineOfSight
{

/// Drives the caster on the same object from the object's pose, for previewing a cone.
class LOSEditorDebug : public engine::Component
{
  public:
    bool isOn = false;
    /// Also while the game plays.
    bool inGame = false;
    float eyeHeight = 1.35f;

    /// The caster on the same object (cached while alive).
    LOSCaster* caster();

    static void RegisterFields(engine::TypeBuilder<LOSEditorDebug>& t);

  protected:
    void OnUpdate() override;

  private:
    engine::Ref<LOSCaster> m_caster;
};

} // namespace TamselExtra::LineOfSight
