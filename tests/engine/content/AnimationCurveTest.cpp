/*
 * Tests animation curves in three steps: evaluation between and beyond the keys, the ordering of
 * keys, and conversion from and to the content format. Expected values are worked out by hand from
 * the Hermite formula. The conversion test also separates faults that only give a warning from
 * those that make the conversion fail.
 */
#include "engine/content/AnimationCurve.h"
#include "engine/content/Content.h"
#include "engine/content/ValueTraits.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndWrapModes)
{
    // A key is time, value, in tangent, out tangent, so this curve leaves its first key with slope
    // 2 and arrives flat at the second.
    AnimationCurve slopeOut({{0, 0, 0, 2}, {1, 1, 0, 0}});
    AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
    loop.SetPreWrap(CurveWrap::Loop);
    loop.SetPostWrap(CurveWrap::Loop);
    AnimationCurve pingPong = AnimationCurve::Linear(0, 0, 1, 1);
    pingPong.SetPreWrap(CurveWrap::PingPong);
    pingPong.SetPostWrap(CurveWrap::PingPong);
    // An infinite out tangent makes the segment a step: the value 3 holds until the next key at
    // time 1.
    AnimationCurve stepped({{0, 3, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    (void)inf;

    // Every row is one evaluation; the label names it when a comparison fails.
    struct Row
    {
        const char* what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Hand-computed: h00 = 2s^3-3s^2+1, h10 = s^3-2s^2+s, h01 = -2s^3+3s^2, h11 = s^3-s^2.
    const Row rows[] = {
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 1.f, 2.f},
        {"linear before clamps", AnimationCurve::Linear(0, 0, 2, 4), -1.f, 0.f},
        {"linear after clamps", AnimationCurve::Linear(0, 0, 2, 4), 3.f, 4.f},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"out tangent 2 at 0.25", slopeOut, 0.25f, 0.4375f},
        {"out tangent 2 at 0.5", slopeOut, 0.5f, 0.75f},
        {"loop after", loop, 1.25f, 0.25f},
        {"loop far after", loop, 2.5f, 0.5f},
        {"loop before", loop, -0.25f, 0.75f},
        {"ping-pong after", pingPong, 1.25f, 0.75f},
        {"ping-pong second pass", pingPong, 2.25f, 0.25f},
        {"ping-pong before", pingPong, -0.25f, 0.25f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.5f, 3.f},
        {"stepped", stepped, 0.9f, 3.f},
        {"no keys", AnimationCurve(), 1.f, 0.f},
        {"one key", AnimationCurve({{2, 7, 0, 0}}), -4.f, 7.f},
    };
    // With s = 0.25, h01 is 0.15625, which is the whole result for the ease curve with its flat
    // ends. An out tangent of 2 adds 2 * h10 = 2 * 0.140625, giving 0.4375. Looping maps -0.25 to
    // 0.75, while ping-pong mirrors it to 0.25.
    for (const Row& row : rows)
        EXPECT_NEAR(row.curve.Evaluate(row.time), row.expected, 1e-5f) << row.what;
}

TEST(AnimationCurveTest, KeysStayInTimeOrder)
{
    // The keys are given in reverse on purpose, so the constructor has to sort them.
    AnimationCurve c({{2, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(c.FirstKeyTime(), 0.f);
    EXPECT_FLOAT_EQ(c.LastKeyTime(), 2.f);
    // The return value is the index after sorting: time 1 falls between 0 and 2.
    EXPECT_EQ(c.AddKey({1, 5, 0, 0}), 1u);
    EXPECT_FLOAT_EQ(c.Evaluate(1.f), 5.f);
    EXPECT_EQ(c.KeyCount(), 3u);
}

TEST(AnimationCurveTest, ReadsItsContentForm)
{
    Value v;
    // A key may be short: [1, 1] gives only time and value. The keys are also out of order here,
    // so the one with tangent 2 must end up first.
    ASSERT_TRUE(Content::ParseValue(
        R"({ "keys": [[1, 1], [0, 0, 0, 2]], "preWrap": "PingPong", "postWrap": "Loop" })", v));
    AnimationCurve c;
    ConvertNotes notes;
    ASSERT_TRUE(ValueTraits<AnimationCurve>::FromValue(v, c, notes));
    EXPECT_TRUE(notes.Empty());
    ASSERT_EQ(c.KeyCount(), 2u);
    EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 2.f);
    EXPECT_EQ(c.PreWrap(), CurveWrap::PingPong);
    EXPECT_EQ(c.PostWrap(), CurveWrap::Loop);
    // Looping maps 1.25 to 0.25, so this checks the tangent and the wrap mode together.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.4375f, 1e-5f);

    AnimationCurve back;
    // The same notes object is used again; a warning from this round trip would show up in the
    // count of one below.
    ASSERT_TRUE(ValueTraits<AnimationCurve>::FromValue(ValueTraits<AnimationCurve>::ToValue(c), back, notes));
    EXPECT_NEAR(back.Evaluate(0.25f), c.Evaluate(0.25f), 1e-6f);

    ASSERT_TRUE(Content::ParseValue(R"({ "postWrap": "Bounce" })", v));
    // An unknown wrap name is only a warning, so the conversion still succeeds. The text has no
    // keys, and the curve keeps the two it had.
    EXPECT_TRUE(ValueTraits<AnimationCurve>::FromValue(v, c, notes));
    ASSERT_EQ(notes.Warnings().size(), 1u);
    EXPECT_EQ(notes.Warnings()[0], "postWrap: expected Clamp, Loop or PingPong, got Bounce");

    ASSERT_TRUE(Content::ParseValue(R"({ "keys": [[0, "x"]] })", v));
    // A key that isn't numeric makes the whole conversion fail, and the target must then stay as
    // it was.
    EXPECT_FALSE(ValueTraits<AnimationCurve>::FromValue(v, c, notes));
    EXPECT_EQ(c.KeyCount(), 2u); // unchanged
}
