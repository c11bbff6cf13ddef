/*
 * Turns authored animation content into runtime data and tells the type registry which members
 * content can name. RegisterMotionTypes is the entry point: it registers enums, value types,
 * assets and components, and installs LoadClip and LoadController as the loaders of their asset
 * kinds. A controller passes through two shapes: content is read into LayerEntry and StateEntry,
 * and ToLayer converts these into the layers of an AnimatorController, fetching clips and creating
 * state scripts on the way. Problems the loaders check for become warnings, and an asset is still
 * returned.
 */
#include "MotionTypes.h"

#include "engine/content/AssetFields.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AvatarMask.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/ParticleSystemRenderer.h"
#include "engine/motion/StateMachineBehaviour.h"
#include "engine/motion/UiParticles.h"

#include <memory>

namespace engine
{

// Null is replaced by a fresh empty clip, so after this call the asset holds a clip object
// whatever was passed.
void AnimationClipAsset::SetClip(std::shared_ptr<const AnimationClip> clip)
{
    m_clip = clip ? std::move(clip) : std::make_shared<AnimationClip>();
}

// Same rule as for clips. Each null gets its own empty controller, which matters to the animator's
// "controller" property, since that finds an asset by comparing controllers.
void AnimatorControllerAsset::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = controller ? std::move(controller) : std::make_shared<AnimatorController>();
}

