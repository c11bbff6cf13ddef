/*
 * Defines the shared named intervals, each larger one built from the ticks per second.
 */
#include "toolkit/helpers/TimeInterval.h"

namespace TamselExtra
{

const TimeInterval TimeInterval::Tick(1, "tick", "tk");
const TimeInterval TimeInterval::Ms(10000, "millisecond", "ms");
const TimeInterval TimeInterval::Sec(tps, "second", "s");
const TimeInterval TimeInterval::Min(60 * tps, "minute", "m");
const TimeInterval TimeInterval::Hour(3600 * tps, "hour", "h");
const TimeInterval TimeInterval::Day(86400 * tps, "day", "D");
// Twelve of these make 360 days, so they fall 5.25 days short of Year.
const TimeInterval TimeInterval::Month(30 * 86400 * tps, "month", "M");
const TimeInterval TimeInterval::Year(31557600 * tps, "year", "Y");

} // namespace TamselExtra
