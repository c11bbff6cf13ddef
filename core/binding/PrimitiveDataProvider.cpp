/*
 * Offers the component itself as the data, so bindings read its registered fields directly.
 * TriggerChanged is the call that tells subscribers to read them again after a change.
 */
#include "core/binding/PrimitiveDataProvider.h"

#include "core/binding/DataBinder.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

void PrimitiveDataProvider::RegisterFields(engine::TypeBuilder<PrimitiveDataProvider>& t)
{
    t.Field("anInt", &PrimitiveDataProvider::anInt);
    t.Field("aFloat", &PrimitiveDataProvider::aFloat);
    t.Field("aDouble", &PrimitiveDataProvider::aDouble);
    t.Field("aBool", &PrimitiveDataProvider::aBool);
    t.Field("vector2", &PrimitiveDataProvider::vector2);
    t.Field("vector3", &PrimitiveDataProvider::vector3);
    t.Field("vector4", &PrimitiveDataProvider::vector4);
    t.Field("aString", &PrimitiveDataProvider::aString);
    t.Field("aChar", &PrimitiveDataProvider::aChar);
    t.Field("intNumber", &PrimitiveDataProvider::intNumber);
    t.Field("longNumber", &PrimitiveDataProvider::longNumber);
    t.Field("doubleNumber", &PrimitiveDataProvider::doubleNumber);
    // Registered so that it can be found and called by name, as DataBinder::Wrapper does with
    // methods.
    t.Method("TriggerChanged", &PrimitiveDataProvider::TriggerChanged);
}

const engine::TypeInfo* PrimitiveDataProvider::GetDataType() const
{
    return engine::TypeRegistry::TypeOf(*this);
}

engine::Value PrimitiveDataProvider::GetData() const
{
    return engine::Value::Reference(InstanceId());
}

void PrimitiveDataProvider::TriggerChanged()
{
    // FlagAll is 65535, the low 16 bits, so it shares a bit with a binder's default flag of 1.
    m_changed.Invoke(this, DataBinder::FlagAll, GetData());
}
