/*
 * Runs a timer that instantiates a random character template under this object and hands the copy
 * one of two animator controllers. `OnCreate` fills a controller list parallel to `characters`,
 * and `Spawn` uses one random index for both lists.
 */
#include "crafting/targets/SPAWNER.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Animator.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

engine::AnimatorControllerAsset* SPAWNER::ControllerFor(size_t index) const
{
    // The list is filled at creation, so an index past its end, such as that of a character added
    // later, gives null.
    return index < m_controllers.size() ? m_controllers[index].Get() : nullptr;
}

void SPAWNER::OnCreate()
{
    m_controllers.clear();
    // Integer division: with 5 characters half is 2, so indices 0 and 1 get `F_anim` and 2 to 4
    // get `M_anim`.
    const size_t half = characters.size() / 2;
    for (size_t i = 0; i < characters.size(); ++i)
        m_controllers.push_back(i < half ? F_anim : M_anim);
}

void SPAWNER::OnUpdate()
{
    // Tested before this frame's time is added: with both fields at 0 the first update does not
    // spawn.
    if (timeCounter > randomTime)
    {
        Spawn();
        // The integer range excludes its upper bound, so the wait is 1, 2 or 3 seconds.
        randomTime = static_cast<float>(m_random.Range(1, 4));
        timeCounter = 0.f;
    }
    timeCounter += engine::Time::DeltaTime();
}

void SPAWNER::Spawn()
{
    if (characters.empty())
        return;
    const size_t index = static_cast<size_t>(m_random.Range(0, static_cast<int>(characters.size())));
    const engine::Transform* self = GetTransform();
    const engine::Vector3 position = self->Position() + self->Right() * m_random.Range(-1.f, 1.f);
    const engine::Quaternion rotation =
        self->Rotation() *
        engine::Quaternion::AngleAxis(m_random.Range(-deviation, deviation), engine::Vector3::Up());
    // Under the spawner, so the crowd leaves with its area.
    engine::SceneObject* character = characters[index].Instantiate(GetTransform(), position, rotation);
    if (!character)
        return;
    // A missing controller or animator skips only this assignment; the character has already been
    // spawned.
    if (engine::AnimatorControllerAsset* controller = ControllerFor(index))
        if (auto* animator = character->GetComponent<engine::Animator>())
            animator->SetController(controller->Controller());
}

void SPAWNER::RegisterFields(engine::TypeBuilder<SPAWNER>& t)
{
    t.Field("characters", &SPAWNER::characters);
    t.Field("F_anim", &SPAWNER::F_anim);
    t.Field("M_anim", &SPAWNER::M_anim);
    t.Field("randomTime", &SPAWNER::randomTime);
    t.Field("timeCounter", &SPAWNER::timeCounter);
    t.Field("deviation", &SPAWNER::deviation);
}
