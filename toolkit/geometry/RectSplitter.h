#pragma once

#include "engine/math/Rect.h"

#include <optional>
#include <vector>

namespace TamselExtra
{

/// Cuts a rectangle into a row or column of cells sized by weights, with weighted spaces between them.
/// Every setter returns the splitter itself so calls chain.
class RectSplitter
{
  public:
    enum class Direction
    {
        Horizontal = 0,
        Vertical = 1
    };

    enum class WeightType
    {
        Even = 0,
        Unique = 1
    };

    /// A weight list: either explicit values or one value repeated.
    class Weight
    {
      public:
        WeightType type = WeightType::Even;
        std::vector<float> uniqueValues;
        float evenValue = 0.0f;
        int evenCount = 1;

        /// Copy of uniqueValues, or evenCount copies of evenValue; throws std::invalid_argument for a
        /// negative evenCount.
        std::vector<float> FinalWeights() const;
    };

    /// One cell of weight 1 and no spaces: the whole rectangle.
    RectSplitter();
    /// cellCount cells of cellWeight separated by spaces of spaceWeight.
    RectSplitter(int cellCount, float cellWeight, float spaceWeight);
    /// With hasSpaces, ws alternates cell and space weights; otherwise ws are the cell weights alone.
    RectSplitter(bool hasSpaces, const std::vector<float>& ws);

    RectSplitter& SetAll(float cell, int count, float space);
    /// Even positions are cell weights, odd positions space weights.
    RectSplitter& SetAll(const std::vector<float>& ws);
    RectSplitter& SetCells(const std::vector<float>& ws);
    RectSplitter& SetCells(float w, int count);
    RectSplitter& SetSpaces(const std::vector<float>& ws);
    RectSplitter& SetSpaces(float w, int count);
    RectSplitter& SetDirection(Direction value);
    RectSplitter& Set(Weight& wg, const std::vector<float>& ws);
    RectSplitter& Set(Weight& wg, float w, int count);
    /// Drops the cached final list of whichever of cells and spaces wg is.
    RectSplitter& OnSet(const Weight& wg);

    /// The cell weights, built on first use and cached until the cells change.
    const std::vector<float>& FinalCellWeights();
    /// The space weights, built on first use and cached until the spaces change.
    const std::vector<float>& FinalSpaceWeights();

    /// One rectangle per cell weight, in order from the min edge; throws std::domain_error when the
    /// weights sum to 0.
    std::vector<engine::Rect> Split(const engine::Rect& rect);

    Direction direction = Direction::Horizontal;
    Weight cells;
    Weight spaces;

  private:
    std::optional<std::vector<float>> _cellWeights;
    std::optional<std::vector<float>> _spaceWeights;
};

} // namespace TamselExtra
