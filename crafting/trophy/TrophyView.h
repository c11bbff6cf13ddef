#pragma once

#include "core/save/CustomVector4.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string>
#include <vector>

class TrophyViewData;

/// Puts a stored trophy record onto a mesh: the work per vertex, the three material colours and the
/// pattern. The mesh is this view's own copy, so every trophy shows its own record.
class TrophyView : public engine::Component
{
  public:
    engine::MeshFilter* MeshFilter() const { return meshFilter.Get(); }
    engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    /// Vertex count of the shown mesh (0 without one).
    int VertexCount() const;

    /// Applies the whole record: vertex colours, texture channel 1, colours, pattern.
    void SetShapeByData(const TrophyViewData& record);
    /// The vertex colours; a list whose length is not the mesh's vertex count belongs to another
    /// model and is ignored (logged).
    void SetShapeData(const std::vector<CustomVector4>& colors);
    /// Texture channel 1; ignored like SetShapeData when its length does not fit.
    void SetColor(const std::vector<CustomVector4>& uvs);
    /// "_MainColor", "_ColorTint" and "_DiffuseColor" of the renderer's own material.
    void SetFoilColor(const TrophyViewData& record);
    /// "_Partern" (the pattern shop's picture at the record's index, none outside the list) and
    /// "_AngleParterShow" on the renderer's property block.
    void SetPattern(const TrophyViewData& record);

    /// An HTML colour text; (0, 0, 0, 0) when it does not parse.
    static engine::Color GetColor(const std::string& hex);

    static void RegisterFields(engine::TypeBuilder<TrophyView>& t);

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;

  private:
    // The own copy of the mesh, made on first write.
    engine::Mesh* WritableMesh();
};
