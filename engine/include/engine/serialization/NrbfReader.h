#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine
{

class NrbfGraph;

/// What a read accepts.
struct NrbfReadOptions
{
    /// Class names an input may instantiate: a full name, or a name up to its generic argument list
    /// ("EventNumber`1" accepts every EventNumber`1[[...]]). A class record of any other name fails the read.
    std::vector<std::string> allowedClasses;
    /// Whether objects may reference each other in a cycle; the game's graphs are trees and shared leaves.
    bool allowCycles = false;
    /// Budget of array elements plus class members over the whole input; bounds memory for tiny inputs
    /// that declare long runs of nulls.
    size_t maxSlots = size_t(1) << 19;
    /// Deepest nesting of objects written inline (value types, nested arrays).
    int maxDepth = 64;
    /// Bytes the read may build per byte of input, on top of `baseBytes`: every node, member, element
    /// and text counts, so class metadata reused by many instances costs its names once per instance.
    /// A legitimate stream builds at most about 200 bytes per input byte (one-byte members of a
    /// reused class); past the budget the read fails.
    size_t bytesPerInputByte = 256;
    /// Bytes any read may build whatever its size (room for the runs of nulls the slot budget allows).
    size_t baseBytes = size_t(32) << 20;
};

/// Reads the binary object-graph format strictly: every length, count and id is checked against the
/// remaining input and the ids seen, classes must be allowed, references must resolve, texts must be
/// UTF-8, names the writer needs must not be empty, and what it builds stays within the byte budget.
/// Bytes after the end record are ignored.
class NrbfReader
{
  public:
    /// Parses `data` into `out` (replaced only on success). On malformed input returns false and logs an
    /// "[Nrbf]" error naming the reason and the byte offset; `error` receives it when given.
    static bool TryRead(std::span<const uint8_t> data, const NrbfReadOptions& options, NrbfGraph& out,
                        std::string* error = nullptr);
};

} // namespace engine
