#pragma once

#include "engine/content/ConvertNotes.h"
#include "engine/content/Value.h"
#include "engine/content/ValueTraits.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The "fields" of one asset document as an asset kind's loader reads them (see Resources::RegisterKind).
/// Each Read converts one entry; a bad entry is a warning naming the document and the field and leaves
/// the target at its default. Entries never read are warned about as unknown when the reader goes.
class AssetFields
{
  public:
    /// `type` is the kind's name and `label` the document ("Resources/Ball.json") in warnings.
    AssetFields(std::string type, Value::Record fields, std::string label);
    ~AssetFields();
    AssetFields(const AssetFields&) = delete;
    AssetFields& operator=(const AssetFields&) = delete;

    /// True when the document has the entry.
    bool Has(std::string_view name) const;
    /// The entry (marked as read), or null when absent.
    const Value* Take(std::string_view name);

    /// Converts an entry into `out`; false when absent or bad (bad: warned, `out` unchanged).
    template <typename T> bool Read(std::string_view name, T& out)
    {
        const Value* value = Take(name);
        if (!value)
            return false;
        ConvertNotes notes;
        notes.Push(m_type);
        notes.Push(name);
        T tmp = out;
        const bool ok = ValueTraits<T>::FromValue(*value, tmp, notes);
        if (!ok)
            notes.Warn("expected " + ValueTraits<T>::Describe().Name() + ", got " + value->ToText() +
                       "; keeping the default");
        Log(notes);
        if (ok)
            out = std::move(tmp);
        return ok;
    }

    /// Logs a warning about one entry ("Resources/X.json: Mesh.shape: <text>").
    void Warn(std::string_view field, std::string_view text) const;
    /// The document's name for messages.
    const std::string& Label() const { return m_label; }

  private:
    void Log(const ConvertNotes& notes) const;

    std::string m_type;
    Value::Record m_fields;
    std::vector<bool> m_read;
    std::string m_label;
};

} // namespace engine
