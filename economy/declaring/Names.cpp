/*
 * Registers the name table and checks that no two of its texts are equal, since a text serves as a
 * node's key in a parameter set. The check reads the fields through the type registry, so it
 * covers only what RegisterFields lists.
 */
#include "economy/declaring/Names.h"

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <vector>

void Names::RegisterFields(engine::TypeBuilder<Names>& t)
{
    t.StaticField("One", &Names::One);
    t.StaticField("Zero", &Names::Zero);
    t.StaticField("VideoGoldMultiplier", &Names::VideoGoldMultiplier);
    t.StaticField("GoldMultiplierFinal", &Names::GoldMultiplierFinal);
    t.StaticField("TapSpeedMultiplier", &Names::TapSpeedMultiplier);
    t.StaticField("VideoSpeedMultiplier", &Names::VideoSpeedMultiplier);
    t.StaticField("SpeedMultiplierFinal", &Names::SpeedMultiplierFinal);
    t.StaticField("CostReducer", &Names::CostReducer);
}

void Names::ValidateProperties()
{
    // Without a registered table the check is skipped silently.
    if (const engine::TypeInfo* table = engine::TypeRegistry::TypeOf<Names>())
        ValidateProperties(*table);
}

void Names::ValidateProperties(const engine::TypeInfo& table)
{
    std::vector<std::string> seen;
    for (const engine::MemberInfo* field : table.Fields())
    {
        engine::Value value;
        // Static fields are read without an instance, hence the null owner; instance fields, other
        // kinds and unreadable fields are passed over.
        if (!field->IsStatic() || field->Type().kind != engine::ValueKind::String ||
            !field->Get(nullptr, value))
            continue;
        const std::string* text = value.Get<std::string>();
        const std::string current = text ? *text : std::string();
        if (std::find(seen.begin(), seen.end(), current) != seen.end())
            engine::Console::LogError(engine::Format(DuplicateMessage, field->Name(), current));
        // Repeats are recorded too, so three equal values give two errors, naming the second and
        // third fields.
        seen.push_back(current);
    }
}
