#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/modules/doll/Bodypart.h"
#include "toolkit/modules/doll/PoseHolder.h"

#include <optional>
#include <string_view>
#include <vector>

namespace TamselExtra::Doll
{

/// A humanoid ragdoll: bones of rigid bodies on configurable joints that hold or chase poses.
class Doll : public engine::Component
{
  public:
    engine::Ref<Bodypart> hip;
    std::vector<engine::Ref<Bodypart>> bodyparts;
    engine::Ref<PoseHolder> poseHolder;
    Bodypart::CustomJointDrive defaultDrive{100.f, 5.f, 9999.f};
    Bodypart::CustomJointDrive loosenDrive{0.25f, 0.25f, 9999.f};
    /// The pose last followed (it is not applied twice in a row).
    const Pose* followingPose = nullptr;

    /// The editor's reset: FindBodyparts.
    void Reset() { FindBodyparts(); }
    /// Every active bone on the root and below; the hip is the first named Hip.
    void FindBodyparts();
    /// Shares the bones' total mass out by the bone table.
    void DistributeMass();
    /// Joint mass scales: 1 for the bone, own mass / connected mass for the connected body.
    void CorrectMassScales();
    void Loosen();
    void Solidify(bool b);
    void AddForce(engine::Vector3 force, engine::ForceMode mode,
                  std::optional<engine::Vector3> position = std::nullopt);
    void SetVelocity(engine::Vector3 v);
    void ClearVelocity();
    void ClearFollowingPose() { followingPose = nullptr; }
    const Pose* GetPose(std::string_view name, bool allowManual);
    /// Puts each bone of the pose at its local position and angles at once (templates only).
    const Pose* SetToPose(std::string_view poseName);
    /// Drives the joints towards the pose (manual poses too), unless it is the one followed already.
    const Pose* FollowPose(std::string_view poseName,
                           std::optional<Bodypart::CustomJointDrive> overrideDrive = std::nullopt);
    /// Tweens each bone of the pose to its local position and angles (templates only).
    const Pose* TweenToPose(std::string_view poseName, float duration);

    static void RegisterFields(engine::TypeBuilder<Doll>& t);

  private:
    Bodypart* Find(PartName name) const;
};

} // namespace TamselExtra::Doll
