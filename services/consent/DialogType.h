#pragma once

namespace GDPR
{

/// The consent dialog the region check asks for.
enum class DialogType : int
{
    None = 0,
    GDPR = 1,
    CCPA = 2,
};

} // namespace GDPR
