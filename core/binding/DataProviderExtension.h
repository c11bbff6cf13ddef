#pragma once

#include <string>
#include <vector>

class IDataProvider;

/// Filter masks from filter names.
class DataProviderExtension
{
  public:
    /// For each name its position p in provider.BindingFilters sets bit (p mod 32); unknown names add
    /// nothing.
    static int GetFilters(const IDataProvider& provider, const std::vector<std::string>& names);
};
