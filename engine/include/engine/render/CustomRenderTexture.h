#pragma once

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine
{

/// A render texture whose content a material updates: each Update draws the material over the whole
/// texture with the previous content as "_MainTex", so a program that returns the old texel where it
/// changes nothing keeps what earlier updates drew. Initialize puts the initial content back (the
/// initialisation texture, or the colour without one). An asset ("CustomRenderTexture" in content).
class CustomRenderTexture : public RenderTexture
{
  public:
    /// A new texture of this size, filled with the initialisation colour (white).
    static CustomRenderTexture* Create(int width, int height, Material* material = nullptr);

    Material* GetMaterial() const { return m_material.Get(); }
    void SetMaterial(Material* material) { m_material = material; }
    Texture* InitializationTexture() const { return m_initializationTexture.Get(); }
    void SetInitializationTexture(Texture* texture) { m_initializationTexture = texture; }
    const Color& InitializationColor() const { return m_initializationColor; }
    void SetInitializationColor(const Color& color) { m_initializationColor = color; }

    /// Back to the initial content: the initialisation texture stretched over the texture, else the
    /// colour.
    void Initialize();
    /// One pass of the material over the content; without a material nothing changes.
    void Update();

  private:
    CustomRenderTexture(int width, int height) : RenderTexture(width, height, 0) {}

    Ref<Material> m_material;
    Ref<Texture> m_initializationTexture;
    Color m_initializationColor = Color::White();
};

} // namespace engine
