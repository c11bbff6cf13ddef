/*
 * Drives the boosts as a group and carries their time left across ads. Wakeup has to run after
 * SetWorld and before Load, since it looks up target nodes through that world and resets the end
 * times; Resume then starts whatever Load found unfinished. The ad handlers note the time left
 * when an ad opens and give it back when it closes. Load also remembers the storage that Prestige
 * and the Save without arguments use later.
 */
#include "economy/powerups/PowerUpManager.h"

#include "core/storage/IPersistentDataStorage.h"
#include "core/utils/Logger.h"
#include "economy/declaring/ParameterMarks.h"
#include "economy/powerups/PowerUp.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"

namespace Velmar
{

PowerUpManager::~PowerUpManager()
{
    UnRegisterAdEvents();
}

void PowerUpManager::RegisterFields(engine::TypeBuilder<PowerUpManager>& t)
{
    t.Field("goldPowerUp", &PowerUpManager::goldPowerUp);
    t.Field("speedPowerUp", &PowerUpManager::speedPowerUp);
    t.Field("powerPowerUp", &PowerUpManager::powerPowerUp);
    t.Field("costPowerUp", &PowerUpManager::costPowerUp);
    t.Property("VideoGold", &PowerUpManager::VideoGold).Tag(PropertyIdentifierAttribute::TagName);
    t.Property("VideoSpeed", &PowerUpManager::VideoSpeed).Tag(PropertyIdentifierAttribute::TagName);
    t.Property("VideoPower", &PowerUpManager::VideoPower).Tag(PropertyIdentifierAttribute::TagName);
    t.Property("CostReducer", &PowerUpManager::CostReducer).Tag(PropertyIdentifierAttribute::TagName);
    t.Method("Verify", &PowerUpManager::Verify);
}

std::vector<PowerUp*> PowerUpManager::PowerUps() const
{
    std::vector<PowerUp*> all;
    for (PowerUp* p : {VideoGold(), VideoSpeed(), VideoPower(), CostReducer()})
        if (p)
            all.push_back(p);
    return all;
}

void PowerUpManager::SetWorld(World* world)
{
    m_world = world;
}

void PowerUpManager::Wakeup()
{
    for (PowerUp* p : PowerUps())
    {
        // Must precede the power-up's Wakeup, which asks its manager for the world.
        p->SetManager(this);
        p->Wakeup();
    }
    // Waking again would otherwise leave the earlier handlers subscribed with their tokens lost,
    // and each ad would be handled twice.
    UnRegisterAdEvents();
    m_shownToken = Mediation::OnAdShown().Subscribe([this](Mediation::AdType type) { OnAdShown(type); });
    m_dismissedToken =
        Mediation::OnAdDismissed().Subscribe([this](Mediation::AdType type) { OnAdDismissed(type); });
}

void PowerUpManager::UnRegisterAdEvents()
{
    if (m_shownToken)
        Mediation::OnAdShown().Unsubscribe(m_shownToken);
    if (m_dismissedToken)
        Mediation::OnAdDismissed().Unsubscribe(m_dismissedToken);
    m_shownToken = m_dismissedToken = 0;
}

void PowerUpManager::OnAdShown(Mediation::AdType)
{
    Logger::Log("OnAdShown");
    ps.clear();
    for (PowerUp* p : PowerUps())
        if (p->Activated)
            ps.push_back({p, p->Remaining()});
}

void PowerUpManager::OnAdDismissed(Mediation::AdType)
{
    Logger::Log("OnAdDismissed");
    // Taking the list first leaves ps empty, so a second dismissal without a new ad restores
    // nothing.
    const std::vector<PD> snapshot = std::move(ps);
    ps.clear();
    // A boost with 40 s left when the ad opened now ends 40 s from here, and one that ran out
    // meanwhile starts again for 40 s.
    for (const PD& pd : snapshot)
        pd.powerUp->EnsureRemaining(pd.remaining);
}

void PowerUpManager::Load(IPersistentDataStorage& storage)
{
    m_storage = &storage;
    // The cast also drops a null result, so a power-up without a record keeps its end time.
    for (PowerUp* p : PowerUps())
        if (auto record = std::dynamic_pointer_cast<PowerUp::Data>(storage.GetData(p->Key())))
            p->BindPersistentData(record);
}

void PowerUpManager::Resume()
{
    for (PowerUp* p : PowerUps())
        p->Resume();
}

void PowerUpManager::Prestige()
{
    for (PowerUp* p : PowerUps())
    {
        if (p->Activated)
            p->Deactivate();
        // Before any Load there is no storage, and only the running boosts are stopped.
        if (m_storage)
            m_storage->RemoveData(p->Key());
    }
}

void PowerUpManager::Save(IPersistentDataStorage& storage)
{
    for (PowerUp* p : PowerUps())
        storage.Store(*p);
}

void PowerUpManager::Save()
{
    if (m_storage)
        Save(*m_storage);
}

std::vector<std::pair<std::string, engine::Object*>> PowerUpManager::Meta() const
{
    std::vector<std::pair<std::string, engine::Object*>> meta;
    for (PowerUp* p : PowerUps())
        meta.emplace_back(p->id, p);
    return meta;
}

} // namespace Velmar
