#include "engine/content/Value.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using engine::Value;

struct Payload
{
    int n = 0;
};

Value Handle(const std::shared_ptr<Payload>& p)
{
    return Value(Value::Shared{p, typeid(Payload)});
}

// A code-side handle names its object by identity: two handles to one object are equal, handles to
// equal-looking objects are not, and the handle never prints the object.
TEST(SharedValueTest, HandlesCompareByTheObjectTheyShare)
{
    auto a = std::make_shared<Payload>();
    auto b = std::make_shared<Payload>();
    const Value first = Handle(a);

    EXPECT_EQ(first.GetKind(), Value::Kind::Shared);
    EXPECT_EQ(first, Handle(a));
    EXPECT_FALSE(first == Handle(b));
    EXPECT_FALSE(first == Value());
    EXPECT_EQ(first.ToText(), "<shared>");
    EXPECT_EQ(Handle(nullptr).ToText(), "null");
    EXPECT_STREQ(Value::KindName(Value::Kind::Shared), "shared handle");

    // The handle is a shared owner: the object outlives the caller's pointer while a value holds it.
    auto c = std::make_shared<Payload>();
    std::weak_ptr<Payload> watch = c;
    Value kept = Handle(c);
    c.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(kept.Get<Value::Shared>()->type, std::type_index(typeid(Payload)));
}
} // namespace
