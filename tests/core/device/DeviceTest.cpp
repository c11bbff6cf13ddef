/*
 * Checks how the game adapts to screen shape, safe area and device class. The tests set a
 * simulated screen or replace the native bridge, add the component concerned, and read back
 * anchors, fields of view or raised events. The device class is cached after the first question,
 * so a test that needs another answer has to reset it first. Timing matters as well: some
 * components act as soon as they are enabled and others at their next frame, and the tests step
 * the world accordingly.
 */
#include "core/device/Device.h"
#include "core/device/CameraAspectComponent.h"
#include "core/device/CameraScale.h"
#include "core/device/CanvasSafeArea.h"
#include "core/device/DeviceHandler.h"
#include "core/device/DynamicCanvas.h"
#include "core/device/iPhoneX.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Fields of view are given in degrees, while std::tan expects radians.
constexpr float DegToRad = std::numbers::pi_v<float> / 180.f;

/// Answers the tablet question and counts how often it was asked.
class TabletBridge : public INativeBridge
{
  public:
    // The counter belongs to the test and is held by reference, so it can be read after ownership
    // of the bridge has passed to NativeBridge.
    explicit TabletBridge(int& questions) : m_questions(questions) {}
    NativeValue CallStatic(std::string_view, std::string_view method,
                           const std::vector<NativeValue>&) override
    {
        // Other calls get an empty value and are left out of the count, so unrelated traffic
        // cannot disturb it.
        if (method != "isTablet")
            return {};
        ++m_questions;
        return answer;
    }
    bool answer = true;

  private:
    int& m_questions;
};

class DeviceTest : public scenetest::SceneServicesTest
{
  protected:
    // The constructor runs before SetUp, so the named scene already exists when the base fixture
    // is set up.
    DeviceTest() { world.MakeScene("MainScene"); }
};

struct ScreenCase
{
    int width;
    int height;
    float aspect;
};

TEST_F(DeviceTest, AspectIsShortSideOverLongSide)
{
    // 1080x2340 and its turned form 2340x1080 must both give 0.4615, so orientation plays no part
    // in the aspect.
    const std::vector<ScreenCase> cases = {{1080, 2340, 1080.f / 2340.f},
                                           {1536, 2048, 0.75f},
                                           {2340, 1080, 1080.f / 2340.f},
                                           {540, 960, 0.5625f}};
    for (const ScreenCase& c : cases)
    {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(Device::Aspect(), c.aspect) << c.width << "x" << c.height;
    }
    // An aspect of about 0.46 counts as a long device and 0.75 as a tablet. Each shape is also
    // checked against the other condition, so the two must not overlap here.
    engine::Screen::SetSize(1080, 2340);
    EXPECT_TRUE(Padinator::Conditions::LongDevice());
    EXPECT_FALSE(Padinator::Conditions::AspectBasedTablet());
    engine::Screen::SetSize(1536, 2048);
    EXPECT_FALSE(Padinator::Conditions::LongDevice());
    EXPECT_TRUE(Padinator::Conditions::AspectBasedTablet());
}

TEST_F(DeviceTest, IsTabletAsksTheBridgeOnce)
{
    int questions = 0;
    auto tablet = std::make_unique<TabletBridge>(questions);
    // The plain pointer is taken before the move, so the test can still change the answer of the
    // installed bridge.
    TabletBridge* answering = tablet.get();
    NativeBridge::Install(std::move(tablet));
    EXPECT_TRUE(Device::IsTablet());
    // Turning the answer round after the first question exposes the cache: a second question to
    // the bridge would now return false.
    answering->answer = false;
    EXPECT_TRUE(Device::IsTablet());
    EXPECT_TRUE(Device::IsTablet());
    EXPECT_EQ(questions, 1);
    int lines = 0;
    // The entries are counted and not just searched, because the detection line must be written
    // once and not at each call.
    for (const auto& entry : world.Log().Entries())
        if (entry.text == "Device Detected: IsTablet ? True")
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(Device::iPhoneX());
    EXPECT_TRUE(Device::IsAndroid());
    EXPECT_FALSE(Device::IsIPhone());
}

TEST_F(DeviceTest, FailingBridgeAnswersPhoneOnceWithTheFailureLogged)
{
    class FailingBridge : public INativeBridge
    {
      public:
        NativeValue CallStatic(std::string_view, std::string_view, const std::vector<NativeValue>&) override
        {
            ++calls;
            // The exception must not leave IsTablet. It is logged, the answer becomes false, and
            // that answer is cached like a real one, so `calls` stays at 1 and the bridge is not
            // tried again.
            throw std::runtime_error("no activity");
        }
        int calls = 0;
    };
    auto failing = std::make_unique<FailingBridge>();
    FailingBridge* bridgeSeen = failing.get();
    NativeBridge::Install(std::move(failing));
    EXPECT_FALSE(Device::IsTablet());
    EXPECT_FALSE(Device::IsTablet());
    EXPECT_EQ(bridgeSeen->calls, 1);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Exception, "no activity"));
    EXPECT_TRUE(world.Log().Contains("Device Detected: IsTablet ? False"));
}

