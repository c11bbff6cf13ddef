#pragma once

namespace Velmar
{

class IParameter;

/// The cycle check of the parameter graph. A link makes one node read another: an evaluator input, a
/// bridge source, an A or a B, an open valve's source feeding its target. Links are refused when they
/// would close a cycle; the upstream walk follows the same links.
class ParameterGraph
{
  public:
    /// Message of a refused link: {0} the input's description, {1} the reader's.
    static constexpr const char* CycleMessage =
        "Refused link: {0} already depends on {1}, a cycle would close";

    /// True when `node` is `upstream` or reads it, directly or through other links.
    static bool DependsOn(const IParameter& node, const IParameter& upstream);
    /// True when `reader` may read `input`; otherwise writes the cycle error line and returns false.
    static bool CanLink(const IParameter& input, const IParameter& reader);
};

} // namespace Velmar
