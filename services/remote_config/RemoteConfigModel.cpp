/*
 * Reads the root of a feature map and checks only the kind of "features"; the values inside are
 * copied over unexamined.
 */
#include "services/remote_config/RemoteConfigModel.h"

#include "engine/serialization/JsonRecord.h"

namespace Tobrin::RemoteConfig::Model
{

std::optional<RemoteConfigModel> RemoteConfigModel::FromJson(std::string_view text, std::string* error)
{
    try
    {
        const engine::JsonRecord root = engine::JsonRecord::Parse(text);
        RemoteConfigModel model;
        const engine::JsonValue* features = root.Find("features");
        if (features && features->GetKind() != engine::JsonValue::Kind::Null)
        {
            // Thrown to the catch below, so a wrong kind leaves by the same path as a parse
            // failure: {"features":[1]} gives none and a reason.
            if (features->GetKind() != engine::JsonValue::Kind::Object)
                throw engine::JsonRecordError("The JSON member '.features' is not an object");
            model.features = *features;
        }
        return model;
    }
    catch (const engine::JsonRecordError& e)
    {
        // The caller may pass no error text; on success it is left untouched.
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

} // namespace Tobrin::RemoteConfig::Model
