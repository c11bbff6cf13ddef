#pragma once

/// The unit tables of the big-number display.
enum class UnitStyle
{
    aabb = 0, ///< "K", "M", "B", "T", then letter pairs "aa" .. "ek"
    e = 1,    ///< "K", "M", "B", "T", then "e15" .. "e313"
    DuTr = 2  ///< named suffixes "k", "m", "b", ... "Du", "Tr", ... "Ce" (the default)
};
