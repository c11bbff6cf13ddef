/*
 * Registers an empty field list, as the component holds no data.
 */
#include "crafting/splines/BezierSplinesExtension.h"

void BezierSplinesExtension::RegisterFields(engine::TypeBuilder<BezierSplinesExtension>&) {}
