#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <string>
#include <string_view>

/// Moves an interface element by per-device amounts chosen by named device conditions. Only the
/// conditions live here for now; the pads and their layout come with the screens' layout work.
class Padinator : public engine::Component
{
  public:
    /// The named device conditions.
    class Conditions
    {
      public:
        using Getter = bool (*)();

        static bool Android();
        static bool iOS();
        static bool iPhoneX();
        static bool Tablet();
        /// Short side / long side above 0.7.
        static bool AspectBasedTablet();
        /// Short side / long side at or below 0.5.
        static bool LongDevice();
        /// Banner and interstitial ads are shown.
        static bool BannerAds();

        /// The condition of this exact name, or null.
        static Getter Property(std::string_view name);
    };

    /// A condition by name, optionally negated.
    struct ConditionInfo
    {
        bool negate = false;
        std::string propertyName;

        /// The condition's current value, inverted when negate; false for a name that names no condition.
        bool Value() const;

        static void RegisterFields(engine::TypeBuilder<ConditionInfo>& t);
    };
};
