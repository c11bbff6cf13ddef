#pragma once

#include <functional>

/// A subscription or timer that can be ended once: Dispose runs its end action the first time and does
/// nothing after. Dropping a Disposable does not end it.
class Disposable
{
  public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose) : m_dispose(std::move(dispose)) {}

    /// Ends the subscription (once).
    void Dispose();

  private:
    std::function<void()> m_dispose;
};
