#pragma once

#include "core/binding/DataBinder.h"
#include "core/binding/DataConverter.h"
#include "economy/parameters/IParameter.h"
#include "economy/world/ParameterSelector.h"
#include "engine/object/Component.h"

#include <memory>
#include <string>

namespace Velmar
{

/// Writes a node of the global set into a member of another object through a converter, at once when
/// enabled and on every change while enabled. Converters that produce text get the number text
/// ("0.#" with units); numeric ones get the number itself. It follows the node its selector yields at
/// the moment of enabling (or of UpdateParameter); a world that wakes later is picked up at the next
/// enabling.
class ParameterBinder : public engine::Component
{
  public:
    static constexpr const char* FullName = "Velmar.ParameterBinder";

    ParameterSelector parameter;
    DataBinder::Member target;
    DataConverter converter;

    /// Converts the node's value and writes it into the target's member ("Bind").
    void Bind();
    /// Follows another node name (writes its value at once).
    void UpdateParameter(const std::string& name);

    /// The value handed to a converter of a kind: the number text for text kinds, the number otherwise.
    static engine::Value ConverterInput(double value, DataConverter::Type kind);

    static void RegisterFields(engine::TypeBuilder<ParameterBinder>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Listen();
    void StopListen();

    ParameterPtr m_node;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Velmar
