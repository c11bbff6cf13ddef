#pragma once

namespace core
{
/// Registers the content types of data binding, reflection helpers, localisation and the interface
/// base kit.
void RegisterDataInterfaceTypes();
/// Connects the translation seams of the time texts and the global configuration to the platform's
/// term tables (start-up; a fixture that calls it calls DisconnectTranslations afterwards).
void ConnectTranslations();
/// Puts the translation seams back as a fresh process has them: no translators.
void DisconnectTranslations();
} // namespace core
