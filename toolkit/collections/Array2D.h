#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace TamselExtra
{

/// A rectangular two-dimensional array: the first dimension is the width (x, the column), the
/// second the height (y, the row). Cell (x, y) is stored at x + y x width.
template <typename T> class Array2D
{
  public:
    Array2D() = default;
    /// A width x height array of default values; negative sizes count as 0.
    Array2D(int width, int height)
        : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
          m_cells(static_cast<size_t>(m_width) * static_cast<size_t>(m_height))
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// The size of dimension 0 (width) or 1 (height).
    int GetLength(int dimension) const { return dimension == 0 ? m_width : m_height; }

    typename std::vector<T>::reference operator()(int x, int y)
    {
        assert(x >= 0 && x < m_width && y >= 0 && y < m_height && "Array2D cell out of range");
        return m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
    }

    typename std::vector<T>::const_reference operator()(int x, int y) const
    {
        assert(x >= 0 && x < m_width && y >= 0 && y < m_height && "Array2D cell out of range");
        return m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
    }

    /// The cells in storage order.
    const std::vector<T>& Cells() const { return m_cells; }

    bool operator==(const Array2D& other) const = default;

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<T> m_cells;
};

} // namespace TamselExtra
