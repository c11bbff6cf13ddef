/*
 * Supplies the enums, record, assets and components that the content tests share, and makes them
 * known to the type registry. Types with reflected members list them in a static RegisterFields,
 * while RegisterContentTestTypes binds the types to their names and bases, so it has to run before
 * a test looks one of them up. Several methods append a line to a calls vector, which lets a test
 * check what ran, in what order and with which argument. The starting values matter too: tests
 * compare against them to prove that a rejected write changed nothing.
 */
#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <string>
#include <vector>

namespace contenttest
{

enum class Step
{
    Size,
    Hammer,
    Polish
};

// Values are single bits so that they can be combined: Red and Blue together are 1 + 4 = 5. A new
// entry needs the next free power of two.
enum class Mask
{
    None = 0,
    Red = 1,
    Green = 2,
    Blue = 4
};

struct Mark
{
    std::string key;
    float lower = 0.f;
    engine::Color color = engine::Color::White();

    static void RegisterFields(engine::TypeBuilder<Mark>& t)
    {
        t.Field("key", &Mark::key);
        t.Field("lower", &Mark::lower);
        t.Field("color", &Mark::color);
    }
};

class BaseConfig : public engine::Asset
{
  public:
    int m_base = 1;
    static void RegisterFields(engine::TypeBuilder<BaseConfig>& t) { t.Field("m_base", &BaseConfig::m_base); }
};

class TestConfig : public BaseConfig
{
  public:
    inline static int s_created = 0;
    float m_speed = 2.f;
    // Starts non-empty so that a failed conversion can be told from one that cleared the list.
    std::vector<int> m_list{7};
    Mark m_mark;
    Step m_step = Step::Size;
    Mask m_mask = Mask::None;
    // A plain pointer that this class never deletes. Two configs may point at each other, so code
    // that follows the chain must not expect it to end.
    TestConfig* m_next = nullptr;
    int level = 3;
    std::vector<std::string> calls;

    float Speed() const { return m_speed; }
    // Scaled by ten so that a read shows which member answered: with level at 4, the field gives 4
    // and this getter gives 40.
    int Level() const { return level * 10; }
    void SetLevel(int v) { level = v; }
    void Reset() { calls.push_back("Reset"); }
    void Rename(const std::string& text) { calls.push_back("Rename:" + text); }
    void Rename() { calls.push_back("Rename"); }
    int Twice() const { return level * 2; }

    static void RegisterFields(engine::TypeBuilder<TestConfig>& t)
    {
        t.Field("m_speed", &TestConfig::m_speed).Header("Motion").Range(0, 10).Tooltip("units per second");
        t.Field("m_list", &TestConfig::m_list);
        t.Field("m_mark", &TestConfig::m_mark);
        t.Field("m_step", &TestConfig::m_step).Tag("RemoteEnumField", {"craft_step"});
        t.Field("m_mask", &TestConfig::m_mask);
        // Marked non-public to give the tests a member whose IsPublic is false; it can still be
        // set from content and followed in dotted chains.
        t.Field("m_next", &TestConfig::m_next).NonPublic();
        t.Field("level", &TestConfig::level);
        t.StaticField("s_created", &TestConfig::s_created);
        t.Property("Speed", &TestConfig::Speed);
        t.Property("level", &TestConfig::Level, &TestConfig::SetLevel); // hidden by the field of that name
        t.Property("Level", &TestConfig::Level, &TestConfig::SetLevel);
        t.Method("Reset", &TestConfig::Reset);
        // The casts pick one overload each, because the bare address of Rename would be ambiguous.
        // Both share a name in the registry and differ there by their number of parameters.
        t.Method("Rename", static_cast<void (TestConfig::*)(const std::string&)>(&TestConfig::Rename));
        t.Method("Rename", static_cast<void (TestConfig::*)()>(&TestConfig::Rename));
        t.Method("Twice", &TestConfig::Twice);
        t.Method("Level", &TestConfig::Twice); // a property of that name comes first
    }
};

/// A component with one field of each kind content can set; it notes what its creation callback saw.
class Holder : public engine::Component
{
  public:
    float m_speed = 1.f;
    int m_count = 0;
    bool m_flag = false;
    std::string m_text = "default";
    engine::Vector3 m_offset;
    engine::Color m_color;
    std::vector<int> m_list;
    Mark m_mark;
    std::vector<Mark> m_marks;
    Step m_step = Step::Size;
    engine::AnimationCurve m_curve;
    engine::Ref<Holder> m_peer;
    engine::Ref<engine::SceneObject> m_object;
    engine::Ref<engine::Transform> m_transform;
    TestConfig* m_config = nullptr;
    engine::TemplateRef m_template;
    engine::SceneEvent<> m_event;
    engine::SceneEvent<std::string> m_textEvent;

