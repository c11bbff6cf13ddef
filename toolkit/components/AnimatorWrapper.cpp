/*
 * Puts a name-based layer over an animator and adds two kinds of tween: one that moves a float
 * parameter and one that samples a clip directly onto an object. Names go through a shared hash
 * cache on the calls that change the animator. Each kind of tween carries its own id, built from
 * the animator or from the played object, and that id is how a running one is later found and
 * stopped.
 */
#include "toolkit/components/AnimatorWrapper.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"

namespace TamselExtra
{
namespace
{
constexpr std::string_view DirectPlayName = "direct_play_anim_clip";
}

void AnimatorWrapper::RegisterFields(engine::TypeBuilder<AnimatorWrapper>& t)
{
    t.Field("animator", &AnimatorWrapper::animator);
    t.Method("Play", &AnimatorWrapper::Play);
    t.Method("SetTrigger", &AnimatorWrapper::SetTrigger);
}

// An animator set in content is kept; the lookup only fills an empty field.
void AnimatorWrapper::OnCreate()
{
    if (!animator && GetSceneObject())
        animator = GetSceneObject()->GetComponent<engine::Animator>();
}

// Stops both kinds of tween by rebuilding their ids: float tweens are filed under the animator,
// direct plays under the object they sample onto.
void AnimatorWrapper::OnDestroy()
{
    if (engine::Animator* a = animator.Get())
        engine::Tweens::Kill(engine::TweenId(a));
    if (engine::SceneObject* target = DirectPlayTarget())
        engine::Tweens::Kill(DirectPlayId(target));
}

int AnimatorWrapper::GetHash(std::string_view s)
{
    // The map is keyed by std::string, so the view is copied for the lookup even when the name is
    // already known.
    const std::string key(s);
    if (auto it = animHashDict.find(key); it != animHashDict.end())
        return it->second;
    const int hash = engine::Animator::StringToHash(s);
    animHashDict.emplace(key, hash);
    return hash;
}

void AnimatorWrapper::Play(std::string_view state)
{
    if (engine::Animator* a = animator.Get())
        a->Play(GetHash(state));
}

void AnimatorWrapper::SetTrigger(std::string_view trig)
{
    if (engine::Animator* a = animator.Get())
        a->SetTrigger(GetHash(trig));
}

void AnimatorWrapper::SetFloat(std::string_view name, float value)
{
    if (engine::Animator* a = animator.Get())
        a->SetFloat(GetHash(name), value);
}

engine::TweenPtr AnimatorWrapper::DoFloat(std::string_view name, std::optional<float> from, float to,
                                          float duration)
{
    engine::Animator* a = animator.Get();
    if (!a)
        return nullptr;
    // The tween's getter and setter share this number, so progress is kept here and not read back
    // from the animator. The animator is asked for its value only when no start was given.
    auto value = std::make_shared<float>(from ? *from : a->GetFloat(GetHash(name)));
    const engine::Ref<AnimatorWrapper> self(this);
    // The setter runs long after this call, when the caller's buffer behind the view may be gone,
    // so it keeps its own copy of the name.
    const std::string key(name);
    engine::TweenPtr tween = engine::Tweens::To([value] { return *value; },
                                                [value, self, key](float v)
                                                {
                                                    *value = v;
                                                    // The wrapper may be destroyed while the tween is
                                                    // still running; the step then only updates the
                                                    // shared number.
                                                    if (AnimatorWrapper* w = self.Get())
                                                        w->SetFloat(key, v);
                                                },
                                                to, duration);
    tween->SetId(engine::TweenId(a));
    return tween;
}

bool AnimatorWrapper::IsAtState(std::string_view str, bool checkTag) const
{
    const engine::Animator* a = animator.Get();
    if (!a)
        return false;
    const engine::Animator::StateInfo info = a->GetCurrentStateInfo(0);
    // Hashed directly because GetHash writes to the cache and cannot be called from a const
    // method.
    const int hash = engine::Animator::StringToHash(str);
    // An info with an empty name never matches, even if its hash happens to equal the one asked
    // for.
    return checkTag ? info.tagHash == hash && !info.name.empty()
                    : info.nameHash == hash && !info.name.empty();
}

bool AnimatorWrapper::IsBeforeState(std::string_view str, bool checkTag) const
{
    const engine::Animator* a = animator.Get();
    if (!a)
        return false;
    const engine::Animator::StateInfo info = a->GetNextStateInfo(0);
    const int hash = engine::Animator::StringToHash(str);
    return checkTag ? info.tagHash == hash && !info.name.empty()
                    : info.nameHash == hash && !info.name.empty();
}

engine::SceneObject* AnimatorWrapper::DirectPlayTarget() const
{
    if (engine::Animator* a = animator.Get())
        return a->GetSceneObject();
    return GetSceneObject();
}

// The name added to the object keeps direct plays apart from other tweens filed under the same
// object, so killing this id leaves those running.
engine::TweenId AnimatorWrapper::DirectPlayId(const engine::Object* target)
{
    return engine::TweenId(target, DirectPlayName);
}

// Tweens a time from 0 to the clip's length and samples the clip at each step. All checks come
// before the kill, so a refused call leaves a direct play that is already running untouched.
engine::TweenPtr AnimatorWrapper::DirectPlay(std::shared_ptr<const engine::AnimationClip> clip,
                                             std::optional<DirectPlayParams> playParams)
{
    if (!clip)
        return nullptr;
    const DirectPlayParams params = playParams.value_or(DirectPlayParams{});
    // A speed of 0 or less would give an endless or negative duration.
    if (!(params.speed > 0.f))
    {
        engine::Console::LogError("AnimatorWrapper.DirectPlay: the speed must be above 0");
        return nullptr;
    }
    engine::SceneObject* target = DirectPlayTarget();
    if (!target)
        return nullptr;
    const engine::TweenId id = DirectPlayId(target);
    // Without this, the old and the new tween would both sample poses onto the same object.
    engine::Tweens::Kill(id);
    const float length = clip->Length();
    const engine::Ref<engine::SceneObject> targetRef(target);
    auto time = std::make_shared<float>(0.f);
    // The setter holds the clip by shared pointer, which keeps it alive for the whole tween, but
    // the target only by Ref, checked at every step. The duration is the length divided by the
    // speed: a clip of 2 seconds at speed 4 takes half a second.
    engine::TweenPtr tween = engine::Tweens::To([time] { return *time; },
                                                [time, clip, targetRef](float t)
                                                {
                                                    *time = t;
                                                    if (engine::SceneObject* go = targetRef.Get())
                                                        clip->SampleAnimation(*go, t);
                                                },
                                                length, length / params.speed);
    tween->SetId(id);
    tween->SetEase(params.ease);
    // An explicit override wins, even over a looping clip; otherwise the clip's own loop flag
    // picks endless or a single pass.
    int loops = params.overrideLoops ? *params.overrideLoops : (clip->loop ? -1 : 0);
    // An empty clip has no length to repeat: endless loops of nothing would never end a pass.
    if (length <= 0.f)
        loops = 1;
    tween->SetLoops(loops, params.loopType == PlayLoopType::Yoyo ? engine::LoopType::Yoyo
                                                                 : engine::LoopType::Restart);
    return tween;
}

} // namespace TamselExtra
