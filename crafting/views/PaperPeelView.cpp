/*
 * Drives the pattern layer through shader values held in one cached property block. The setters
 * write into Block() and push the whole block to the renderer with ApplyBlock, while the getters
 * read the cached copy. The texture follows the pattern shop: OnEnable subscribes UpdateView to
 * its choice and OnDisable unsubscribes. UpdatePos separately places the layer against the current
 * model and resets the reveal.
 */
#include "crafting/views/PaperPeelView.h"

#include "core/locator/Globals.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/ShopPatternManager.h"

namespace
{
ShopPatternManager* PatternShop()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->shopPatternManager.Get() : nullptr;
}
} // namespace

// Fills the cache from the renderer on first use only, so values already on the renderer survive
// the first push. Later changes made directly to the renderer's block are not read back.
engine::MaterialPropertyBlock& PaperPeelView::Block()
{
    if (!m_blockMade)
    {
        if (meshRenderer)
            meshRenderer->GetPropertyBlock(_materialPropertyBlock);
        m_blockMade = true;
    }
    return _materialPropertyBlock;
}

// A change to the cached block has no effect on the renderer until this call.
void PaperPeelView::ApplyBlock()
{
    if (meshRenderer)
        meshRenderer->SetPropertyBlock(_materialPropertyBlock);
}

engine::Color PaperPeelView::ColorPartern()
{
    return Block().GetColor("_ColorPartern");
}

void PaperPeelView::SetColorPartern(const engine::Color& color)
{
    Block().SetColor("_ColorPartern", color);
    ApplyBlock();
}

engine::Color PaperPeelView::ColorNothing()
{
    return Block().GetColor("_ColorNothing");
}

void PaperPeelView::SetColorNothing(const engine::Color& color)
{
    Block().SetColor("_ColorNothing", color);
    ApplyBlock();
}

engine::Texture* PaperPeelView::MainTex()
{
    return Block().GetTexture("_MainTex");
}

void PaperPeelView::SetMainTex(engine::Texture* texture)
{
    Block().SetTexture("_MainTex", texture);
    ApplyBlock();
}

float PaperPeelView::MaxXShow()
{
    return Block().GetFloat("_MaxXShow");
}

void PaperPeelView::SetMaxXShow(float value)
{
    Block().SetFloat("_MaxXShow", value);
    ApplyBlock();
}

void PaperPeelView::SetActive(bool active)
{
    GetSceneObject()->SetActive(active);
}

float PaperPeelView::Width() const
{
    return GetTransform()->LocalScale().z;
}

void PaperPeelView::SetWidth(float width)
{
    engine::Vector3 scale = GetTransform()->LocalScale();
    // Only z changes; x and y are read back and kept.
    scale.z = width;
    GetTransform()->SetLocalScale(scale);
}

void PaperPeelView::UpdatePos()
{
    Globals* globals = Globals::instance.Get();
    if (!globals)
        return;
    ModelController* controller = globals->modelController.Get();
    ModelView* model = controller ? controller->CurrentModel() : nullptr;
    GameViewCamera* camera = globals->gameViewCamera.Get();
    if (!model || !camera)
        return;
    const engine::Vector3 from = camera->GetTransform()->Position();
    const engine::Ray ray(from, model->GetTransform()->Position() - from);
    const ModelView::HitData hit = model->WorldRayToHitData(ray);
    const engine::Vector3 centre = model->Bounds().center;
    // On a hit the depth comes from the model's surface, not its centre, so the layer sits where
    // the camera's ray enters the model, while x and y stay on the bounds centre.
    GetTransform()->SetPosition({centre.x, centre.y, hit.point.z});
    // The reveal starts one unit below the centre: a centre y of 2.5 gives 1.5.
    SetMaxXShow(centre.y - 1.f);
}

void PaperPeelView::UpdateView()
{
    ShopPatternManager* shop = PatternShop();
    PatternData* data = shop ? shop->CurrentData() : nullptr;
    engine::Sprite* sprite = data ? data->sprite.Get() : nullptr;
    // With no shop, pattern or sprite, null is passed on rather than returning early.
    SetMainTex(sprite ? sprite->GetTexture() : nullptr);
}

void PaperPeelView::OnEnable()
{
    if (ShopPatternManager* shop = PatternShop())
        m_listener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
    // Before the shop has settled its choice (the scene's first frame) the refresh waits for this
    // view's first frame, which comes after the shop's, so the shop reads its stored choice first.
    if (const auto* shop = PatternShop(); shop && shop->HasStarted())
        UpdateView();
}

void PaperPeelView::OnStart()
{
    // Covers the case where OnEnable skipped its refresh; if it did not, the current texture is
    // just set again.
    UpdateView();
}

void PaperPeelView::OnDisable()
{
    // The listener captures this view, so it must not stay registered with the shop after the view
    // is disabled or destroyed.
    if (ShopPatternManager* shop = PatternShop(); shop && m_listener)
        shop->RemoveOnCurrentItemChange(m_listener);
    m_listener = 0;
}

void PaperPeelView::RegisterFields(engine::TypeBuilder<PaperPeelView>& t)
{
    t.Field("meshRenderer", &PaperPeelView::meshRenderer);
    t.Property("Width", &PaperPeelView::Width, &PaperPeelView::SetWidth);
}
