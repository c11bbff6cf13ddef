#pragma once

#include <cstdint>

namespace engine
{

/// Registers the interface and input content types (canvases, rect transforms, graphics, widgets,
/// layouts, fonts and their enums and records); call once at start-up after RegisterEngineTypes.
void RegisterUiTypes();

/// Plugs input and the interface into the frame loop. Each frame, in the input stage: Input takes the
/// display's events (and the input script's), then the interface pass sizes every root canvas for the
/// screen, lays it out and routes the touches (EventSystem). In the render stage, after the cameras,
/// the canvases are laid out again and drawn in canvas order over the 3D view. A layout pass runs only
/// when something it reads changed since the last one (see LayoutRebuilder), so a frame in which
/// nothing moves lays nothing out and a change is laid out once.
class UiSystem
{
  public:
    /// Adds the hooks and the overlay callback (again after Engine::Reset or Graphics::Reset, which
    /// drop them); installing twice replaces the earlier ones.
    static void Install();
    /// Sizes, lays out and routes input for every root canvas now (the input-stage hook calls it).
    static void Update();
    /// How many canvas layout passes have run since start-up (tests and benchmarks watch it).
    static uint64_t CanvasPasses();
    /// Back to the start-up state: input, the input script, pointers, the selection, the safe area,
    /// pooled draw meshes and the shipped font (tests).
    static void Reset();
};

} // namespace engine
