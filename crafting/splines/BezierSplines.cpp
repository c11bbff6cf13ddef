/*
 * Finds points along a chain of cubics and edits its control points. A query turns a fraction or
 * distance into a curve's first point index and a fraction of that curve, evaluates it in local
 * space, then moves the result to world space. Lengths are cached as one total and one value per
 * curve, with NaN marking those not measured; they fill on demand, so the length queries aren't
 * const. A whole spline of n curves has 3n + 1 points, n + 1 modes and n length slots, and code
 * that adds or removes curves must keep these lists in step.
 */
#include "crafting/splines/BezierSplines.h"

#include "crafting/splines/Bezier.h"
#include "crafting/splines/EnforceUtils.h"
#include "engine/math/MathUtil.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace
{
// Chords per curve when measuring; a higher value is more exact but costs more on each new
// measurement.
constexpr int LengthIterations = 10;
}

void BezierSplines::RegisterFields(engine::TypeBuilder<BezierSplines>& t)
{
    // The cached lengths are not registered, as they can be measured again from the points.
    t.Field("_smoothed", &BezierSplines::_smoothed);
    t.Field("_points", &BezierSplines::_points);
    t.Field("_modes", &BezierSplines::_modes);
}

void BezierSplines::OnCreate()
{
    // One unmeasured slot per curve, counted from the points present at this call.
    _curvesLenght.assign(static_cast<size_t>(std::max(0, CurveCount())), NaN);
    _lenght = NaN;
}

Vector3 BezierSplines::GetControlPoint(int index) const
{
    return index >= 0 && index < ControlPointCount() ? _points[static_cast<size_t>(index)] : Vector3();
}

Vector3 BezierSplines::GeWorldControlPoint(int index) const
{
    return GetTransform()->TransformPoint(GetControlPoint(index));
}

BezierControlPointMode BezierSplines::GetControlPointMode(int index) const
{
    // Rounds a handle to the joint that owns it: indices 2, 3 and 4 all give joint 1. Index -1
    // would give joint 0, so the sign is tested separately.
    const int joint = (index + 1) / 3;
    return index >= 0 && joint < static_cast<int>(_modes.size()) ? _modes[static_cast<size_t>(joint)]
                                                                 : BezierControlPointMode::Free;
}

float BezierSplines::Lenght()
{
    if (!std::isnan(_lenght))
        return _lenght;
    float total = 0.f;
    // Adds the curves in the same order as GetPointIdentificatorFromDistance, so its running sum
    // reaches exactly this total on the last curve.
    for (int k = 0; k < CurveCount(); ++k)
        total += GetLenghtFrom2ControlPoints(3 * k, 3 * k + 3);
    _lenght = total;
    return _lenght;
}

float BezierSplines::GetLenghtFrom2ControlPoints(int start, int end)
{
    // Both arguments are point indices, and start must be a joint (a multiple of 3): the slot is s
    // / 3, so any other start would store the length of a shifted set of points there.
    if (_points.empty() || start >= end || start < 0)
        return 0.f;
    float sum = 0.f;
    // A curve needs its four points; a list of the wrong length is measured as far as it goes.
    for (int s = start; s < end && s + 3 < ControlPointCount(); s += 3)
    {
        const size_t slot = static_cast<size_t>(s / 3);
        if (slot >= _curvesLenght.size())
            _curvesLenght.resize(slot + 1, NaN);
        if (std::isnan(_curvesLenght[slot]))
            _curvesLenght[slot] = Bezier::GetLenght(_points[s], _points[s + 1], _points[s + 2],
                                                    _points[s + 3], LengthIterations);
        sum += _curvesLenght[slot];
    }
    return sum;
}

float BezierSplines::GetDistanceFrom2CurveIndexes(int curveIndexStart, int curveIndexEnd)
{
    return GetLenghtFrom2ControlPoints(curveIndexStart * 3, curveIndexEnd * 3);
}

