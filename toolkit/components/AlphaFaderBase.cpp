/*
 * Fades the alpha of a graphic, a sprite or a canvas group from its current value to toAlpha with
 * a tween, and can put the old value back. Begin and Revert hold the shared flow and reach the
 * component through GetAlpha and SetAlphaValue, which each fader supplies for its own kind. Begin
 * stores the starting alpha in cachedAlpha for Revert.
 */
#include "toolkit/components/AlphaFaderBase.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "toolkit/helpers/ColorExtensions.h"

namespace TamselExtra
{

void AlphaFaderBase::RegisterFields(engine::TypeBuilder<AlphaFaderBase>& t)
{
    t.Field("toAlpha", &AlphaFaderBase::toAlpha);
    t.Field("delay", &AlphaFaderBase::delay);
    t.Field("time", &AlphaFaderBase::time);
    t.Field("loops", &AlphaFaderBase::loops);
}

void AlphaFaderBase::Begin()
{
    if (!HasTarget())
        return;
    KillTweens();
    // Read anew at each Begin, so Revert returns to the alpha found here, not to one from an
    // earlier Begin.
    cachedAlpha = GetAlpha();
    // The callbacks capture the id instead of this, because the tween may outlive the component; a
    // failed lookup then reads as 0 and writes nothing.
    const uint64_t id = InstanceId();
    engine::TweenPtr tween = engine::Tweens::To(
        [id]() -> float
        {
            auto* self = dynamic_cast<AlphaFaderBase*>(engine::Object::FindById(id));
            return self && self->HasTarget() ? self->GetAlpha() : 0.f;
        },
        [id](float a)
        {
            if (auto* self = dynamic_cast<AlphaFaderBase*>(engine::Object::FindById(id));
                self && self->HasTarget())
                self->SetAlphaValue(a);
        },
        toAlpha, time);
    Tag(tween)->SetDelay(delay).SetLoops(loops, engine::LoopType::Restart).SetTarget(this);
}

void AlphaFaderBase::Revert()
{
    // Goes before the write, or a running fade could overwrite the restored alpha.
    KillTweens();
    if (HasTarget())
        SetAlphaValue(cachedAlpha);
}

void Fader::RegisterFields(engine::TypeBuilder<Fader>& t)
{
    t.Field("targetGraphic", &Fader::targetGraphic);
}

engine::Graphic* Fader::TargetGraphic()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<engine::Graphic>();
    return targetGraphic.Get();
}

// Needs a target: the pointer is used unchecked, so callers test HasTarget() first, as Begin and
// Revert do.
float Fader::GetAlpha()
{
    return TargetGraphic()->GetColor().a;
}

void Fader::SetAlphaValue(float a)
{
    // The game core's alpha setter lives in the game target, which the toolkit does not link.
    engine::Graphic* g = TargetGraphic();
    // The whole colour is read back so that red, green and blue stay as they are.
    engine::Color c = g->GetColor();
    c.a = a;
    g->SetColor(c);
}

void SpriteFader::RegisterFields(engine::TypeBuilder<SpriteFader>& t)
{
    t.Field("targetSprite", &SpriteFader::targetSprite);
}

engine::SpriteRenderer* SpriteFader::TargetSprite()
{
    if (!targetSprite)
        targetSprite = GetComponent<engine::SpriteRenderer>();
    return targetSprite.Get();
}

float SpriteFader::GetAlpha()
{
    return TargetSprite()->Color().a;
}

void SpriteFader::SetAlphaValue(float a)
{
    engine::SpriteRenderer* s = TargetSprite();
    s->SetColor(ColorExtensions::SetAlpha(s->Color(), a));
}

void CanvasGroupFader::RegisterFields(engine::TypeBuilder<CanvasGroupFader>& t)
{
    t.Field("targetCanvasGroup", &CanvasGroupFader::targetCanvasGroup);
}

engine::CanvasGroup* CanvasGroupFader::TargetCanvasGroup()
{
    if (!targetCanvasGroup)
        targetCanvasGroup = GetComponent<engine::CanvasGroup>();
    return targetCanvasGroup.Get();
}

float CanvasGroupFader::GetAlpha()
{
    return TargetCanvasGroup()->Alpha();
}
void CanvasGroupFader::SetAlphaValue(float a)
{
    // The group has an alpha of its own, so no colour is involved.
    TargetCanvasGroup()->SetAlpha(a);
}

} // namespace TamselExtra
