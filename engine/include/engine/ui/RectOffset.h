#pragma once

namespace engine
{

template <typename T> class TypeBuilder;

/// Padding inside a rectangle, canvas units.
struct RectOffset
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    /// left + right.
    int Horizontal() const { return left + right; }
    /// top + bottom.
    int Vertical() const { return top + bottom; }

    static void RegisterFields(TypeBuilder<RectOffset>& t);
};

} // namespace engine
