/*
 * Flattens canvases into batches of screen-space triangles and hands them to the overlay as
 * meshes. Build bakes position, tint and item alpha into the vertices, so Submit can draw each
 * batch with an identity matrix. Submit copies batch i into pooled mesh i, and the pool lives on
 * between calls until Reset destroys its meshes.
 */
#include "UiRenderer.h"

#include "CanvasTraversal.h"

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine
{
namespace
{
std::vector<Ref<Mesh>>& Pool()
{
    static std::vector<Ref<Mesh>> pool;
    return pool;
}
} // namespace

UiDrawList UiRenderer::Build(const std::vector<Canvas*>& canvases)
{
    UiDrawList list;
    for (Canvas* canvas : canvases)
    {
        for (const CanvasTraversal::Item& item : CanvasTraversal::Collect(*canvas))
        {
            Graphic* g = item.graphic;
            const UiMesh& mesh = g->Mesh();
            if (mesh.indices.empty() || item.alpha <= 0.f)
                continue;
            if (item.clip && (item.clip->width <= 0.f || item.clip->height <= 0.f))
                continue;
            Texture* texture = g->MainTexture();
            Material* material = g->GetMaterial();
            // Only the last batch is a candidate, which keeps the draw order: textures A, B, A
            // make three batches. Both clips are compared by presence first, so the dereference is
            // reached only when both hold a rectangle.
            const bool sameBatch = !list.batches.empty() && list.batches.back().texture == texture &&
                                   list.batches.back().material == material &&
                                   list.batches.back().clip.has_value() == item.clip.has_value() &&
                                   (!item.clip || *list.batches.back().clip == *item.clip);
            if (!sameBatch)
            {
                UiDrawList::Batch& b = list.batches.emplace_back();
                b.texture = texture;
                b.material = material;
                b.clip = item.clip;
            }
            UiDrawList::Batch& b = list.batches.back();
            // Mesh indices count from 0 per graphic and need shifting: after a quad of 4 vertices,
            // the next quad's index 2 becomes 6.
            const int base = static_cast<int>(b.positions.size());
            const Matrix4x4& toWorld = g->GetTransform()->LocalToWorldMatrix();
            const Color tint = g->Tint();
            for (size_t i = 0; i < mesh.positions.size(); ++i)
            {
                const Vector2 s = canvas->WorldToScreen(toWorld.MultiplyPoint3x4(mesh.positions[i]));
                b.positions.push_back({s.x, s.y, 0.f});
                const Color& c = mesh.colors[i];
                b.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * item.alpha});
                b.uvs.push_back(mesh.uvs[i]);
            }
            for (int index : mesh.indices)
                b.indices.push_back(base + index);
        }
    }
    return list;
}

void UiRenderer::Submit(const UiDrawList& list, OverlayDrawList& overlay)
{
    auto& pool = Pool();
    for (size_t i = 0; i < list.batches.size(); ++i)
    {
        const UiDrawList::Batch& b = list.batches[i];
        // The pool grows to the largest batch count submitted so far; surplus meshes stay for
        // later lists.
        if (i >= pool.size())
            pool.emplace_back();
        // A renderer reset destroys every mesh; a pooled one is then made again.
        if (!pool[i])
        {
            Mesh* m = Mesh::Create();
            m->SetName("UiBatch");
            pool[i] = m;
        }
        Mesh* mesh = pool[i].Get();
        mesh->Clear();
        mesh->SetVertices(b.positions);
        mesh->SetColors(b.colors);
        mesh->SetUVs(0, std::span<const Vector2>(b.uvs));
        mesh->SetTriangles(b.indices, 0, false);
        MaterialPropertyBlock block;
        block.SetTexture("_MainTex", b.texture);
        // The clip is set anew for each batch, since a rectangle left from the one before would
        // otherwise cut this one too.
        if (b.clip)
            overlay.SetClipRect(*b.clip);
        else
            overlay.ClearClipRect();
        overlay.AddMesh(*mesh, Matrix4x4::Identity(), b.material, &block);
    }
    // Leaves no clip behind for whatever is added to the overlay afterwards.
    overlay.ClearClipRect();
}

void UiRenderer::Reset()
{
    // A mesh may already be gone after a renderer reset, so each is tested before it is destroyed.
    for (Ref<Mesh>& m : Pool())
        if (Mesh* mesh = m.Get())
            Object::DestroyImmediate(mesh);
    Pool().clear();
}

} // namespace engine
