#include "engine/object/Scene.h"

#include "HierarchyVersion.h"

#include "engine/object/SceneObject.h"

namespace engine
{

Scene::~Scene()
{
    // Roots still held here go with the scene.
    HierarchyVersion::NoteChange();
}

std::vector<SceneObject*> Scene::GetRootObjects() const
{
    std::vector<SceneObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots)
        out.push_back(r.get());
    return out;
}

} // namespace engine
