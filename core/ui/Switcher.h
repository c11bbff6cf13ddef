#pragma once

#include "core/binding/BindingData.h"
#include "core/binding/DataBinder.h"
#include "core/binding/DataConverter.h"
#include "engine/object/Component.h"

#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Applies one of two sets of constants to interface members by an on/off state that a derived class
/// decides (true in the base); the base never re-evaluates the state by itself.
class Switcher : public engine::Component
{
  public:
    /// One constant written into one member.
    class Binder
    {
      public:
        /// The constant.
        BindingData data;
        /// The conversion of its value.
        DataConverter converter;
        /// The member written.
        DataBinder::Member target;

        static void RegisterFields(engine::TypeBuilder<Binder>& t);
    };

    /// Apply the state each time the component is enabled.
    bool bindOnEnable = false;
    /// Written when the state is true.
    std::vector<Binder> onStates;
    /// Written when the state is false.
    std::vector<Binder> offStates;
    /// The binders' members have been resolved.
    bool didInit = false;

    /// The state Switch is called with on enable; true in the base.
    virtual bool State() const { return true; }
    /// Writes every binder of the state's set, in order.
    void Switch(bool state);

    static void RegisterFields(engine::TypeBuilder<Switcher>& t);

  protected:
    void OnEnable() override;
};
