#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class NrbfGraph;

/// Writes an object graph in the binary object-graph format exactly as the runtime's standard binary
/// formatter does: the same records in the same order, the same object and library ids (root 1,
/// libraries numbered from the same counter when first needed, value types inline with negative ids),
/// class metadata written once per class and reused by later instances, nested objects written after the
/// object that references them in first-reference order, null runs collapsed.
class NrbfWriter
{
  public:
    /// Serialises the graph from its root into `out` (replaced). Returns false, logs an "[Nrbf]" error and
    /// leaves `out` empty when the graph is malformed (dangling node index, a value that does not fit its
    /// member type, a value type nested in itself); `error` receives the reason when given.
    static bool TryWrite(const NrbfGraph& graph, std::vector<uint8_t>& out, std::string* error = nullptr);
};

} // namespace engine
