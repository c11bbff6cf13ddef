/*
 * Shifts a layout rectangle vertically by the sum of the pads whose conditions hold. Conditions
 * are looked up by name in one table, a pad asks each of its conditions, and Apply adds up the
 * accepted pads on every enable or direct call. The first Apply saves the starting position or
 * offsets, depending on the anchors; later calls and Restore work from these saved values.
 */
#include "screens/layout/Padinator.h"

#include "core/binding/IDataProvider.h"
#include "core/device/Device.h"
#include "core/imaging/InterfaceHelper.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/Mediation.h"

#include <cmath>

bool Padinator::Conditions::Android()
{
    return engine::Application::Platform() == engine::RuntimePlatform::Android;
}

// Constant, so a negated iOS condition holds on every platform.
bool Padinator::Conditions::iOS()
{
    return false;
}

bool Padinator::Conditions::iPhoneX()
{
    return Device::iPhoneX();
}

bool Padinator::Conditions::Tablet()
{
    return Device::IsTablet();
}

// A 3:4 screen gives 0.75 and passes; 9:16 gives 0.5625, which is neither this nor a long device.
bool Padinator::Conditions::AspectBasedTablet()
{
    return Device::Aspect() > 0.7f;
}

bool Padinator::Conditions::LongDevice()
{
    return Device::Aspect() <= 0.5f;
}

bool Padinator::Conditions::BannerAds()
{
    return Mediation::ShouldShowAds();
}

namespace
{
struct Named
{
    std::string_view name;
    Padinator::Conditions::Getter getter;
    std::string_view positive;
    std::string_view negative;
};

// The single source for lookups, names and display words. A new condition can be used in a pad
// only once it has a row here, and the row order is the order of Infos and Names.
constexpr Named kConditions[] = {
    {"Android", &Padinator::Conditions::Android, "Is", "Not"},
    {"iOS", &Padinator::Conditions::iOS, "Is", "Not"},
    {"iPhoneX", &Padinator::Conditions::iPhoneX, "Is", "Not"},
    {"Tablet", &Padinator::Conditions::Tablet, "Is", "Not"},
    {"AspectBasedTablet", &Padinator::Conditions::AspectBasedTablet, "Is", "Not"},
    {"LongDevice", &Padinator::Conditions::LongDevice, "Is", "Not"},
    {"BannerAds", &Padinator::Conditions::BannerAds, "Has", "Not Has"}};

// True from a magnitude of 1 upwards: 0.9 gives false, while 1.5 and -1 give true.
bool IsWhole(float value)
{
    return std::trunc(value) != 0.f;
}
} // namespace

// Compares names exactly, including case. The null result is how Value and Accept recognise an
// unknown name.
Padinator::Conditions::Getter Padinator::Conditions::Property(std::string_view name)
{
    for (const Named& condition : kConditions)
        if (condition.name == name)
            return condition.getter;
    return nullptr;
}

const std::vector<Padinator::ConditionPropertyInfo>& Padinator::Conditions::Infos()
{
    // Built on the first call and never changed afterwards, so the pointers Info hands out stay
    // valid.
    static const std::vector<ConditionPropertyInfo> infos = []
    {
        std::vector<ConditionPropertyInfo> out;
        for (const Named& condition : kConditions)
            out.push_back({std::string(condition.name), std::string(condition.positive),
                           std::string(condition.negative)});
        return out;
    }();
    return infos;
}

std::vector<std::string> Padinator::Conditions::Names()
{
    std::vector<std::string> names;
    for (const ConditionPropertyInfo& info : Infos())
        names.push_back(info.name);
    return names;
}

const Padinator::ConditionPropertyInfo* Padinator::Conditions::Info(std::string_view name)
{
    for (const ConditionPropertyInfo& info : Infos())
        if (info.name == name)
            return &info;
    return nullptr;
}

bool Padinator::ConditionInfo::Value() const
{
    const Conditions::Getter getter = Conditions::Property(propertyName);
    // An unknown name has no value of its own; negating it must not turn it into a condition that holds.
    if (!getter)
        return false;
    // Comparing with negate inverts the result only when negate is set: true with negate gives
    // false, false with negate gives true.
    return getter() != negate;
}

std::string Padinator::ConditionInfo::ToString() const
{
    const ConditionPropertyInfo* info = Conditions::Info(propertyName);
    // An unknown name has no word, so its text starts with the blank.
    const std::string word = info ? (negate ? info->negative : info->positive) : std::string();
    return word + " " + propertyName;
}

void Padinator::ConditionInfo::RegisterFields(engine::TypeBuilder<ConditionInfo>& t)
{
    t.Field("negate", &ConditionInfo::negate);
    t.Field("propertyName", &ConditionInfo::propertyName);
}

bool Padinator::Pad::Accept() const
{
    for (const ConditionInfo& condition : conditions)
    {
        // Has to come before Value, which returns false for an unknown name and would reject the
        // whole pad.
        if (!Conditions::Property(condition.propertyName))
            continue;
        if (!condition.Value())
            return false;
    }
    return true;
}

