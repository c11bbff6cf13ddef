#pragma once

#include "core/save/CustomVector4.h"

#include <string>
#include <vector>

/// The stored trophy of one level: the finished model as the trophy room shows it. Fields in file order.
class TrophyViewData
{
  public:
    /// Vertex colours of the model mesh, one per vertex in vertex order.
    std::vector<CustomVector4> colors;
    /// Texture channel 1 of the model mesh, one per vertex.
    std::vector<CustomVector4> uvs;
    /// Material colours as "#" and eight upper-case hex digits RRGGBBAA.
    std::string mainColor;
    std::string tintColor;
    std::string diffuseColor;
    /// Position of the pattern in the pattern shop's list; -1 when not found.
    int patternId = 0;
    /// Pattern angle of the model's property block.
    float patternAngle = 0;
    /// The level's id text; set again on loading.
    std::string levelName;
    /// The level's position in the level list.
    int levelId = -1;
    int starsCount = 0;
    bool isBonusLevel = false;
    /// Selects the won or the lost trophy shape.
    bool isLevelSuccess = false;

    bool operator==(const TrophyViewData& other) const = default;
};
