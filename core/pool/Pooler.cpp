/*
 * Reuses objects by moving references between the free, working and active lists of a store.
 * GetObj puts an object in working; its own Active and Inactive calls then fire the handlers
 * installed here, which move it on. An object therefore becomes reusable by calling Inactive, not
 * by being returned to the pool.
 */
#include "core/pool/Pooler.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"

#include <algorithm>

namespace
{
using List = Pooler::PoolerStore::List;

// Compares by pointer and erases in place, which keeps the order of the rest; false tells the
// caller that the object was not in this list.
bool Remove(List& list, const ObjPooler* obj)
{
    const auto it =
        std::find_if(list.begin(), list.end(), [obj](const auto& ref) { return ref.Get() == obj; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

/// Destroyed objects read as none; dropping them keeps them from being handed out or switched.
void DropDestroyed(List& list)
{
    std::erase_if(list, [](const auto& ref) { return !ref; });
}
} // namespace

ObjPooler* Pooler::PoolerStore::GetObj(const engine::TemplateRef& templ, engine::Transform* parent)
{
    if (!templ)
        return nullptr;
    DropDestroyed(listInactive);
    ObjPooler* obj = nullptr;
    if (!listInactive.empty())
    {
        // Taken from the back, so free objects A, B yield B and leave A.
        obj = listInactive.back().Get();
        listInactive.pop_back();
    }
    else
    {
        engine::SceneObject* root = templ.Instantiate(parent);
        if (!root)
            return nullptr;
        obj = root->GetComponent<ObjPooler>();
        // Without the component the instance could not report back, so the whole instance is
        // destroyed rather than left in the scene.
        if (!obj)
        {
            engine::Console::LogError(
                engine::Format("Pooler: template {0} has no pooled component", templ.Name()));
            engine::Object::Destroy(root);
            return nullptr;
        }
        // The handlers find the store through the pool, so an object that outlives the pool reports to
        // nothing.
        auto handler = [pool = m_pool, key = m_key](bool active)
        {
            return [pool, key, active](ObjPooler* o)
            {
                if (Pooler* p = pool.Get())
                    active ? p->GetPooler(key).OnObjActive(o) : p->GetPooler(key).OnObjInactive(o);
            };
        };
        // Set once, at creation; a reused object keeps these handlers.
        obj->SetEvent(handler(true), handler(false));
    }
    listWorking.emplace_back(obj);
    return obj;
}

void Pooler::PoolerStore::OnObjActive(ObjPooler* obj)
{
    // The second list is searched only if the first had no match. An object that is already active
    // is in neither, so a repeated Active adds no second entry.
    if (Remove(listWorking, obj) || Remove(listInactive, obj))
        listActive.emplace_back(obj);
}

void Pooler::PoolerStore::OnObjInactive(ObjPooler* obj)
{
    // An object that is already free is left alone; a duplicate entry here would let it be handed
    // out twice.
    if (Remove(listWorking, obj) || Remove(listActive, obj))
        listInactive.emplace_back(obj);
}

void Pooler::PoolerStore::InactiveAll()
{
    DropDestroyed(listWorking);
    DropDestroyed(listActive);
    // Copies: each Inactive moves its object between the sets.
    const List working = listWorking;
    const List active = listActive;
    // Checked again per object, since a callback run by an earlier Inactive may have destroyed a
    // later one.
    for (const auto& obj : working)
        if (ObjPooler* o = obj.Get())
            o->Inactive();
    for (const auto& obj : active)
        if (ObjPooler* o = obj.Get())
            o->Inactive();
}

Pooler::PoolerStore& Pooler::GetPooler(const std::string& id)
{
    // The lookup inserts an empty pointer for a new name, filled just below. Stores live on the
    // heap, so references to them stay valid as the map grows.
    auto& store = dict[id];
    if (!store)
        store = std::make_unique<PoolerStore>(engine::Ref<Pooler>(this), id);
    return *store;
}

void Pooler::InActiveAll()
{
    for (auto& [id, store] : dict)
        store->InactiveAll();
}
