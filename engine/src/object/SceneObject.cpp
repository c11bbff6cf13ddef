/*
 * Creates, moves, activates, finds and destroys the objects of the scene hierarchy. An attached
 * object is owned by exactly one list, its parent's children or its scene's roots; AttachTo and
 * DetachFromOwner move it between lists and keep m_parent and m_scene in step, with m_scene set
 * only on roots. Activation, disabling and destruction of components go through Lifecycle, which
 * during construction only notes the objects until EndConstruction activates them. Changes to the
 * structure are reported to HierarchyVersion.
 */
#include "engine/object/SceneObject.h"

#include "HierarchyVersion.h"
#include "Lifecycle.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/CastCache.h"
#include "engine/object/Component.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Transform.h"

#include <algorithm>

namespace engine
{

SceneObject::~SceneObject()
{
    // Children go first so that nothing below points at a half-destroyed parent.
    m_children.clear();
    // The object's own transform is among these, so it outlives the children.
    m_components.clear();
}

// Nothing owns the returned object until AttachTo adopts it. The transform goes into slot 0, where
// ReplaceTransform expects it.
SceneObject* SceneObject::CreateDetached(std::string_view name)
{
    auto* o = new SceneObject();
    o->SetName(name);
    auto t = std::make_unique<Transform>();
    t->SetName(name);
    t->m_object = o;
    o->m_transform = t.get();
    o->m_components.push_back(std::move(t));
    return o;
}

SceneObject* SceneObject::Create(std::string_view name, Scene* scene)
{
    if (!scene)
        scene = SceneManager::ActiveScene();
    // With no scene given and none active, a new one is made, and CreateScene makes it the active
    // one.
    if (!scene)
        scene = SceneManager::CreateScene("Untitled");
    SceneObject* o = CreateDetached(name);
    o->AttachTo(nullptr, scene, scene->m_roots.size());
    o->m_activeInHierarchy = true;
    Lifecycle::NoteConstructed(o);
    return o;
}

SceneObject* SceneObject::Create(std::string_view name, Transform* parent)
{
    if (!parent)
        return Create(name, static_cast<Scene*>(nullptr));
    SceneObject* p = parent->GetSceneObject();
    SceneObject* o = CreateDetached(name);
    o->AttachTo(p, nullptr, p->m_children.size());
    // Under an inactive parent the new object starts inactive, so EndConstruction passes over it.
    o->m_activeInHierarchy = p->m_activeInHierarchy;
    Lifecycle::NoteConstructed(o);
    return o;
}

void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    // Under an inactive parent this only records the wish: the combined state stays false and no
    // callback runs until the parent is activated.
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

// Where the combined state does not change, the walk stops, since nothing below can change either.
// For example, a child switched off itself stays off when its parent turns on, and its subtree is
// not visited.
void SceneObject::UpdateActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy)
        return;
    // Set before the callbacks, so they see the new state and a nested change can be detected in
    // the loop below.
    m_activeInHierarchy = now;
    HierarchyVersion::NoteChange();
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < m_components.size(); ++i)
    {
        Component* c = m_components[i].get();
        if (now)
        {
            Lifecycle::Activate(c);
        }
        else
        {
            Lifecycle::SendDisable(c);
            Routines::StopAll(c);
        }
        if (m_activeInHierarchy != now)
            return; // a callback flipped this object again; that call finished the walk
    }
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->UpdateActiveInHierarchy(m_activeInHierarchy);
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Console::LogError("A layer must be from 0 to 31, got " + ToText(layer));
        return;
    }
    m_layer = layer;
}

// Only the root stores its scene, so the search climbs there first. A detached object gives null.
Scene* SceneObject::GetScene() const
{
    const SceneObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o->m_scene;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component)
{
    if (!component)
        return nullptr;
    Component* c = component.get();
    c->m_object = this;
    if (c->Name().empty())
        c->SetName(Name());
    m_components.push_back(std::move(component));
    HierarchyVersion::NoteChange();
    // Transforms take part in activation but are not registered with Lifecycle.
    if (CachedCast<Transform*>(c) == nullptr)
        Lifecycle::Register(c);
    // During construction the object is only noted, and EndConstruction activates its components
    // later; otherwise activation happens before this call returns.
    if (Lifecycle::InConstruction())
        Lifecycle::NoteConstructed(this);
    else
        Lifecycle::Activate(c);
    return c;
}

Transform* SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform)
{
    Transform* old = m_transform;
    // The owner is set before the setters run, because they reach the children through it to mark
    // their world matrices stale.
    transform->m_object = this;
    transform->SetName(Name());
    transform->SetLocalPosition(old->LocalPosition());
    transform->SetLocalRotation(old->LocalRotation());
    transform->SetLocalScale(old->LocalScale());
    Transform* t = transform.get();
    // This destroys the old transform, so its pose had to be copied first, and pointers to it held
    // elsewhere are no longer valid.
    m_components[0] = std::move(transform);
    m_transform = t;
    t->InvalidateWorld();
    HierarchyVersion::NoteChange();
    return t;
}

bool SceneObject::IsDestroying(const Component* c)
{
    return c->m_destroyed;
}

// The object must be attached, since without a parent the scene is dereferenced.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::OwnerList()
{
    return m_parent ? m_parent->m_children : m_scene->m_roots;
}

// The caller receives sole ownership; dropping the result deletes the object and its subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner()
{
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    m_parent = nullptr;
    m_scene = nullptr;
    return owned;
}