namespace motion_detail
{
namespace
{
using Controller = AnimatorController;

// Content forms of a state and a layer: a state names its clip asset instead of holding clip data.
struct StateEntry
{
    std::string name;
    // Not owned; stays null for a state without a clip, and ToLayer then passes the null on.
    AnimationClipAsset* clip = nullptr;
    float emptyLength = 1.f;
    float speed = 1.f;
    std::string speedParameter;
    std::string tag;
    std::vector<Controller::Transition> transitions;
    // Registered type names, turned into objects by MakeBehaviours.
    std::vector<std::string> behaviours;
};

struct LayerEntry
{
    // Also the name of the layer built from states listed at the top of a controller, because
    // LoadController never reads a name for it.
    std::string name = "Base Layer";
    std::vector<StateEntry> states;
    std::string defaultState;
    std::vector<Controller::Transition> anyStateTransitions;
};

// A state's scripts by registered type name; a name that is no StateMachineBehaviour is a warning.
std::vector<std::shared_ptr<StateMachineBehaviour>> MakeBehaviours(const StateEntry& s, AssetFields& f)
{
    // Keeps the order of the names. Rejected names are skipped, so the result can be shorter than
    // the list, and a name listed twice gives two separate objects.
    std::vector<std::shared_ptr<StateMachineBehaviour>> out;
    for (const std::string& name : s.behaviours)
    {
        std::unique_ptr<Object> made = TypeRegistry::Create(name);
        // The cast yields null both for an object of another type and for a null from Create, so
        // the two cases share one warning.
        auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
        if (!behaviour)
        {
            f.Warn("states", "state '" + s.name + "' names '" + name + "', which is no state script");
            // `made` still owns the object here and destroys it at the end of this pass.
            continue;
        }
        // Ownership moves from the unique_ptr to the shared_ptr on the next line. Without the
        // release both would delete the same object.
        made.release();
        out.emplace_back(behaviour);
    }
    return out;
}

// Builds the runtime layer from its content form. Most members are copied as they are; the clip
// and the behaviours are the two that change form. The AssetFields are needed only to report bad
// script names.
Controller::Layer ToLayer(const LayerEntry& entry, AssetFields& f)
{
    Controller::Layer layer;
    layer.name = entry.name;
    layer.defaultState = entry.defaultState;
    layer.anyStateTransitions = entry.anyStateTransitions;
    for (const StateEntry& s : entry.states)
    {
        Controller::State state;
        state.name = s.name;
        // The state takes the clip the asset holds at this moment, so a later SetClip on the asset
        // does not change this state.
        state.clip = s.clip ? s.clip->Clip() : nullptr;
        state.emptyLength = s.emptyLength;
        state.speed = s.speed;
        state.speedParameter = s.speedParameter;
        state.tag = s.tag;
        state.transitions = s.transitions;
        state.behaviours = MakeBehaviours(s, f);
        layer.states.push_back(std::move(state));
    }
    return layer;
}

// Fills a mutable clip first and hands it to the asset afterwards, which keeps it as const. The
// asset is returned as a raw pointer and no hold on it stays here.
Asset* LoadClip(AssetFields& f)
{
    auto clip = std::make_shared<AnimationClip>();
    f.Read("length", clip->length);
    f.Read("loop", clip->loop);
    f.Read("bindings", clip->bindings);
    f.Read("events", clip->events);
    // A Field curve has to name both component and field, so "Light.range" passes and "range"
    // warns. Only the presence of a dot is tested, and the binding stays in the clip either way.
    for (const AnimationClip::Binding& b : clip->bindings)
        if (b.channel == AnimationClip::Channel::Field && b.member.find('.') == std::string::npos)
            f.Warn("bindings", "a Field curve needs a member \"Component.field\", got '" + b.member + "'");
    auto* asset = new AnimationClipAsset();
    asset->SetClip(std::move(clip));
    return asset;
}

// Accepts two layouts, a "layers" list and a single layer written at the top level, and merges
// them into one list before converting. Validation runs on the content entries, whose names are
// the ones an author sees in the warnings.
Asset* LoadController(AssetFields& f)
{
    auto controller = std::make_shared<Controller>();
    f.Read("parameters", controller->parameters);
    std::vector<LayerEntry> layers;
    f.Read("layers", layers);
    // A controller of one layer may list its states at the top.
    LayerEntry single;
    // The result decides whether the top-level layer exists at all; a top-level default state or
    // any-state transition without "states" is dropped.
    const bool hasStates = f.Read("states", single.states);
    f.Read("defaultState", single.defaultState);
    f.Read("anyStateTransitions", single.anyStateTransitions);
    // Goes in front, so when both layouts are present the top-level states become layer 0 and the
    // listed layers move up by one.
    if (hasStates)
        layers.insert(layers.begin(), std::move(single));
    for (const LayerEntry& layer : layers)
    {
        controller->layers.push_back(ToLayer(layer, f));
        for (const StateEntry& s : layer.states)
            for (const Controller::Transition& t : s.transitions)
            {
                // Destinations are looked up by name within the same layer only. A transition to a
                // state that exists just in another layer is therefore reported, though it is kept
                // in the controller.
                bool found = false;
                for (const StateEntry& d : layer.states)
                    found = found || d.name == t.destination;
                if (!found)
                    f.Warn("states", "state '" + s.name + "' has a transition to an unknown state '" +
                                         t.destination + "'");
            }
    }
    // Only a warning: the empty controller is still wrapped in an asset, so the caller gets a
    // valid object.
    if (controller->layers.empty())
        f.Warn("layers", "a controller needs \"layers\" or \"states\"; it plays nothing");
    auto* asset = new AnimatorControllerAsset();
    asset->SetController(std::move(controller));
    return asset;
}

// The strings in this and the following Register functions are the names content uses for the
// members, so renaming one breaks existing content even if the C++ member keeps its name.
void RegisterBinding(TypeBuilder<AnimationClip::Binding>& t)
{
    t.Field("path", &AnimationClip::Binding::path);
    t.Field("channel", &AnimationClip::Binding::channel);
    t.Field("member", &AnimationClip::Binding::member);
    t.Field("curve", &AnimationClip::Binding::curve);
}

void RegisterTextAndNumber(TypeBuilder<AnimationClip::TextAndNumber>& t)
{
    t.Field("stringParameter", &AnimationClip::TextAndNumber::stringParameter);
    t.Field("floatParameter", &AnimationClip::TextAndNumber::floatParameter);
}

void RegisterEvent(TypeBuilder<AnimationClip::Event>& t)
{
    t.Field("time", &AnimationClip::Event::time);
    t.Field("function", &AnimationClip::Event::function);
    t.Field("parameter", &AnimationClip::Event::parameter);
}

void RegisterParameter(TypeBuilder<Controller::Parameter>& t)
{
    t.Field("name", &Controller::Parameter::name);
    t.Field("type", &Controller::Parameter::type);
    t.Field("defaultValue", &Controller::Parameter::defaultValue);
}

void RegisterCondition(TypeBuilder<Controller::Condition>& t)
{
    t.Field("parameter", &Controller::Condition::parameter);
    t.Field("mode", &Controller::Condition::mode);
    t.Field("threshold", &Controller::Condition::threshold);
}

// Destination is a state name rather than an index, so reordering states in content does not
// redirect transitions.
void RegisterTransition(TypeBuilder<Controller::Transition>& t)
{
    t.Field("destination", &Controller::Transition::destination);
    t.Field("conditions", &Controller::Transition::conditions);
    t.Field("hasExitTime", &Controller::Transition::hasExitTime);
    t.Field("exitTime", &Controller::Transition::exitTime);
    t.Field("duration", &Controller::Transition::duration);
    t.Field("offset", &Controller::Transition::offset);
}

// Describes the content form, not Controller::State. A member added to the runtime state must also
// be added to StateEntry, here and in ToLayer before content can set it.
void RegisterState(TypeBuilder<StateEntry>& t)
{
    t.Field("name", &StateEntry::name);
    t.Field("clip", &StateEntry::clip);
    t.Field("emptyLength", &StateEntry::emptyLength);
    t.Field("speed", &StateEntry::speed);
    t.Field("speedParameter", &StateEntry::speedParameter);
    t.Field("tag", &StateEntry::tag);
    t.Field("transitions", &StateEntry::transitions);
    t.Field("behaviours", &StateEntry::behaviours);
}

// The keys "states", "defaultState" and "anyStateTransitions" repeat those LoadController reads at
// the top level, so both layouts are written alike; keep the two in step.
void RegisterLayer(TypeBuilder<LayerEntry>& t)
{
    t.Field("name", &LayerEntry::name);
    t.Field("states", &LayerEntry::states);
    t.Field("defaultState", &LayerEntry::defaultState);
    t.Field("anyStateTransitions", &LayerEntry::anyStateTransitions);
}

void RegisterAnimator(TypeBuilder<Animator>& t)
{
    // The controller asset: written by content, read back as the loaded asset that holds the
    // animator's controller.
    MemberInfo& m = t.Info().AddMember(std::make_unique<MemberInfo>(
        t.Info(), "controller", MemberKind::Property, ValueTraits<AnimatorControllerAsset*>::Describe()));
    // Custom accessors are needed because the types differ: content deals in an asset, while the
    // animator stores only the controller inside it.
    m.SetAccessors(
        [](const void* self)
        {
            const auto* animator = static_cast<const Animator*>(self);
            // The animator does not remember which asset its controller came from, so reading
            // searches the loaded assets and returns the first that holds the same controller. The
            // cost grows with the number of loaded controller assets.
            for (AnimatorControllerAsset* a : Resources::FindObjectsOfTypeAll<AnimatorControllerAsset>())
                if (a->Controller() == animator->Controller())
                    return ValueTraits<AnimatorControllerAsset*>::ToValue(a);
            // No loaded asset holds this controller, for instance because code assigned one
            // directly; the property then reads as an empty value.
            return Value();
        },
        [](void* self, const Value& v, ConvertNotes& notes)
        {
            AnimatorControllerAsset* asset = nullptr;
            // A value that cannot be converted leaves the animator's present controller untouched.
            if (!ValueTraits<AnimatorControllerAsset*>::FromValue(v, asset, notes))
                return false;
            // A null asset is a valid value and clears the controller.
            static_cast<Animator*>(self)->SetController(asset ? asset->Controller() : nullptr);
            return true;
        });
    t.Property("speed", &Animator::Speed, &Animator::SetSpeed);
    t.Property("unscaledTime", &Animator::UsesUnscaledTime, &Animator::SetUnscaledTime);
}

void RegisterBurst(TypeBuilder<ParticleSystem::Burst>& t)
{
    t.Field("time", &ParticleSystem::Burst::time);
    t.Field("count", &ParticleSystem::Burst::count);
}

// Fields are exposed directly, without setters, so values arrive unchecked; Simulate and Spawn
// apply their own lower limits to duration and lifetime.
void RegisterParticleSystem(TypeBuilder<ParticleSystem>& t)
{
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("coneAngle", &ParticleSystem::coneAngle);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
    t.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    // Methods are registered beside the fields so that they can be found by name too.
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("Emit", &ParticleSystem::Emit);
}
} // namespace

// Names given here must agree with the strings used elsewhere: the asset type names match the
// kinds passed to RegisterKind.
void RegisterMotionTypes()
{
    // Content refers to channels by these strings, not by number. A new channel needs an entry
    // here before a binding can name it.
    TypeRegistry::RegisterEnum<AnimationClip::Channel>(
        "AnimationClip.Channel", {{"LocalPositionX", AnimationClip::Channel::LocalPositionX},
                                  {"LocalPositionY", AnimationClip::Channel::LocalPositionY},
                                  {"LocalPositionZ", AnimationClip::Channel::LocalPositionZ},
                                  {"LocalEulerX", AnimationClip::Channel::LocalEulerX},
                                  {"LocalEulerY", AnimationClip::Channel::LocalEulerY},
                                  {"LocalEulerZ", AnimationClip::Channel::LocalEulerZ},
                                  {"LocalScaleX", AnimationClip::Channel::LocalScaleX},
                                  {"LocalScaleY", AnimationClip::Channel::LocalScaleY},
                                  {"LocalScaleZ", AnimationClip::Channel::LocalScaleZ},
                                  {"Active", AnimationClip::Channel::Active},
                                  {"Field", AnimationClip::Channel::Field},
                                  {"AnchoredPositionX", AnimationClip::Channel::AnchoredPositionX},
                                  {"AnchoredPositionY", AnimationClip::Channel::AnchoredPositionY},
                                  {"SizeDeltaX", AnimationClip::Channel::SizeDeltaX},
                                  {"SizeDeltaY", AnimationClip::Channel::SizeDeltaY}});
    TypeRegistry::RegisterEnum<Controller::ParameterType>("AnimatorController.ParameterType",
                                                          {{"Float", Controller::ParameterType::Float},
                                                           {"Int", Controller::ParameterType::Int},
                                                           {"Bool", Controller::ParameterType::Bool},
                                                           {"Trigger", Controller::ParameterType::Trigger}});
    TypeRegistry::RegisterEnum<Controller::ConditionMode>(
        "AnimatorController.ConditionMode", {{"If", Controller::ConditionMode::If},
                                             {"IfNot", Controller::ConditionMode::IfNot},
                                             {"Greater", Controller::ConditionMode::Greater},
                                             {"Less", Controller::ConditionMode::Less},
                                             {"Equals", Controller::ConditionMode::Equals},
                                             {"NotEqual", Controller::ConditionMode::NotEqual}});
    TypeRegistry::Register<AnimationClip::Binding>("AnimationClip.Binding", &RegisterBinding);
    TypeRegistry::Register<AnimationClip::Event>("AnimationClip.Event", &RegisterEvent);
    TypeRegistry::Register<AnimationClip::TextAndNumber>("AnimationClip.TextAndNumber",
                                                         &RegisterTextAndNumber);
    TypeRegistry::Register<Controller::Parameter>("AnimatorController.Parameter", &RegisterParameter);
    // Condition, Transition, State and Layer go from the inside out, so each is registered before
    // the next one uses it as a list element.
    TypeRegistry::Register<Controller::Condition>("AnimatorController.Condition", &RegisterCondition);
    TypeRegistry::Register<Controller::Transition>("AnimatorController.Transition", &RegisterTransition);
    // Registered under the runtime type's public name although the C++ type is the local content
    // form; the same holds for the layer below.
    TypeRegistry::Register<StateEntry>("AnimatorController.State", &RegisterState);
    TypeRegistry::Register<LayerEntry>("AnimatorController.Layer", &RegisterLayer);
    TypeRegistry::Register<AnimationClipAsset, Asset>("AnimationClip");
    TypeRegistry::Register<AnimatorControllerAsset, Asset>("AnimatorController");
    // Registered without fields as the base of state scripts. MakeBehaviours accepts only types
    // derived from it.
    TypeRegistry::Register<StateMachineBehaviour, Object>("StateMachineBehaviour");
    // The mask supplies its own registration functions, unlike the types above, whose functions
    // are local.
    TypeRegistry::Register<AvatarMask::Entry>("AvatarMask.Entry", &AvatarMask::RegisterEntry);
    TypeRegistry::Register<AvatarMask, Asset>("AvatarMask", &AvatarMask::RegisterFields);
    // From here on Resources can build these two kinds by calling the loaders with the asset's
    // fields.
    Resources::RegisterKind("AnimationClip", &LoadClip);
    Resources::RegisterKind("AnimatorController", &LoadController);

    TypeRegistry::Register<Animator, Component>("Animator", &RegisterAnimator);
    TypeRegistry::Register<ParticleSystem::Burst>("ParticleSystem.Burst", &RegisterBurst);
    TypeRegistry::Register<ParticleSystem, Component>("ParticleSystem", &RegisterParticleSystem);
    // Neither drawing component has fields of its own listed; ParticleSystem::OnCreate adds one of
    // them when the object has none.
    TypeRegistry::Register<ParticleSystemRenderer, Renderer>("ParticleSystemRenderer");
    TypeRegistry::Register<UiParticles, Graphic>("UiParticles");
}

} // namespace motion_detail
} // namespace engine
