/*
 * Holds destruction requests until Flush, as instance ids rather than pointers, so an object that
 * dies earlier is simply not found.
 */
#include "DestroyQueue.h"

#include "engine/object/Object.h"
#include "engine/time/Time.h"

#include <vector>

namespace engine
{
namespace
{
struct Pending
{
    uint64_t id;
    double due;
};

std::vector<Pending>& Queue()
{
    static std::vector<Pending> queue;
    return queue;
}
} // namespace

void DestroyQueue::Add(Object* object, float delaySeconds)
{
    // -1 lies before any current time, so requests without a delay are due at the next Flush.
    double due = delaySeconds > 0 ? Time::TimeSinceStartAsDouble() + delaySeconds : -1;
    Queue().push_back({object->InstanceId(), due});
}

void DestroyQueue::Flush()
{
    const double now = Time::TimeSinceStartAsDouble();
    // Destruction callbacks may ask for more destruction; those run in this flush too.
    for (size_t i = 0; i < Queue().size(); ++i)
    {
        // A copy, since callbacks may add entries and reallocate the vector.
        Pending p = Queue()[i];
        if (p.due > now + 1e-6)
            continue;
        // Marks the entry as handled before callbacks run; no object has id 0.
        Queue()[i].id = 0;
        if (Object* o = Object::FindById(p.id))
            Object::DestroyImmediate(o);
    }
    std::erase_if(Queue(), [](const Pending& p) { return p.id == 0 || !Object::IsAlive(p.id); });
}

void DestroyQueue::Reset()
{
    Queue().clear();
}

} // namespace engine
