#pragma once

#include "engine/content/Value.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{
class NrbfGraph;
class NrbfValue;
} // namespace engine

namespace TamselExtra
{

/// The serializable mark of the toolkit's file savers: a type is serializable when this trait is
/// specialised for it with its JSON form:
///
///     template <> struct DataSerializable<Progress> {
///         static engine::Value ToJson(const Progress& p);                 // a record of the fields
///         static std::optional<Progress> FromJson(const engine::Value& v); // nothing when it does not fit
///     };
///
/// A specialisation may add the binary form for DataSaver's NRBF pair:
///     static engine::NrbfValue ToNrbf(const Progress& p, engine::NrbfGraph& graph);
///     static std::optional<Progress> FromNrbf(const engine::NrbfGraph& graph, const engine::NrbfValue&
///     root); static std::vector<std::string> NrbfClasses(); // the class names the reader may accept
template <typename T> struct DataSerializable;

/// True when T carries the mark.
template <typename T, typename = void> struct IsDataSerializable : std::false_type
{
};
template <typename T>
struct IsDataSerializable<
    T, std::void_t<decltype(DataSerializable<T>::ToJson(std::declval<const T&>())),
                   decltype(DataSerializable<T>::FromJson(std::declval<const engine::Value&>()))>>
    : std::true_type
{
};

/// True when T's mark also has the binary form.
template <typename T, typename = void> struct HasNrbfForm : std::false_type
{
};
template <typename T>
struct HasNrbfForm<
    T, std::void_t<decltype(DataSerializable<T>::NrbfClasses()),
                   decltype(DataSerializable<T>::ToNrbf(std::declval<const T&>(),
                                                        std::declval<engine::NrbfGraph&>())),
                   decltype(DataSerializable<T>::FromNrbf(std::declval<const engine::NrbfGraph&>(),
                                                          std::declval<const engine::NrbfValue&>()))>>
    : std::true_type
{
};

} // namespace TamselExtra
