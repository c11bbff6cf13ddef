#pragma once

#include <string>
#include <string_view>

namespace engine
{
class Value;
}

/// The authoring command behind the wound objects: builds an area template, runs every
/// `WindingMaker` in it and writes the generated wires, bones and all, back into the template's
/// document as the children of each maker's wires parent. The rest of the document is kept as it
/// stands (rewritten in the content's indented form).
class WindingCommand
{
  public:
    /// Layers the shipped wire areas use (the command names them before winding).
    static constexpr int WireLayer = 8;
    static constexpr int TemplateWireLayer = 9;

    /// Names the layers the winding needs: "Wire" and "TemplateWire".
    static void NameLayers();
    /// Winds "Templates/<templateName>" (no extension) in a scene of its own and writes the document
    /// back; false (logged, the file untouched) when the document cannot be read or wound.
    static bool Run(std::string_view templateName);
    /// The document with its wires replaced, as text; false (logged) on failure.
    static bool WindDocument(std::string_view documentText, std::string_view label, std::string& out);
    /// Compact JSON text laid out one entry a line, with short lists of plain values kept on one line.
    static std::string Indent(std::string_view compact);
};
