/*
 * Plays the states of a controller layer by layer and writes the resulting pose to the object's
 * hierarchy. Each frame UpdateAll calls Advance on the enabled animators, which moves the state
 * clocks, fires clip events, tries transitions, then samples the clips and notifies the state
 * scripts. Parameters are stored as floats keyed by name hash, shared by the layers and read by
 * transition conditions and state speeds. Events and scripts can call back into the animator, so
 * m_generation, raised by SetController, and a Ref to itself tell running loops when to stop.
 */
#include "engine/motion/Animator.h"

#include "ClipApply.h"
#include "engine/motion/StateMachineBehaviour.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "frame/FrameHook.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

using Controller = AnimatorController;
using ParameterType = AnimatorController::ParameterType;

struct AnimatorRegistry
{
    std::vector<Ref<Animator>> list;
    FrameHook hook;
};

AnimatorRegistry& R()
{
    static AnimatorRegistry r;
    return r;
}

using motion_detail::Sampled;

void SampleClip(const AnimationClip* clip, float time, std::vector<Sampled>& out)
{
    motion_detail::SampleClipValues(clip, time, out);
}

bool SameTarget(const AnimationClip::Binding& a, const AnimationClip::Binding& b)
{
    return a.channel == b.channel && a.path == b.path && a.member == b.member;
}

} // namespace

Animator::Animator() = default;

Animator::~Animator() = default;

