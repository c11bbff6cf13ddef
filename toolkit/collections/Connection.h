#pragma once

#include <utility>

namespace TamselExtra
{

/// One pair of a two-way connection.
template <typename T1, typename T2> struct Connection
{
    T1 t1{};
    T2 t2{};

    Connection() = default;
    Connection(T1 first, T2 second) : t1(std::move(first)), t2(std::move(second)) {}

    /// The same pair seen from the other side.
    Connection<T2, T1> GetReverse() const { return Connection<T2, T1>(t2, t1); }
};

} // namespace TamselExtra
