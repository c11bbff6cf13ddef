#include "core/tools/QualityPanel.h"
