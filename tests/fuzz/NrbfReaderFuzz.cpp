// Feeds arbitrary bytes to the object-graph reader. Whatever it accepts must write back, and what was
// written must read back to the same bytes again.
#include "engine/core/Console.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace
{

engine::NrbfReadOptions Options()
{
    engine::NrbfReadOptions options;
    options.allowedClasses = engine::NrbfCollections::AllowedClasses();
    for (const char* name : {"DataStoreAge+Data", "EventNumber`1", "TrophyViewData", "CustomVector4",
                             "PowerUp+Data", "Upgradable+PersistentData", "A", "B"})
        options.allowedClasses.push_back(name);
    return options;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Console::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const engine::NrbfReadOptions options = Options();
    engine::NrbfGraph graph;
    if (!engine::NrbfReader::TryRead(std::span<const uint8_t>(data, size), options, graph))
        return 0;
    std::vector<uint8_t> written;
    if (!engine::NrbfWriter::TryWrite(graph, written))
        std::abort(); // accepted but not writable: the reader let an unsound graph through
    engine::NrbfGraph again;
    if (!engine::NrbfReader::TryRead(written, options, again))
        std::abort(); // our own output must read
    std::vector<uint8_t> rewritten;
    if (!engine::NrbfWriter::TryWrite(again, rewritten) || rewritten != written)
        std::abort(); // the canonical form must be stable
    return 0;
}
