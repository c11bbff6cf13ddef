/*
 * Drives the interface: registers its types by name, hooks it into the frame and runs layout,
 * events and drawing. Install adds two entry points, an input-stage hook that calls Update and an
 * overlay callback that draws. Both go through LayOut, which skips the canvas pass while the state
 * recorded at the last one still holds. Function-local statics keep the hook ids, that recorded
 * state and the pass counter, and Reset leaves all three in place, forcing a new pass by marking
 * the layout dirty.
 */
#include "engine/ui/UiSystem.h"

#include "UiRenderer.h"
#include "object/HierarchyVersion.h"

#include "engine/content/TypeRegistry.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine
{
namespace
{

// Ids of the two callbacks added by Install; 0 stands for none added yet, so a later Install knows
// what to remove.
struct Hooks
{
    int input = 0;
    int overlay = 0;
};

Hooks& H()
{
    static Hooks h;
    return h;
}

void RegisterRect(TypeBuilder<Rect>& t)
{
    t.Field("x", &Rect::x);
    t.Field("y", &Rect::y);
    t.Field("width", &Rect::width);
    t.Field("height", &Rect::height);
}

// What the last canvas pass saw. A pass is a fixed point of the layout, so until one of these moves
// another pass would write the same values again.
struct PassState
{
    // False until the first pass has been recorded, which makes NeedsPass answer true whatever the
    // other fields hold.
    bool valid = false;
    uint64_t hierarchy = 0;
    uint64_t layout = 0;
    int width = 0;
    int height = 0;
};

PassState& LastPass()
{
    static PassState state;
    return state;
}

// Counts passes run, not LayOut calls; a skipped pass leaves it as it is.
uint64_t& PassCount()
{
    static uint64_t count = 0;
    return count;
}

// Snapshot with valid already true, so LayOut can store it as it stands.
PassState Now()
{
    return {true, HierarchyVersion::Current(), LayoutRebuilder::LayoutVersion(), Screen::Width(),
            Screen::Height()};
}

// Decides by comparing the recorded snapshot with a fresh one, then looks for canvases with a
// camera. One such canvas is enough to make each LayOut call run a full pass over all canvases
// given.
bool NeedsPass(const std::vector<Canvas*>& canvases)
{
    const PassState& last = LastPass();
    const PassState now = Now();
    if (!last.valid || last.hierarchy != now.hierarchy || last.layout != now.layout ||
        last.width != now.width || last.height != now.height)
        return true;
    // A camera canvas follows its camera, which moves without telling the interface.
    for (const Canvas* c : canvases)
        if (c->EventCamera())
            return true;
    return false;
}

// Brings layout up to date for both callers, Update and the overlay callback. The second call in a
// frame costs little if nothing changed in between and no canvas has a camera, since NeedsPass
// then finds the same snapshot and only the marked rebuilds run.
void LayOut(const std::vector<Canvas*>& canvases)
{
    if (NeedsPass(canvases))
    {
        // Taken before the pass: a pass that still moves something is run again the next time.
        const PassState before = Now();
        ++PassCount();
        // Opened before the first UpdateRoot so that it spans the whole loop; Finish then reports
        // whether the pass as a whole moved anything.
        RectTransform::CanvasPassScope scope;
        for (Canvas* c : canvases)
        {
            // Each root is brought up to date before its own layout is rebuilt, so the rebuild
            // starts from the root's current state.
            c->UpdateRoot();
            LayoutRebuilder::ForceRebuildLayoutImmediate(c->GetRectTransform());
        }
        // Marking the layout dirty changes the version that NeedsPass compares. If the pass began
        // at layout version 7, 7 is what gets stored, so the next call sees a different number and
        // runs again, until a pass moves nothing.
        if (scope.Finish())
            LayoutRebuilder::MarkLayoutDirty();
        // Storing Now() here instead would record the changes made by the pass itself and hide
        // them from the next check.
        LastPass() = before;
    }
    // Outside the condition, so rebuilds requested one by one are served even when the full pass
    // is skipped.
    LayoutRebuilder::RebuildMarked();
}

} // namespace

// Makes the interface types known to the registry under string names: plain value types first,
// then enums, then the font asset and the components. The second template argument names the
// registered base, and a base from this list stands above the types derived from it; keep that
// order when adding one.
void RegisterUiTypes()
{
    TypeRegistry::Register<Rect>("Rect", &RegisterRect);
    TypeRegistry::Register<ColorBlock>("ColorBlock");
    TypeRegistry::Register<RectOffset>("RectOffset");
    TypeRegistry::Register<Dropdown::OptionData>("Dropdown.OptionData");
    // Each enum is a list of name and value pairs, so a new enumerator needs its own entry here to
    // have a name in the registry.
    TypeRegistry::RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                          {"UpperCenter", TextAnchor::UpperCenter},
                                                          {"UpperRight", TextAnchor::UpperRight},
                                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                                          {"MiddleRight", TextAnchor::MiddleRight},
                                                          {"LowerLeft", TextAnchor::LowerLeft},
                                                          {"LowerCenter", TextAnchor::LowerCenter},
                                                          {"LowerRight", TextAnchor::LowerRight}});
    TypeRegistry::RegisterEnum<Canvas::RenderMode>(
        "Canvas.RenderMode", {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                              {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}});
    TypeRegistry::RegisterEnum<CanvasScaler::ScaleMode>(
        "CanvasScaler.ScaleMode", {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    TypeRegistry::RegisterEnum<CanvasScaler::ScreenMatchMode>(
        "CanvasScaler.ScreenMatchMode",
        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    // Registered names can differ from the C++ ones: UiImage appears as Image here and in the
    // component list below.
    TypeRegistry::RegisterEnum<UiImage::Type>("Image.Type", {{"Simple", UiImage::Type::Simple},
                                                             {"Sliced", UiImage::Type::Sliced},
                                                             {"Filled", UiImage::Type::Filled}});
    TypeRegistry::RegisterEnum<UiImage::FillMethod>("Image.FillMethod",
                                                    {{"Horizontal", UiImage::FillMethod::Horizontal},
                                                     {"Vertical", UiImage::FillMethod::Vertical},
                                                     {"Radial90", UiImage::FillMethod::Radial90},
                                                     {"Radial180", UiImage::FillMethod::Radial180},
                                                     {"Radial360", UiImage::FillMethod::Radial360}});
    // Registered without the owning class in front, unlike Image.Type; HorizontalWrapMode and
    // VerticalWrapMode below do the same.
    TypeRegistry::RegisterEnum<Text::FontStyle>("FontStyle",
                                                {{"Normal", Text::FontStyle::Normal},
                                                 {"Bold", Text::FontStyle::Bold},
                                                 {"Italic", Text::FontStyle::Italic},
                                                 {"BoldAndItalic", Text::FontStyle::BoldAndItalic}});
    TypeRegistry::RegisterEnum<Text::HorizontalWrapMode>(
        "HorizontalWrapMode",
        {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}});
    TypeRegistry::RegisterEnum<Text::VerticalWrapMode>(
        "VerticalWrapMode",
        {{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}});
    TypeRegistry::RegisterEnum<Selectable::Transition>(
        "Selectable.Transition",
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    TypeRegistry::RegisterEnum<Slider::Direction>("Slider.Direction",
                                                  {{"LeftToRight", Slider::Direction::LeftToRight},
                                                   {"RightToLeft", Slider::Direction::RightToLeft},
                                                   {"BottomToTop", Slider::Direction::BottomToTop},
                                                   {"TopToBottom", Slider::Direction::TopToBottom}});
    TypeRegistry::RegisterEnum<Scrollbar::Direction>("Scrollbar.Direction",
                                                     {{"LeftToRight", Scrollbar::Direction::LeftToRight},
                                                      {"RightToLeft", Scrollbar::Direction::RightToLeft},
                                                      {"BottomToTop", Scrollbar::Direction::BottomToTop},
                                                      {"TopToBottom", Scrollbar::Direction::TopToBottom}});
    TypeRegistry::RegisterEnum<ScrollRect::MovementType>(
        "ScrollRect.MovementType", {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                    {"Elastic", ScrollRect::MovementType::Elastic},
                                    {"Clamped", ScrollRect::MovementType::Clamped}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::Corner>(
        "GridLayoutGroup.Corner", {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                   {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                   {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                   {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::Axis>(
        "GridLayoutGroup.Axis",
        {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::Constraint>(
        "GridLayoutGroup.Constraint", {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                       {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                       {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    TypeRegistry::RegisterEnum<ContentSizeFitter::FitMode>(
        "ContentSizeFitter.FitMode", {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                      {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                      {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    TypeRegistry::RegisterEnum<AspectRatioFitter::AspectMode>(
        "AspectRatioFitter.AspectMode",
        {{"None", AspectRatioFitter::AspectMode::None},
         {"WidthControlsHeight", AspectRatioFitter::AspectMode::WidthControlsHeight},
         {"HeightControlsWidth", AspectRatioFitter::AspectMode::HeightControlsWidth},
         {"FitInParent", AspectRatioFitter::AspectMode::FitInParent},
         {"EnvelopeParent", AspectRatioFitter::AspectMode::EnvelopeParent}});

    TypeRegistry::Register<Font, Asset>("Font");
    TypeRegistry::Register<RectTransform, Transform>("RectTransform");
    TypeRegistry::Register<Canvas, Component>("Canvas");
    TypeRegistry::Register<CanvasScaler, Component>("CanvasScaler");
    TypeRegistry::Register<CanvasGroup, Component>("CanvasGroup");
    TypeRegistry::Register<Graphic, Component>("Graphic");
    TypeRegistry::Register<UiImage, Graphic>("Image");
    TypeRegistry::Register<RawImage, Graphic>("RawImage");
    TypeRegistry::Register<Text, Graphic>("Text");
    TypeRegistry::Register<Selectable, Component>("Selectable");
    TypeRegistry::Register<Button, Selectable>("Button");
    TypeRegistry::Register<ToggleGroup, Component>("ToggleGroup");
    TypeRegistry::Register<Toggle, Selectable>("Toggle");
    TypeRegistry::Register<Slider, Selectable>("Slider");
    TypeRegistry::Register<Scrollbar, Selectable>("Scrollbar");
    TypeRegistry::Register<Dropdown, Selectable>("Dropdown");
    TypeRegistry::Register<ScrollRect, Component>("ScrollRect");
    TypeRegistry::Register<LayoutGroup, Component>("LayoutGroup");
    TypeRegistry::Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    // The empty function adds no fields, as this class and VerticalLayoutGroup have none of their
    // own to register; shared ones belong to HorizontalOrVerticalLayoutGroup.
    TypeRegistry::Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(
        "HorizontalLayoutGroup", [](TypeBuilder<HorizontalLayoutGroup>&) {});
    TypeRegistry::Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(
        "VerticalLayoutGroup", [](TypeBuilder<VerticalLayoutGroup>&) {});
    TypeRegistry::Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    TypeRegistry::Register<ContentSizeFitter, Component>("ContentSizeFitter");
    TypeRegistry::Register<LayoutElement, Component>("LayoutElement");
    TypeRegistry::Register<AspectRatioFitter, Component>("AspectRatioFitter");
    TypeRegistry::Register<PhysicsRaycaster, Component>("PhysicsRaycaster");
}

// May be called again: callbacks from an earlier call are removed by id before new ones are added,
// so a frame does not run Update or the overlay drawing twice over.
void UiSystem::Install()
{
    Input::Install();
    Hooks& h = H();
    if (h.input)
        Engine::RemoveHook(h.input);
    if (h.overlay)
        Graphics::RemoveOverlayCallback(h.overlay);
    // After Input's own hook (order 0), so the touches are this frame's.
    h.input = Engine::AddHook(
        FrameStage::Input, [] { Update(); }, 100);
    h.overlay = Graphics::AddOverlayCallback(
        [](OverlayDrawList& list)
        {
            // Collected once and used for both layout and drawing, so both see the same canvases
            // in the same order.
            const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
            // Repeats the layout because objects may have changed since Update ran in the input
            // stage. It comes before the IsDrawn test, so layout stays current even in a frame
            // that builds no draw list.
            LayOut(canvases);
            // Reading a stale screen back draws the frame again, with the draw list this time.
            if (list.IsDrawn())
                UiRenderer::Submit(UiRenderer::Build(canvases), list);
        });
}

void UiSystem::Update()
{
    // Layout goes first so that EventSystem::Process works with the rectangles of this frame, not
    // those of the previous one.
    LayOut(Canvas::RootCanvasesInDrawOrder());
    EventSystem::Process();
}

uint64_t UiSystem::CanvasPasses()
{
    return PassCount();
}

// Puts input, events, safe area, pooled meshes and the default font back; the hooks stay, so
// Install need not follow.
void UiSystem::Reset()
{
    Input::Reset();
    InputScript::Stop();
    EventSystem::Reset();
    Screen::ResetSafeArea();
    UiRenderer::Reset();
    Font::ResetDefault();
    // LastPass still holds its old snapshot, so the layout version has to change for the next
    // LayOut to run a full pass.
    LayoutRebuilder::MarkLayoutDirty();
}

} // namespace engine
