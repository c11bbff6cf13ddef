#pragma once

#include "engine/object/Component.h"
#include "engine/physics/ITriggerListener.h"

/// Destroys the object of every collider that enters its trigger volume.
class DESTROYER : public engine::Component, public engine::ITriggerListener
{
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
