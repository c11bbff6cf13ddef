#pragma once

namespace core
{
/// Registers the application core's content types (and the start-up entry points of the services).
void RegisterCoreTypes();
} // namespace core
