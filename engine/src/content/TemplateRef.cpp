/*
 * Creates an instance of the template a reference names by passing the name to
 * Templates::Instantiate; an empty name logs an error and gives null.
 */
#include "engine/content/TemplateRef.h"

#include "engine/content/Templates.h"
#include "engine/core/Console.h"

namespace engine
{

SceneObject* TemplateRef::Instantiate(Transform* parent, std::optional<Vector3> position,
                                      std::optional<Quaternion> rotation) const
{
    if (m_name.empty())
    {
        Console::LogError("Can't instantiate an empty template reference");
        return nullptr;
    }
    return Templates::Instantiate(m_name, parent, position, rotation);
}

} // namespace engine