// Hashes bytes, so names are case-sensitive and the returned int may be negative; callers may
// store it and use the int overloads.
int Animator::StringToHash(std::string_view name)
{
    // FNV-1a: stable across runs and platforms.
    uint32_t h = 2166136261u;
    for (char c : name)
    {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    // Raised even when the same controller is set again, so an event loop or script notice in
    // progress sees that its layers were rebuilt.
    ++m_generation;
    ResetState();
}

// Rebuilds parameters from their defaults and gives each layer a fresh state; m_entered is cleared
// so that the next Advance or Play enters the default states. Without a controller both lists stay
// empty.
void Animator::ResetState()
{
    m_parameters.clear();
    m_layers.clear();
    m_entered = false;
    if (!m_controller)
        return;
    for (const auto& p : m_controller->parameters)
        m_parameters.push_back({StringToHash(p.name), p.type,
                                p.type == ParameterType::Int ? std::round(p.defaultValue) : p.defaultValue});
    m_layers.resize(m_controller->layers.size());
}

// Finds the parameter for a setter. Bool and Trigger are interchangeable, as are Float and Int,
// but a number setter can't reach a bool-like parameter; such a mismatch ends in the same warning
// as an unknown hash.
Animator::ParameterValue* Animator::FindParameter(int hash, ParameterType type, const char* call)
{
    for (auto& p : m_parameters)
        if (p.hash == hash)
        {
            const bool boolLike = type == ParameterType::Bool || type == ParameterType::Trigger;
            const bool isBoolLike = p.type == ParameterType::Bool || p.type == ParameterType::Trigger;
            if (boolLike == isBoolLike)
                return &p;
        }
    Console::LogWarning(Format("Animator.{0}: parameter {1} does not exist on '{2}'", call, hash,
                               GetSceneObject() ? GetSceneObject()->Name() : std::string()));
    return nullptr;
}

// For readers: no type check and no warning, so an unknown parameter simply reads as 0 or false in
// the getters.
const Animator::ParameterValue* Animator::FindParameter(int hash) const
{
    for (const auto& p : m_parameters)
        if (p.hash == hash)
            return &p;
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value)
{
    SetFloat(StringToHash(name), value);
}
void Animator::SetFloat(int id, float value)
{
    // A float value given to an Int parameter is rounded to keep it whole, so 2.6 becomes 3.
    if (auto* p = FindParameter(id, ParameterType::Float, "SetFloat"))
        p->value = p->type == ParameterType::Int ? std::round(value) : value;
}
float Animator::GetFloat(std::string_view name) const
{
    return GetFloat(StringToHash(name));
}
float Animator::GetFloat(int id) const
{
    const auto* p = FindParameter(id);
    return p ? p->value : 0.f;
}
void Animator::SetInteger(std::string_view name, int value)
{
    SetInteger(StringToHash(name), value);
}
void Animator::SetInteger(int id, int value)
{
    if (auto* p = FindParameter(id, ParameterType::Int, "SetInteger"))
        p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const
{
    return GetInteger(StringToHash(name));
}
int Animator::GetInteger(int id) const
{
    const auto* p = FindParameter(id);
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetBool(std::string_view name, bool value)
{
    SetBool(StringToHash(name), value);
}
void Animator::SetBool(int id, bool value)
{
    if (auto* p = FindParameter(id, ParameterType::Bool, "SetBool"))
        p->value = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const
{
    return GetBool(StringToHash(name));
}
bool Animator::GetBool(int id) const
{
    const auto* p = FindParameter(id);
    return p && p->value != 0.f;
}
void Animator::SetTrigger(std::string_view name)
{
    SetTrigger(StringToHash(name));
}
void Animator::SetTrigger(int id)
{
    if (auto* p = FindParameter(id, ParameterType::Trigger, "SetTrigger"))
        p->value = 1.f;
}
void Animator::ResetTrigger(std::string_view name)
{
    ResetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(int id)
{
    if (auto* p = FindParameter(id, ParameterType::Trigger, "ResetTrigger"))
        p->value = 0.f;
}
bool Animator::HasParameter(std::string_view name) const
{
    return FindParameter(StringToHash(name)) != nullptr;
}

void Animator::SetSpeed(float speed)
{
    // Negative, infinite and NaN speeds become 0, so this factor alone can't turn time backwards.
    m_speed = std::isfinite(speed) ? std::max(0.f, speed) : 0.f;
}

int Animator::LayerCount() const
{
    return m_controller ? static_cast<int>(m_controller->layers.size()) : 0;
}

int Animator::FindState(int layer, std::string_view name) const
{
    const auto& states = m_controller->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int Animator::FindStateByHash(int layer, int hash) const
{
    const auto& states = m_controller->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (StringToHash(states[i].name) == hash)
            return static_cast<int>(i);
    return -1;
}

// The speed parameter multiplies the state's own speed, so 2 with a parameter of 0.5 gives 1; a
// missing parameter reads as 0 and stops the state's clock.
float Animator::StateSpeed(const AnimatorController::State& state) const
{
    float s = state.speed;
    if (!state.speedParameter.empty())
        s *= GetFloat(state.speedParameter);
    return s;
}

float Animator::StateLength(const AnimatorController::State& state) const
{
    return state.clip ? state.clip->Length() : state.emptyLength;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    Play(StringToHash(state), layer, normalizedTime);
}

// A negative layer searches the layers in order and takes the first match. The state is looked up
// before anything changes, so an unknown hash leaves playback as it was. Clip events are not fired
// here; the next Advance fires those after the start time.
void Animator::Play(int stateHash, int layer, float normalizedTime)
{
    if (!m_controller)
    {
        Console::LogWarning("Animator.Play: no controller");
        return;
    }
    int found = -1;
    int foundLayer = -1;
    for (int l = 0; l < LayerCount(); ++l)
    {
        if (layer >= 0 && l != layer)
            continue;
        found = FindStateByHash(l, stateHash);
        if (found >= 0)
        {
            foundLayer = l;
            break;
        }
    }
    if (found < 0)
    {
        Console::LogError(Format("Animator.Play: state {0} not found on layer {1} of '{2}'", stateHash, layer,
                                 m_controller->name));
        return;
    }
    if (!m_entered)
    {
        // The other layers start in their default states.
        m_entered = true;
        for (int l = 0; l < LayerCount(); ++l)
            if (l != foundLayer && m_layers[static_cast<size_t>(l)].state < 0)
            {
                const auto& ly = m_controller->layers[static_cast<size_t>(l)];
                int s = ly.defaultState.empty() ? 0 : FindState(l, ly.defaultState);
                if (s >= 0 && !ly.states.empty())
                    Enter(l, s, 0.f, false);
            }
    }
    const auto& st = m_controller->layers[static_cast<size_t>(foundLayer)].states[static_cast<size_t>(found)];
    // normalizedTime is a share of the length: 0.5 of a 2 second clip starts at 1 second. Negative
    // values start at 0.
    Enter(foundLayer, found, normalizedTime < 0.f ? 0.f : normalizedTime * StateLength(st), false);
    Sample();
}

// Makes the state current at a time in seconds and drops any blend in progress. Callers that must
// know whether events ended the run pass runEvents false and call RunEvents themselves, since its
// result is not returned here.
void Animator::Enter(int layer, int state, float time, bool runEvents)
{
    LayerState& ls = m_layers[static_cast<size_t>(layer)];
    ls.state = state;
    ls.time = time;
    ls.next = -1;
    ls.nextTime = 0.f;
    ls.blendElapsed = 0.f;
    ls.blendDuration = 0.f;
    if (runEvents)
        RunEvents(layer, state, time, time, true);
}

Animator::StateInfo Animator::Info(int layer, int state, float time) const
{
    StateInfo info;
    if (!m_controller || layer < 0 || layer >= LayerCount() || state < 0)
        return info;
    const auto& st = m_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    info.name = st.name;
    info.nameHash = StringToHash(st.name);
    info.fullPathHash = StringToHash(m_controller->layers[static_cast<size_t>(layer)].name + "." + st.name);
    info.tagHash = StringToHash(st.tag);
    info.length = StateLength(st);
    // Not wrapped: 5 seconds into a 2 second loop gives 2.5, the whole part counting finished
    // passes. A zero length gives 0.
    info.normalizedTime = info.length > 0.f ? time / info.length : 0.f;
    info.speed = StateSpeed(st);
    info.speedMultiplier = st.speedParameter.empty() ? 1.f : GetFloat(st.speedParameter);
    info.loop = st.clip && st.clip->loop;
    return info;
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size())
        return {};
    const LayerState& ls = m_layers[static_cast<size_t>(layer)];
    if (ls.state < 0 && m_controller)
    {
        // Not advanced yet: report the default state at its start.
        const auto& ly = m_controller->layers[static_cast<size_t>(layer)];
        return Info(
            layer, ly.defaultState.empty() ? (ly.states.empty() ? -1 : 0) : FindState(layer, ly.defaultState),
            0.f);
    }
    return Info(layer, ls.state, ls.time);
}

Animator::StateInfo Animator::GetNextStateInfo(int layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size())
        return {};
    const LayerState& ls = m_layers[static_cast<size_t>(layer)];
    return Info(layer, ls.next, ls.nextTime);
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && static_cast<size_t>(layer) < m_layers.size() &&
           m_layers[static_cast<size_t>(layer)].next >= 0;
}

std::string Animator::CurrentStateName(int layer) const
{
    return GetCurrentStateInfo(layer).name;
}

bool Animator::IsInState(std::string_view state, int layer) const
{
    // The name is empty when no state applies, so an empty query is refused rather than matched.
    return !state.empty() && CurrentStateName(layer) == state;
}

// Fires the clip events between two clock times, in seconds. The start is excluded in normal steps
// because the previous step already covered it, and included on entry so that an event at the
// start time fires. False means the animator was destroyed, lost its object or changed controller,
// so the caller has to return without touching its layers.
bool Animator::RunEvents(int layer, int state, float from, float to, bool inclusiveFrom)
{
    const auto& st = m_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    if (!st.clip || st.clip->events.empty() || to < from)
        return true;
    const AnimationClip& clip = *st.clip;
    const float length = clip.Length();
    // Keep the clip alive and notice a controller swap or destruction made by an event.
    const auto keep = st.clip;
    const Ref<Animator> self(this);
    const unsigned generation = m_generation;
    auto fire = [&](const AnimationClip::Event& e) -> bool
    {
        SceneObject* object = GetSceneObject();
        if (!object)
            return false;
        bool received = false;
        // A copy: a method may add or remove components.
        std::vector<Ref<Component>> targets;
        for (const auto& c : object->Components())
            targets.emplace_back(c.get());
        for (const auto& ref : targets)
        {
            Component* c = ref.Get();
            if (!c)
                continue;
            const bool ok = e.parameter.IsNull() ? TypeRegistry::Invoke(*c, e.function)
                                                 : TypeRegistry::Invoke(*c, e.function, &e.parameter);
            received = received || ok;
            // self is tested first, since m_generation can't be read once the animator is gone.
            if (!self || m_generation != generation)
                return false;
        }
        if (!received)
            Console::LogError(Format("Animator: event '{0}' of clip '{1}' has no receiver on '{2}'",
                                     e.function, clip.name, object->Name()));
        return true;
    };
    if (!clip.loop || length <= 0.f)
    {
        for (const auto& e : keep->events)
            if ((inclusiveFrom ? e.time >= from : e.time > from) && e.time <= to)
                if (!fire(e))
                    return false;
        return true;
    }
    // Each pass shifts the event times by a whole length. With length 2 and an event at 0.5, a
    // step from 1.9 to 2.6 covers passes 0 and 1, giving times 0.5 and 2.5, and only 2.5 falls
    // inside.
    const int firstPass = static_cast<int>(std::floor(from / length));
    const int lastPass = static_cast<int>(std::floor(to / length));
    for (int pass = firstPass; pass <= lastPass; ++pass)
        for (const auto& e : keep->events)
        {
            const float t = static_cast<float>(pass) * length + e.time;
            if ((inclusiveFrom ? t >= from : t > from) && t <= to)
                if (!fire(e))
                    return false;
        }
    return true;
}

// A transition needs its exit time, if it has one, and all its conditions. One with neither never
// fires.
bool Animator::Holds(const AnimatorController::Transition& transition, const AnimatorController::State& state,
                     float previousTime, float time) const
{
    if (!transition.hasExitTime && transition.conditions.empty())
        return false;
    if (transition.hasExitTime)
    {
        const float length = StateLength(state);
        const float prevN = length > 0.f ? previousTime / length : 1.f;
        const float curN = length > 0.f ? time / length : 1.f;
        const bool looping = state.clip && state.clip->loop;
        bool reached;
        // A loop passes its exit time once per pass, so the crossing within this step is tested:
        // with exit time 0.75, going from 1.7 to 1.8 moves the floor from 0 to 1. Otherwise the
        // time only has to be at or past the exit time, which also lets an exit time of 2.5 wait
        // for two and a half passes.
        if (looping && transition.exitTime < 1.f)
            reached = std::floor(curN - transition.exitTime) > std::floor(prevN - transition.exitTime);
        else
            reached = curN >= transition.exitTime;
        if (!reached)
            return false;
    }
    for (const auto& c : transition.conditions)
    {
        const ParameterValue* p = FindParameter(StringToHash(c.parameter));
        const float v = p ? p->value : 0.f;
        bool ok = false;
        switch (c.mode)
        {
        case Controller::ConditionMode::If:
            ok = v != 0.f;
            break;
        case Controller::ConditionMode::IfNot:
            ok = v == 0.f;
            break;
        case Controller::ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case Controller::ConditionMode::Less:
            ok = v < c.threshold;
            break;
        case Controller::ConditionMode::Equals:
            ok = std::lround(v) == std::lround(c.threshold);
            break;
        case Controller::ConditionMode::NotEqual:
            ok = std::lround(v) != std::lround(c.threshold);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Clears the triggers that a taken transition used; layers are advanced in order, so a later layer
// no longer sees them in the same Advance.
void Animator::Consume(const AnimatorController::Transition& transition)
{
    for (const auto& c : transition.conditions)
        for (auto& p : m_parameters)
            if (p.type == ParameterType::Trigger && p.hash == StringToHash(c.parameter))
                p.value = 0.f;
}

// Tries any-state transitions first, then the current state's own, in list order, and takes at
// most one. Returns false only when an entry event ended the animator's current run.
bool Animator::TryTransitions(int layer, float previousTime)
{
    const auto& ly = m_controller->layers[static_cast<size_t>(layer)];
    LayerState& ls = m_layers[static_cast<size_t>(layer)];
    const auto& st = ly.states[static_cast<size_t>(ls.state)];
    // Gives 0 for not taken, 1 for taken and -1 when an event ended the run, so any non-zero
    // result stops the search.
    auto attempt = [&](const AnimatorController::Transition& t) -> int
    {
        if (!Holds(t, st, previousTime, ls.time))
            return 0;
        // Looked up before Consume, so that an unknown destination doesn't use up the trigger.
        const int dest = FindState(layer, t.destination);
        if (dest < 0)
        {
            Console::LogError(Format("Animator: transition to unknown state '{0}' in '{1}'", t.destination,
                                     m_controller->name));
            return 0;
        }
        Consume(t);
        const float start = t.offset * StateLength(ly.states[static_cast<size_t>(dest)]);
        if (t.duration <= 0.f)
        {
            Enter(layer, dest, start, false);
            return RunEvents(layer, dest, start, start, true) ? 1 : -1;
        }
        // The old state stays current while the new one runs beside it; Advance makes it current
        // when the blend time has passed.
        ls.next = dest;
        ls.nextTime = start;
        ls.blendElapsed = 0.f;
        ls.blendDuration = t.duration;
        return RunEvents(layer, dest, start, start, true) ? 1 : -1;
    };
    for (const auto& t : ly.anyStateTransitions)
        if (ly.states[static_cast<size_t>(ls.state)].name != t.destination || !t.conditions.empty())
            if (int r = attempt(t))
                return r > 0;
    for (const auto& t : st.transitions)
        if (int r = attempt(t))
            return r > 0;
    return true;
}

// Fires events before trying transitions, so events up to the end of the step still run in the
// state being left. Layers are finished before sampling, so the pose reflects the whole step.
void Animator::Advance(float seconds)
{
    if (!m_controller || m_layers.empty())
        return;
    const Ref<Animator> self(this);
    const unsigned generation = m_generation;
    auto alive = [&] { return self && m_generation == generation; };
    if (!m_entered)
    {
        // Set before the events run, so a Play or Advance made by one does not enter the defaults
        // again.
        m_entered = true;
        for (int l = 0; l < LayerCount(); ++l)
        {
            const auto& ly = m_controller->layers[static_cast<size_t>(l)];
            if (ly.states.empty())
                continue;
            int s = ly.defaultState.empty() ? 0 : FindState(l, ly.defaultState);
            if (s < 0)
            {
                Console::LogError(
                    Format("Animator: default state '{0}' not found in '{1}'; the first state is used",
                           ly.defaultState, m_controller->name));
                s = 0;
            }
            Enter(l, s, 0.f, false);
            if (!RunEvents(l, s, 0.f, 0.f, true) || !alive())
                return;
        }
    }
    const float dt = std::max(0.f, seconds) * m_speed;
    for (int l = 0; l < LayerCount(); ++l)
    {
        LayerState& ls = m_layers[static_cast<size_t>(l)];
        if (ls.state < 0)
            continue;
        const auto& ly = m_controller->layers[static_cast<size_t>(l)];
        const float previous = ls.time;
        ls.time += dt * StateSpeed(ly.states[static_cast<size_t>(ls.state)]);
        if (!RunEvents(l, ls.state, previous, ls.time, false) || !alive())
            return;
        if (ls.next >= 0)
        {
            const float prevNext = ls.nextTime;
            ls.nextTime += dt * StateSpeed(ly.states[static_cast<size_t>(ls.next)]);
            if (!RunEvents(l, ls.next, prevNext, ls.nextTime, false) || !alive())
                return;
            ls.blendElapsed += dt;
            if (ls.blendElapsed >= ls.blendDuration)
            {
                const int next = ls.next;
                const float time = ls.nextTime;
                // The incoming state keeps its clock, so its clip continues without a jump.
                Enter(l, next, time, false);
            }
            // While a blend runs no further transition is tried, so it can't be interrupted by
            // one.
            continue;
        }
        if (!TryTransitions(l, previous) || !alive())
            return;
    }
    Sample();
    TellBehaviours();
}

// Compares each layer's active states with those told last time: leaving states get their exit
// first, then each active state gets an enter if it is new, and its updates. When a blend from 0
// to 1 starts, told {0} and active {0, 1} give one enter for 1; when it ends, 0 gets its exit.
// Returns false when a script changed the controller or destroyed the animator.
bool Animator::TellBehaviours()
{
    const Ref<Animator> self(this);
    const unsigned generation = m_generation;
    for (int l = 0; l < LayerCount(); ++l)
    {
        if (!self || m_generation != generation)
            return false;
        const auto& states = m_controller->layers[static_cast<size_t>(l)].states;
        // Copies: a notice may play another state or change the controller.
        const LayerState ls = m_layers[static_cast<size_t>(l)];
        std::vector<int> active;
        if (ls.state >= 0)
            active.push_back(ls.state);
        if (ls.next >= 0 && ls.next != ls.state)
            active.push_back(ls.next);
        const auto has = [](const std::vector<int>& v, int s)
        { return std::find(v.begin(), v.end(), s) != v.end(); };
        // One notice to the scripts of a state; false once the animator or its controller went away.
        const auto tell = [&](int state, float time, auto call) -> bool
        {
            const auto& st = states[static_cast<size_t>(state)];
            if (st.behaviours.empty())
                return true;
            const StateInfo info = Info(l, state, time);
            // Copied so that the list survives a controller change made by one of the scripts.
            const auto scripts = st.behaviours;
            for (const auto& b : scripts)
            {
                if (b)
                    call(*b, info);
                if (!self || m_generation != generation)
                    return false;
            }
            return true;
        };
        // Stored before the scripts are called, so a nested Advance made by one does not repeat
        // these notices; ls still holds the old list.
        m_layers[static_cast<size_t>(l)].told = active;
        for (int s : ls.told)
            if (!has(active, s) && static_cast<size_t>(s) < states.size() &&
                !tell(s, s == ls.state ? ls.time : 0.f,
                      [&](StateMachineBehaviour& b, const StateInfo& i) { b.OnStateExit(*this, i, l); }))
                return false;
        for (int s : active)
        {
            const float time = s == ls.state ? ls.time : ls.nextTime;
            if (!has(ls.told, s) &&
                !tell(s, time,
                      [&](StateMachineBehaviour& b, const StateInfo& i) { b.OnStateEnter(*this, i, l); }))
                return false;
            if (!tell(s, time,
                      [&](StateMachineBehaviour& b, const StateInfo& i)
                      {
                          b.OnStateUpdate(*this, i, l);
                          b.OnStateMove(*this, i, l);
                          b.OnStateIK(*this, i, l);
                      }))
                return false;
        }
    }
    return true;
}

// Writes layers in order, so a later layer overrides targets it shares with an earlier one.
void Animator::Sample()
{
    SceneObject* object = GetSceneObject();
    if (!object || !m_controller)
        return;
    Transform* root = object->GetTransform();
    std::vector<Sampled> current;
    std::vector<Sampled> next;
    for (int l = 0; l < LayerCount(); ++l)
    {
        const LayerState& ls = m_layers[static_cast<size_t>(l)];
        if (ls.state < 0)
            continue;
        const auto& states = m_controller->layers[static_cast<size_t>(l)].states;
        SampleClip(states[static_cast<size_t>(ls.state)].clip.get(), ls.time, current);
        if (ls.next >= 0)
        {
            SampleClip(states[static_cast<size_t>(ls.next)].clip.get(), ls.nextTime, next);
            // With 0.1 of a 0.4 second blend done, w is 0.25 and a value going from 10 to 20
            // becomes 12.5.
            const float w =
                ls.blendDuration > 0.f ? std::clamp(ls.blendElapsed / ls.blendDuration, 0.f, 1.f) : 1.f;
            for (const Sampled& n : next)
            {
                // A target found only in the incoming clip is taken at full value, and Active is
                // not mixed: the outgoing state's value stands until the blend ends.
                auto it = std::find_if(current.begin(), current.end(),
                                       [&](const Sampled& c) { return SameTarget(*c.binding, *n.binding); });
                if (it == current.end())
                    current.push_back(n);
                else if (n.binding->channel != AnimationClip::Channel::Active)
                    it->value = it->value + (n.value - it->value) * w;
            }
        }
        motion_detail::ApplyClipValues(*root, *object, current);
    }
}

void Animator::OnEnable()
{
    AnimatorRegistry& r = R();
    // Clearing has to come before the add below, or this animator would remove itself from the
    // list.
    if (r.hook.Ensure(FrameStage::Animators, [] { UpdateAll(Time::DeltaTime(), Time::UnscaledDeltaTime()); }))
        r.list.clear();
    std::erase_if(r.list, [](const Ref<Animator>& a) { return !a; });
    r.list.emplace_back(this);
}

void Animator::OnDisable()
{
    std::erase_if(R().list, [this](const Ref<Animator>& a) { return !a || a.Get() == this; });
}

void Animator::UpdateAll(float scaledSeconds, float unscaledSeconds)
{
    // A copy: events may enable, disable or destroy animators.
    const std::vector<Ref<Animator>> list = R().list;
    // Each Ref is checked when its turn comes, so animators destroyed or disabled earlier in the
    // loop are skipped; ones enabled meanwhile wait for the next call.
    for (const auto& ref : list)
        if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled())
            a->Advance(a->m_unscaled ? unscaledSeconds : scaledSeconds);
}

} // namespace engine
