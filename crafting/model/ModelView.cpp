/*
 * Gives each model instance its own mesh and records tool work per vertex, in CPU arrays that are
 * uploaded to that mesh. Setup must run first: it copies the mesh, hands the copy to collider and
 * filter, and sizes the arrays. A tool call then casts its ray at the collider, Walk finds the
 * vertices near the hit, a per-tool rule changes their channels, and the arrays are written to the
 * mesh. The scores read the same arrays, never the mesh. The pattern reveal works apart from this,
 * through an angle kept in the material property block.
 */
#include "crafting/model/ModelView.h"

#include "core/config/GlobalConfig.h"
#include "core/locator/Globals.h"
#include "crafting/model/ModelController.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float RayLength = 100.f;
constexpr float GodModeFactor = 3.f;

int PropertyId(const char* name)
{
    return engine::Shader::PropertyToId(name);
}

float Clamp01(float v)
{
    return std::clamp(v, 0.f, 1.f);
}
} // namespace

float ModelView::Scale() const
{
    return GetTransform()->LocalScale().x;
}

void ModelView::SetScale(float scale)
{
    GetTransform()->SetLocalScale({scale, scale, scale});
}

float ModelView::Area(float configured) const
{
    // Setup caches the config; before that, the lookup falls back to the global instance, so radii
    // can be asked for at any time.
    const GlobalConfig* config = m_globalConfig ? m_globalConfig : GlobalConfig::Instance();
    return configured * (config && config->IsGodMode() ? GodModeFactor : 1.f);
}

float ModelView::RadiusHammer() const
{
    const GlobalConfig* config = m_globalConfig ? m_globalConfig : GlobalConfig::Instance();
    // A radius of 0 without a config makes the hammer do nothing, because Walk then selects no
    // vertex.
    return config ? Area(config->areaHammer) : 0.f;
}

float ModelView::RadiusSandPaper() const
{
    const GlobalConfig* config = m_globalConfig ? m_globalConfig : GlobalConfig::Instance();
    return config ? Area(config->areaSandPaper) : 0.f;
}

float ModelView::RadiusPaint() const
{
    const GlobalConfig* config = m_globalConfig ? m_globalConfig : GlobalConfig::Instance();
    return config ? Area(config->areaPaint) : 0.f;
}

const std::vector<engine::Vector3>& ModelView::ListVertices()
{
    // The first result is kept even when it is empty, for example when the collider has no mesh
    // yet. Only Setup drops it, so replacing the collider's mesh elsewhere would leave old
    // positions in use.
    if (!_listVertices)
    {
        const engine::MeshCollider* collider = meshCollider.Get();
        const engine::Mesh* source = collider ? collider->SharedMesh() : nullptr;
        _listVertices = source ? source->Vertices() : std::vector<engine::Vector3>{};
    }
    return *_listVertices;
}

engine::Bounds ModelView::Bounds() const
{
    const engine::MeshRenderer* renderer = meshRenderer.Get();
    return renderer ? renderer->WorldBounds() : engine::Bounds();
}

float ModelView::MaxSizeBound() const
{
    const engine::Vector3 size = Bounds().Size();
    return std::max({size.x, size.y, size.z});
}

void ModelView::SetPaintColor(const engine::Color& color)
{
    // Stored with 8 bits per channel. It affects later sprays only; paint already on the vertices
    // keeps its colour.
    _paintColor = engine::Color32(color);
}

float ModelView::PaternAngle() const
{
    // The block is where the reveal angle lives, so PercentPod depends on this value and not on a
    // separate field.
    return materialPropertyBlock.GetFloat(PropertyId("_AngleParterShow"));
}

void ModelView::SetPaternAngle(float degrees)
{
    materialPropertyBlock.SetFloat(PropertyId("_AngleParterShow"), degrees);
    ApplyBlock();
}

