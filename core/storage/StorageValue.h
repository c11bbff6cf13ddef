#pragma once

#include "core/storage/RuntimeDictionary.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

class AbstractPersistentData;

/// A value kept in a typed storage: null, a boxed primitive, a text, a colour or vector, or a persisted
/// record of the economy framework (shared: changes made through it are changes of the storage).
using StorageValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, engine::Color,
                 engine::Vector2, engine::Vector3, std::shared_ptr<AbstractPersistentData>>;

/// The string-keyed record every typed storage keeps (the runtime's Dictionary<string, object>).
using StorageDictionary = RuntimeDictionary<StorageValue>;
