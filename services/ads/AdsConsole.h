#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// The ads debugging console; the start-up object only activates its object.
class AdsConsole : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<AdsConsole>& t);
};
