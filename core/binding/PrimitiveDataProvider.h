#pragma once

#include "core/binding/DataProviderBase.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Provides itself, with sample members of the common kinds; announces on TriggerChanged.
class PrimitiveDataProvider : public DataProviderBase
{
  public:
    /// Sample members.
    int anInt = 0;
    float aFloat = 0;
    double aDouble = 0;
    bool aBool = false;
    engine::Vector2 vector2;
    engine::Vector3 vector3;
    engine::Vector4 vector4;
    std::string aString;
    char aChar = 0;
    /// Sample numbers of the numeric kinds.
    int intNumber = 0;
    int64_t longNumber = 0;
    double doubleNumber = 0;

    /// Its own registered type.
    const engine::TypeInfo* GetDataType() const override;
    /// Itself.
    engine::Value GetData() const override;
    /// Announces a change with mask 65535 and itself as data.
    void TriggerChanged();

    static void RegisterFields(engine::TypeBuilder<PrimitiveDataProvider>& t);
};
