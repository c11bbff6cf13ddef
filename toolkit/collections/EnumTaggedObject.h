#pragma once

#include "toolkit/collections/ComparableValue.h"

namespace TamselExtra
{

template <typename K = void, typename V = void> class EnumTaggedObject;

/// Objects ordered by a tag value of any ordered type; `EnumTaggedObject<>` is the base,
/// `EnumTaggedObject<K, V>` keeps a typed tag and a payload.
template <> class EnumTaggedObject<void, void>
{
  public:
    virtual ~EnumTaggedObject() = default;

    /// Both tag values compared by their own ordering; 0 when either side has none, `obj` is null
    /// or the tag values are of different types.
    virtual int CompareTo(const EnumTaggedObject<>* obj) const;

    virtual ComparableValue tagValue() const { return m_tagValue; }
    virtual void SetTagValue(const ComparableValue& value) { m_tagValue = value; }

  protected:
    EnumTaggedObject() = default;
    EnumTaggedObject(const EnumTaggedObject&) = default;
    EnumTaggedObject& operator=(const EnumTaggedObject&) = default;

  private:
    ComparableValue m_tagValue;
};

template <typename K, typename V> class EnumTaggedObject : public EnumTaggedObject<void, void>
{
  public:
    EnumTaggedObject() = default;

    K tag{};
    V obj{};

    ComparableValue tagValue() const override { return ComparableValue(tag); }

    /// Stores the value when it is a K; ignores it otherwise.
    void SetTagValue(const ComparableValue& value) override
    {
        if (const K* k = value.As<K>())
            tag = *k;
    }
};

} // namespace TamselExtra
