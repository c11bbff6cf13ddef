#pragma once

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace rendertest
{

/// A 32x32 target seen by an orthographic camera where one world unit is one pixel: pixel (x, y)
/// has its centre at world (x + 0.5 - 16, y + 0.5 - 16).
struct RenderFixture : ::testing::Test
{
    engine::testing::World world;
    engine::RenderTexture* target = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override
    {
        world.MakeScene();
        target = engine::RenderTexture::Create(32, 32, 24);
        auto* cam = engine::SceneObject::Create("Camera");
        cam->GetTransform()->SetPosition({0.f, 0.f, -10.f});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(16.f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color::Black());
        camera->SetTargetTexture(target);
    }
    void TearDown() override { engine::Graphics::Reset(); }

    /// An object drawing `mesh` with `material` at a position.
    engine::MeshRenderer* Add(engine::Mesh* mesh, engine::Material* material, engine::Vector3 position = {},
                              const char* name = "Object")
    {
        auto* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    /// A material of a shader with "_Color".
    static engine::Material* Colored(const char* shader, engine::Color c)
    {
        engine::Material* m = engine::Material::Create(shader);
        m->SetColor(c);
        return m;
    }
    engine::Color32 Pixel(int x, int y) const { return target->GetTexel(x, y); }
    void Render() { engine::Graphics::RenderCamera(*camera); }
};

/// An axis-aligned quad in x-y, front face towards -z, corners lo and hi.
inline engine::Mesh* QuadMesh(engine::Vector2 lo, engine::Vector2 hi)
{
    engine::Mesh* m = engine::Mesh::Create();
    m->SetVertices({{lo.x, lo.y, 0.f}, {lo.x, hi.y, 0.f}, {hi.x, hi.y, 0.f}, {hi.x, lo.y, 0.f}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

} // namespace rendertest
