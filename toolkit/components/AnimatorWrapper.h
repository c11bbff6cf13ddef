#pragma once

#include "engine/motion/Animator.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tween.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{
struct AnimationClip;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Drives an animator by state and parameter names (hashed once), tweens float parameters, and plays
/// a clip straight onto an object by sampling it from a tween, without any controller.
class AnimatorWrapper : public engine::Component
{
  public:
    enum class PlayLoopType
    {
        Restart = 0,
        Yoyo = 1
    };

    /// How DirectPlay plays a clip.
    struct DirectPlayParams
    {
        /// Loop count instead of the clip's own (forever when it loops, once when not).
        std::optional<int> overrideLoops;
        engine::Ease ease = engine::Ease::Linear;
        PlayLoopType loopType = PlayLoopType::Restart;
        /// Passes per clip length; must be above 0.
        float speed = 1.f;
    };

    /// The animator; when unset at creation, the one on the same object.
    engine::Ref<engine::Animator> animator;
    /// Names already hashed.
    std::unordered_map<std::string, int> animHashDict;

    void Play(std::string_view state);
    void SetTrigger(std::string_view trig);
    void SetFloat(std::string_view name, float value);
    /// The cached hash of a state or parameter name.
    int GetHash(std::string_view s);
    /// Tweens a float parameter from `from` (the current value when not given) to `to`; the tween's id
    /// is the animator. Null without an animator.
    engine::TweenPtr DoFloat(std::string_view name, std::optional<float> from, float to, float duration);
    /// Whether layer 0's current state has the tag (checkTag) or the name.
    bool IsAtState(std::string_view str, bool checkTag = false) const;
    /// The same test on the state layer 0 is blending to.
    bool IsBeforeState(std::string_view str, bool checkTag = false) const;
    /// Plays the clip on the animator's object (else this object), replacing a direct play running
    /// there. Null when the clip is missing or the speed is not above 0.
    engine::TweenPtr DirectPlay(std::shared_ptr<const engine::AnimationClip> clip,
                                std::optional<DirectPlayParams> playParams = std::nullopt);
    /// The id of the direct plays on an object.
    static engine::TweenId DirectPlayId(const engine::Object* target);

    static void RegisterFields(engine::TypeBuilder<AnimatorWrapper>& t);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::SceneObject* DirectPlayTarget() const;
};

} // namespace TamselExtra
