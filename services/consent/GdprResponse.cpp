/*
 * Builds a region-check answer from the server's JSON, leaving defaults where a field is absent or
 * of another type, and maps the dialog word to a DialogType.
 */
#include "services/consent/GdprResponse.h"

#include "engine/content/Content.h"
#include "engine/content/Value.h"

#include <limits>

#include <utility>

namespace GDPR
{

GdprResponse::GdprResponse(std::string country_, int minAge_, std::string dialogType_)
    : dialogType(std::move(dialogType_)), minAge(minAge_), country(std::move(country_))
{
}

std::optional<GdprResponse> GdprResponse::FromJson(std::string_view text, std::string* error)
{
    engine::Value doc;
    std::string parseError;
    if (!engine::Content::ParseValue(text, doc, &parseError) || doc.GetKind() != engine::Value::Kind::Record)
    {
        // Text can parse and still not be an object, for example a list; with no parser message
        // the fixed text is reported.
        if (error)
            *error = parseError.empty() ? "not a JSON object" : parseError;
        return std::nullopt;
    }
    GdprResponse response;
    if (const engine::Value* v = doc.Find("dialogType"); v && v->Get<std::string>())
        response.dialogType = *v->Get<std::string>();
    // A number outside the range of int is ignored, not cut down: 3000000000 is above 2147483647,
    // so minAge keeps its default.
    if (const engine::Value* v = doc.Find("minAge"))
        if (const auto age = v->AsInteger();
            age && *age >= std::numeric_limits<int>::min() && *age <= std::numeric_limits<int>::max())
            response.minAge = static_cast<int>(*age);
    if (const engine::Value* v = doc.Find("country"); v && v->Get<std::string>())
        response.country = *v->Get<std::string>();
    return response;
}

// The match is exact and case-sensitive, so "GDPR" or an unknown word gives None.
GDPR::DialogType GdprResponse::GetDialogType(const std::string& dialogType)
{
    if (dialogType == "gdpr")
        return DialogType::GDPR;
    if (dialogType == "ccpa")
        return DialogType::CCPA;
    return DialogType::None;
}

} // namespace GDPR
