#pragma once

#include "engine/object/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string>

/// What a finished test area hands to the trophy room: the ball's look and the level's result.
struct TrophyResultData
{
    /// The ball's mesh holder.
    engine::Ref<engine::MeshFilter> MeshFilter;
    /// The ball's renderer.
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    /// Stars stored with the trophy (area stars rounded up plus the work bonuses).
    int StarsCount = 0;
    /// Index of the level in the level list.
    int LevelId = 0;
    /// The level's id text.
    std::string LevelName;
    /// The area gave its full two stars.
    bool IsTrophySuccess = false;
};
