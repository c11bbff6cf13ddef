/*
 * Passes on whichever object Data points to, looking it up afresh at each call, so type and
 * reference follow a changed Data without an announcement.
 */
#include "core/binding/ObjectDataProvider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

void ObjectDataProvider::RegisterFields(engine::TypeBuilder<ObjectDataProvider>& t)
{
    t.Field("Data", &ObjectDataProvider::Data);
}

const engine::TypeInfo* ObjectDataProvider::GetDataType() const
{
    const engine::Object* o = Data.Get();
    return o ? engine::TypeRegistry::TypeOf(*o) : nullptr;
}

engine::Value ObjectDataProvider::GetData() const
{
    const engine::Object* o = Data.Get();
    return o ? engine::Value::Reference(o->InstanceId()) : engine::Value();
}