void ModelView::ApplyBlock()
{
    // Changes to the block are handed to the renderer here, so a method that edits the block has
    // to finish with this call.
    if (engine::MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetPropertyBlock(materialPropertyBlock);
}

void ModelView::Setup()
{
    m_globalConfig = GlobalConfig::Instance();
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer)
    {
        engine::Console::LogError("ModelView " + GetSceneObject()->Name() + ": meshRenderer is not set");
        return;
    }
    materialPropertyBlock = engine::MaterialPropertyBlock();
    // Starts from the values the renderer already carries, so properties not set below keep them
    // when the block is applied again.
    renderer->GetPropertyBlock(materialPropertyBlock);
    materialPropertyBlock.SetFloat(PropertyId("_ParternPercent"), 0.f);
    materialPropertyBlock.SetColor(PropertyId("_PaintColor"), {1.f, 0.f, 0.f, 1.f});
    ApplyBlock();
    if (engine::MeshCollider* collider = meshCollider.Get())
        collider->SetEnabled(false);
    SetPaternAngle(StartPaternAngle);

    engine::MeshFilter* filter = renderer->GetSceneObject()->GetComponent<engine::MeshFilter>();
    const engine::Mesh* shared = filter ? filter->SharedMesh() : nullptr;
    // Leaving here on a fresh instance keeps the channel arrays empty, so the colour and paint
    // scores stay 0.
    if (!shared)
    {
        engine::Console::LogError("ModelView " + GetSceneObject()->Name() + ": the renderer shows no mesh");
        return;
    }
    // Copied before the old copy goes: the filter may still show it (a second Setup).
    engine::Mesh* copy = engine::Mesh::Copy(*shared);
    if (engine::Mesh* old = mesh.Get())
        engine::Object::DestroyImmediate(old);
    mesh = copy;
    if (engine::MeshCollider* collider = meshCollider.Get())
        collider->SetSharedMesh(copy);
    // The collider now has a new mesh, so the cached positions must be read again; indices in the
    // list and in the channel arrays have to refer to the same vertices.
    _listVertices.reset();
    colors.assign(static_cast<size_t>(copy->VertexCount()), engine::Color(0.f, 0.f, 0.f, 0.f));
    // White with coverage w = 0 means unpainted. Each spray raises w together with the colour, and
    // PercentPaint looks at w alone.
    paintColors.assign(static_cast<size_t>(copy->VertexCount()), engine::Vector4(1.f, 1.f, 1.f, 0.f));
    WriteColors();
    WritePaint();
    filter->SetSharedMesh(copy);
}

void ModelView::SetPartern(engine::Texture* texture)
{
    materialPropertyBlock.SetTexture(PropertyId("_Partern"), texture);
    materialPropertyBlock.SetFloat(PropertyId("_ParternPercent"), 0.f);
    ApplyBlock();
}

ModelView::HitData ModelView::WorldRayToHitData(const engine::Ray& ray) const
{
    const engine::MeshCollider* collider = meshCollider.Get();
    engine::RaycastHit hit;
    if (!collider || !collider->Raycast(ray, hit, RayLength))
        return {};
    return {true, hit.point, hit.normal};
}

/// The brush walk: every vertex in world space against the hit point. Vertices at `radius` or more
/// are skipped before the square root, and the caller's rule is inlined, so a hit on a 10,000-vertex
/// model costs one pass of a few multiplications per vertex.
template <typename Rule> bool ModelView::Walk(const engine::Ray& ray, float radius, Rule&& rule)
{
    const HitData hit = WorldRayToHitData(ray);
    if (!hit.hit)
        return false;
    // Distances are measured in world space, so the brush keeps its size while the model is
    // scaled: a larger model has a smaller share of its surface under the same radius.
    const engine::Matrix4x4 toWorld = GetTransform()->LocalToWorldMatrix();
    // The matrix is column by column: elements 12 to 14 hold the translation, and 0, 4 and 8 give
    // the world x.
    const float* m = toWorld.m;
    const std::vector<engine::Vector3>& vertices = ListVertices();
    // With radius 0 the limit is 0 and the strict comparison below admits no vertex, so the rules
    // never divide by a zero radius.
    const float limit = radius * radius;
    // Positions come from the collider's mesh and colours from Setup; the smaller count keeps the
    // index valid in both.
    const size_t count = std::min(vertices.size(), colors.size());
    for (size_t i = 0; i < count; ++i)
    {
        const engine::Vector3& v = vertices[i];
        const float dx = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] - hit.point.x;
        const float dy = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] - hit.point.y;
        const float dz = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] - hit.point.z;
        const float squared = dx * dx + dy * dy + dz * dz;
        if (squared < limit)
            rule(i, std::sqrt(squared));
    }
    // True means the ray hit the model, even if no vertex lay within the radius; the callers then
    // upload unchanged arrays.
    return true;
}

