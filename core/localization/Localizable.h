#pragma once

#include "core/binding/DataBinder.h"
#include "core/binding/DataConverter.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine
{
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

/// Writes translations into members (a text's content, an image's sprite), each key through its own
/// converter, and again at every language change.
class Localizable : public engine::Component
{
  public:
    /// One key written into one member.
    class Target
    {
      public:
        /// The translation key.
        std::string key;
        /// The member written.
        DataBinder::Member target;
        /// The conversion of the translation's value.
        DataConverter converter;
        /// The scene object of the owning component (for the reports), set when it binds.
        engine::Ref<engine::SceneObject> gameObject;

        static void RegisterFields(engine::TypeBuilder<Target>& t);
    };

    /// The keys and their members, written in order.
    std::vector<Target> targets;

    /// Writes every target; a target whose member or translation is missing is reported and skipped.
    void Localize();
    /// Resolves every target member again.
    void RebindTarget();

    static void RegisterFields(engine::TypeBuilder<Localizable>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
