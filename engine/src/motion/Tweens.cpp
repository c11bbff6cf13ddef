/*
 * Creates tweens and runs them from one shared list. The factories build a tween, and Prepare
 * gives it the default ease and target before Add lists it and makes sure the frame hook is
 * installed. The hook calls UpdateAll, which steps the listed tweens that aren't nested. Callbacks
 * may add or end tweens in the middle of that walk, so the bulk calls work on a copied selection
 * and the list is compacted only when no walk is running.
 */
#include "engine/motion/Tweens.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/motion/ValueTween.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "frame/FrameHook.h"
#include "motion/TransformTweens.h"

#include <algorithm>

namespace engine
{
namespace
{

struct RunnerState
{
    std::vector<TweenPtr> list;
    FrameHook hook;
    // Depth of UpdateAll calls in progress. While it is above zero, entries must keep their index,
    // so removal waits.
    int walking = 0;
};

RunnerState& S()
{
    static RunnerState s;
    return s;
}

bool Matches(const TweenId& a, const TweenId& b)
{
    // An unset id matches nothing, so passing one to Kill or Find doesn't select the tweens that
    // have no id.
    return a.IsSet() && a == b;
}

// Returns shared pointers in a separate vector, so callers can fire callbacks that change the
// list, and the selected tweens stay alive meanwhile. Nested tweens are left to their sequence.
template <typename Pred> std::vector<TweenPtr> Collect(Pred pred)
{
    std::vector<TweenPtr> out;
    for (const auto& t : S().list)
        if (t && t->IsActive() && !t->IsNested() && pred(*t))
            out.push_back(t);
    return out;
}

void Compact()
{
    auto& list = S().list;
    // Nested tweens go too: one made by a factory is listed first and leaves the list once a
    // sequence has taken it, as the sequence holds its own reference.
    std::erase_if(list, [](const TweenPtr& t) { return !t || !t->IsActive() || t->IsNested(); });
}

TweenPtr Prepare(TweenPtr tween, Object* target)
{
    tween->SetEase(Tweens::DefaultEase);
    // The tween's functions keep a plain Transform pointer. Making the transform the target lets
    // Update notice that it has gone before they are called.
    if (target)
        tween->SetTarget(target);
    return Tweens::Add(std::move(tween));
}

} // namespace

// Gives callers a dropped tween instead of null, so setters can still be chained on the result. It
// isn't added to the list.
TweenPtr Tweens::Invalid(const char* what)
{
    Console::LogError(Format("Tweens::{0}: no transform; nothing is tweened", what));
    auto tween = std::make_shared<ValueTween<float>>(nullptr, nullptr, 0.f, 0.f);
    tween->Drop();
    return tween;
}

TweenPtr Tweens::Add(TweenPtr tween)
{
    if (!tween)
        return tween;
    RunnerState& s = S();
    if (s.hook.Ensure(FrameStage::Tweens, [] { UpdateAll(Time::DeltaTime(), Time::UnscaledDeltaTime()); }))
    {
        // The engine was reset: tweens of the earlier run belong to objects that are gone.
        std::vector<TweenPtr> stale;
        // The old tweens are moved out first, so the list is already empty while they are dropped
        // and the new tween is the first entry of the new run.
        stale.swap(s.list);
        for (auto& t : stale)
            if (t)
                t->Drop();
    }
    s.list.push_back(tween);
    return tween;
}

TweenPtr Tweens::Move(Transform* transform, Vector3 end, float duration)
{
    // __func__ supplies the method name, so the log reads "Tweens::Move: no transform; nothing is
    // tweened".
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<ValueTween<Vector3>>(
                       [transform] { return transform->Position(); },
                       [transform](Vector3 v) { transform->SetPosition(v); }, end, duration),
                   transform);
}

TweenPtr Tweens::LocalMove(Transform* transform, Vector3 end, float duration)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<ValueTween<Vector3>>(
                       [transform] { return transform->LocalPosition(); },
                       [transform](Vector3 v) { transform->SetLocalPosition(v); }, end, duration),
                   transform);
}

TweenPtr Tweens::Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<RotationTween>(transform, true, endEuler, duration, mode), transform);
}

TweenPtr Tweens::LocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<RotationTween>(transform, false, endEuler, duration, mode), transform);
}

TweenPtr Tweens::Scale(Transform* transform, Vector3 end, float duration)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<ValueTween<Vector3>>(
                       [transform] { return transform->LocalScale(); },
                       [transform](Vector3 v) { transform->SetLocalScale(v); }, end, duration),
                   transform);
}

TweenPtr Tweens::Scale(Transform* transform, float end, float duration)
{
    // The null check is left to the overload taking a vector.
    return Scale(transform, Vector3{end, end, end}, duration);
}

TweenPtr Tweens::Jump(Transform* transform, Vector3 end, float power, int jumps, float duration)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<JumpTween>(transform, true, end, power, jumps, duration), transform);
}

TweenPtr Tweens::LocalJump(Transform* transform, Vector3 end, float power, int jumps, float duration)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<JumpTween>(transform, false, end, power, jumps, duration), transform);
}

TweenPtr Tweens::Path(Transform* transform, std::vector<Vector3> points, float duration, PathType type)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<PathTween>(transform, true, std::move(points), duration, type),
                   transform);
}

TweenPtr Tweens::LocalPath(Transform* transform, std::vector<Vector3> points, float duration, PathType type)
{
    if (!transform)
        return Invalid(__func__);
    return Prepare(std::make_shared<PathTween>(transform, false, std::move(points), duration, type),
                   transform);
}

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration)
{
    // No target is set, so the tween isn't ended by an object's removal and KillTarget can't find
    // it. Whatever the two functions use must outlive the tween, or the caller should set a
    // target.
    return Prepare(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration),
                   nullptr);
}

