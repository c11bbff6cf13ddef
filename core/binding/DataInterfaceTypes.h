#pragma once

namespace core
{
/// Registers the content types of data binding, reflection helpers, localisation and the interface
/// base kit, and connects the translation seams of the time texts and the global configuration.
void RegisterDataInterfaceTypes();
} // namespace core
