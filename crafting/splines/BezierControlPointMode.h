#pragma once

/// How the two handles of a spline joint are kept in line when a point moves.
enum class BezierControlPointMode
{
    Free = 0,
    Aligned = 1,
    Mirrored = 2,
    Smoothed = 3
};
