/*
 * Drives the paper's reveal and colours through the renderers' shared materials. Reads and writes
 * of the two reveal values go straight to the paper's material; no copy is kept here, only whether
 * the paper counts as full. Enabling resets the reveal and subscribes to the texture shop, whose
 * item changes then recolour paper and roll through UpdateView. A renderer, material or shop that
 * is not there is skipped silently, and the getters then give 0.
 */
#include "crafting/views/PaperView.h"

#include "core/locator/Globals.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Material.h"
#include "screens/shop/ShopTextureManager.h"
#include "screens/shop/TextureData.h"

namespace
{
ShopTextureManager* TextureShop()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->shopTextureManager.Get() : nullptr;
}

engine::Material* SharedMaterial(const engine::Ref<engine::Renderer>& renderer)
{
    return renderer ? renderer->SharedMaterial() : nullptr;
}
} // namespace

float PaperView::MaxXShow() const
{
    engine::Material* material = SharedMaterial(paperView);
    return material ? material->GetFloat("_MaxXShow") : 0.f;
}

void PaperView::SetMaxXShow(float value)
{
    if (engine::Material* material = SharedMaterial(paperView))
        material->SetFloat("_MaxXShow", value);
    // Decided even without a material, and in both directions: with the default limit of 1, a
    // value of 0.99 clears the flag and 1 sets it. It also overrides whatever SetFulled stored
    // before.
    m_fulled = value >= maxMaxXShow;
}

float PaperView::MoveX() const
{
    engine::Material* material = SharedMaterial(paperView);
    return material ? material->GetFloat("_MoveX") : 0.f;
}

void PaperView::SetMoveX(float value)
{
    if (engine::Material* material = SharedMaterial(paperView))
        material->SetFloat("_MoveX", value);
}

void PaperView::SetColor(const engine::Color& color)
{
    if (engine::Material* material = SharedMaterial(paperView))
        material->SetColor("_MainColor", color);
    if (engine::Material* material = SharedMaterial(scroller))
        material->SetColor("_AmbientColor", color);
}

void PaperView::UpdateView()
{
    ShopTextureManager* shop = TextureShop();
    TextureData* data = shop ? shop->CurrentData() : nullptr;
    // With no shop, no current item or no material on it, the colours already shown stay as they
    // are.
    engine::Material* skin = data ? data->mat.Get() : nullptr;
    if (!skin)
        return;
    const engine::Color tint = skin->GetColor("_ColorTint");
    if (engine::Material* material = SharedMaterial(scroller))
        material->SetColor("_Color", tint);
    if (engine::Material* material = SharedMaterial(paperView))
        material->SetColor("_Color", tint);
    // The tint went to "_Color" on both materials; this second colour goes to a different property
    // on each.
    SetColor(skin->GetColor("_MainColor"));
}

void PaperView::Setup()
{
    SetMaxXShow(0.f);
    SetMoveX(0.f);
}

void PaperView::Hide()
{
    GetSceneObject()->SetActive(false);
}

void PaperView::OnEnable()
{
    // As long as maxMaxXShow is above 0, this reset also clears the full flag.
    SetMaxXShow(0.f);
    SetMoveX(0.f);
    if (ShopTextureManager* shop = TextureShop())
        m_listener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
}

void PaperView::OnDisable()
{
    // The callback captures this view, so it must be removed before the view goes away. An id of 0
    // means nothing was registered.
    if (ShopTextureManager* shop = TextureShop(); shop && m_listener)
        shop->RemoveOnCurrentItemChange(m_listener);
    m_listener = 0;
}

void PaperView::OnStart()
{
    UpdateView();
}

void PaperView::RegisterFields(engine::TypeBuilder<PaperView>& t)
{
    t.Field("scroller", &PaperView::scroller);
    t.Field("paperView", &PaperView::paperView);
    t.Field("maxMaxXShow", &PaperView::maxMaxXShow);
    // Access by name runs through the setter, so writing MaxXShow this way updates Fulled too.
    t.Property("MaxXShow", &PaperView::MaxXShow, &PaperView::SetMaxXShow);
    t.Property("MoveX", &PaperView::MoveX, &PaperView::SetMoveX);
    t.Property("Fulled", &PaperView::Fulled, &PaperView::SetFulled);
    t.Method("Hide", &PaperView::Hide);
}
