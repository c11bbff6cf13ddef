#pragma once

#include "engine/content/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quenda::Core::RemoteConfigs::Attributes
{

/// The marker of a remote-configurable field: the remote key and how a remote text becomes the field's
/// value. On content fields it is the registry tag named after the kind with the key as its first
/// argument (`Tag("RemoteFloatField", {"ads_inter_timeout_after_rv"})`); FromTag builds the marker.
class RemoteField
{
  public:
    explicit RemoteField(std::string name) : Name(std::move(name)) {}
    virtual ~RemoteField() = default;

    /// Parses a remote or stored text; true (with the value in out) only when it fits the kind.
    virtual bool TryParse(std::string_view text, engine::Value& out) const = 0;

    /// The marker of a registry tag of one of the kinds below, or null for any other tag (or a tag
    /// without its key, or an enum tag naming no registered enum).
    static std::unique_ptr<RemoteField> FromTag(std::string_view tagName,
                                                const std::vector<engine::Value>& args);
    /// True for the tag names of the kinds below.
    static bool IsMarkerTag(std::string_view tagName);

    /// The remote-configuration key.
    std::string Name;
};

/// "True" or "False" in any letter case, surrounding white space ignored.
class RemoteBoolField : public RemoteField
{
  public:
    using RemoteField::RemoteField;
    bool TryParse(std::string_view text, engine::Value& out) const override;
};

/// A 32-bit signed integer: optional white space and sign, then decimal digits.
class RemoteIntField : public RemoteField
{
  public:
    using RemoteField::RemoteField;
    bool TryParse(std::string_view text, engine::Value& out) const override;
};

/// A single-precision number in the invariant format whatever the machine's locale: "." decimal point,
/// "," grouping in the integral part, optional sign and exponent, surrounding white space; the value
/// must fit a float.
class RemoteFloatField : public RemoteField
{
  public:
    using RemoteField::RemoteField;
    bool TryParse(std::string_view text, engine::Value& out) const override;
};

/// Any text but the empty one, with every leading and trailing double quote removed.
class RemoteStringField : public RemoteField
{
  public:
    using RemoteField::RemoteField;
    bool TryParse(std::string_view text, engine::Value& out) const override;
};

/// The exact name (letter case included) of a member of a registered enum; numbers are refused. The
/// value is the member's number.
class RemoteEnumField : public RemoteField
{
  public:
    RemoteEnumField(std::string name, std::string enumType)
        : RemoteField(std::move(name)), EnumType(std::move(enumType))
    {
    }
    bool TryParse(std::string_view text, engine::Value& out) const override;
    /// The registered name of the enum.
    std::string EnumType;
};

/// A JSON array of integers (32-bit); null, the empty text and malformed JSON fail.
class RemoteIntListField : public RemoteField
{
  public:
    using RemoteField::RemoteField;
    bool TryParse(std::string_view text, engine::Value& out) const override;
};

/// Any JSON, not null, that reads into the registered record type ObjectType (whether it fits the
/// field is settled when the field takes it); empty, blank and malformed texts fail.
class RemoteJSONField : public RemoteField
{
  public:
    RemoteJSONField(std::string name, std::string objectType)
        : RemoteField(std::move(name)), ObjectType(std::move(objectType))
    {
    }
    bool TryParse(std::string_view text, engine::Value& out) const override;
    /// The registered name of the record type.
    std::string ObjectType;
};

} // namespace Quenda::Core::RemoteConfigs::Attributes