TweenPtr Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration)
{
    return Prepare(std::make_shared<ValueTween<Vector2>>(std::move(getter), std::move(setter), end, duration),
                   nullptr);
}

TweenPtr Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration)
{
    return Prepare(std::make_shared<ValueTween<Vector3>>(std::move(getter), std::move(setter), end, duration),
                   nullptr);
}

TweenPtr Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration)
{
    return Prepare(std::make_shared<ValueTween<Color>>(std::move(getter), std::move(setter), end, duration),
                   nullptr);
}

TweenPtr Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration)
{
    auto get = getter;
    return Prepare(std::make_shared<ValueTween<float>>([get] { return get ? get().a : 0.f; },
                                                       [getter, setter](float a)
                                                       {
                                                           if (!getter || !setter)
                                                               return;
                                                           // The colour is read again on each write, so changes
                                                           // made to red, green and blue while the tween runs
                                                           // are kept.
                                                           Color c = getter();
                                                           c.a = a;
                                                           setter(c);
                                                       },
                                                       endAlpha, duration),
                   nullptr);
}

TweenPtr Tweens::DelayedCall(float delaySeconds, Tween::Callback callback, bool unscaled)
{
    // The wait is the duration of a tween that changes nothing, so OnComplete marks the end of the
    // wait. A delay of zero or less completes on the tween's first update.
    auto tween = std::make_shared<ValueTween<float>>(nullptr, nullptr, 0.f, delaySeconds);
    tween->SetEase(Ease::Linear).SetUnscaledTime(unscaled).OnComplete(std::move(callback));
    return Add(tween);
}

std::shared_ptr<Sequence> Tweens::NewSequence()
{
    auto sequence = std::make_shared<Sequence>();
    // Goes through Add, not Prepare, so the sequence keeps the linear ease from its constructor.
    // It is live at once: fill it before the next update, because an empty one has zero duration,
    // completes there and then accepts no more tweens.
    Add(sequence);
    return sequence;
}

int Tweens::Kill(const TweenId& id, bool complete)
{
    int count = 0;
    // The count covers the tweens selected before the first callback runs, so tweens added by
    // OnKill or OnComplete are neither killed nor counted.
    for (auto& t : Collect([&](const Tween& t) { return Matches(t.Id(), id); }))
    {
        t->Kill(complete);
        ++count;
    }
    // When called from a callback during UpdateAll, the list is left as it is and the walk
    // compacts it at the end.
    if (S().walking == 0)
        Compact();
    return count;
}

int Tweens::KillTarget(const Object* target, bool complete)
{
    // Tweens without a target could match a null pointer, so null selects nothing.
    if (!target)
        return 0;
    int count = 0;
    for (auto& t : Collect([&](const Tween& t) { return t.Target() == target; }))
    {
        t->Kill(complete);
        ++count;
    }
    if (S().walking == 0)
        Compact();
    return count;
}

int Tweens::Complete(const TweenId& id)
{
    int count = 0;
    for (auto& t : Collect([&](const Tween& t) { return Matches(t.Id(), id); }))
    {
        // An endless tween jumps to the end of the loop it is in; one with a fixed count jumps to
        // the end of its last loop.
        t->Complete();
        ++count;
    }
    if (S().walking == 0)
        Compact();
    return count;
}

int Tweens::CompleteTarget(const Object* target)
{
    if (!target)
        return 0;
    int count = 0;
    for (auto& t : Collect([&](const Tween& t) { return t.Target() == target; }))
    {
        t->Complete();
        ++count;
    }
    if (S().walking == 0)
        Compact();
    return count;
}

std::vector<TweenPtr> Tweens::Find(const TweenId& id)
{
    return Collect([&](const Tween& t) { return Matches(t.Id(), id); });
}

bool Tweens::IsTweening(const TweenId& id)
{
    // Stops at the first match and reads the list directly, as nothing here calls back into user
    // code.
    for (const auto& t : S().list)
        if (t && t->IsActive() && !t->IsNested() && Matches(t->Id(), id))
            return true;
    return false;
}

size_t Tweens::ActiveCount()
{
    size_t n = 0;
    // Paused tweens and those still in their delay are counted as well.
    for (const auto& t : S().list)
        if (t && t->IsActive() && !t->IsNested())
            ++n;
    return n;
}

void Tweens::KillAll(bool complete)
{
    for (auto& t : Collect([](const Tween&) { return true; }))
        t->Kill(complete);
    if (S().walking == 0)
        Compact();
}

void Tweens::Reset()
{
    for (auto& t : S().list)
        if (t)
            t->Drop();
    // During a walk the entries stay in place and are removed when UpdateAll compacts the list.
    if (S().walking == 0)
        S().list.clear();
    S().hook.Remove();
}

void Tweens::UpdateAll(float scaledSeconds, float unscaledSeconds)
{
    RunnerState& s = S();
    ++s.walking;
    // Index walk over the size at the start: tweens made by callbacks join the next frame.
    const size_t count = s.list.size();
    // The second test covers a list that shrinks during the walk, as when Add swaps it out. With
    // five tweens at the start, one added at index 5 waits for the next frame.
    for (size_t i = 0; i < count && i < s.list.size(); ++i)
    {
        // A copy, not a reference: a callback may add a tween and make the vector reallocate, and
        // the copy also keeps this tween alive through its own update.
        TweenPtr t = s.list[i];
        if (!t || t->IsNested())
            continue;
        t->Update(t->UsesUnscaledTime() ? unscaledSeconds : scaledSeconds);
    }
    --s.walking;
    if (s.walking == 0)
        Compact();
}

} // namespace engine
