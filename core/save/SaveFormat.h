#pragma once

#include "core/save/DataStoreAge.h"
#include "core/storage/BinarySerializer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// The game save's and the trophy files' record layouts in the runtime's binary object-graph format:
/// root class "DataStoreAge+Data" over a Dictionary<string, object>, and root class "TrophyViewData".
class SaveFormat
{
  public:
    /// Library name written into the class records of the game's own types (the storages write the same).
    static constexpr const char* Library = BinarySerializer::Library;

    /// Serialises the save record, straight from the key table where it can (an older trophy list holding
    /// trophies goes through the object graph). False (error set) when the record cannot be written.
    static bool TryWriteData(const DataStoreAge::Data& data, std::vector<uint8_t>& out, std::string* error);
    /// The save record read through the general object graph only.
    static bool TryReadDataThroughGraph(std::span<const uint8_t> bytes, DataStoreAge::Data& out,
                                        std::string* error);
    /// The save record written through the general object graph: what the direct codec must match.
    static bool TryWriteDataThroughGraph(const DataStoreAge::Data& data, std::vector<uint8_t>& out,
                                         std::string* error);
    /// Reads a save record; `out` is replaced only on success. A file in the layout the game writes is
    /// read straight into the key table; any other goes through the object graph. Entries of a kind the save
    /// never holds are skipped with a warning; a stream that does not parse or whose root is another class
    /// fails.
    static bool TryReadData(std::span<const uint8_t> bytes, DataStoreAge::Data& out, std::string* error);

    /// Serialises one trophy record (straight from the record; never fails).
    static bool TryWriteTrophy(const TrophyViewData& trophy, std::vector<uint8_t>& out, std::string* error);
    /// Reads one trophy record; `out` is replaced only on success. A file in the layout the game writes
    /// is read straight into the record; any other goes through the object graph and its checks.
    static bool TryReadTrophy(std::span<const uint8_t> bytes, TrophyViewData& out, std::string* error);

    /// The trophy record written through the general object graph: what the direct codec must match
    /// byte for byte (tests and tools compare the two).
    static bool TryWriteTrophyThroughGraph(const TrophyViewData& trophy, std::vector<uint8_t>& out,
                                           std::string* error);
    /// The trophy record read through the general object graph only.
    static bool TryReadTrophyThroughGraph(std::span<const uint8_t> bytes, TrophyViewData& out,
                                          std::string* error);
};
