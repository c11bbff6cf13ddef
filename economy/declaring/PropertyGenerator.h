#pragma once

namespace Velmar
{

/// A development aid: writes, after the heading "Code = " and a line break, the declaration of an
/// AutoBind property for every public static field of Names tagged CodeGen (none is, so only the
/// heading is written).
class PropertyGenerator
{
  public:
    /// The template of one declaration: TYPE and NAME are replaced.
    static constexpr const char* Template =
        "    std::shared_ptr<TYPE> NAME; // t.Property(\"NAME\", ...).Tag(\"AutoBind\", {Names::NAME});\n";

    static void Process();
};

} // namespace Velmar
