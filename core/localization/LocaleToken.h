#pragma once

#include "core/binding/DataBinder.h"
#include "engine/object/Component.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Puts a value, supplied by a scene event or a binder, into a member through a translated format:
/// the key's translation (itself put into `format`) is the format the value fills.
class LocaleToken : public engine::Component
{
  public:
    /// The translation key.
    std::string key;
    /// Its listener priority on the event bus.
    int priority = 0;
    /// The format the translation is put into.
    std::string format = "{0}";
    /// The member that receives the text.
    DataBinder::Member target;
    /// The cached token must be rebuilt.
    bool dirty = true;
    /// The target member has been resolved.
    bool didInit = false;

    /// The cached token; rebuilt from the current translation when dirty.
    const std::string& Token();
    /// Writes the token formatted with data into the target member.
    void Set(const engine::Value& data);

    static void RegisterFields(engine::TypeBuilder<LocaleToken>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string m_token = "{0}";
};
