/*
 * Writes a stored record onto a mesh and its renderer in four independent steps, run in turn by
 * SetShapeByData. Vertex colours and texture channel 1 go into the mesh from WritableMesh, the
 * three colours into the renderer's material, and the pattern texture and angle into its property
 * block. Each step returns early when its mesh, material or renderer is missing, so the others can
 * still apply.
 */
#include "crafting/trophy/TrophyView.h"

#include "core/locator/Globals.h"
#include "core/save/TrophyViewData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/ShopPatternManager.h"

namespace
{
// Looks the pattern up by its index in the pattern shop's list and gives null at any missing link:
// globals, shop, entry or sprite.
engine::Texture* PatternTexture(int patternId)
{
    Globals* globals = Globals::instance.Get();
    ShopPatternManager* patterns = globals ? globals->shopPatternManager.Get() : nullptr;
    // The range check comes before the cast to size_t, where a negative id would become a huge
    // index. With 5 patterns, 0 to 4 pass, while -1 and 5 give null.
    if (!patterns || patternId < 0 || patternId >= static_cast<int>(patterns->GetAllData().size()))
        return nullptr;
    PatternData* data = patterns->GetAllData()[static_cast<size_t>(patternId)].Get();
    engine::Sprite* sprite = data ? data->sprite.Get() : nullptr;
    return sprite ? sprite->GetTexture() : nullptr;
}
} // namespace

// Reads the drawn mesh rather than going through WritableMesh, so asking for the count, as
// Trophy::IsTrophyBroken does, needs no copy of the mesh.
int TrophyView::VertexCount() const
{
    engine::MeshFilter* filter = meshFilter.Get();
    const engine::Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
    return mesh ? mesh->VertexCount() : 0;
}

engine::Mesh* TrophyView::WritableMesh()
{
    engine::MeshFilter* filter = meshFilter.Get();
    return filter ? filter->GetMesh() : nullptr;
}

void TrophyView::SetShapeByData(const TrophyViewData& record)
{
    engine::Console::Log("TrophyView: " + record.levelName);
    SetShapeData(record.colors);
    SetColor(record.uvs);
    SetFoilColor(record);
    SetPattern(record);
}

void TrophyView::SetShapeData(const std::vector<CustomVector4>& colors)
{
    engine::Mesh* mesh = WritableMesh();
    if (!mesh)
        return;
    // Entry i colours vertex i, so a list of another length cannot be mapped; the mesh then keeps
    // the colours it had.
    if (colors.size() != static_cast<size_t>(mesh->VertexCount()))
    {
        engine::Console::LogWarning(
            engine::Format("TrophyView: {0} colours for a mesh of {1} vertices; not shown", colors.size(),
                           mesh->VertexCount()));
        return;
    }
    std::vector<engine::Color> list;
    list.reserve(colors.size());
    for (const CustomVector4& c : colors)
        list.push_back(c.GetColor());
    mesh->SetColors(std::move(list));
}

void TrophyView::SetColor(const std::vector<CustomVector4>& uvs)
{
    engine::Mesh* mesh = WritableMesh();
    if (!mesh)
        return;
    // Checked apart from the vertex colours, so one list can be applied while the other is
    // refused.
    if (uvs.size() != static_cast<size_t>(mesh->VertexCount()))
    {
        engine::Console::LogWarning(
            engine::Format("TrophyView: {0} paint entries for a mesh of {1} vertices; not shown", uvs.size(),
                           mesh->VertexCount()));
        return;
    }
    std::vector<engine::Vector4> list;
    list.reserve(uvs.size());
    for (const CustomVector4& v : uvs)
        list.emplace_back(v.customVector4[0], v.customVector4[1], v.customVector4[2], v.customVector4[3]);
    mesh->SetUVs(1, list);
}

void TrophyView::SetFoilColor(const TrophyViewData& record)
{
    engine::MeshRenderer* renderer = meshRenderer.Get();
    engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material)
        return;
    material->SetColor("_MainColor", GetColor(record.mainColor));
    material->SetColor("_ColorTint", GetColor(record.tintColor));
    material->SetColor("_DiffuseColor", GetColor(record.diffuseColor));
}

void TrophyView::SetPattern(const TrophyViewData& record)
{
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer)
        return;
    engine::MaterialPropertyBlock block;
    // Loading the renderer's current block first keeps the properties that are not set here.
    renderer->GetPropertyBlock(block);
    block.SetTexture("_Partern", PatternTexture(record.patternId));
    block.SetFloat("_AngleParterShow", record.patternAngle);
    renderer->SetPropertyBlock(block);
}

engine::Color TrophyView::GetColor(const std::string& hex)
{
    engine::Color color;
    // The explicit return keeps whatever a failed parse left in color from being used.
    if (!engine::TryParseHtmlString(hex, color))
        return engine::Color(0.f, 0.f, 0.f, 0.f);
    return color;
}

void TrophyView::RegisterFields(engine::TypeBuilder<TrophyView>& t)
{
    t.Field("meshFilter", &TrophyView::meshFilter);
    t.Field("meshRenderer", &TrophyView::meshRenderer);
}