    // Starts at a value that neither the default speed of 1 nor the fixtures use, so a creation
    // callback that did not run is noticeable.
    float speedSeenOnCreate = -1.f;
    bool peerSeenOnCreate = false;
    std::vector<std::string> calls;

    // Includes the object's name, so the recorded line also tells which object was reached.
    void Ping() { calls.push_back("Ping:" + Name()); }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    // Takes an int so that tests have a method that a text such as "x" does not fit.
    void SetCount(int n) { calls.push_back("SetCount:" + std::to_string(n)); }

    static void RegisterFields(engine::TypeBuilder<Holder>& t)
    {
        t.Field("m_speed", &Holder::m_speed);
        t.Field("m_count", &Holder::m_count);
        t.Field("m_flag", &Holder::m_flag);
        t.Field("m_text", &Holder::m_text);
        t.Field("m_offset", &Holder::m_offset);
        t.Field("m_color", &Holder::m_color);
        t.Field("m_list", &Holder::m_list);
        t.Field("m_mark", &Holder::m_mark);
        t.Field("m_marks", &Holder::m_marks);
        t.Field("m_step", &Holder::m_step);
        t.Field("m_curve", &Holder::m_curve);
        t.Field("m_peer", &Holder::m_peer);
        t.Field("m_object", &Holder::m_object);
        t.Field("m_transform", &Holder::m_transform);
        t.Field("m_config", &Holder::m_config);
        t.Field("m_template", &Holder::m_template);
        t.Field("m_event", &Holder::m_event);
        t.Field("m_textEvent", &Holder::m_textEvent);
        t.Method("Ping", &Holder::Ping);
        t.Method("Say", &Holder::Say);
        t.Method("SetCount", &Holder::SetCount);
    }

  protected:
    // Copies the fields as they are at this moment. Tests use the copies to check that content has
    // filled in values and references before the callback runs, not afterwards.
    void OnCreate() override
    {
        speedSeenOnCreate = m_speed;
        peerSeenOnCreate = static_cast<bool>(m_peer);
    }
};

/// A second component type, for component references and overrides.
class Marker : public engine::Component
{
  public:
    int m_value = 0;
    static void RegisterFields(engine::TypeBuilder<Marker>& t) { t.Field("m_value", &Marker::m_value); }
};

/// Registered by nobody: clones leave it out.
class Unregistered : public engine::Component
{
};

// Fixtures call this before every test. That works because registering the same type again under
// the same name changes nothing.
inline void RegisterContentTestTypes()
{
    using engine::TypeRegistry;
    // Engine types go first, since Asset and Component serve as bases below; for the same reason
    // BaseConfig is registered before TestConfig.
    engine::RegisterEngineTypes();
    TypeRegistry::RegisterEnum<Step>(
        "Step", {{"Size", Step::Size}, {"Hammer", Step::Hammer}, {"Polish", Step::Polish}});
    // The final true makes this a flags enum, so texts that join several names, such as "Red,
    // Blue", can be parsed and printed.
    TypeRegistry::RegisterEnum<Mask>(
        "Mask", {{"None", Mask::None}, {"Red", Mask::Red}, {"Green", Mask::Green}, {"Blue", Mask::Blue}},
        true);
    TypeRegistry::Register<Mark>("Mark");
    TypeRegistry::Register<BaseConfig, engine::Asset>("BaseConfig");
    TypeRegistry::Register<TestConfig, BaseConfig>("TestConfig");
    TypeRegistry::Register<Holder, engine::Component>("Holder");
    TypeRegistry::Register<Marker, engine::Component>("Marker");
}

/// The fixture content folder of these tests.
inline std::string FixtureRoot()
{
    return std::string(CRAFTBALL_SOURCE_DIR) + "/tests/engine/content/fixtures";
}

} // namespace contenttest
