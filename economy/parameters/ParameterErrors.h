#pragma once

#include <stdexcept>
#include <string>

namespace Velmar
{

/// The errors the parameter graph hands to its caller. Misuse that the graph can carry on from is a
/// console line instead; these mark the cases where it cannot:
/// - NotImplementedError: writing a plain bridge.
/// - std::logic_error: writing a clamped bridge that has no source, a valve without a source or a
///   target, reading a two-parameter evaluator that misses A or B.
/// - ParameterNotFoundError: a declaration names a node its set does not have; the set's construction
///   fails as a whole.

/// An operation the node kind does not implement.
class NotImplementedError : public std::logic_error
{
  public:
    static constexpr const char* DefaultMessage = "The method or operation is not implemented.";
    NotImplementedError() : std::logic_error(DefaultMessage) {}
};

/// A declaration's input or source is not in its set.
class ParameterNotFoundError : public std::runtime_error
{
  public:
    explicit ParameterNotFoundError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Velmar
