#include "services/cross_promo/CacheNameConverter.h"

#include "engine/core/Base64.h"

#include <algorithm>

namespace Tobrin::CrossPromo::Cache
{

std::string CacheNameConverter::Encode(const std::string& text) const
{
    std::string encoded = engine::Base64::Encode(text);
    std::replace(encoded.begin(), encoded.end(), '/', '-');
    return encoded;
}

std::optional<std::string> CacheNameConverter::Decode(const std::string& text) const
{
    std::string encoded = text;
    std::replace(encoded.begin(), encoded.end(), '-', '/');
    std::string decoded;
    if (!engine::Base64::TryDecode(encoded, decoded))
        return std::nullopt;
    return decoded;
}

} // namespace Tobrin::CrossPromo::Cache
