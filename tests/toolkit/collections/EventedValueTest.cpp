/*
 * Tests of values that announce their changes. A write stores or forwards the value first and
 * raises the notification afterwards, without comparing against the old value; callbacks take no
 * argument and read the current value themselves. EventedValue holds its value, while
 * EventedProperty reads and writes through supplied functions, and both expose an OnValueChanged
 * notification whose subscriptions are undone by handle.
 */
#include "toolkit/collections/EventedValue.h"
#include "toolkit/collections/EventedProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TamselExtra::EventedProperty;
using TamselExtra::Notification;

TEST(EventedValue, EveryWriteNotifiesOnceEvenWithTheSameValue)
{
    TamselExtra::EventedInt value(5);
    int calls = 0;
    value.AddCallback([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    const int read = value;
    EXPECT_EQ(read, 5);
    EXPECT_EQ(value.value(), 5);
    EXPECT_EQ(calls, 0);

    // The first row writes the value already held, 5, and still counts as a notification.
    struct Row
    {
        int write;
        int callsAfter;
    } rows[] = {{5, 1}, {5, 2}, {6, 3}, {0, 4}};
    for (const Row& r : rows)
    {
        value.SetValue(r.write);
        EXPECT_EQ(calls, r.callsAfter) << r.write;
        EXPECT_EQ(value.value(), r.write);
    }
}

TEST(EventedValue, SubscribersSeeTheStoredValueInSubscriptionOrder)
{
    TamselExtra::EventedString name;
    std::vector<std::string> log;
    // The callbacks read name themselves, so the log shows that the new text is stored before they
    // run.
    name.AddCallback([&] { log.push_back("first:" + name.value()); })
        .AddCallback([&] { log.push_back("second:" + name.value()); });
    name.SetValue("ball");
    EXPECT_EQ(log, (std::vector<std::string>{"first:ball", "second:ball"}));
}

TEST(EventedValue, TheSameCallbackTwiceRunsTwiceAndUnsubscribesOneAtATime)
{
    TamselExtra::EventedFloat value;
    int calls = 0;
    // Subscribing a ready-made handle twice gives two entries, and one Unsubscribe takes out one
    // of them: a write adds two calls, then one, then none.
    const Notification::Callback callback = Notification::MakeCallback([&] { ++calls; });
    value.AddCallback(callback).AddCallback(callback);
    value.SetValue(1.0f);
    EXPECT_EQ(calls, 2);
    value.OnValueChanged.Unsubscribe(callback);
    value.SetValue(2.0f);
    EXPECT_EQ(calls, 3);
    value.OnValueChanged.Unsubscribe(callback);
    value.OnValueChanged.Unsubscribe(callback);
    value.SetValue(3.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(value.value(), 3.0f);
}

TEST(EventedValue, WritesWithoutSubscribersAreSilent)
{
    TamselExtra::EventedBool flag;
    EXPECT_FALSE(flag.value());
    flag.SetValue(true);
    EXPECT_TRUE(flag.value());
    EXPECT_FALSE(flag.OnValueChanged.HasSubscribers());
}

TEST(EventedValue, EveryKindNotifiesOncePerWrite)
{
    int calls = 0;
    auto count = [&] { ++calls; };
    TamselExtra::EventedLong l;
    TamselExtra::EventedDouble d(2.5);
    TamselExtra::EventedBigInt big(TamselExtra::BigInteger(7));
    l.AddCallback(count);
    d.AddCallback(count);
    big.AddCallback(count);
    l.SetValue(1LL << 40);
    d.SetValue(2.5);
    big.SetValue(TamselExtra::BigInteger::Pow(TamselExtra::BigInteger(10), 30));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(l.value(), 1LL << 40);
    EXPECT_TRUE(big.value() == TamselExtra::BigInteger::PowerOfTen(30));
}

TEST(Notification, SubscribersMayLeaveWhileItIsRaised)
{
    Notification changed;
    std::vector<int> order;
    // Declared ahead of the first subscriber because its lambda captures the handle by reference;
    // it is filled before the first Raise.
    Notification::Callback second;
    changed.Subscribe(
        [&]
        {
            order.push_back(1);
            changed.Unsubscribe(second);
        });
    second = changed.Subscribe([&] { order.push_back(2); });
    changed.Raise();
    changed.Raise();
    // The first Raise still runs the second subscriber although it was just removed, giving 1, 2;
    // the next Raise gives 1 alone.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(changed.SubscriberCount(), 1u);
}

TEST(EventedProperty, WritesGoThroughTheSetterAndAlwaysNotify)
{
    int backing = 3;
    // The setter multiplies by ten, so reading 40 after writing 4 proves that the value comes from
    // the getter and not from a copy of what was written.
    EventedProperty<int> property([&] { return backing; }, [&](const int& v) { backing = v * 10; });
    int calls = 0;
    property.OnValueChanged.Subscribe([&] { ++calls; });
    EXPECT_EQ(property.value(), 3);
    property.SetValue(4);
    EXPECT_EQ(backing, 40);
    EXPECT_EQ(property.value(), 40);
    EXPECT_EQ(calls, 1);

    EventedProperty<std::string> bare;
    int bareCalls = 0;
    bare.OnValueChanged.Subscribe([&] { ++bareCalls; });
    // With no setter the text is dropped, yet subscribers are still told; with no getter a read
    // gives a default string.
    bare.SetValue("ignored");
    EXPECT_EQ(bareCalls, 1);
    EXPECT_EQ(bare.value(), "");
    bare.Get([] { return std::string("late"); }).Set(nullptr);
    EXPECT_EQ(bare.value(), "late");
}
