#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// An argument or result of a call into the phone's Java classes: none, bool, 32-bit int, 64-bit
/// int or text (the kinds the game passes).
using NativeValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string>;

/// A result read as the kind the caller expects; another kind gives the default.
inline bool NativeBool(const NativeValue& v)
{
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}
inline int32_t NativeInt(const NativeValue& v)
{
    const int32_t* i = std::get_if<int32_t>(&v);
    return i ? *i : 0;
}
inline std::string NativeText(const NativeValue& v)
{
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

/// The platform side of the phone bridge: a static method of a Java class, called by the class's full
/// name and the method's name with the arguments in order. An implementation opens the class handle
/// for the call and closes it afterwards, also when the call fails; a failure of the Java side is
/// thrown to the caller unchanged.
class INativeBridge
{
  public:
    virtual ~INativeBridge() = default;
    virtual NativeValue CallStatic(std::string_view javaClass, std::string_view method,
                                   const std::vector<NativeValue>& args) = 0;
};
