/*
 * Builds a vignette as a child object and keeps its material in step with the component's fields.
 * OnCreate makes the child, the mesh and the material in that order, then sends width and
 * transparency through the same setters that callers use later. The setters reach the child and
 * the material through root and material, so both must be assigned before those calls take effect
 * on screen.
 */
#include "core/rendering/VignetteRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <vector>

namespace Vignette
{

// Both vertices of a corner share one position, so the strips have no area until the shader moves
// them apart by their texture coordinate.
engine::Mesh* VignetteRenderer::CreateMesh()
{
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetName("Vignette");
    const engine::Vector3 corners[4] = {
        {-1.f, -1.f, 0.f}, {-1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, {1.f, -1.f, 0.f}};
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector4> uvs;
    for (const engine::Vector3& corner : corners)
    {
        vertices.push_back(corner);
        vertices.push_back(corner);
        uvs.emplace_back(0.f, 0.f, 0.f, 0.f);
        uvs.emplace_back(1.f, 1.f, 1.f, 1.f);
    }
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<engine::Vector3>(8, engine::Vector3(0.f, 0.f, 1.f)));
    mesh->SetUVs(0, uvs);
    // Even indices are outer and odd ones inner. The first six join corners 0 and 1 (vertices 0 to
    // 3); the last six wrap from corner 3 (6, 7) back to corner 0 (0, 1).
    mesh->SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0});
    return mesh;
}

void VignetteRenderer::OnCreate()
{
    if (!camera)
        camera = GetComponent<engine::Camera>();
    engine::Camera* cam = camera.Get();
    const float aspect = cam ? cam->Aspect() : 1.f;
    const float nearPlane = cam ? cam->NearClipPlane() : 0.3f;

    engine::SceneObject* child = engine::SceneObject::Create("Vignette", GetTransform());
    root = child->GetTransform();
    // Placed just beyond the near plane so it is not clipped: the fallback of 0.3 gives a distance
    // of 0.4.
    child->GetTransform()->SetLocalPosition({0.f, 0.f, nearPlane + 0.1f});
    child->AddComponent<engine::MeshFilter>()->SetMesh(CreateMesh());
    auto* renderer = child->AddComponent<engine::MeshRenderer>();

    const engine::Shader* program = engine::Shader::Find(shader);
    if (!program)
        engine::Console::LogError("VignetteRenderer: shader '" + shader + "' is not registered");
    engine::Material* mat = engine::Material::Create(program);
    mat->SetName("Vignette");
    material = mat;
    mat->SetTexture("_MainTex", texture.Get());
    // Aspect is read once here, so a later change of the camera's aspect does not reach the
    // material.
    mat->SetFloat("_Ratio", aspect);
    // An aspect of 0.56 gives 1 and 1.78 gives 0; a square view counts as vertical.
    mat->SetFloat("_Vertical", aspect <= 1.f ? 1.f : 0.f);
    mat->SetColor("_Tint", tint);
    SetWidth(width);
    mat->SetInt("_BlendSrc", static_cast<int>(blendSrc));
    mat->SetInt("_BlendDst", static_cast<int>(blendDst));
    SetTransparency(transparency);
    mat->SetRenderQueue(engine::RenderQueue::Overlay);
    renderer->SetSharedMaterial(mat);
}

void VignetteRenderer::SetWidth(float value)
{
    width = value;
    if (engine::Material* mat = material.Get())
        mat->SetFloat("_Width", value);
}

// Before OnCreate has run there is no child or material, so the value is just stored and OnCreate
// applies it. The test is for exactly 0: 0.001 keeps the object active.
void VignetteRenderer::SetTransparency(float value)
{
    transparency = value;
    if (engine::Transform* t = root.Get())
    {
        engine::SceneObject* object = t->GetSceneObject();
        if (value == 0.f)
            object->SetActive(false);
        else if (!object->ActiveSelf())
            object->SetActive(true);
    }
    if (engine::Material* mat = material.Get())
        mat->SetFloat("_Transparency", value);
}

void VignetteRenderer::RegisterFields(engine::TypeBuilder<VignetteRenderer>& t)
{
    t.Field("texture", &VignetteRenderer::texture);
    t.Field("shader", &VignetteRenderer::shader);
    t.Field("tint", &VignetteRenderer::tint);
    t.Field("blendSrc", &VignetteRenderer::blendSrc);
    t.Field("blendDst", &VignetteRenderer::blendDst);
    t.Field("transparency", &VignetteRenderer::transparency);
    t.Field("width", &VignetteRenderer::width);
    t.Field("material", &VignetteRenderer::material);
    t.Field("camera", &VignetteRenderer::camera);
    t.Field("root", &VignetteRenderer::root);
    t.Method("SetWidth", &VignetteRenderer::SetWidth);
    t.Method("SetTransparency", &VignetteRenderer::SetTransparency);
}

} // namespace Vignette
