#pragma once

#include "core/save/DataStoreAge.h"

#include <cstdint>
#include <span>
#include <vector>

/// The game save's layout written straight from the key table, without the object graph: the same
/// bytes the graph writer produces for the same record.
class SaveDataCodec
{
  public:
    /// Serialises the record into `out` (replaced). False, `out` empty, for what only the graph writer
    /// lays out (the older trophy list holding trophies, bookkeeping no dictionary has).
    static bool TryWrite(const DataStoreAge::Data& data, std::vector<uint8_t>& out);
    /// Reads a file that is exactly what `TryWrite` makes of some record (bytes after the end record
    /// aside) into `out`. False, `out` untouched, for anything else, which the graph reader then judges.
    static bool TryRead(std::span<const uint8_t> bytes, DataStoreAge::Data& out);
};
