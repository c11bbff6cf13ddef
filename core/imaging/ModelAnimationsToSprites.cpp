#include "core/imaging/ModelAnimationsToSprites.h"
