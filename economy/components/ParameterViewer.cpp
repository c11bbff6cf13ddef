/*
 * Lists the parameter sets that can be browsed, currently one, pairing its display name with the
 * type information the registry holds for it.
 */
#include "economy/components/ParameterViewer.h"

#include "economy/declaring/Parameters.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

namespace Velmar
{

std::vector<ParameterViewer::ParametersDef> ParameterViewer::Definitions()
{
    return {{Parameters::Name, engine::TypeRegistry::TypeOf<Parameters>()}};
}

void ParameterViewer::RegisterFields(engine::TypeBuilder<ParameterViewer>& t)
{
    t.Field("parameter", &ParameterViewer::parameter);
}

} // namespace Velmar
