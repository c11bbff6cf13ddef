#pragma once

#include "economy/parameters/IParameter.h"
#include "economy/world/ParameterSelector.h"
#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"

#include <memory>

namespace Velmar
{

/// Raises `onChanged` with the node once when enabled and on every change of the node while enabled.
class ParameterListener : public engine::Component
{
  public:
    static constexpr const char* FullName = "Velmar.ParameterListener";

    ParameterSelector parameter;
    /// Carries the node that changed.
    engine::SceneEvent<ParameterPtr> onChanged;

    static void RegisterFields(engine::TypeBuilder<ParameterListener>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StopListen();

    ParameterPtr m_node;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Velmar
