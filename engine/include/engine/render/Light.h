#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"

#include <vector>

namespace engine
{

/// A directional light shining along its object's forward axis, with a colour and an intensity; the
/// lit shaders use the first enabled one. The ambient colour is global.
class Light : public Component
{
  public:
    ~Light() override;

    /// Light colour.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// Multiplier of the colour.
    float Intensity() const { return m_intensity; }
    void SetIntensity(float value) { m_intensity = value; }

    /// The first enabled light on an active object (enable order), or null.
    static Light* Main();
    /// The global ambient colour added by lit shaders (default dark grey).
    static Color AmbientColor();
    static void SetAmbientColor(const Color& color);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Color m_color = Color::White();
    float m_intensity = 1.f;
};

} // namespace engine
