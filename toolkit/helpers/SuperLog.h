#pragma once

#include "engine/math/Color.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Object;
}

namespace TamselExtra
{

/// The toolkit's logging call: an optional prefix, coloured with a rich-text tag when a colour is given.
class SuperLog
{
  public:
    /// Receives the finished line and the object it points at (may be null).
    using LogAction = std::function<void(const std::string& text, const engine::Object* context)>;

    SuperLog() = delete;

    /// Writes prefix + s through logAction, or the engine's information log when none is given. With a
    /// colour the prefix becomes "<color=#RRGGBB>" + prefix + ": </color>"; an empty prefix adds nothing.
    static void Log(std::string_view s, const engine::Object* context = nullptr, std::string_view prefix = {},
                    std::optional<engine::Color> prefixColor = std::nullopt,
                    const LogAction& logAction = nullptr);
};

} // namespace TamselExtra
