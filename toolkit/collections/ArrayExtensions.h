#pragma once

#include "engine/core/Text.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "toolkit/collections/CollectionError.h"
#include "toolkit/collections/DefaultComparer.h"
#include "toolkit/helpers/MathUtils.h"
#include "toolkit/helpers/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace TamselExtra
{

/// Helpers over sequences, lists and dictionaries. A "list" is any random-access sized range (its
/// indexed forms throw `CollectionError` when empty); any other input range is a "sequence" and
/// gives the default value instead.
class ArrayExtensions
{
  public:
    ArrayExtensions() = delete;

    template <typename R> using Element = std::ranges::range_value_t<R>;
    /// Seed text of an element; no text falls back to the element's hash code.
    template <typename T> using SeedFunc = std::function<std::optional<std::string>(const T&)>;
    /// Seed text of an element at a position; no text falls back to hash code and position.
    template <typename T> using IndexedSeedFunc = std::function<std::optional<std::string>(const T&, int)>;

    template <typename R>
    static constexpr bool IsList =
        std::ranges::random_access_range<const R>&& std::ranges::sized_range<const R>;

    /// The element at i clamped to the valid indices.
    template <std::ranges::input_range R> static Element<R> GetClamped(const R& l, int i)
    {
        const int count = CountOf(l);
        return ElementAt(l, engine::math::Clamp(i, 0, count - 1));
    }

    /// The element at i wrapped into the valid indices.
    template <std::ranges::input_range R> static Element<R> GetRepeat(const R& l, int i)
    {
        return ElementAt(l, MathUtils::Repeat(i, CountOf(l)));
    }

    /// The element at i bouncing between the first and the last.
    template <std::ranges::input_range R> static Element<R> GetPingPong(const R& l, int i)
    {
        const float bounced = MathUtils::PingPong(static_cast<float>(i), CountOf(l) - 1);
        return ElementAt(l, static_cast<int>(bounced));
    }

    /// The element at i, or `defaultVal` outside the list.
    template <std::ranges::input_range R>
    requires IsList<R>
    static Element<R> TryGet(const R& l, int i, const Element<R>& defaultVal = Element<R>())
    {
        if (i < 0 || i >= CountOf(l))
            return defaultVal;
        return std::ranges::begin(l)[i];
    }

    /// An element at a uniformly drawn index; the default value when empty.
    template <std::ranges::input_range R> static Element<R> GetRandom(const R& l)
    {
        const int count = CountOf(l);
        if (count == 0)
            return Element<R>();
        return SkipFirst(l, engine::Random::Shared().Range(0, count));
    }

    /// The first element of the seeded order; the default value when empty.
    template <std::ranges::input_range R>
    static Element<R> GetRandom(const R& l, const SeedFunc<Element<R>>& seedFunc)
    {
        std::vector<Element<R>> order = SeededShuffle(l, seedFunc);
        return order.empty() ? Element<R>() : std::move(order.front());
    }

    /// The first element of the indexed seeded order; the default value when empty.
    template <std::ranges::input_range R>
    static Element<R> GetRandom(const R& l, const IndexedSeedFunc<Element<R>>& seedFunc)
    {
        std::vector<std::pair<std::string, Element<R>>> keyed;
        int position = 0;
        for (const auto& element : l)
        {
            std::optional<std::string> seed = seedFunc ? seedFunc(element, position) : std::nullopt;
            if (!seed)
                seed = engine::ToText(FallbackHashCode(element)) + engine::ToText(position);
            keyed.emplace_back(StringUtils::FastHash(*seed), element);
            ++position;
        }
        if (keyed.empty())
            return Element<R>();
        SortByKey(keyed);
        return std::move(keyed.front().second);
    }

    /// The first `count` elements of the seeded order (all of them when there are fewer).
    template <std::ranges::input_range R>
    static std::vector<Element<R>> GetRandom(const R& l, int count, const SeedFunc<Element<R>>& seedFunc)
    {
        std::vector<Element<R>> order = SeededShuffle(l, seedFunc);
        if (count < static_cast<int>(order.size()))
            order.resize(static_cast<size_t>(std::max(count, 0)));
        return order;
    }

    /// The elements ordered by the hash of their seed texts, stably; the same elements with the
    /// same seeds give the same order whatever order they come in.
    template <std::ranges::input_range R>
    static std::vector<Element<R>> SeededShuffle(const R& l, const SeedFunc<Element<R>>& seedFunc)
    {
        std::vector<std::pair<std::string, Element<R>>> keyed;
        for (const auto& element : l)
        {
            std::optional<std::string> seed = seedFunc ? seedFunc(element) : std::nullopt;
            if (!seed)
                seed = engine::ToText(FallbackHashCode(element));
            keyed.emplace_back(StringUtils::FastHash(*seed), element);
        }
        SortByKey(keyed);
        std::vector<Element<R>> order;
        order.reserve(keyed.size());
        for (auto& entry : keyed)
            order.push_back(std::move(entry.second));
        return order;
    }

    /// The elements ordered by a uniform key drawn for each, stably.
    template <std::ranges::input_range R> static std::vector<Element<R>> RandomShuffle(const R& l)
    {
        std::vector<std::pair<float, Element<R>>> keyed;
        for (const auto& element : l)
            keyed.emplace_back(engine::Random::Shared().Value(), element);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Element<R>> order;
        order.reserve(keyed.size());
        for (auto& entry : keyed)
            order.push_back(std::move(entry.second));
        return order;
    }

    /// The share of elements for which `pred` holds (none without `pred`), rounded to `rounds`
    /// decimals (halves to even) when `rounds` is 0 or more; not a number for an empty sequence.
    template <std::ranges::input_range R>
    static float RatioOf(const R& arr, const std::function<bool(const Element<R>&)>& pred, int rounds = -1)
    {
        int n = 0;
        int k = 0;
        for (const auto& element : arr)
        {
            ++n;
            if (pred && pred(element))
                ++k;
        }
        if (n == 0)
            return std::numeric_limits<float>::quiet_NaN();
        const float ratio = static_cast<float>(k) / static_cast<float>(n);
        if (rounds < 0)
            return ratio;
        // Past 15 decimals a double carries nothing more to round.
        const double power = std::pow(10.0, std::min(rounds, 15));
        return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * power) / power);
    }

    /// The stored value, or `defaultOverride` when the key is missing.
    template <typename D, typename K>
    static auto GetOrDefault(const D& dict, const K& key,
                             const typename D::mapped_type& defaultOverride = typename D::mapped_type()) ->
        typename D::mapped_type
    {
        const auto found = dict.find(key);
        return found != dict.end() ? found->second : defaultOverride;
    }

    /// The stored value, or the result of `defaultFunc` (the default value without one); the
    /// fallback is not stored.
    template <typename D, typename K>
    static auto GetOrDefaultFunc(const D& dict, const K& key,
                                 const std::function<typename D::mapped_type()>& defaultFunc) ->
        typename D::mapped_type
    {
        const auto found = dict.find(key);
        if (found != dict.end())
            return found->second;
        return defaultFunc ? defaultFunc() : typename D::mapped_type();
    }

  private:
    template <typename R> static int CountOf(const R& l)
    {
        if constexpr (std::ranges::sized_range<const R>)
            return static_cast<int>(std::ranges::size(l));
        else
            return static_cast<int>(std::ranges::distance(l));
    }

    /// Indexed read: a list throws outside its indices, a sequence gives the default value.
    template <typename R> static Element<R> ElementAt(const R& l, int i)
    {
        if constexpr (IsList<R>)
        {
            if (i < 0 || i >= CountOf(l))
                throw CollectionError(CollectionError::Kind::ArgumentOutOfRange, "index");
            return std::ranges::begin(l)[i];
        }
        else
            return SkipFirst(l, i);
    }

    /// The first element after skipping `n` (none skipped when n is negative), or the default value.
    template <typename R> static Element<R> SkipFirst(const R& l, int n)
    {
        auto it = std::ranges::begin(l);
        const auto end = std::ranges::end(l);
        for (int skipped = 0; skipped < n && it != end; ++skipped)
            ++it;
        return it != end ? Element<R>(*it) : Element<R>();
    }

    /// The element's hash code for seeds: the stable default where the type has one; otherwise
    /// (pointers) the address, which like any identity hash differs between runs.
    template <typename T> static int32_t FallbackHashCode(const T& element)
    {
        if constexpr (StableHashable<T>)
            return DefaultComparer<T>::HashCode(element);
        else if constexpr (std::is_pointer_v<T>)
        {
            const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(element));
            return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
        }
        else
        {
            static_assert(std::is_pointer_v<T>, "seeded picks need a stable hash code or a seed text");
            return 0;
        }
    }

    template <typename T> static void SortByKey(std::vector<std::pair<std::string, T>>& keyed)
    {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
};

} // namespace TamselExtra
