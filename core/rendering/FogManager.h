#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Publishes a scene's distance-fog values to every shader; they stay in force until another fog
/// manager writes them.
class FogManager : public engine::Component
{
  public:
    /// "_MinFogDistance", world units from the camera.
    float minFogDistance = 0.f;
    /// "_MaxFogDistance", world units from the camera.
    float maxFogDistance = 0.f;
    /// "_FogColor".
    engine::Color fogColor{0.f, 0.f, 0.f, 0.f};
    /// "_MaxFogPercent", 0..1.
    float maxFogPercent = 1.f;

    /// Writes the four shader globals from the fields.
    void SetParams();

    static void RegisterFields(engine::TypeBuilder<FogManager>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;
};
