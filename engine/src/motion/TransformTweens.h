#pragma once

#include "engine/motion/Tweens.h"
#include "engine/motion/ValueTween.h"

#include <vector>

namespace engine
{

/// A rotation tween over Euler angles (degrees); the fast mode turns each axis the short way.
class RotationTween : public ValueTween<Vector3>
{
  public:
    /// `world` picks the world rotation, else the local one.
    RotationTween(Transform* transform, bool world, Vector3 endEuler, float duration, RotateMode mode);

  protected:
    void OnStartup() override;

  private:
    RotateMode m_mode;
};

/// A position tween with hops: the ground track is eased toward the end as a ValueTween's, the height
/// adds `power` x a parabola per hop.
class JumpTween : public ValueTween<Vector3>
{
  public:
    JumpTween(Transform* transform, bool world, Vector3 end, float power, int jumps, float duration);

  protected:
    void ApplyValue(float eased, int increments) override;

  private:
    float m_power;
    int m_jumps;
};

/// A position tween along points at even speed (by length along the path).
class PathTween : public Tween
{
  public:
    PathTween(Transform* transform, bool world, std::vector<Vector3> points, float duration, PathType type);

  protected:
    void OnStartup() override;
    void ApplyValue(float eased, int increments) override;

  private:
    Vector3 PointAt(size_t segment, float u) const;

    Transform* m_transform;
    bool m_world;
    PathType m_type;
    std::vector<Vector3> m_given;
    std::vector<Vector3> m_points;
    std::vector<float> m_lengths; // cumulative length at each sample
    float m_total = 0.f;
};

} // namespace engine