void SceneObject::AttachTo(SceneObject* parent, Scene* scene, size_t index)
{
    std::unique_ptr<SceneObject> owned;
    // An attached object is taken from its present list, while a fresh one from CreateDetached is
    // adopted here for the first time.
    if (m_parent || m_scene)
        owned = DetachFromOwner();
    else
        owned.reset(this);
    m_parent = parent;
    m_scene = parent ? nullptr : scene;
    auto& list = OwnerList();
    // Clamped after detaching, because the list may just have shrunk. Moving within a list of 3
    // with index 3 leaves 2 entries, so the object goes in at 2, the end.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    HierarchyVersion::NoteChange();
}

void SceneObject::CollectLoadedRoots(std::vector<SceneObject*>& out)
{
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->m_roots)
            out.push_back(r.get());
    // PersistentScene creates the scene if needed, so a search can bring it into being. Its roots
    // come last.
    if (Scene* p = SceneManager::PersistentScene(); p)
        for (auto& r : p->m_roots)
            out.push_back(r.get());
}

namespace
{
// Searches depth first, parent before children. An inactive object hides its whole subtree.
SceneObject* FindActiveByName(SceneObject* o, std::string_view name)
{
    if (!o->ActiveInHierarchy())
        return nullptr;
    if (o->Name() == name)
        return o;
    for (size_t i = 0; i < o->ChildCount(); ++i)
        if (SceneObject* f = FindActiveByName(o->Child(i), name))
            return f;
    return nullptr;
}
} // namespace

SceneObject* SceneObject::Find(std::string_view nameOrPath)
{
    const size_t slash = nameOrPath.find('/');
    SceneObject* found = nullptr;
    if (slash == std::string_view::npos)
    {
        ForEachLoadedRoot(
            [&](SceneObject* root)
            {
                if (!found)
                    found = FindActiveByName(root, nameOrPath);
            });
        return found;
    }
    // For "A/B/C" this gives "A" and "B/C". The first part may match an object at any depth, and
    // the rest is followed through direct children from there.
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    std::vector<SceneObject*> roots;
    CollectLoadedRoots(roots);
    // Roots and children are pushed in reverse so that they are popped in hierarchy order.
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty() && !found)
    {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy())
            continue;
        // An empty rest, as in "A/", yields the object itself. Otherwise the search goes on if the
        // path fails here, so a later object of the same name can still match.
        if (o->Name() == first)
            if (Transform* t = o->GetTransform()->Find(rest); t && t->GetSceneObject()->ActiveInHierarchy())
                found = t->GetSceneObject();
        for (size_t i = o->ChildCount(); i-- > 0;)
            stack.push_back(o->Child(i));
    }
    return found;
}

void SceneObject::KeepAcrossLoads(SceneObject* object)
{
    if (!engine::IsAlive(object))
        return;
    SceneObject* root = object;
    // The whole tree moves, so keeping a child also keeps its root and siblings.
    while (root->m_parent)
        root = root->m_parent;
    Scene* holder = SceneManager::PersistentScene();
    if (root->m_scene == holder)
        return;
    root->AttachTo(nullptr, holder, holder->m_roots.size());
}

void SceneObject::BeginConstruction()
{
    Lifecycle::BeginConstruction();
}

void SceneObject::EndConstruction()
{
    if (!Lifecycle::EndConstruction())
        return;
    // Ids are used instead of pointers because an activation callback may destroy objects later in
    // the list.
    for (uint64_t id : Lifecycle::TakeConstructed())
    {
        auto* o = CachedCast<SceneObject*>(Object::FindById(id));
        // Inactive objects are skipped; UpdateActiveInHierarchy activates their components when
        // they are turned on.
        if (!o || !o->m_activeInHierarchy)
            continue;
        for (size_t i = 0; i < o->m_components.size(); ++i)
            Lifecycle::Activate(o->m_components[i].get());
    }
}

namespace
{
void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out)
{
    out.push_back(o);
    for (size_t i = 0; i < o->ChildCount(); ++i)
        CollectSubtree(o->Child(i), out);
}
} // namespace

// Works in passes over ids taken up front, looking each object up again because a callback may
// have destroyed it.
void SceneObject::DestroyNow()
{
    HierarchyVersion::NoteChange();
    std::vector<SceneObject*> subtree;
    CollectSubtree(this, subtree);
    std::vector<uint64_t> ids;
    for (SceneObject* o : subtree)
    {
        o->m_destroyRequested = true;
        ids.push_back(o->InstanceId());
    }
    // Disable everything first, then destroy, so OnDestroy sees a quiet hierarchy.
    for (uint64_t id : ids)
        if (auto* o = CachedCast<SceneObject*>(Object::FindById(id)))
            for (size_t i = 0; i < o->m_components.size(); ++i)
            {
                Component* c = o->m_components[i].get();
                Lifecycle::SendDisable(c);
                Routines::StopAll(c);
            }
    for (uint64_t id : ids)
        if (auto* o = CachedCast<SceneObject*>(Object::FindById(id)))
            for (size_t i = 0; i < o->m_components.size(); ++i)
            {
                Component* c = o->m_components[i].get();
                if (c->m_destroyed)
                    continue;
                // Set before the callback, so a nested destruction started from it skips this
                // component.
                c->m_destroyed = true;
                Routines::StopAll(c);
                Lifecycle::SendDestroy(c);
                Lifecycle::Unregister(c);
            }
    if (!Object::IsAlive(InstanceId()))
        return;
    HierarchyVersion::NoteChange();
    // An attached object is held by a unique_ptr in its owner's list, so it must leave that list
    // to be deleted just once. Only a detached one is deleted directly. No member may be used
    // afterwards.
    if (m_parent || m_scene)
    {
        std::unique_ptr<SceneObject> owned = DetachFromOwner();
        owned.reset();
    }
    else
    {
        delete this;
    }
}

} // namespace engine
