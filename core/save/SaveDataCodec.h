#pragma once

#include "core/save/DataStoreAge.h"

#include <cstdint>
#include <vector>

/// The game save's layout written straight from the key table, without the object graph: the same
/// bytes the graph writer produces for the same record.
class SaveDataCodec
{
  public:
    /// Serialises the record into `out` (replaced). False, `out` empty, for what only the graph writer
    /// lays out (the older trophy list holding trophies, bookkeeping no dictionary has).
    static bool TryWrite(const DataStoreAge::Data& data, std::vector<uint8_t>& out);
};
