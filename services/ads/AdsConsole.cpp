/*
 * Registers no fields, so the type builder is left as it came.
 */
#include "services/ads/AdsConsole.h"

void AdsConsole::RegisterFields(engine::TypeBuilder<AdsConsole>&) {}
