#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Texture2D;
class Transform;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// An editor-only note placed in a scene. Outside the editor (always, in this runtime) it removes its
/// object as soon as it is created, and Create makes nothing.
class PointOfInfo : public engine::Component
{
  public:
    /// How the note is drawn.
    struct Visual
    {
        engine::Color textColor = engine::Color::Black();
        engine::Color backgroundTint = engine::Color::White();
    };

    /// Background of the note box.
    engine::Ref<engine::Texture2D> boxBG;
    /// Heading.
    std::string title = "info";
    /// Body text.
    std::string details;
    /// Colours.
    Visual visual;

    /// In the editor: a new object "poi-" + title at position (under parent when given) carrying the
    /// note. Outside the editor: nothing (null).
    static PointOfInfo* Create(engine::Vector3 position, std::string_view title,
                               std::string_view details = {}, engine::Transform* parent = nullptr,
                               std::optional<Visual> visual = std::nullopt);

    static void RegisterFields(engine::TypeBuilder<PointOfInfo>& t);

  protected:
    void OnCreate() override;
};

} // namespace TamselExtra
