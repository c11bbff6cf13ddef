#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshRenderer.h"

#include <string_view>

namespace Brenwick::Models
{

/// A stain of a drawable surface: how much of it is scraped off, 0..1, measured on its material's
/// "_AlphaMap" (the surface drawer's mask) against a target count of marked pixels taken on its first
/// frame.
class Stain : public engine::Component
{
  public:
    float ProgressWeight() const { return m_progressWeight; }
    virtual float Progress() = 0;

    static void RegisterFields(engine::TypeBuilder<Stain>& t);

    float m_progressWeight = 1.f;
    float m_targetProgress = 1.f;
};

/// The shared part of the two kinds: the renderer whose material holds the textures, and the target
/// count read from one of them when the stain starts.
class CountedStain : public Stain
{
  public:
    /// Clean pixels of the material's "_AlphaMap" over the target count, before the kind's own rule; 0
    /// (logged once) while the target count is 0.
    float CleanShare();

    static void RegisterFields(engine::TypeBuilder<CountedStain>& t);

    engine::Ref<engine::MeshRenderer> m_meshRenderer;
    int m_targetPaintedPixels = 0;

  protected:
    void OnStart() override;
    /// The texture whose marked pixels are the target.
    virtual engine::Texture* TargetTexture() const = 0;

  private:
    bool m_reportedEmptyTarget = false;
};

/// A stain whose shape is the material's "_MaskTexture"; scraping outside the shape counts as well.
class MaskableStain : public CountedStain
{
  public:
    float Progress() override;

  protected:
    engine::Texture* TargetTexture() const override;
};

/// A painting whose marked pixels are its main texture's; done once m_targetProgress of them is clean.
class PaintingStain : public CountedStain
{
  public:
    float Progress() override;

  protected:
    engine::Texture* TargetTexture() const override;
};

} // namespace Brenwick::Models