std::string Padinator::Pad::ToString() const
{
    std::string text;
    for (size_t i = 0; i < conditions.size(); ++i)
        text += (i ? " && " : "") + conditions[i].ToString();
    return text;
}

void Padinator::Pad::RegisterFields(engine::TypeBuilder<Pad>& t)
{
    t.Field("top", &Pad::top);
    t.Field("bottom", &Pad::bottom);
    t.Field("conditions", &Pad::conditions);
}

engine::RectTransform* Padinator::Rect() const
{
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!rect)
        engine::Console::LogError("Padinator on '" + GetSceneObject()->Name() + "' needs a layout rectangle");
    return rect;
}

// Shifts smaller than one unit are not logged.
void Padinator::LogShift(const Pad& pad, float shift) const
{
    if (!IsWhole(shift))
        return;
    const std::string text = engine::Format("[{0}] Apply '{1}'", GetSceneObject()->Name(), pad.ToString());
    engine::Console::Log(engine::Format("<color=blue>{0}</color>", text));
}

void Padinator::Apply()
{
    engine::RectTransform* rect = Rect();
    if (!rect)
        return;
    const engine::Vector2 anchorMin = rect->AnchorMin();
    const engine::Vector2 anchorMax = rect->AnchorMax();
    const engine::Vector2 span = anchorMin - anchorMax;
    // Anchors less than 0.01 apart count as one point (0.01 squared is 0.0001). The element then
    // has a position to move, not edges to inset.
    if (span.x * span.x + span.y * span.y < 0.0001f)
    {
        // Saved only once, before the first move. From y = 10 with an accepted bottom of 85, each
        // Apply gives 95; saving again would make the second one 180.
        if (!_originalPosition)
            _originalPosition = rect->AnchoredPosition();
        float sum = 0.f;
        for (const Pad& pad : pads)
            if (pad.Accept())
            {
                sum += pad.bottom - pad.top;
                // Uses the magnitudes, so a pad whose top and bottom cancel out is still logged.
                LogShift(pad, std::fabs(pad.bottom) + std::fabs(pad.top));
            }
        rect->SetAnchoredPosition({_originalPosition->x, _originalPosition->y + sum});
        return;
    }

    float bottom = 0.f;
    for (const Pad& pad : pads)
        if (pad.Accept())
        {
            bottom += pad.bottom;
            LogShift(pad, pad.bottom);
        }
    float top = 0.f;
    for (const Pad& pad : pads)
        if (pad.Accept())
        {
            top += pad.top;
            LogShift(pad, pad.top);
        }
    // Both offsets must be saved before the setters below overwrite them.
    if (!_originalOffsetMin)
        _originalOffsetMin = rect->OffsetMin();
    if (!_originalOffsetMax)
        _originalOffsetMax = rect->OffsetMax();
    engine::Vector2 offsetMin = *_originalOffsetMin;
    engine::Vector2 offsetMax = *_originalOffsetMax;
    // The cast drops the fraction, so this holds for anchors from 0 to 1 but not for a span of
    // 0.5. Here each edge is inset by its own amount: bottom raises the lower edge and top lowers
    // the upper one.
    if (static_cast<int>(anchorMin.y - anchorMax.y) != 0)
    {
        offsetMin.y += bottom;
        offsetMax.y -= top;
    }
    else
    {
        // Both edges move by the same amount, which shifts the element and keeps its height.
        offsetMin.y += bottom - top;
        offsetMax.y += bottom - top;
    }
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

// Repeats the anchor test of Apply to choose which saved values to put back. Before the first
// Apply nothing is saved and nothing changes. The saved values are kept, so Apply can follow
// again.
void Padinator::Restore()
{
    engine::RectTransform* rect = Rect();
    if (!rect)
        return;
    const engine::Vector2 span = rect->AnchorMin() - rect->AnchorMax();
    if (span.x * span.x + span.y * span.y < 0.0001f)
    {
        if (_originalPosition)
            rect->SetAnchoredPosition(*_originalPosition);
        return;
    }
    if (_originalOffsetMin)
        rect->SetOffsetMin(*_originalOffsetMin);
    if (_originalOffsetMax)
        rect->SetOffsetMax(*_originalOffsetMax);
}

void Padinator::Haha()
{
    const auto providers = InterfaceHelper::FindObjects<IDataProvider>(false);
    std::string names;
    if (providers)
        for (size_t i = 0; i < providers->size(); ++i)
        {
            // A provider that is not a component has no scene object to name and leaves an empty
            // line.
            const auto* component = dynamic_cast<const engine::Component*>((*providers)[i]);
            names += (i ? "\n" : "") + (component ? component->GetSceneObject()->Name() : std::string());
        }
    engine::Console::LogError(engine::Format("Ha ha {0}", names));
}

void Padinator::OnEnable()
{
    // Conditions are evaluated anew on each enable, so an answer that changed meanwhile takes
    // effect.
    Apply();
}

void Padinator::RegisterFields(engine::TypeBuilder<Padinator>& t)
{
    t.Field("pads", &Padinator::pads);
    t.Method("Apply", &Padinator::Apply);
    t.Method("Restore", &Padinator::Restore);
    t.Method("ApplyNewResolution", &Padinator::ApplyNewResolution);
}
