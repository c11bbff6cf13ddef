#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{

/// A list of handlers raised together (a code-side event). Add returns a token that removes exactly
/// that handler; raising walks a copy, so handlers may add or remove handlers (changes apply to the next
/// raise). Not thread-safe: one thread owns an event.
template <typename... Args> class MulticastEvent
{
  public:
    using Handler = std::function<void(Args...)>;
    /// Names one added handler; 0 names none.
    using Token = uint64_t;

    /// Appends a handler (empty handlers are refused with token 0); handlers run in adding order.
    Token Add(Handler handler)
    {
        if (!handler)
            return 0;
        const Token token = ++m_next;
        m_handlers.push_back({token, std::move(handler)});
        return token;
    }
    /// Removes the handler of the token; unknown tokens are ignored. Returns true when one was removed.
    bool Remove(Token token)
    {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
            if (it->token == token)
            {
                m_handlers.erase(it);
                return true;
            }
        return false;
    }
    /// Calls every handler present when the raise begins, in adding order. A handler removed by an
    /// earlier handler of the same raise is still called.
    void Raise(Args... args) const
    {
        const auto copy = m_handlers;
        for (const auto& entry : copy)
            entry.handler(args...);
    }
    /// As Raise, but each handler runs inside `guard(call)`, which may catch and log (one failure stops
    /// nothing).
    template <typename Guard> void RaiseGuarded(Guard&& guard, Args... args) const
    {
        const auto copy = m_handlers;
        for (const auto& entry : copy)
            guard([&] { entry.handler(args...); });
    }
    /// Number of handlers.
    size_t Count() const { return m_handlers.size(); }
    /// True when there is at least one handler.
    bool HasHandlers() const { return !m_handlers.empty(); }
    /// Removes every handler.
    void Clear() { m_handlers.clear(); }

  private:
    struct Entry
    {
        Token token;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    Token m_next = 0;
};

} // namespace engine
