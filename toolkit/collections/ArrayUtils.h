#pragma once

#include "engine/math/Vector2.h"
#include "toolkit/collections/Array2D.h"

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <vector>

namespace TamselExtra
{

/// Conversions between one- and two-dimensional arrays, content scaling and small sequence
/// adapters. The forms taking `nonAlloc` write into it when its size fits and replace it by a
/// fresh array otherwise, so a caller that converts every frame allocates only once.
class ArrayUtils
{
  public:
    ArrayUtils() = delete;

    template <typename R> using Element = std::ranges::range_value_t<R>;

    /// width x ceil(length / width) cells, element i at (i mod width, i div width). A width of 0
    /// or less gives an empty array.
    template <std::ranges::random_access_range R> static Array2D<Element<R>> To2D(const R& arr, int width)
    {
        Array2D<Element<R>> result;
        To2D(arr, width, result);
        return result;
    }

    /// To2D into `nonAlloc`: cells past the end of the source keep what they held when it is reused.
    template <std::ranges::random_access_range R>
    static Array2D<Element<R>>& To2D(const R& arr, int width, Array2D<Element<R>>& nonAlloc)
    {
        return To2D(
            arr, width, [](const Element<R>& e) { return e; }, nonAlloc);
    }

    /// To2D with every element passed through `convert`.
    template <std::ranges::random_access_range R, typename F>
    requires std::invocable < const F&, const Element<R>
    & > static auto To2D(const R& arr, int width, const F& convert)
    {
        Array2D<std::invoke_result_t<const F&, const Element<R>&>> result;
        To2D(arr, width, convert, result);
        return result;
    }

    template <std::ranges::random_access_range R, typename F, typename TOut>
    requires std::invocable < const F&, const Element<R>
    & > static Array2D<TOut>& To2D(const R& arr, int width, const F& convert, Array2D<TOut>& nonAlloc)
    {
        const auto length = static_cast<int>(std::ranges::size(arr));
        // A width of 0 has no rows to fill; the division below needs a positive width.
        const int w = width > 0 ? width : 0;
        const int height = w > 0 ? static_cast<int>((static_cast<int64_t>(length) + w - 1) / w) : 0;
        if (nonAlloc.Width() != w || nonAlloc.Height() != height)
            nonAlloc = Array2D<TOut>(w, height);
        if (w == 0)
            return nonAlloc;
        auto it = std::ranges::begin(arr);
        for (int i = 0; i < length; ++i, ++it)
            nonAlloc(i % w, i / w) = convert(*it);
        return nonAlloc;
    }

    /// The cells flattened, cell (x, y) at x + y x width.
    template <typename T> static std::vector<T> To1D(const Array2D<T>& arr2)
    {
        std::vector<T> result;
        To1D(arr2, result);
        return result;
    }

    template <typename T> static std::vector<T>& To1D(const Array2D<T>& arr2, std::vector<T>& nonAlloc)
    {
        return To1D(
            arr2, [](const T& e) { return e; }, nonAlloc);
    }

    template <typename T, typename F>
    requires std::invocable<const F&, const T&>
    static auto To1D(const Array2D<T>& arr2, const F& convert)
    {
        std::vector<std::invoke_result_t<const F&, const T&>> result;
        To1D(arr2, convert, result);
        return result;
    }

    template <typename T, typename F, typename TOut>
    requires std::invocable<const F&, const T&>
    static std::vector<TOut>& To1D(const Array2D<T>& arr2, const F& convert, std::vector<TOut>& nonAlloc)
    {
        const int width = arr2.Width();
        const int height = arr2.Height();
        const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
        if (nonAlloc.size() != size)
            nonAlloc = std::vector<TOut>(size);
        for (int x = 0; x < width; ++x)
        {
            for (int y = 0; y < height; ++y)
                nonAlloc[static_cast<size_t>(x + y * width)] = convert(arr2(x, y));
        }
        return nonAlloc;
    }

