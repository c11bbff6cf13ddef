/*
 * Turns a clip and a time into values, then writes those values to a transform hierarchy.
 * SampleClipValues evaluates each curve at the wrapped time, and ApplyClipValues finds each target
 * by path from the root and writes it, so callers can blend the list between the two steps.
 * Sampled entries point at the clip's own bindings, so the clip has to outlive them. Rotation axes
 * are gathered per transform and written last, while other channels are written in list order.
 */
#include "ClipApply.h"

#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::motion_detail
{
namespace
{
void ApplyOne(Transform* t, SceneObject& owner, const AnimationClip::Binding& b, float value)
{
    using C = AnimationClip::Channel;
    switch (b.channel)
    {
    case C::LocalPositionX:
    case C::LocalPositionY:
    case C::LocalPositionZ:
    {
        Vector3 p = t->LocalPosition();
        // The subtraction turns the channel into index 0, 1 or 2, which relies on the X, Y and Z
        // channels being consecutive in the enum.
        p[static_cast<int>(b.channel) - static_cast<int>(C::LocalPositionX)] = value;
        t->SetLocalPosition(p);
        break;
    }
    case C::LocalEulerX:
    case C::LocalEulerY:
    case C::LocalEulerZ:
        break; // grouped per transform by the caller
    case C::LocalScaleX:
    case C::LocalScaleY:
    case C::LocalScaleZ:
    {
        Vector3 sc = t->LocalScale();
        sc[static_cast<int>(b.channel) - static_cast<int>(C::LocalScaleX)] = value;
        t->SetLocalScale(sc);
        break;
    }
    case C::Active:
    {
        SceneObject* o = t->GetSceneObject();
        const bool on = value > 0.5f;
        // The owner is skipped, so a clip can't switch off the object it is played on; comparing
        // first avoids a redundant SetActive.
        if (o && o != &owner && o->ActiveSelf() != on)
            o->SetActive(on);
        break;
    }
    case C::AnchoredPositionX:
    case C::AnchoredPositionY:
    case C::SizeDeltaX:
    case C::SizeDeltaY:
    {
        auto* rect = dynamic_cast<RectTransform*>(t);
        if (!rect)
            break;
        const bool x = b.channel == C::AnchoredPositionX || b.channel == C::SizeDeltaX;
        const bool position = b.channel == C::AnchoredPositionX || b.channel == C::AnchoredPositionY;
        // The vector is read back first so that the axis not being animated keeps its value.
        Vector2 v = position ? rect->AnchoredPosition() : rect->SizeDelta();
        (x ? v.x : v.y) = value;
        if (position)
            rect->SetAnchoredPosition(v);
        else
            rect->SetSizeDelta(v);
        break;
    }
    case C::Field:
    {
        // The member text splits at its first dot: "Body.mass" means field mass on the first
        // component whose type is named Body.
        const auto dot = b.member.find('.');
        if (dot == std::string::npos)
            break;
        const std::string_view typeName = std::string_view(b.member).substr(0, dot);
        const std::string_view field = std::string_view(b.member).substr(dot + 1);
        for (const auto& c : t->GetSceneObject()->Components())
        {
            const TypeInfo* type = TypeRegistry::TypeOf(*c);
            if (type && type->Name() == typeName)
            {
                TypeRegistry::TrySetMember(*c, field, Value(value));
                break;
            }
        }
        break;
    }
    }
}

struct EulerTarget
{
    Transform* transform;
    // An empty axis means the clip has no value for it, which a plain 0 could not express.
    std::optional<float> axis[3];
};
} // namespace

float WrapClipTime(const AnimationClip& clip, float time)
{
    const float length = clip.Length();
    if (length <= 0.f)
        return time;
    // With length 2, a looping clip maps 5 to 1 and -0.5 to 1.5, while a non-looping one clamps
    // them to 2 and 0.
    return clip.loop ? time - std::floor(time / length) * length : std::clamp(time, 0.f, length);
}

void SampleClipValues(const AnimationClip* clip, float time, std::vector<Sampled>& out)
{
    out.clear();
    if (!clip)
        return;
    const float t = WrapClipTime(*clip, time);
    for (const auto& b : clip->bindings)
        out.push_back({&b, b.curve.Evaluate(t)});
}

void ApplyClipValues(Transform& root, SceneObject& owner, const std::vector<Sampled>& values)
{
    using C = AnimationClip::Channel;
    std::vector<EulerTarget> eulers;
    for (const Sampled& s : values)
    {
        const auto& b = *s.binding;
        // An empty path targets the root itself; a path that finds nothing is skipped so that the
        // remaining bindings still apply.
        Transform* t = b.path.empty() ? &root : root.Find(b.path);
        if (!t)
            continue;
        if (b.channel == C::LocalEulerX || b.channel == C::LocalEulerY || b.channel == C::LocalEulerZ)
        {
            auto it = std::find_if(eulers.begin(), eulers.end(),
                                   [&](const EulerTarget& e) { return e.transform == t; });
            if (it == eulers.end())
            {
                eulers.push_back({t, {}});
                it = eulers.end() - 1;
            }
            it->axis[static_cast<int>(b.channel) - static_cast<int>(C::LocalEulerX)] = s.value;
            continue;
        }
        ApplyOne(t, owner, b, s.value);
    }
    for (const EulerTarget& e : eulers)
    {
        Vector3 angles;
        // Only a partly animated rotation needs the current angles for the axes left alone.
        if (!e.axis[0] || !e.axis[1] || !e.axis[2])
            angles = e.transform->LocalEulerAngles();
        for (int i = 0; i < 3; ++i)
            if (e.axis[i])
                angles[i] = *e.axis[i];
        e.transform->SetLocalEulerAngles(angles);
    }
}

} // namespace engine::motion_detail

namespace engine
{

void AnimationClip::SampleAnimation(SceneObject& target, float time) const
{
    Transform* root = target.GetTransform();
    if (!root)
        return;
    std::vector<motion_detail::Sampled> values;
    motion_detail::SampleClipValues(this, time, values);
    motion_detail::ApplyClipValues(*root, target, values);
}

} // namespace engine
