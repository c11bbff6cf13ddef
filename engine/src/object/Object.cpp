/*
 * Gives every object a unique id and keeps a table from id to live object, filled by the
 * constructor and cleared by the destructor. Destroy defers to the queue, whereas DestroyImmediate
 * acts at once through the virtual-style hook DestroyNow.
 */
#include "engine/object/Object.h"

#include "DestroyQueue.h"

#include <unordered_map>

namespace engine
{
namespace
{
struct ObjectTable
{
    std::unordered_map<uint64_t, Object*> live;
    // Starts at 1, which leaves 0 free to mean no object.
    uint64_t nextId = 1;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}
} // namespace

Object::Object() : m_instanceId(Table().nextId++)
{
    Table().live.emplace(m_instanceId, this);
}

Object::~Object()
{
    Table().live.erase(m_instanceId);
}

Object* Object::FindById(uint64_t id)
{
    auto& live = Table().live;
    auto it = live.find(id);
    return it == live.end() ? nullptr : it->second;
}

bool Object::IsAlive(uint64_t id)
{
    return id != 0 && Table().live.count(id) != 0;
}
size_t Object::LiveCount()
{
    return Table().live.size();
}

void Object::Destroy(Object* object, float delaySeconds)
{
    if (!object || object->m_destroyRequested)
        return;
    // A delayed request leaves the flag unset, so a later call can still destroy the object
    // sooner.
    if (delaySeconds <= 0)
        object->m_destroyRequested = true;
    DestroyQueue::Add(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object)
{
    if (!engine::IsAlive(object))
        return;
    object->m_destroyRequested = true;
    object->DestroyNow();
}

void Object::DestroyNow()
{
    delete this;
}

bool IsAlive(const Object* object)
{
    return object && Object::IsAlive(object->InstanceId());
}

} // namespace engine
