#pragma once

#include <string>

/// One remote value that a field did not take: the key, the remote text and the JSON text of the value
/// the field kept or took from the stored defaults.
struct AffectedParameter
{
    std::string ParameterName;
    std::string ReceivedValue;
    std::string AppliedValue;
};