std::pair<int, float> BezierSplines::GetPointIdentificatorFromDistance(float distance)
{
    // For curves of length 2 and 3, distance 3.5 passes the first (sum 2) and stops in the second
    // (sum 5) with (3.5 - 2) / 3 = 0.5, giving {3, 0.5}. A distance of exactly 2 still belongs to
    // the first curve, as {0, 1}.
    distance = std::clamp(distance, 0.f, Lenght());
    float sum = 0.f;
    for (int k = 0; k < ControlPointCount() - 3; k += 3)
    {
        const float length = GetLenghtFrom2ControlPoints(k, k + 3);
        sum += length;
        if (sum >= distance)
            // A curve of no length is its own start.
            return {k, length > 0.f ? (distance - (sum - length)) / length : 0.f};
    }
    // Reached when there is no full curve; LocalPoint then falls back to the first point, if there
    // is one.
    return {0, 0.f};
}

std::pair<int, float> BezierSplines::GetPointIdentificationEvenlly(float t)
{
    return GetPointIdentificatorFromDistance(Lenght() * engine::math::Clamp01(t));
}

std::pair<int, float> BezierSplines::GetPointIdentificationUnEvenlly(float t) const
{
    // The end is handled apart because scaling t = 1 would give an index one past the last curve.
    // Below it each curve gets an equal share of t whatever its length: with two curves, 0.75
    // scales to 1.5 and gives {3, 0.5}.
    if (t >= 1.f)
        return {ControlPointCount() - 4, 1.f};
    const float scaled = engine::math::Clamp01(t) * static_cast<float>(CurveCount());
    const int k = static_cast<int>(scaled);
    return {3 * k, scaled - static_cast<float>(k)};
}

Vector3 BezierSplines::LocalPoint(int k, float fraction) const
{
    if (k < 0 || k + 3 >= ControlPointCount())
        return _points.empty() ? Vector3() : _points.front();
    return Bezier::GetPoint(_points[k], _points[k + 1], _points[k + 2], _points[k + 3], fraction);
}

Vector3 BezierSplines::LocalDerivative(int k, float fraction) const
{
    if (k < 0 || k + 3 >= ControlPointCount())
        return Vector3();
    return Bezier::GetFirstDerivative(_points[k], _points[k + 1], _points[k + 2], _points[k + 3], fraction);
}

Vector3 BezierSplines::GetWorldPoint(float t)
{
    const auto [k, fraction] = GetPointIdentificationEvenlly(t);
    return GetTransform()->TransformPoint(LocalPoint(k, fraction));
}

Vector3 BezierSplines::GetWordPointByDitsance(float distance)
{
    const auto [k, fraction] = GetPointIdentificatorFromDistance(distance);
    return GetTransform()->TransformPoint(LocalPoint(k, fraction));
}

Vector3 BezierSplines::GetVelocity(float t)
{
    const auto [k, fraction] = GetPointIdentificationEvenlly(t);
    // TransformPoint also adds the object's position, so that is taken off again to leave a
    // vector. The derivative is taken over the curve's own parameter, not over t along the whole
    // spline.
    return GetTransform()->TransformPoint(LocalDerivative(k, fraction)) - GetTransform()->Position();
}

Vector3 BezierSplines::GetDirection(float t)
{
    return GetVelocity(t).Normalized();
}

void BezierSplines::SetControlPoint(int index, Vector3 point)
{
    if (index < 0 || index >= ControlPointCount())
        return;
    _lenght = NaN;
    // A joint carries its two handles along, which keeps the shape around it. The delta has to be
    // taken before the joint is overwritten below.
    if (index % 3 == 0)
    {
        const Vector3 delta = point - _points[static_cast<size_t>(index)];
        if (index > 0)
            _points[static_cast<size_t>(index - 1)] += delta;
        if (index + 1 < ControlPointCount())
            _points[static_cast<size_t>(index + 1)] += delta;
    }
    _points[static_cast<size_t>(index)] = point;
    EnforceMode(index);
}

void BezierSplines::SetWorldControlPoint(int index, Vector3 point)
{
    SetControlPoint(index, GetTransform()->InverseTransformPoint(point));
}

void BezierSplines::SetControlPointMode(int index, BezierControlPointMode mode)
{
    const int joint = (index + 1) / 3;
    if (index < 0 || joint >= static_cast<int>(_modes.size()))
        return;
    _modes[static_cast<size_t>(joint)] = mode;
    // The index still matters after the joint is found: for aligned and mirrored joints it decides
    // which handle is kept and which is moved.
    EnforceMode(index);
}

