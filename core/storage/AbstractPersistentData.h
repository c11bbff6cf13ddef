#pragma once

#include "core/storage/StorageValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Base of the records kept in a persistent storage (`PowerUp.Data`, `Upgradable.PersistentData`). A
/// record names its class as written in files and lists its fields, primitives and texts only, in
/// declaration order; each concrete record registers a factory so that files can recreate it.
class AbstractPersistentData
{
  public:
    /// One field of a record.
    struct Field
    {
        std::string name;
        StorageValue value;
    };
    using Factory = std::function<std::shared_ptr<AbstractPersistentData>()>;

    virtual ~AbstractPersistentData() = default;

    /// Full class name as files spell it ("Velmar.PowerUp+Data").
    virtual std::string ClassName() const = 0;
    /// The fields in declaration order.
    virtual std::vector<Field> GetFields() const = 0;
    /// Sets a field read from a file; false when the record has no such field or the value does not fit.
    virtual bool SetField(std::string_view name, const StorageValue& value) = 0;
    /// Text form (DetailDescription); the class name unless a record says otherwise.
    virtual std::string ToString() const { return ClassName(); }

    /// Registers the factory of a record class (by the name ClassName gives); a repeat replaces it.
    static void RegisterKind(const std::string& className, Factory factory);
    /// A new record of a registered class, or null.
    static std::shared_ptr<AbstractPersistentData> Create(std::string_view className);
    /// The registered class names.
    static std::vector<std::string> RegisteredKinds();
};
