#pragma once

#include "toolkit/paths/ComplexControlPoint.h"

#include <vector>

namespace TamselExtra::Pathings
{

/// Control points with handles (data only).
class ComplexPath
{
  public:
    std::vector<ComplexControlPoint> controlPoints;
    bool loop = false;
};

} // namespace TamselExtra::Pathings
