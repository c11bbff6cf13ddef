#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

class TextSetter;

/// Shows the time left until a target in a text, refreshed every real second while enabled.
class DisplayTimer : public engine::Component
{
  public:
    enum class Type
    {
        Manual = 0,
        NextHour = 1,
        Tomorrow = 2
    };

    engine::Ref<TextSetter> textSetter;
    /// Duration format: "d", "h", "m", "s" (one or two digits each), "\x" for a literal x, and quoted
    /// literals ('...'). A format it cannot read shows the default, after an error line.
    std::string format = "hh\\:mm\\:ss";
    Type type = Type::Manual;
    /// When false an overdue target shows how long ago it was, as a positive span.
    bool allowNegativeTime = false;
    /// The manual target as local "yyyy-MM-dd HH:mm:ss" (empty: none); content sets it this way.
    std::string manualTargetTime;

    /// The target in local ticks (engine::WallClock::LocalTicks): the manual one when set; else the next
    /// whole hour (NextHour), the next midnight (Tomorrow) or now (Manual without a target).
    int64_t TargetTime() const;
    /// Sets the manual target (local ticks) and redraws.
    void SetTargetTime(int64_t localTicks);
    /// Redraws the text now.
    void Refresh();

    /// A span of ticks in a duration format; false (and `out` untouched) for a format it cannot read.
    static bool FormatSpan(int64_t ticks, std::string_view format, std::string& out);
    /// "yyyy-MM-dd HH:mm:ss" as local ticks; nothing for any other text.
    static std::optional<int64_t> ParseLocalTime(std::string_view text);

    static void RegisterFields(engine::TypeBuilder<DisplayTimer>& t);

  protected:
    void OnEnable() override;

  private:
    engine::Routine RefreshEverySecond();

    std::optional<int64_t> m_manualTarget;
    std::string m_parsedFrom;
};

} // namespace TamselExtra
