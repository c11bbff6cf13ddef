#pragma once

#include "crafting/splines/BezierControlPointMode.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

#include <limits>
#include <utility>
#include <vector>

/// A chain of cubic Bezier curves in the local space of its object: curve k runs through points
/// 3k .. 3k + 3, joint j is point 3j with mode `_modes[j]`. Lengths are measured in local space and
/// cached until an edit; points are moved to world space on each query, so moving the object needs
/// no invalidation.
class BezierSplines : public engine::Component
{
  public:
    /// Fraction used by the Smoothed mode.
    float _smoothed = 0.5f;
    /// Control points (local): joint, handle, handle, joint, ...
    std::vector<engine::Vector3> _points;
    /// One mode per joint.
    std::vector<BezierControlPointMode> _modes;

    int ControlPointCount() const { return static_cast<int>(_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }

    engine::Vector3 GetControlPoint(int index) const;
    engine::Vector3 GeWorldControlPoint(int index) const;
    BezierControlPointMode GetControlPointMode(int index) const;

    /// Total length of all curves (cached).
    float Lenght();
    /// Summed length of the curves from one joint up to another (cached per curve); 0 when start >= end.
    float GetLenghtFrom2ControlPoints(int controlPointStartIndex, int controlPointIndexEnd);
    float GetDistanceFrom2CurveIndexes(int curveIndexStart, int curveIndexEnd);
    /// (first point of the curve, fraction of that curve) for a distance along the spline.
    std::pair<int, float> GetPointIdentificatorFromDistance(float distance);
    std::pair<int, float> GetPointIdentificationEvenlly(float t);
    std::pair<int, float> GetPointIdentificationUnEvenlly(float t) const;
    /// World point at fraction t of the length.
    engine::Vector3 GetWorldPoint(float t);
    engine::Vector3 GetWordPointByDitsance(float distance);
    /// World-space derivative at fraction t.
    engine::Vector3 GetVelocity(float t);
    engine::Vector3 GetDirection(float t);

    // Editing, for the authoring tools.
    void SetControlPoint(int index, engine::Vector3 point);
    void SetWorldControlPoint(int index, engine::Vector3 point);
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void EnforceMode(int index);
    void AddCurve();
    void InsertCurve(int curveIndex, BezierControlPointMode controlPointMode);
    void RemoveCurve();
    void RemoveAtCurve(int indexRemoveAt);
    void Reset();

    /// The cached length of each curve (NaN: not measured yet).
    const std::vector<float>& CachedCurveLengths() const { return _curvesLenght; }

    void OnCreate() override;

    static void RegisterFields(engine::TypeBuilder<BezierSplines>& t);

  private:
    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

    engine::Vector3 LocalPoint(int firstPoint, float fraction) const;
    engine::Vector3 LocalDerivative(int firstPoint, float fraction) const;
    void ForgetLengthsAround(int index);

    float _lenght = NaN;
    std::vector<float> _curvesLenght{NaN};
};
