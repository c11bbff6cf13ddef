/*
 * Draws a UI image either whole or as a frame around another rectangle. UpdateVertices stores the
 * hole and margin and marks the mesh dirty; OnPopulateMesh later reads both to build the geometry.
 */
#include "screens/stacked/SuperImage.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

void SuperImage::UpdateVertices(engine::RectTransform* newHole, engine::Vector4 newMargin)
{
    hole = engine::Ref<engine::RectTransform>(newHole);
    margin = newMargin;
    SetVerticesDirty();
}

void SuperImage::OnPopulateMesh(engine::UiMesh& mesh)
{
    engine::RectTransform* h = hole.Get();
    // A hole that is unset or no longer resolves falls back to the plain image mesh.
    if (!h)
    {
        engine::UiImage::OnPopulateMesh(mesh);
        return;
    }
    mesh.Clear();
    const engine::Rect o = GetRectTransform()->GetRect();
    const engine::Rect r = h->GetRect();
    // Insets shrink the hole: if r runs from x -100 to 100, margin.x 10 and margin.z 20 leave a
    // gap from -90 to 80.
    const float ixMin = r.XMin() + margin.x;
    const float iyMin = r.YMin() + margin.w;
    const float ixMax = r.XMax() - margin.z;
    const float iyMax = r.YMax() - margin.y;
    const engine::Color c = m_color;
    mesh.AddVertex({o.XMin(), o.YMin(), 0.f}, c, {0.f, 0.f});
    mesh.AddVertex({o.XMin(), o.YMax(), 0.f}, c, {0.f, 1.f});
    mesh.AddVertex({o.XMax(), o.YMax(), 0.f}, c, {1.f, 1.f});
    mesh.AddVertex({o.XMax(), o.YMin(), 0.f}, c, {1.f, 0.f});
    mesh.AddVertex({ixMin, iyMin, 0.f}, c, {0.f, 0.f});
    mesh.AddVertex({ixMin, iyMax, 0.f}, c, {0.f, 1.f});
    mesh.AddVertex({ixMax, iyMax, 0.f}, c, {1.f, 1.f});
    mesh.AddVertex({ixMax, iyMin, 0.f}, c, {1.f, 0.f});
    // Corners 0 to 3 are the outer ones and 4 to 7 the inner, both clockwise from bottom left.
    // Each pair of triangles fills one side: bottom, right, top, left.
    static constexpr int triangles[8][3] = {{0, 4, 7}, {7, 3, 0}, {7, 6, 2}, {2, 3, 7},
                                            {5, 1, 2}, {2, 6, 5}, {0, 1, 5}, {5, 4, 0}};
    for (const auto& t : triangles)
        mesh.AddTriangle(t[0], t[1], t[2]);
}

void SuperImage::RegisterFields(engine::TypeBuilder<SuperImage>& t)
{
    t.Field("hole", &SuperImage::hole);
    t.Field("margin", &SuperImage::margin);
}
