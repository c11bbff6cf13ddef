#pragma once

#include <cstddef>

// The test executable of this folder replaces the global operator new and delete to count the bytes
// live through them and to refuse, as a full memory would, an allocation past a set limit.
namespace allocationlimit
{

/// Bytes allocated through operator new and not yet freed.
size_t LiveBytes();
/// The most bytes live at once since the last ResetPeak.
size_t PeakBytes();
/// Starts a new peak from the bytes live now.
void ResetPeak();

/// Allocations past `bytes` more than are live now throw std::bad_alloc while the object lives.
class Scope
{
  public:
    explicit Scope(size_t bytes);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// The most bytes the scope's allocations had live at once.
    size_t Peak() const;

  private:
    size_t m_base;
    size_t m_previous;
};

} // namespace allocationlimit
