#pragma once

#include "core/binding/DataInterfaceTypes.h"
#include "core/config/GlobalConfig.h"
#include "core/utils/TimeUtils.h"
#include "engine/content/Content.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace bindingtest
{

/// A plain record held by value.
struct Stats
{
    int level = 0;
    std::string title;
    int Doubled() const { return level * 2; }
    static void RegisterFields(engine::TypeBuilder<Stats>& t)
    {
        t.Field("level", &Stats::level);
        t.Field("title", &Stats::title);
        t.Method("Doubled", &Stats::Doubled);
    }
};

/// A component with members of several kinds, a nested object and a record.
class Holder : public engine::Component
{
  public:
    int score = 0;
    float ratio = 0;
    std::string label;
    Stats stats;
    engine::Ref<Holder> next;
    inline static std::string staticName = "static";
    int setCalls = 0;

    int Score() const { return score; }
    void Apply(int v) { score = v, ++setCalls; }
    void Ping() { ++setCalls; }
    void Over() {}
    void Over(int) {}

    static void RegisterFields(engine::TypeBuilder<Holder>& t)
    {
        t.Field("score", &Holder::score);
        t.Field("ratio", &Holder::ratio);
        t.Field("label", &Holder::label);
        t.Field("stats", &Holder::stats);
        t.Field("next", &Holder::next);
        t.StaticField("staticName", &Holder::staticName);
        t.Property("Score", &Holder::Score);
        t.Method("Apply", &Holder::Apply);
        t.Method("Ping", &Holder::Ping);
        t.Method("Over", static_cast<void (Holder::*)()>(&Holder::Over));
        t.Method("Over", static_cast<void (Holder::*)(int)>(&Holder::Over));
    }
};

/// A target of written text.
class Label : public engine::Component
{
  public:
    std::string text;
    int number = 0;
    bool flag = false;
    static void RegisterFields(engine::TypeBuilder<Label>& t)
    {
        t.Field("text", &Label::text);
        t.Field("number", &Label::number);
        t.Field("flag", &Label::flag);
    }
};

/// Puts the translation seams back as a fresh process has them, so other suites see no translations.
inline void ResetTranslationSeams()
{
    core::DisconnectTranslations();
    engine::LocalizationManager::ResetForTests();
}

/// Registers the engine's, this module's and the test types once, and points content at the repo's.
inline void RegisterTestTypes()
{
    engine::RegisterEngineTypes();
    core::RegisterDataInterfaceTypes();
    engine::TypeRegistry::Register<Stats>("test.Stats");
    engine::TypeRegistry::Register<Holder, engine::Component>("test.Holder");
    engine::TypeRegistry::Register<Label, engine::Component>("test.Label");
    engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
}

} // namespace bindingtest
