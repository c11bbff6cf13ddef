/*
 * Walks the grid cells of a segment with integer error terms, computing them only as they are
 * read. MoveNext runs one round of the plain or the anti-aliased algorithm, which puts cells in a
 * small buffer through Push, and then hands them out one at a time. The constructor sets up the
 * deltas and error that the chosen step method expects.
 */
#include "toolkit/helpers/Bresenham.h"

#include <cmath>
#include <cstdlib>

namespace TamselExtra
{

Bresenham::Walk::Walk(engine::Vector2Int from, engine::Vector2Int to, bool antiAliased)
    : m_x(from.x), m_y(from.y), m_toX(to.x), m_toY(to.y), m_antiAliased(antiAliased)
{
    m_dx = std::llabs(m_toX - m_x);
    m_sx = m_x < m_toX ? 1 : -1;
    m_sy = m_y < m_toY ? 1 : -1;
    if (antiAliased)
    {
        m_dy = std::llabs(m_toY - m_y);
        m_err = m_dx - m_dy;
        // This is the segment length cut to an integer, such as 5 for 3 by 4, and serves as the
        // limit for adding a neighbour cell.
        m_ed = m_dx + m_dy == 0
                   ? 1
                   : static_cast<int64_t>(std::sqrt(static_cast<double>(m_dx) * static_cast<double>(m_dx) +
                                                    static_cast<double>(m_dy) * static_cast<double>(m_dy)));
    }
    else
    {
        // m_dy is negative in plain mode but positive in anti-aliased mode, so the two step
        // methods can't be swapped over the same state.
        m_dy = -std::llabs(m_toY - m_y);
        m_err = m_dx + m_dy;
        m_ed = 0;
    }
}

void Bresenham::Walk::Push(int64_t x, int64_t y)
{
    // A round pushes one main cell and at most two neighbours, which the three slots just hold.
    m_pending[m_pendingCount++] = engine::Vector2Int(static_cast<int>(x), static_cast<int>(y));
}

bool Bresenham::Walk::MoveNext()
{
    // m_done is read only once the buffer is empty, so the cells of the last round still come out.
    if (m_pendingRead == m_pendingCount)
    {
        if (m_done)
            return false;
        // One round of the line algorithm at a time; its cells are handed out one by one.
        m_pendingCount = 0;
        m_pendingRead = 0;
        if (m_antiAliased)
            StepAntiAliased();
        else
            Step();
    }
    m_current = m_pending[m_pendingRead++];
    return true;
}

void Bresenham::Walk::Step()
{
    Push(m_x, m_y);
    if (m_x == m_toX && m_y == m_toY)
    {
        m_done = true;
        return;
    }
    // Both tests use the error from before either move, so one round can step diagonally. From
    // (0,0) to (3,1) the cells are (0,0), (1,0), (2,1) and (3,1).
    const int64_t e2 = 2 * m_err;
    if (e2 >= m_dy)
    {
        m_err += m_dy;
        m_x += m_sx;
    }
    if (e2 <= m_dx)
    {
        m_err += m_dx;
        m_y += m_sy;
    }
}

void Bresenham::Walk::StepAntiAliased()
{
    Push(m_x, m_y);
    const int64_t e2 = m_err;
    // The first branch may advance m_x, but the second neighbour must be placed from the old
    // column.
    const int64_t x2 = m_x;
    if (2 * e2 >= -m_dx)
    {
        if (m_x == m_toX)
        {
            m_done = true;
            return;
        }
        if (e2 + m_dy < m_ed)
            Push(m_x, m_y + m_sy);
        m_err -= m_dy;
        m_x += m_sx;
    }
    if (2 * e2 <= m_dy)
    {
        if (m_y == m_toY)
        {
            m_done = true;
            return;
        }
        if (m_dx - e2 < m_ed)
            Push(x2 + m_sx, m_y);
        m_err += m_dx;
        m_y += m_sy;
    }
}

} // namespace TamselExtra
