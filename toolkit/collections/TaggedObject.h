#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TamselExtra
{

template <typename T = void> class TaggedObject;

/// A text tag that orders objects; `TaggedObject<>` is the base, `TaggedObject<T>` adds a payload.
template <> class TaggedObject<void>
{
  public:
    virtual ~TaggedObject() = default;

    /// The tag; empty optional when the object has none.
    std::optional<std::string> tag;

    /// The tags compared by text (letters case-blind first, then lower case before upper case);
    /// 0 when either side has no tag or `obj` is null.
    virtual int CompareTo(const TaggedObject<>* obj) const;

    /// The text ordering the tags use: negative, 0 or positive.
    static int CompareTags(std::string_view a, std::string_view b);

  protected:
    TaggedObject() = default;
    TaggedObject(const TaggedObject&) = default;
    TaggedObject& operator=(const TaggedObject&) = default;
};

template <typename T> class TaggedObject : public TaggedObject<void>
{
  public:
    TaggedObject() = default;

    T obj{};
};

} // namespace TamselExtra