void BezierSplines::ForgetLengthsAround(int index)
{
    // The rules move handles of this joint and, when smoothed, of both neighbouring joints: every
    // curve touching those handles, two on each side of the joint, is measured again.
    const int joint = (index + 1) / 3;
    for (int curve = joint - 2; curve <= joint + 1; ++curve)
        if (curve >= 0 && curve < static_cast<int>(_curvesLenght.size()))
            _curvesLenght[static_cast<size_t>(curve)] = NaN;
}

void BezierSplines::EnforceMode(int index)
{
    // A joint has a single mode, so at most one of these rules moves points for a given index.
    EnforceUtils::EnforceFree(index, _points, _modes);
    EnforceUtils::EnforceSmoothed(index, _points, _modes, _smoothed);
    EnforceUtils::EnforceAlignedAndMirrowed(index, _points, _modes);
    _lenght = NaN;
    ForgetLengthsAround(index);
}

void BezierSplines::AddCurve()
{
    const Vector3 last = _points.empty() ? Vector3() : _points.back();
    _points.push_back(last + Vector3(1.f, 0.f, 0.f));
    _points.push_back(last + Vector3(2.f, 0.f, 0.f));
    _points.push_back(last + Vector3(3.f, 0.f, 0.f));
    _modes.push_back(_modes.empty() ? BezierControlPointMode::Free : _modes.back());
    _curvesLenght.push_back(NaN);
    // The former last joint now has a handle on its far side, so its rule is applied: going from 4
    // to 7 points, that is index 3.
    EnforceMode(ControlPointCount() - 4);
    _lenght = NaN;
}

void BezierSplines::InsertCurve(int curveIndex, BezierControlPointMode controlPointMode)
{
    const int at = 3 * curveIndex;
    if (curveIndex < 0 || at >= ControlPointCount() || curveIndex > static_cast<int>(_modes.size()))
        return;
    const Vector3 joint = _points[static_cast<size_t>(at)];
    // The new curve starts as four equal points, and the old curve moves up behind it. Inserting
    // at curve 1 makes points 4 to 6 copies of point 3, and the old handle 4 becomes point 7. The
    // given mode goes to the joint at the start, while the old mode moves to the copy.
    _points.insert(_points.begin() + at + 1, 3, joint);
    _modes.insert(_modes.begin() + curveIndex, controlPointMode);
    _curvesLenght.insert(
        _curvesLenght.begin() + std::min<size_t>(static_cast<size_t>(curveIndex), _curvesLenght.size()), NaN);
    _lenght = NaN;
    // The joint the new curve starts from is the one whose handles the rules put back in line.
    EnforceMode(at);
}

void BezierSplines::RemoveCurve()
{
    // The last remaining curve can't be removed. Otherwise the final joint goes with the two
    // handles before it, and the joint before them becomes the end.
    if (CurveCount() <= 1)
        return;
    _points.resize(_points.size() - 3);
    if (!_modes.empty())
        _modes.pop_back();
    if (!_curvesLenght.empty())
        _curvesLenght.pop_back();
    _lenght = NaN;
}

void BezierSplines::RemoveAtCurve(int indexRemoveAt)
{
    if (CurveCount() <= 1 || indexRemoveAt < 0 || indexRemoveAt >= CurveCount())
        return;
    const auto first = _points.begin() + 3 * indexRemoveAt;
    _points.erase(first, first + 3);
    if (indexRemoveAt < static_cast<int>(_modes.size()))
        _modes.erase(_modes.begin() + indexRemoveAt);
    if (indexRemoveAt < static_cast<int>(_curvesLenght.size()))
        _curvesLenght.erase(_curvesLenght.begin() + indexRemoveAt);
    _lenght = NaN;
}

void BezierSplines::Reset()
{
    // One straight curve along x, with two joints and one length slot to match.
    _points = {{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, {4.f, 0.f, 0.f}};
    _modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    _curvesLenght = {NaN};
    _lenght = NaN;
}
