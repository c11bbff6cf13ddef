#pragma once

#include "core/save/TrophyViewData.h"

#include <cstdint>
#include <span>
#include <vector>

/// The trophy file's one layout written and read straight from the record, without the object graph:
/// the same bytes the graph writer produces, in a fraction of the time (a model holds ten thousand
/// vertices, which the graph makes forty thousand objects of).
class TrophyCodec
{
  public:
    /// Serialises the record into `out` (replaced).
    static void Write(const TrophyViewData& trophy, std::vector<uint8_t>& out);
    /// Reads a file that is exactly what `Write` makes of some record (bytes after the end record aside)
    /// into `out`. False, `out` untouched, for anything else: a damaged file, or one another writer laid
    /// out otherwise, which the graph reader then judges.
    static bool TryRead(std::span<const uint8_t> bytes, TrophyViewData& out);
};
