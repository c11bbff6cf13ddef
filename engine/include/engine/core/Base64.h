#pragma once

#include <string>
#include <string_view>

namespace engine
{

/// Base64 with the standard alphabet ("A-Z a-z 0-9 + /") and "=" padding.
class Base64
{
  public:
    /// The encoding of the bytes of text.
    static std::string Encode(std::string_view bytes);
    /// Decodes text into out; false (out cleared) for a character outside the alphabet, a length that
    /// is not a multiple of 4, or padding anywhere but at the end.
    static bool TryDecode(std::string_view text, std::string& out);
};

} // namespace engine
