#pragma once

#include <stdexcept>
#include <string>

namespace TamselExtra
{

/// Misuse of a toolkit collection: the kind says which rule was broken, what() holds the fixed
/// message or the name of the offending argument.
class CollectionError : public std::runtime_error
{
  public:
    enum class Kind
    {
        Argument,
        ArgumentNull,
        ArgumentOutOfRange,
        KeyNotFound,
        InvalidOperation,
        NotSupported
    };

    CollectionError(Kind kind, const std::string& message);

    /// Which rule the caller broke.
    Kind ErrorKind() const { return m_kind; }

  private:
    Kind m_kind;
};

} // namespace TamselExtra
