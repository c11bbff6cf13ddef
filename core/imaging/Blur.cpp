/*
 * Pushes the blur values to the sprite renderer when the component is enabled; a later change of a
 * field shows only after another Apply.
 */
#include "core/imaging/Blur.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"

void Blur::OnEnable()
{
    Apply();
}

void Blur::Apply()
{
    engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer)
        return;
    engine::MaterialPropertyBlock block;
    // The current block is read first so that properties other than these three survive the write
    // back.
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", color);
    block.SetFloat("_Width", width);
    block.SetFloat("_Strength", strength);
    renderer->SetPropertyBlock(block);
}

void Blur::RegisterFields(engine::TypeBuilder<Blur>& t)
{
    t.Field("color", &Blur::color);
    t.Field("width", &Blur::width);
    t.Field("strength", &Blur::strength);
    t.Method("Apply", &Blur::Apply);
}
