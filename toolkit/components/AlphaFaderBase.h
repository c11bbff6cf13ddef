#pragma once

#include "engine/object/Ref.h"
#include "toolkit/components/TweenAnimBase.h"

namespace engine
{
class CanvasGroup;
class Graphic;
class SpriteRenderer;
} // namespace engine

namespace TamselExtra
{

/// Fades an alpha to `toAlpha`; the three kinds differ in what carries the alpha. Without a target
/// nothing happens.
class AlphaFaderBase : public TweenAnimBase
{
  public:
    float toAlpha = 0.f;
    float delay = 0.f;
    float time = 1.f;
    /// Repeats (-1: forever), each from the start value.
    int loops = 0;
    float cachedAlpha = 1.f;

    static void RegisterFields(engine::TypeBuilder<AlphaFaderBase>& t);

  protected:
    virtual bool HasTarget() = 0;
    virtual float GetAlpha() = 0;
    virtual void SetAlphaValue(float a) = 0;
    void Begin() override;
    void Revert() override;
};

/// Fades an interface graphic.
class Fader : public AlphaFaderBase
{
  public:
    engine::Ref<engine::Graphic> targetGraphic;
    /// The set graphic, else the one on the same object (kept once found).
    engine::Graphic* TargetGraphic();
    static void RegisterFields(engine::TypeBuilder<Fader>& t);

  protected:
    bool HasTarget() override { return TargetGraphic() != nullptr; }
    float GetAlpha() override;
    void SetAlphaValue(float a) override;
};

/// Fades a sprite renderer's colour.
class SpriteFader : public AlphaFaderBase
{
  public:
    engine::Ref<engine::SpriteRenderer> targetSprite;
    engine::SpriteRenderer* TargetSprite();
    static void RegisterFields(engine::TypeBuilder<SpriteFader>& t);

  protected:
    bool HasTarget() override { return TargetSprite() != nullptr; }
    float GetAlpha() override;
    void SetAlphaValue(float a) override;
};

/// Fades a canvas group.
class CanvasGroupFader : public AlphaFaderBase
{
  public:
    engine::Ref<engine::CanvasGroup> targetCanvasGroup;
    engine::CanvasGroup* TargetCanvasGroup();
    static void RegisterFields(engine::TypeBuilder<CanvasGroupFader>& t);

  protected:
    bool HasTarget() override { return TargetCanvasGroup() != nullptr; }
    float GetAlpha() override;
    void SetAlphaValue(float a) override;
};

} // namespace TamselExtra
