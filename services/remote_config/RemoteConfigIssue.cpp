/*
 * Turns a list of issues into one report line. The record is built as a JSON tree, written as text
 * and only then lower-cased, so a parameter "MaxLives" is reported as "maxlives".
 */
#include "services/remote_config/RemoteConfigIssue.h"

#include "engine/serialization/JsonCodec.h"
#include "engine/serialization/JsonValue.h"

#include <cctype>
#include <exception>

std::string RemoteConfigIssue::ReportLine() const
{
    engine::JsonValue root = engine::JsonValue::Object();
    root.Set("applicationVersion", engine::JsonValue::String(applicationVersion));
    // With no issues this stays an empty array, so the member is still written.
    engine::JsonValue list = engine::JsonValue::Array();
    for (const AffectedParameter& p : affectedParameters)
    {
        engine::JsonValue item = engine::JsonValue::Object();
        item.Set("ParameterName", engine::JsonValue::String(p.ParameterName));
        item.Set("ReceivedValue", engine::JsonValue::String(p.ReceivedValue));
        item.Set("AppliedValue", engine::JsonValue::String(p.AppliedValue));
        list.Append(std::move(item));
    }
    root.Set("affectedParameters", std::move(list));
    std::string json;
    try
    {
        json = engine::JsonCodec::ToText(root, -1);
    }
    catch (const std::exception&)
    {
        // A remote text that is not UTF-8 cannot be written as JSON; the report still goes out.
        json = "{\"applicationversion\":\"\",\"affectedparameters\":\"unprintable\"}";
    }
    // std::tolower is defined only for EOF and values in the unsigned char range. Bytes of
    // non-ASCII UTF-8 text can be negative as plain char, hence the cast before the call.
    for (char& c : json)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "[remote_config_issue]: " + json;
}
