/*
 * Builds declaration text by filling a template for each matching registry field and sends the
 * whole text to the console in one log call.
 */
#include "economy/declaring/PropertyGenerator.h"

#include "economy/declaring/Names.h"
#include "economy/declaring/ParameterMarks.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"

#include <string>

namespace Velmar
{
namespace
{
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the searched word
    // is not expanded again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
} // namespace

void PropertyGenerator::Process()
{
    std::string code;
    if (const engine::TypeInfo* table = engine::TypeRegistry::TypeOf<Names>())
        for (const engine::MemberInfo* field : table->Fields())
        {
            const engine::MemberAttribute* mark = field->FindAttribute(CodeGen::TagName);
            if (!field->IsStatic() || !field->IsPublic() || !mark)
                continue;
            const engine::Value* isParameter = mark->Arg(0);
            const bool parameter = isParameter && isParameter->Get<bool>() && *isParameter->Get<bool>();
            // TYPE is filled in before NAME, so a field name that happens to contain TYPE stays
            // intact.
            code += ReplaceAll(ReplaceAll(Template, "TYPE", parameter ? "IParameter" : "AbstractEvaluator"),
                               "NAME", field->Name());
        }
    engine::Console::Log("Code = \n" + code);
}

} // namespace Velmar
