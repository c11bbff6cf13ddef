#pragma once

#include "engine/object/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// An empty component that only carries a label: a host for routines that must run on some object.
class DummyBehaviour : public engine::Component
{
  public:
    /// What the host is for ("pinger", "Timer").
    std::string label;

    /// Adds one to the object with the label.
    static DummyBehaviour* Add(engine::SceneObject* go, std::string_view label = {});
    /// The object's existing one (its label kept), or Add(go, newLabel).
    static DummyBehaviour* Get(engine::SceneObject* go, std::string_view newLabel = {});
    /// A new object of that name with one added.
    static DummyBehaviour* Create(std::string_view name, std::string_view label = {});
    /// The first one in the active scene (inactive ones included, roots in order) whose label equals
    /// `label` exactly; null when none.
    static DummyBehaviour* Search(std::string_view label);
    /// Every one in the active scene with that label.
    static std::vector<DummyBehaviour*> SearchAll(std::string_view label);
    /// The label equals s exactly.
    bool IsLabel(std::string_view s) const { return label == s; }

    static void RegisterFields(engine::TypeBuilder<DummyBehaviour>& t);
};

} // namespace TamselExtra
