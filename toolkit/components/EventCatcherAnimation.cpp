/*
 * Takes calls from animation clips and raises them again as bound events carrying a text, a number
 * or both. The combined case has two entries, one for code with separate arguments and one for
 * clips with a record, and both end in the same event.
 */
#include "toolkit/components/EventCatcherAnimation.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void EventCatcherAnimation::RegisterFields(engine::TypeBuilder<EventCatcherAnimation>& t)
{
    t.Field("stringEvents", &EventCatcherAnimation::stringEvents);
    t.Field("floatEvents", &EventCatcherAnimation::floatEvents);
    t.Field("stringFloatEvents", &EventCatcherAnimation::stringFloatEvents);
    t.Method("AnimEventString", &EventCatcherAnimation::AnimEventString);
    t.Method("AnimEventFloat", &EventCatcherAnimation::AnimEventFloat);
    // The clip's record parameter carries both values through the registry's one-argument call.
    t.Method("AnimEventStringFloat", &EventCatcherAnimation::AnimEventStringFloatRecord);
}

void EventCatcherAnimation::AnimEventString(const std::string& s)
{
    stringEvents.Invoke(s);
}

void EventCatcherAnimation::AnimEventFloat(float f)
{
    floatEvents.Invoke(f);
}

// The event carries a single argument, so both values are packed into one record.
void EventCatcherAnimation::AnimEventStringFloat(const std::string& s, float f)
{
    stringFloatEvents.Invoke({s, f});
}

// Unpacks the record and goes through the two-argument method, so listeners are reached by one
// path.
void EventCatcherAnimation::AnimEventStringFloatRecord(const engine::AnimationClip::TextAndNumber& args)
{
    AnimEventStringFloat(args.stringParameter, args.floatParameter);
}

} // namespace TamselExtra