struct SafeAreaCase
{
    int width;
    int height;
    engine::Rect safeArea;
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;
};

TEST_F(DeviceTest, SafeAreaAnchorsUnderTwoScreens)
{
    // The rectangle holds x, y, width and height, and the anchors are its corners as fractions of
    // the screen. On the first screen the top edge is 90 + 2170 = 2260, giving 2260 / 2340. On the
    // second the right edge is 48 + 1440 = 1488, giving 1488 / 1536.
    const std::vector<SafeAreaCase> cases = {
        {1080, 2340, {0, 90, 1080, 2170}, {0, 90.f / 2340.f}, {1, 2260.f / 2340.f}},
        {1536, 2048, {48, 0, 1440, 2000}, {48.f / 1536.f, 0}, {1488.f / 1536.f, 2000.f / 2048.f}},
    };
    for (const SafeAreaCase& c : cases)
    {
        // The screen has to be ready before the component is added, because the anchors are read
        // straight afterwards without a frame in between.
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetSafeArea(c.safeArea);
        engine::SceneObject* panel = engine::SceneObject::Create("Panel");
        // The component needs an interface rectangle, so the object's plain transform is swapped
        // for one first.
        auto* rect = static_cast<engine::RectTransform*>(
            panel->ReplaceTransform(std::make_unique<engine::RectTransform>()));
        panel->AddComponent<CanvasSafeArea>();
        EXPECT_FLOAT_EQ(rect->AnchorMin().x, c.anchorMin.x);
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, c.anchorMin.y);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, c.anchorMax.x);
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, c.anchorMax.y);
    }
}

TEST_F(DeviceTest, UnchangedSafeAreaIsAppliedOnceAndAChangeReappliesNextFrame)
{
    engine::Screen::SetSize(1080, 2340);
    engine::Screen::SetSafeArea({0, 90, 1080, 2170});
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    auto* rect = static_cast<engine::RectTransform*>(
        panel->ReplaceTransform(std::make_unique<engine::RectTransform>()));
    panel->AddComponent<CanvasSafeArea>();
    // Anchors moved by hand stay while the safe area does not change: it is not applied again.
    rect->SetAnchorMin({0.25f, 0.25f});
    world.Step(3);
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.25f);

    // After the turn the margins lie left and right: the left anchor is 90 / 2340 and the right
    // one (90 + 2170) / 2340. One frame is enough for the change to be noticed.
    engine::Screen::SetSize(2340, 1080);
    engine::Screen::SetSafeArea({90, 0, 2170, 1080});
    world.Step();
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 90.f / 2340.f);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0.f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 2260.f / 2340.f);
}

TEST_F(DeviceTest, SafeAreaOnAPlainTransformIsReported)
{
    engine::SceneObject::Create("NotUi")->AddComponent<CanvasSafeArea>();
    world.Step();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "CanvasSafeArea needs an interface rectangle"));
}

struct FovCase
{
    int width;
    int height;
};

