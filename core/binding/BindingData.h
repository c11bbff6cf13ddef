#pragma once

#include "engine/content/Value.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// A typed constant kept as text in scene data (or a reference to an asset), read as its value.
class BindingData
{
  public:
    /// How `text` is read.
    enum class Kind
    {
        Text = 0,
        Asset = 1,
        Float = 2,
        Vector2 = 3,
        Vector3 = 4,
        Vector4 = 5,
        Color = 6,
        Bool = 7,
        Int = 8
    };

    /// How the constant is read.
    Kind kind = Kind::Text;
    /// The constant as text (vectors and colours as "x|y|z|w").
    std::string text;
    /// The referenced asset of kind Asset.
    engine::Ref<engine::Object> asset;

    /// The parsed constant: the text, the asset, a number (0 when it does not parse), a vector or
    /// colour (missing parts 0), or a flag (true exactly for "1").
    engine::Value Value() const;
    /// A copy of the three members.
    BindingData Clone() const { return *this; }
    /// Takes the three members of other.
    void CopyFrom(const BindingData& other);

    static void RegisterFields(engine::TypeBuilder<BindingData>& t);
};
