/*
 * Turns filter names into a bit mask through their positions in the provider's list.
 */
#include "core/binding/DataProviderExtension.h"

#include "core/binding/IDataProvider.h"

#include <algorithm>
#include <cstdint>

int DataProviderExtension::GetFilters(const IDataProvider& provider, const std::vector<std::string>& names)
{
    const std::vector<std::string> filters = provider.BindingFilters();
    uint32_t mask = 0;
    for (const std::string& name : names)
    {
        const auto it = std::find(filters.begin(), filters.end(), name);
        // Position 33 wraps to bit 1 and shares it with position 1; the unsigned shift keeps bit
        // 31 usable.
        if (it != filters.end())
            mask |= 1u << (static_cast<uint32_t>(it - filters.begin()) % 32u);
    }
    return static_cast<int>(mask);
}