TEST_F(DeviceTest, AuthoredAspectKeepsTheHorizontalExtent)
{
    const float authored = 60.f;
    // Half the visible width at distance 1 is tan(fov / 2) times the aspect. This product is what
    // the component must hold steady while the screen shape changes.
    const float authoredHalfWidth =
        std::tan(authored * DegToRad / 2.f) * CameraAspectComponent::m_rightAspect;
    // At 9:16 the product is 0.577 * 0.5625 = 0.325. For 1080x2340 the tangent must grow to 0.325
    // / 0.4615 = 0.704, a field of view of about 70 degrees; for 1536x2048 it falls to 0.433,
    // about 47 degrees.
    const std::vector<FovCase> cases = {{540, 960}, {1080, 2340}, {1536, 2048}};
    std::vector<float> fovs;
    for (const FovCase& c : cases)
    {
        engine::Screen::SetSize(c.width, c.height);
        engine::SceneObject* object = engine::SceneObject::Create("Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetFieldOfView(authored);
        object->AddComponent<CameraAspectComponent>();
        world.Step();
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_NEAR(std::tan(camera->FieldOfView() * DegToRad / 2.f) * aspect, authoredHalfWidth, 1e-5f)
            << c.width << "x" << c.height;
        fovs.push_back(camera->FieldOfView());
        engine::Object::Destroy(object);
        // Runs a frame after Destroy, so the old camera is gone before the next screen is set up.
        world.Step();
    }
    // The indices follow the order of `cases`, so a reordered table would need these three checks
    // changed too.
    EXPECT_NEAR(fovs[0], authored, 1e-4f) << "9:16 leaves it unchanged";
    EXPECT_GT(fovs[1], authored) << "a longer screen shows more height";
    EXPECT_LT(fovs[2], authored) << "a wider screen shows less height";
}

TEST_F(DeviceTest, PixelsPerUnitFieldOfViewUnderTwoScreens)
{
    struct PpuCase
    {
        int width;
        int height;
        float fov;
    };
    // The width of 1080 divided by the aspect gives the matching height in pixels, and 100 pixels
    // make one unit. That is 2340 / 100 = 23.4 for the first screen and 1440 / 100 = 14.4 for the
    // second.
    const std::vector<PpuCase> cases = {{1080, 2340, 1080.f / (1080.f / 2340.f) / 100.f},
                                        {1536, 2048, 1080.f / 0.75f / 100.f}};
    for (const PpuCase& c : cases)
    {
        engine::Screen::SetSize(c.width, c.height);
        auto* first = engine::SceneObject::Create("A")->AddComponent<engine::Camera>();
        auto* second = engine::SceneObject::Create("B")->AddComponent<engine::Camera>();
        engine::SceneObject* holder = engine::SceneObject::Create("Scale");
        // Kept inactive until the cameras and numbers are in place, because activation is what
        // applies them.
        holder->SetActive(false);
        auto* scale = holder->AddComponent<CameraScale>();
        scale->_targetCameras = {first, second};
        scale->_horizontalResolution = 1080;
        scale->SetPpu(100);
        holder->SetActive(true);
        EXPECT_NEAR(first->FieldOfView(), c.fov, 1e-3f) << c.width;
        EXPECT_NEAR(second->FieldOfView(), c.fov, 1e-3f) << c.width;
    }
}

TEST_F(DeviceTest, CanvasMatchFollowsTheDeviceClass)
{
    struct MatchCase
    {
        bool tablet;
        float match;
    };
    for (const MatchCase& c : {MatchCase{true, 0.8f}, MatchCase{false, 0.2f}})
    {
        // Without this reset the second case would still see the cached tablet answer from the
        // first, whatever the bridge says.
        Device::ResetForTests();
        bridge->isTablet = c.tablet;
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->SetActive(false);
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        auto* dynamic = canvas->AddComponent<DynamicCanvas>();
        dynamic->canvasScaler = scaler;
        dynamic->iphoneMatch = 0.2f;
        dynamic->ipadMatch = 0.8f;
        // The scaler and both match values have to be set by now, since the match is chosen on
        // activation and read without a frame passing.
        canvas->SetActive(true);
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.tablet;
    }
}

TEST_F(DeviceTest, DeviceHandlerRaisesTheConditionAtItsFirstFrame)
{
    engine::Screen::SetSize(1080, 2340);
    // Set before the first handler asks, because the answer is then kept for the remaining cases.
    bridge->isTablet = true;
    struct HandlerCase
    {
        const char* condition;
        bool negate;
        bool expected;
    };
    // An unknown name with negate still gives false, so it is not treated as a false condition to
    // be flipped. "BannerAds" negated gives false because the condition itself holds here.
    const std::vector<HandlerCase> cases = {{"Tablet", false, true},     {"Tablet", true, false},
                                            {"LongDevice", false, true}, {"BannerAds", true, false},
                                            {"iPhoneX", false, false},   {"NoSuchCondition", true, false}};
    for (const HandlerCase& c : cases)
    {
        auto* handler = engine::SceneObject::Create("Handler")->AddComponent<DeviceHandler>();
        handler->condition.propertyName = c.condition;
        handler->condition.negate = c.negate;
        std::vector<bool> raised;
        handler->action.AddListener([&](bool value) { raised.push_back(value); });
        // Nothing is raised on creation, which leaves time to fill in the condition and add
        // listeners before the first frame.
        EXPECT_TRUE(raised.empty());
        world.Step();
        // Comparing the whole list also proves that the event was raised exactly once.
        EXPECT_EQ(raised, std::vector<bool>{c.expected}) << c.condition << " " << c.negate;
        engine::Object::Destroy(handler->GetSceneObject());
        world.Step();
    }
}

TEST_F(DeviceTest, NotchMarkerHidesItselfWhenEnabled)
{
    engine::SceneObject* marker = engine::SceneObject::Create("Notch");
    marker->AddComponent<iPhoneX>();
    EXPECT_FALSE(marker->ActiveSelf());
    // The marker switches itself off again while being enabled, so it is already inactive when
    // SetActive returns.
    marker->SetActive(true);
    EXPECT_FALSE(marker->ActiveSelf());
}
} // namespace
