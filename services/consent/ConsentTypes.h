#pragma once

namespace GDPR
{
/// Registers the consent module's content types.
void RegisterConsentTypes();
} // namespace GDPR
