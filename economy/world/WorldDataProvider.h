#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class World;

/// The current world as a data-binding source: while enabled, each currency change of World::Current()
/// is announced with its filter bit ("gold" 0, "diamond" 1, "level" 2, "xp" 3, "others" 4) and the
/// world as data. Enabling announces nothing; without a world it stays silent.
class WorldDataProvider : public engine::Component, public IDataProvider
{
  public:
    static constexpr const char* FullName = "Velmar.WorldDataProvider";

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override;
    std::vector<std::string> BindingFilters() const override;

    static void RegisterFields(engine::TypeBuilder<WorldDataProvider>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    DataChangedEvent m_changed;
    engine::Ref<World> m_world;
    uint64_t m_token = 0;
};

} // namespace Velmar
