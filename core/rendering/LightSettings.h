#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string_view>

namespace engine
{
class Material;
class Texture;
template <typename T> class TypeBuilder;
} // namespace engine

/// Scene-wide shader values: a custom specular light direction, a two-colour screen-space fog, a
/// colour-grading lookup table and the skybox.
class LightSettings : public engine::Component
{
  public:
    /// "_UseCustomSpecDir" 1 or 0.
    bool useCustomSpecDir = false;
    /// Keyword "SCREENSPACE_FOG".
    bool screenSpaceFog = false;
    /// "_FogTopColor".
    engine::Color fogTopColor;
    /// "_FogBottomColor".
    engine::Color fogBottomColor;
    /// "_FogStart", world units from the camera.
    float fogStart = 0.f;
    /// "_FogLength", world units over which the fog thickens.
    float fogLength = 1.f;
    /// The scene's sky material (kept for the scene; the renderer draws no sky).
    engine::Ref<engine::Material> skybox;
    /// "_ColorGrade_LUT"; keyword "LUT" on while set.
    engine::Ref<engine::Texture> lut;
    /// "_LutIntensity", 0..1.
    float lutIntensity = 1.f;
    /// "_LutColors", entries per channel of the lookup table.
    int lutColors = 32;

    /// Writes every value, in a fixed order, ending with the fog settings.
    void Apply();
    /// "_SpecDir" = the negated forward direction of this transform, w = 0.
    void UpdateSpecDir();
    /// "SCREENSPACE_FOG" on or off, then the fog values.
    void SetFogSettings(bool enabled, float start, float length);
    /// "_FogStart" and "_FogLength".
    void SetFogValues(float start, float length);
    /// Turns a global keyword on or off.
    void SetKeywordEnabled(std::string_view key, bool value);

    static void RegisterFields(engine::TypeBuilder<LightSettings>& t);

  protected:
    void OnCreate() override;
};
