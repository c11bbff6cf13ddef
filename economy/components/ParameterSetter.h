#pragma once

#include "core/binding/DataBinder.h"
#include "economy/parameters/IParameter.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>

namespace Velmar
{

/// Writes a node's value into a member of an object (a field or property is set, a one-argument
/// method called) at once and on every change, for code that is not a scene component. Listens from
/// construction until StopListen (or until it goes away).
class ParameterSetter
{
  public:
    static constexpr const char* MissingMessage = "Something is NULL";
    static constexpr const char* WrongMemberMessage = "Wrong member {0}.{1}";
    static constexpr const char* LostMessage = "Some many thing must be wrong";

    /// "Something is NULL" when an argument is missing; "Wrong member {0}.{1}" when the target's
    /// class has no such member (then it never listens).
    ParameterSetter(ParameterPtr parameter, engine::Object* target, const std::string& member);
    ~ParameterSetter();
    ParameterSetter(const ParameterSetter&) = delete;
    ParameterSetter& operator=(const ParameterSetter&) = delete;

    /// Subscribes once (again).
    void Listen();
    void StopListen();
    /// Writes the current value once.
    void Bind();

  private:
    void Write();

    ParameterPtr parameter;
    DataBinder::Wrapper wrapper;
    engine::Ref<engine::Object> target;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Velmar