    /// An array of the source's size holding `conversion` of every cell; default cells when
    /// `conversion` is empty.
    template <typename TOut, typename TIn>
    static Array2D<TOut> Convert(const Array2D<TIn>& arr,
                                 const std::function<TOut(const std::type_identity_t<TIn>&)>& conversion)
    {
        Array2D<TOut> result;
        Convert(arr, conversion, result);
        return result;
    }

    template <typename TOut, typename TIn>
    static Array2D<TOut>& Convert(const Array2D<TIn>& arr,
                                  const std::function<TOut(const std::type_identity_t<TIn>&)>& conversion,
                                  Array2D<TOut>& nonAlloc)
    {
        if (nonAlloc.Width() != arr.Width() || nonAlloc.Height() != arr.Height())
            nonAlloc = Array2D<TOut>(arr.Width(), arr.Height());
        for (int x = 0; x < arr.Width(); ++x)
        {
            for (int y = 0; y < arr.Height(); ++y)
                nonAlloc(x, y) = conversion ? conversion(arr(x, y)) : TOut();
        }
        return nonAlloc;
    }

    /// The content scaled by `scale` about `normPivot` (a share of the size, (0.5, 0.5) when
    /// none): result cell (i, j) takes source cell (px + (i - px) / scale, py + (j - py) / scale)
    /// truncated toward zero, or `defaultVal` where that falls outside the source (or is not a
    /// number, as with a scale of 0).
    template <typename T>
    static Array2D<T> Scale2DContent(const Array2D<T>& arr, float scale,
                                     std::optional<engine::Vector2> normPivot = std::nullopt,
                                     const T& defaultVal = T())
    {
        Array2D<T> result(arr.Width(), arr.Height());
        Scale2DContent(arr, scale, normPivot, defaultVal, result);
        return result;
    }

    /// Scale2DContent into `nonAlloc`, which is replaced when its size differs from the source's.
    template <typename T>
    static Array2D<T>& Scale2DContent(const Array2D<T>& arr, float scale,
                                      std::optional<engine::Vector2> normPivot, const T& defaultVal,
                                      Array2D<T>& nonAlloc)
    {
        const int w = arr.Width();
        const int h = arr.Height();
        if (nonAlloc.Width() != w || nonAlloc.Height() != h)
            nonAlloc = Array2D<T>(w, h);
        const engine::Vector2 pivot = normPivot.value_or(engine::Vector2(0.5f, 0.5f));
        const float px = pivot.x * static_cast<float>(w);
        const float py = pivot.y * static_cast<float>(h);
        for (int i = 0; i < w; ++i)
        {
            for (int j = 0; j < h; ++j)
            {
                // Bounds are tested on the truncated float, so huge or non-finite coordinates never
                // reach the integer conversion.
                const float sx = std::trunc(px + (static_cast<float>(i) - px) / scale);
                const float sy = std::trunc(py + (static_cast<float>(j) - py) / scale);
                const bool inside =
                    sx >= 0.0f && sx < static_cast<float>(w) && sy >= 0.0f && sy < static_cast<float>(h);
                nonAlloc(i, j) = inside ? arr(static_cast<int>(sx), static_cast<int>(sy)) : defaultVal;
            }
        }
        return nonAlloc;
    }

    /// Everything the iterator range still yields, in order.
    template <std::input_iterator I, std::sentinel_for<I> S>
    static std::vector<std::iter_value_t<I>> ToList(I first, S last)
    {
        std::vector<std::iter_value_t<I>> list;
        for (; first != last; ++first)
            list.push_back(*first);
        return list;
    }

    /// Everything an enumerator (MoveNext / Current) still yields, in order.
    template <typename E>
    requires requires(E& e)
    {
        {
            e.MoveNext()
            } -> std::convertible_to<bool>;
        e.Current();
    }
    static auto ToList(E& enu)
    {
        std::vector<std::remove_cvref_t<decltype(enu.Current())>> list;
        while (enu.MoveNext())
            list.push_back(enu.Current());
        return list;
    }

    /// A sequence of exactly the one item.
    template <typename T> static std::array<T, 1> FromItemToIEnumerable(T item) { return {std::move(item)}; }
};

} // namespace TamselExtra
