/*
 * Cuts a rectangle into a row or column of cells sized by weight, with optional weighted spaces
 * between them. The setters only store weights and drop the cached list of the group they change;
 * Split expands both groups into lists, caches them and turns them into fractions of their common
 * total. Counts are therefore checked when splitting, not when setting.
 */
#include "toolkit/geometry/RectSplitter.h"

#include "toolkit/geometry/MathExtensions.h"

#include <stdexcept>

namespace TamselExtra
{

std::vector<float> RectSplitter::Weight::FinalWeights() const
{
    if (type == WeightType::Unique)
        return uniqueValues;
    if (evenCount < 0)
        throw std::invalid_argument("RectSplitter weight count must not be negative");
    return std::vector<float>(static_cast<size_t>(evenCount), evenValue);
}

// Starts with one cell and no spaces, the base the other constructors then overwrite.
RectSplitter::RectSplitter()
{
    Set(cells, 1.0f, 1);
    Set(spaces, 0.0f, 0);
}

RectSplitter::RectSplitter(int cellCount, float cellWeight, float spaceWeight) : RectSplitter()
{
    Set(cells, cellWeight, cellCount);
    // One space fewer than cells, so cellCount should be at least 1: 0 would store -1 spaces,
    // which FinalWeights rejects with an exception.
    Set(spaces, spaceWeight, cellCount - 1);
}

RectSplitter::RectSplitter(bool hasSpaces, const std::vector<float>& ws) : RectSplitter()
{
    if (hasSpaces)
        SetAll(ws);
    else
    {
        Set(cells, ws);
        Set(spaces, 0.0f, 0);
    }
}

RectSplitter& RectSplitter::SetAll(float cell, int count, float space)
{
    Set(cells, cell, count);
    return Set(spaces, space, count - 1);
}

// Even positions are cells and odd ones spaces: {2, 1, 3} means cells 2 and 3 with a space of 1
// between them.
RectSplitter& RectSplitter::SetAll(const std::vector<float>& ws)
{
    std::vector<float> cellValues;
    std::vector<float> spaceValues;
    for (size_t i = 0; i < ws.size(); ++i)
        (i % 2 == 0 ? cellValues : spaceValues).push_back(ws[i]);
    Set(cells, cellValues);
    return Set(spaces, spaceValues);
}

RectSplitter& RectSplitter::SetCells(const std::vector<float>& ws)
{
    return Set(cells, ws);
}

RectSplitter& RectSplitter::SetCells(float w, int count)
{
    return Set(cells, w, count);
}

RectSplitter& RectSplitter::SetSpaces(const std::vector<float>& ws)
{
    return Set(spaces, ws);
}

RectSplitter& RectSplitter::SetSpaces(float w, int count)
{
    return Set(spaces, w, count);
}

RectSplitter& RectSplitter::SetDirection(Direction value)
{
    direction = value;
    return *this;
}

RectSplitter& RectSplitter::Set(Weight& wg, const std::vector<float>& ws)
{
    wg.uniqueValues = ws;
    wg.type = WeightType::Unique;
    return OnSet(wg);
}

RectSplitter& RectSplitter::Set(Weight& wg, float w, int count)
{
    wg.evenValue = w;
    wg.evenCount = count;
    wg.type = WeightType::Even;
    return OnSet(wg);
}

// Identifies the changed group by address, so Set must be given the member itself, not a copy.
// Skipping the reset would let Split keep using the old weights.
RectSplitter& RectSplitter::OnSet(const Weight& wg)
{
    if (&wg == &cells)
        _cellWeights.reset();
    if (&wg == &spaces)
        _spaceWeights.reset();
    return *this;
}

const std::vector<float>& RectSplitter::FinalCellWeights()
{
    if (!_cellWeights)
        _cellWeights = cells.FinalWeights();
    return *_cellWeights;
}

const std::vector<float>& RectSplitter::FinalSpaceWeights()
{
    if (!_spaceWeights)
        _spaceWeights = spaces.FinalWeights();
    return *_spaceWeights;
}

// Spaces count towards the total like cells, including any beyond the last cell, which leave a
// margin at the end. With no cells but a non-zero total the result is empty.
std::vector<engine::Rect> RectSplitter::Split(const engine::Rect& rect)
{
    const std::vector<float>& cw = FinalCellWeights();
    const std::vector<float>& sw = FinalSpaceWeights();
    float total = 0.0f;
    for (const float w : cw)
        total += w;
    for (const float w : sw)
        total += w;
    if (total == 0.0f)
        throw std::domain_error("RectSplitter total weight equal zero! BAD!");

    std::vector<engine::Rect> result;
    result.reserve(cw.size());
    float pos = 0.0f;
    for (size_t i = 0; i < cw.size(); ++i)
    {
        // pos and end are fractions of the rectangle. Cells 1 and 1 with a space of 0.5 total 2.5,
        // so the first cell spans 0 to 0.4 and the second 0.6 to 1.
        const float end = pos + cw[i] / total;
        switch (direction)
        {
        case Direction::Horizontal:
            result.push_back(MathExtensions::InnerLerp(rect, pos, 0.0f, end, 1.0f));
            break;
        case Direction::Vertical:
            result.push_back(MathExtensions::InnerLerp(rect, 0.0f, pos, 1.0f, end));
            break;
        default:
            result.push_back(rect);
            break;
        }
        // Cells without a matching space are followed directly by the next one.
        pos = end + (i < sw.size() ? sw[i] : 0.0f) / total;
    }
    return result;
}

} // namespace TamselExtra
