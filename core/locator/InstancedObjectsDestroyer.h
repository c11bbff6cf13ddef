#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

/// Destroys at once, when it is destroyed, every object registered with it.
class InstancedObjectsDestroyer : public engine::Component
{
  public:
    /// Registers an object created at run time.
    void AddObject(engine::Object* obj);

  protected:
    void OnDestroy() override;

  private:
    std::unique_ptr<std::vector<engine::Ref<engine::Object>>> instancedObjects;
};
