#pragma once

#include "core/binding/BindingData.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// One translation: a key and its typed constant.
class LocaleEntry
{
  public:
    /// The translation key (exact characters).
    std::string key;
    /// The translation, a typed constant kept as text.
    BindingData data;

    /// The parsed value of data.
    engine::Value Value() const { return data.Value(); }

    static void RegisterFields(engine::TypeBuilder<LocaleEntry>& t);
};
