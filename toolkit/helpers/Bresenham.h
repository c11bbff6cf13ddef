#pragma once

#include "engine/math/Vector2Int.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace TamselExtra
{

/// Integer cells of a segment between two grid cells, plain or with the extra cells an anti-aliased
/// line would shade.
class Bresenham
{
  public:
    Bresenham() = delete;

    /// A lazy walk over the cells of one segment; it is read once and cannot be restarted.
    class Walk
    {
      public:
        /// Input iterator over the walk; advancing it advances the walk itself.
        class Iterator
        {
          public:
            using iterator_category = std::input_iterator_tag;
            using value_type = engine::Vector2Int;
            using difference_type = std::ptrdiff_t;
            using pointer = const engine::Vector2Int*;
            using reference = const engine::Vector2Int&;

            Iterator() = default;
            explicit Iterator(Walk* walk) : m_walk(walk) {}
            reference operator*() const { return m_walk->Current(); }
            Iterator& operator++()
            {
                if (!m_walk->MoveNext())
                    m_walk = nullptr;
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_walk == b.m_walk; }

          private:
            Walk* m_walk = nullptr;
        };

        Walk(engine::Vector2Int from, engine::Vector2Int to, bool antiAliased);

        /// Moves to the next cell; false when the walk is over.
        bool MoveNext();
        /// The cell MoveNext moved to.
        const engine::Vector2Int& Current() const { return m_current; }

        /// Starts reading (moves to the first cell not yet read).
        Iterator begin()
        {
            Iterator it(this);
            return MoveNext() ? it : Iterator();
        }
        Iterator end() { return Iterator(); }

      private:
        void Step();
        void StepAntiAliased();
        void Push(int64_t x, int64_t y);

        // 64-bit state so that far-apart cells cannot overflow the error terms.
        int64_t m_x, m_y, m_toX, m_toY;
        int64_t m_dx, m_dy, m_sx, m_sy, m_err, m_ed;
        bool m_antiAliased;
        bool m_done = false;
        engine::Vector2Int m_pending[3];
        int m_pendingCount = 0;
        int m_pendingRead = 0;
        engine::Vector2Int m_current;
    };

    /// The cells of the segment, from first and to last.
    static Walk SegmentCoordinates(engine::Vector2Int from, engine::Vector2Int to)
    {
        return Walk(from, to, false);
    }
    /// The cells of an anti-aliased segment: the main cells and, at each step, the shaded neighbour.
    static Walk SegmentCoordinatesAA(engine::Vector2Int from, engine::Vector2Int to)
    {
        return Walk(from, to, true);
    }
};

} // namespace TamselExtra
