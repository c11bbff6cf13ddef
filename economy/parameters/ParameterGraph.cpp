/*
 * Searches the links upstream of a node depth first, with an explicit stack, and refuses a new
 * link when the input already reaches its reader.
 */
#include "economy/parameters/ParameterGraph.h"

#include "economy/parameters/IParameter.h"
#include "economy/parameters/ParameterValve.h"
#include "engine/core/Console.h"

#include <unordered_set>
#include <vector>

namespace Velmar
{

bool ParameterGraph::DependsOn(const IParameter& node, const IParameter& upstream)
{
    std::vector<const IParameter*> pending{&node};
    std::unordered_set<const IParameter*> seen;
    while (!pending.empty())
    {
        const IParameter* current = pending.back();
        pending.pop_back();
        if (current == &upstream)
            return true;
        // Two paths may reach one node, whose upstream needs only one walk.
        if (!seen.insert(current).second)
            continue;
        current->Upstream(pending);
        ParameterValve::OpenSourcesOf(*current, pending);
    }
    return false;
}

bool ParameterGraph::CanLink(const IParameter& input, const IParameter& reader)
{
    // If B reads A, letting A read B asks DependsOn(B, A), which is true, so the link is refused.
    if (!DependsOn(input, reader))
        return true;
    engine::Console::LogError(engine::Format(CycleMessage, input.Description(), reader.Description()));
    return false;
}

} // namespace Velmar