void ModelView::PaintVertexColor(const engine::Ray& ray, const GetColorByVertexPos& callback)
{
    const HitData hit = WorldRayToHitData(ray);
    if (!hit.hit || !callback)
        return;
    const engine::Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    const std::vector<engine::Vector3>& vertices = ListVertices();
    for (size_t i = 0; i < vertices.size(); ++i)
        callback(static_cast<int>(i),
                 engine::Vector3::Distance(toWorld.MultiplyPoint3x4(vertices[i]), hit.point));
}

void ModelView::MakeSmooth(const engine::Ray& ray)
{
    const float r = RadiusHammer();
    const bool hit = Walk(ray, r,
                          [&](size_t i, float d)
                          {
                              engine::Color& c = colors[i];
                              // Work adds up over hits and stops at 1. A vertex at half the radius
                              // gains 0.5 per hit, so two hits finish it, while one at the hit
                              // point is done at once.
                              c.r = Clamp01(c.r + (1.f - d / r));
                          });
    if (hit)
        WriteColors();
}

void ModelView::MakePolish(const engine::Ray& ray)
{
    const float r = RadiusSandPaper();
    const bool hit = Walk(ray, r,
                          [&](size_t i, float d)
                          {
                              const float f = 1.f - d / r;
                              engine::Color& c = colors[i];
                              c.g = Clamp01(c.g + f);
                              // Finished sanding also finishes what the hammer nearly finished.
                              if (c.g >= 1.f && c.r >= 0.7f)
                                  c.r = Clamp01(c.r + f);
                          });
    if (hit)
        WriteColors();
}

void ModelView::MakePaint(const engine::Ray& ray)
{
    const float r = RadiusPaint();
    const engine::Color paint(_paintColor);
    const engine::Vector4 target(paint.r, paint.g, paint.b, 1.f);
    // Walk bounds its index by the size of colors, so the rule may index paintColors only when
    // both arrays are equally long.
    if (paintColors.size() != colors.size())
        return;
    const bool hit = Walk(ray, r,
                          [&](size_t i, float d)
                          {
                              const float t = (1.f - d / r) * 0.3f;
                              engine::Vector4& v = paintColors[i];
                              // Each spray covers a part of what remains, so w nears 1 without a
                              // jump. At the centre w is 1 - 0.7^n after n hits: 0.88 after six
                              // and 0.92 after seven, the first to reach the 0.9 that counts as
                              // painted.
                              v = v + (target - v) * t;
                          });
    if (hit)
        WritePaint();
}

void ModelView::MakePod()
{
    // One full turn per second, whatever the frame rate. The default reveal from -185 to 185
    // degrees spans 370 and so takes slightly longer than a second.
    const float a = 360.f * engine::Time::DeltaTime();
    GetTransform()->Rotate(engine::Vector3(0.f, 1.f, 0.f), a);
    const float direction = EndPaternAngle >= StartPaternAngle ? 1.f : -1.f;
    SetPaternAngle(PaternAngle() + a * direction);
    // The angle is not clamped and may pass the end, hence the test for at least 1. In steps of 6
    // degrees, frame 62 reaches 187, which is about 1.005.
    if (PercentPod() >= 1.f)
        if (const Globals* globals = Globals::instance.Get())
            if (ModelController* controller = globals->modelController.Get())
                controller->NextStep();
}

float ModelView::PercentColor(const std::function<float(const engine::Color&)>& selector) const
{
    // No vertices means no progress, and it also avoids a division by zero.
    if (colors.empty())
        return 0.f;
    size_t done = 0;
    for (const engine::Color& c : colors)
        if (selector(c) >= 0.9f)
            ++done;
    // This is a share of finished vertices, not an average: 720 of 1000 at 0.9 or more give 0.72,
    // just enough for PassedHammer, while vertices at 0.89 add nothing.
    return static_cast<float>(done) / static_cast<float>(colors.size());
}

float ModelView::PercentHammer() const
{
    return PercentColor([](const engine::Color& c) { return c.r; });
}

float ModelView::PercentReflect() const
{
    return PercentColor([](const engine::Color& c) { return c.g; });
}

float ModelView::PercentPaint() const
{
    if (paintColors.empty())
        return 0.f;
    size_t done = 0;
    for (const engine::Vector4& v : paintColors)
        if (v.w >= 0.9f)
            ++done;
    return static_cast<float>(done) / static_cast<float>(paintColors.size());
}

