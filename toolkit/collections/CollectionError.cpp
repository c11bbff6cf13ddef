/*
 * Hands the text to std::runtime_error and keeps the kind beside it.
 */
#include "toolkit/collections/CollectionError.h"

namespace TamselExtra
{

CollectionError::CollectionError(Kind kind, const std::string& message)
    : std::runtime_error(message), m_kind(kind)
{
}

} // namespace TamselExtra
