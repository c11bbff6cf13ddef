/*
 * Finds overlapping 2D colliders once per step and tells listeners on both objects about enter,
 * stay and exit. Add and Remove maintain the list of enabled colliders, and the first Add hooks
 * Step into the PhysicsContacts stage. Step compares the current overlaps with the pairs
 * remembered from the step before, works out all events, and only then calls listeners. The list,
 * the pairs and the hook live in one shared State, which Reset empties.
 */
#include "physics2d/Contacts2D.h"

#include "engine/core/Console.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "frame/FrameHook.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>
#include <vector>

namespace engine
{
namespace
{
// A remembered overlap. The references are looked up again at delivery, as either collider may be
// gone by then.
struct Pair
{
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool trigger = false;
    bool seen = false; // overlapping in the step being dispatched
};

struct State
{
    // Raw pointers, so a collider must be removed before it is destroyed.
    std::vector<Collider2D*> colliders; // enable order
    // Keyed by the instance ids of a and b, in that order.
    std::map<std::pair<uint64_t, uint64_t>, Pair> pairs;
    FrameHook hook;
};

State& S()
{
    static State s;
    return s;
}

enum class Phase
{
    Enter,
    Stay,
    Exit
};

struct Overlap
{
    bool hit = false;
    Vector2 point;
    Vector2 normalOnA; // from b towards a
    float depth = 0.f;
};

// Shapes meet on their world boxes in the x-y plane; touching edges do not count.
Overlap Test(const Collider2D& a, const Collider2D& b)
{
    const Bounds ba = a.WorldBounds(), bb = b.WorldBounds();
    const Vector3 amin = ba.Min(), amax = ba.Max(), bmin = bb.Min(), bmax = bb.Max();
    // Overlap length per axis, zero or negative when the boxes are apart. With a from 0 to 2 and b
    // from 1.5 to 4 in x, ox is 0.5 and the contact point's x is 1.75.
    const float ox = std::min(amax.x, bmax.x) - std::max(amin.x, bmin.x);
    const float oy = std::min(amax.y, bmax.y) - std::max(amin.y, bmin.y);
    Overlap o;
    if (ox <= 0.f || oy <= 0.f)
        return o;
    o.hit = true;
    o.point = Vector2((std::max(amin.x, bmin.x) + std::min(amax.x, bmax.x)) * 0.5f,
                      (std::max(amin.y, bmin.y) + std::min(amax.y, bmax.y)) * 0.5f);
    // The axis with the smaller overlap is the shortest way out, so it gives depth and normal. If
    // ox is 0.5 and oy is 1, the normal lies along x, pointing to the side of a's centre.
    if (ox < oy)
    {
        o.depth = ox;
        o.normalOnA = Vector2(ba.center.x >= bb.center.x ? 1.f : -1.f, 0.f);
    }
    else
    {
        o.depth = oy;
        o.normalOnA = Vector2(0.f, ba.center.y >= bb.center.y ? 1.f : -1.f);
    }
    return o;
}

// Calls fn for each active component on self's object that implements L. An inactive object
// receives nothing, not even an exit.
template <typename L, typename Fn> void ForEachListener(Collider2D& self, Fn&& fn)
{
    SceneObject* object = self.GetSceneObject();
    if (!IsAlive(object) || !object->ActiveInHierarchy())
        return;
    // Receivers are collected first because a callback may add or remove components, which would
    // upset a loop over the live list.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object->Components())
        if (dynamic_cast<L*>(component.get()))
            receivers.emplace_back(component.get());
    for (const Ref<Component>& r : receivers)
    {
        // Checked again just before the call, since an earlier listener may have destroyed or
        // disabled this one.
        Component* component = r.Get();
        if (!component || component->IsDestroyRequested() || !component->IsActiveAndEnabled())
            continue;
        try
        {
            fn(*dynamic_cast<L*>(component));
        }
        catch (const std::exception& e)
        {
            // Logged and swallowed, so one throwing listener does not keep the rest from their
            // events.
            Console::LogException(e);
        }
    }
}

// Reports the pair twice, once from each collider's side, so that each listener sees the opposite
// collider as the other.
void Deliver(const Pair& pair, Phase phase, const Overlap& overlap)
{
    for (int side = 0; side < 2; ++side)
    {
        Collider2D* self = side == 0 ? pair.a.Get() : pair.b.Get();
        Collider2D* other = side == 0 ? pair.b.Get() : pair.a.Get();
        // Also tested before the second side, because listeners on the first may have destroyed a
        // collider.
        if (!self || !other)
            return;
        if (pair.trigger)
        {
            ForEachListener<ITrigger2DListener>(*self,
                                                [&](ITrigger2DListener& l)
                                                {
                                                    phase == Phase::Enter  ? l.OnTriggerEnter2D(*other)
                                                    : phase == Phase::Stay ? l.OnTriggerStay2D(*other)
                                                                           : l.OnTriggerExit2D(*other);
                                                });
            continue;
        }
        Collision2D c;
        c.collider = other;
        c.otherCollider = self;
        c.sceneObject = other->GetSceneObject();
        // An exit has no overlap left to describe, so its contact list stays empty.
        if (phase != Phase::Exit)
        {
            // The normal was computed for a and is flipped for b. The depth is passed negated, so
            // an overlap of 0.5 becomes -0.5.
            const float sign = side == 0 ? 1.f : -1.f;
            c.contacts.push_back({overlap.point, overlap.normalOnA * sign, -overlap.depth, self, other});
        }
        ForEachListener<ICollision2DListener>(*self,
                                              [&](ICollision2DListener& l)
                                              {
                                                  phase == Phase::Enter  ? l.OnCollisionEnter2D(c)
                                                  : phase == Phase::Stay ? l.OnCollisionStay2D(c)
                                                                         : l.OnCollisionExit2D(c);
                                              });
    }
}

// Colliders on the same object do not meet each other, and the layer matrix can rule out further
// pairs.
bool Collides(const Collider2D& a, const Collider2D& b)
{
    if (a.GetSceneObject() == b.GetSceneObject())
        return false;
    const int la = a.GetSceneObject()->Layer(), lb = b.GetSceneObject()->Layer();
    return !Physics2D::GetIgnoreLayerCollision(la, lb);
}

// One step: every overlapping pair gets enter (new) or stay (kept), every pair gone gets exit.
void Step()
{
    State& s = S();
    // A snapshot of references, so the loops below do not depend on the shared list.
    const std::vector<Ref<Collider2D>> live(s.colliders.begin(), s.colliders.end());
    for (auto& [key, pair] : s.pairs)
        pair.seen = false;
    struct Due
    {
        std::pair<uint64_t, uint64_t> key;
        Phase phase;
        Overlap overlap;
    };
    std::vector<Due> due;
    // Starting j after i visits each pair once and never tests a collider against itself. The
    // number of tests grows with the square of the collider count.
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
        {
            Collider2D* a = live[i].Get();
            Collider2D* b = live[j].Get();
            if (!a || !b || !Collides(*a, *b))
                continue;
            const Overlap o = Test(*a, *b);
            if (!o.hit)
                continue;
            const auto key = std::make_pair(a->InstanceId(), b->InstanceId());
            // Insertion succeeds only for a pair not known from the step before, and that
            // separates enter from stay.
            auto [it, added] = s.pairs.try_emplace(key);
            if (added)
            {
                it->second.a = a;
                it->second.b = b;
            }
            // Refreshed each step, so a changed trigger setting takes effect on a pair that is
            // already overlapping.
            it->second.trigger = a->IsTrigger() || b->IsTrigger();
            it->second.seen = true;
            due.push_back({key, added ? Phase::Enter : Phase::Stay, o});
        }
    std::vector<Pair> ended;
    for (auto it = s.pairs.begin(); it != s.pairs.end();)
    {
        if (it->second.seen)
        {
            ++it;
            continue;
        }
        // Copied before the erase, since the exit is delivered after the entry has gone.
        ended.push_back(it->second);
        it = s.pairs.erase(it);
    }
    // Delivered from copies: a listener may destroy colliders or add new ones.
    for (const Due& d : due)
        if (auto it = s.pairs.find(d.key); it != s.pairs.end())
        {
            // The key was looked up afresh because a listener can empty the map through Reset; the
            // copy keeps the pair usable if that happens during delivery.
            const Pair pair = it->second;
            Deliver(pair, d.phase, d.overlap);
        }
    for (const Pair& pair : ended)
        Deliver(pair, Phase::Exit, Overlap{});
}
} // namespace

namespace contacts2d
{
void Add(Collider2D* collider)
{
    State& s = S();
    // When Ensure returns true, pairs remembered from before are dropped, so overlaps start again
    // with an enter.
    if (s.hook.Ensure(FrameStage::PhysicsContacts, [] { Step(); }))
        s.pairs.clear();
    // Adding a collider twice has no effect; its place in the list decides whether it is a or b in
    // a pair.
    if (std::find(s.colliders.begin(), s.colliders.end(), collider) == s.colliders.end())
        s.colliders.push_back(collider);
}

void Remove(Collider2D* collider)
{
    // The pairs stay untouched: the next step no longer sees them and sends the exit, provided
    // both colliders still exist.
    std::erase(S().colliders, collider);
}

// Forgets everything without sending exits; the next Add installs the hook again.
void Reset()
{
    State& s = S();
    s.colliders.clear();
    s.pairs.clear();
    s.hook.Remove();
}
} // namespace contacts2d

} // namespace engine
