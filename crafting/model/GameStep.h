#pragma once

/// The crafting steps of a level, in order; stored as an integer.
enum class GameStep : int
{
    IncreaseSize = 0,
    Hammer = 1,
    Polish = 2,
    Paint = 3,
    Pod = 4,
    Review = 5,
    Test = 6,
};