float ModelView::PercentPod() const
{
    // Equal angles leave nothing to reveal, so the step counts as complete and the division below
    // is avoided.
    if (StartPaternAngle == EndPaternAngle)
        return 1.f;
    // The formula holds for either direction of the reveal. From -185 to 185, an angle of 0 gives
    // 1 - (-185 / -370) = 0.5.
    return 1.f - (PaternAngle() - EndPaternAngle) / (StartPaternAngle - EndPaternAngle);
}

std::optional<engine::Vector2Int> ModelView::WorldRayToTextureCoord(const engine::Ray& ray, int width,
                                                                    int height) const
{
    const engine::MeshCollider* collider = meshCollider.Get();
    engine::RaycastHit hit;
    if (!collider || !collider->Raycast(ray, hit, RayLength))
        return std::nullopt;
    // Rounded to the nearest integer, so both ends are included: with width 512, a coordinate of
    // 0.5 gives 256 and 1 gives 512.
    return engine::Vector2Int(static_cast<int>(std::lround(hit.textureCoord.x * static_cast<float>(width))),
                              static_cast<int>(std::lround(hit.textureCoord.y * static_cast<float>(height))));
}

namespace
{
engine::Texture2D* Filled(engine::Vector2Int size, const engine::Color32& colour)
{
    // Sizes below 1 are raised to 1, and the pixel count is taken from the created texture so that
    // it matches.
    engine::Texture2D* texture = engine::Texture2D::Create(std::max(1, size.x), std::max(1, size.y));
    texture->SetPixels32(std::vector<engine::Color32>(
        static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()), colour));
    texture->Apply();
    return texture;
}
} // namespace

engine::Texture2D* ModelView::BlackTexture() const
{
    return Filled(TextureSize, engine::Color32(0, 0, 0, 1));
}

engine::Texture2D* ModelView::TransparentColor() const
{
    return Filled(TextureSize, engine::Color32(0, 0, 0, 0));
}

engine::Vector3 ModelView::ClampPoint(const engine::Vector3& p) const
{
    const engine::Bounds b = Bounds();
    return {std::clamp(p.x, b.Min().x, b.Max().x), std::clamp(p.y, b.Min().y, b.Max().y), p.z};
}

void ModelView::SetVertexColor(int, const engine::Color&) {}

void ModelView::DebugXXX() const
{
    const engine::Mesh* m = mesh.Get();
    if (!m)
        return;
    // Reads the colours back from the mesh and not from the array, so it shows what was last
    // uploaded.
    for (const engine::Color& c : m->Colors())
        engine::Console::Log(engine::Format("{0};{1};{2};{3}", c.r, c.g, c.b, c.a));
}

void ModelView::ClearHammer()
{
    // Only red changes, so polish progress in green is kept.
    for (engine::Color& c : colors)
        c.r = 1.f;
    WriteColors();
}

void ModelView::ClearPolish()
{
    for (engine::Color& c : colors)
        c.g = 1.f;
    WriteColors();
}

void ModelView::ClearPaint()
{
    const engine::Color paint(_paintColor);
    const engine::Vector4 target(paint.r, paint.g, paint.b, 1.f);
    for (engine::Vector4& v : paintColors)
        v = v + (target - v) * (1.f - v.w);
    WritePaint();
}

void ModelView::WriteColors()
{
    // Sends the whole array. Without a mesh copy nothing is uploaded and the work stays in the
    // array.
    if (engine::Mesh* m = mesh.Get())
        m->SetColors(colors);
}

void ModelView::WritePaint()
{
    if (engine::Mesh* m = mesh.Get())
        m->SetUVs(1, paintColors);
}

void ModelView::OnDestroy()
{
    // The copy made in Setup belongs to this component and is destroyed with it; the template's
    // shared mesh is left alone.
    if (engine::Mesh* m = mesh.Get())
        engine::Object::DestroyImmediate(m);
}

void ModelView::RegisterFields(engine::TypeBuilder<ModelView>& t)
{
    // The mesh copy, the channel arrays and the property block are not registered; Setup builds
    // them for each instance.
    t.Field("meshRenderer", &ModelView::meshRenderer);
    t.Field("meshCollider", &ModelView::meshCollider);
    t.Field("minOkScale", &ModelView::minOkScale);
    t.Field("maxOkScale", &ModelView::maxOkScale);
    t.Field("StartPaternAngle", &ModelView::StartPaternAngle);
    t.Field("EndPaternAngle", &ModelView::EndPaternAngle);
}
