/*
 * Turns a constant kept as text, or an asset reference, into an engine value according to its
 * kind. Parsing happens anew at each read, so a change of kind or text shows at the next one.
 */
#include "core/binding/BindingData.h"

#include "core/utils/Extensions.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Text.h"

void BindingData::RegisterFields(engine::TypeBuilder<BindingData>& t)
{
    t.Field("kind", &BindingData::kind);
    t.Field("text", &BindingData::text);
    t.Field("asset", &BindingData::asset);
}

engine::Value BindingData::Value() const
{
    switch (kind)
    {
    case Kind::Text:
        return text;
    case Kind::Asset:
        return asset ? engine::Value::Reference(asset->InstanceId()) : engine::Value();
    case Kind::Float:
        return engine::ParseFloat(text).value_or(0.f);
    case Kind::Vector2:
        return Extensions::ToVector2(text);
    case Kind::Vector3:
        return Extensions::ToVector3(text);
    case Kind::Vector4:
        return Extensions::ToVector4(text);
    case Kind::Color:
    {
        // Missing parts are 0, alpha included: "1|0|0" gives a red with alpha 0, so an opaque one
        // needs "1|0|0|1".
        const engine::Vector4 v = Extensions::ToVector4(text);
        return engine::Color(v.x, v.y, v.z, v.w);
    }
    case Kind::Bool:
        return text == "1";
    case Kind::Int:
        return engine::ParseInt(text).value_or(0);
    }
    // Reached when kind holds a number outside the enum; the result is then an empty value.
    return {};
}

void BindingData::CopyFrom(const BindingData& other)
{
    kind = other.kind;
    text = other.text;
    asset = other.asset;
}
