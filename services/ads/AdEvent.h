#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// An event of the ads facade carrying the kind of ad: handlers known by the token Subscribe returns,
/// called in subscription order over the list as it was when the raise began.
template <typename AdType> class AdEvent
{
  public:
    using Handler = std::function<void(AdType)>;

    /// Adds a handler; returns its token (never 0).
    uint64_t Subscribe(Handler handler)
    {
        auto list = std::make_shared<List>(m_list ? *m_list : List());
        list->push_back({m_next, std::move(handler)});
        m_list = std::move(list);
        return m_next++;
    }
    /// Removes a handler; unknown tokens are ignored.
    void Unsubscribe(uint64_t token)
    {
        if (!m_list)
            return;
        auto list = std::make_shared<List>(*m_list);
        std::erase_if(*list, [token](const Entry& e) { return e.token == token; });
        m_list = std::move(list);
    }
    /// Calls the handlers.
    void Raise(AdType type) const
    {
        const std::shared_ptr<const List> snapshot = m_list;
        if (snapshot)
            for (const Entry& e : *snapshot)
                e.handler(type);
    }
    /// Number of handlers.
    size_t Count() const { return m_list ? m_list->size() : 0; }
    /// Drops every handler.
    void Clear() { m_list.reset(); }

  private:
    struct Entry
    {
        uint64_t token;
        Handler handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> m_list;
    uint64_t m_next = 1;
};
