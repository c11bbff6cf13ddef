#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class RectTransform;
}

/// Moves an interface element vertically by per-device amounts chosen by named device conditions.
/// Every Apply starts again from the element's starting layout, so repeated calls never add up.
class Padinator : public engine::Component
{
  public:
    /// What the condition list knows of one condition.
    struct ConditionPropertyInfo
    {
        std::string name;
        /// Display word when it holds ("Is", "Has").
        std::string positive;
        /// Display word when negated ("Not", "Not Has").
        std::string negative;
    };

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
        /// Every condition in declaration order.
        static const std::vector<ConditionPropertyInfo>& Infos();
        /// The condition names in declaration order.
        static std::vector<std::string> Names();
        /// The display words of a condition; null for a name that names none.
        static const ConditionPropertyInfo* Info(std::string_view name);
    };

    /// A condition by name, optionally negated.
    struct ConditionInfo
    {
        bool negate = false;
        std::string propertyName;

        /// The condition's current value, inverted when negate; false for a name that names no condition.
        bool Value() const;
        /// "{word} {name}": the negative word when negated, else the positive one; none for an unknown name.
        std::string ToString() const;

        static void RegisterFields(engine::TypeBuilder<ConditionInfo>& t);
    };

    /// One offset and the conditions it needs.
    struct Pad
    {
        float top = 0.f;
        float bottom = 0.f;
        std::vector<ConditionInfo> conditions;

        /// Every known condition holds (stops at the first that fails); unknown names are skipped, and
        /// a pad without conditions is always accepted.
        bool Accept() const;
        /// The conditions' texts joined by " && ".
        std::string ToString() const;

        static void RegisterFields(engine::TypeBuilder<Pad>& t);
    };

    /// Moves the element from its starting layout by the accepted pads (see the class comment).
    void Apply();
    /// Puts back the starting anchored position (point anchors) or the starting offsets.
    void Restore();
    /// For bindings: Apply.
    void ApplyNewResolution() { Apply(); }
    /// A developer check: logs the names of every scene object that provides data to bindings.
    void Haha();

    static void RegisterFields(engine::TypeBuilder<Padinator>& t);

    std::vector<Pad> pads = {Pad{0.f, 85.f, {ConditionInfo{false, "iPhoneX"}}}};

  protected:
    void OnEnable() override;

  private:
    void LogShift(const Pad& pad, float shift) const;
    engine::RectTransform* Rect() const;

    std::optional<engine::Vector2> _originalPosition;
    std::optional<engine::Vector2> _originalOffsetMin;
    std::optional<engine::Vector2> _originalOffsetMax;
};
