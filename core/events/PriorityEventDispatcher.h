#pragma once

#include "core/events/PriorityList.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>

/// A keyed publish-and-subscribe bus with listener priorities: a dispatch calls the key's handlers in
/// ascending priority over a copy of the list. K is the key, T the data, C a key comparer with
/// Equals(x, y) and GetHashCode(k). All instances of one closed form share one listener table, and
/// constructing an instance empties it. Main thread only.
template <typename K, typename T, typename C> class PriorityEventDispatcher
{
  public:
    /// A callable taking (key, data) with an identity: two handlers are equal when they have the same
    /// target object and the same method (or the same name for a free-standing handler).
    class Handler
    {
      public:
        using Function = std::function<void(K, const T&)>;

        Handler() = default;
        /// A handler identified by its owner and a name.
        Handler(const void* target, std::string name, Function fn)
            : m_target(target), m_identity(name), m_text(std::move(name)), m_fn(std::move(fn))
        {
        }
        /// A member function of an object.
        template <typename Owner>
        static Handler Bind(Owner* target, void (Owner::*method)(K, const T&), std::string text = "Handler")
        {
            Handler h;
            h.m_target = target;
            h.m_identity = typeid(method).name();
            h.m_identity.append(reinterpret_cast<const char*>(&method), sizeof(method));
            h.m_text = std::move(text);
            h.m_fn = [target, method](K key, const T& data) { (target->*method)(key, data); };
            return h;
        }

        void operator()(K key, const T& data) const
        {
            if (m_fn)
                m_fn(key, data);
        }
        friend bool operator==(const Handler& a, const Handler& b)
        {
            return a.m_target == b.m_target && a.m_identity == b.m_identity;
        }
        /// The text the duplicate warning shows.
        const std::string& ToString() const { return m_text; }

      private:
        const void* m_target = nullptr;
        std::string m_identity;
        std::string m_text;
        Function m_fn;
    };

    /// One registration: a priority and a handler; equal when the handlers are equal.
    class Listener
    {
      public:
        Listener(Handler handler, int priority) : priority(priority), handler(std::move(handler)) {}

        int Priority() const { return priority; }
        void SetPriority(int value) { priority = value; }
        const Handler& GetHandler() const { return handler; }
        /// priority - other.priority as a wrapping 32-bit subtraction.
        int CompareTo(const Listener& other) const
        {
            return static_cast<int32_t>(static_cast<uint32_t>(priority) -
                                        static_cast<uint32_t>(other.priority));
        }
        friend bool operator==(const Listener& a, const Listener& b) { return a.handler == b.handler; }
        std::string ToString() const { return engine::Format("[Listener: Priority={0}]", priority); }

      private:
        int priority;
        Handler handler;
    };

    PriorityEventDispatcher() { Table() = std::make_unique<Map>(0, Hash{}, Equal{}); }
    virtual ~PriorityEventDispatcher() = default;
    PriorityEventDispatcher(const PriorityEventDispatcher&) = delete;
    PriorityEventDispatcher& operator=(const PriorityEventDispatcher&) = delete;

    /// While true, dispatches are dropped.
    bool Paused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

    /// Registers handler under key with a priority; a handler already registered under the key is
    /// refused with a warning and keeps its first priority.
    void AddListener(K key, Handler handler, int priority)
    {
        Map& table = *Table();
        auto it = table.find(key);
        if (it == table.end())
        {
            PriorityList<Listener> list;
            list.Add(Listener(std::move(handler), priority));
            table.emplace(key, std::move(list));
            return;
        }
        const Listener probe(handler, priority);
        if (it->second.Contains(probe))
        {
            using engine::ToText;
            engine::Console::LogWarning(
                engine::Format("PriorityEventDispatcher::AddListener : ({0}, {1}) already added", ToText(key),
                               handler.ToString()));
            return;
        }
        it->second.Add(Listener(std::move(handler), priority));
    }

    /// Removes every listener of key with an equal handler; an emptied list stays in the table.
    void RemoveListener(K key, const Handler& handler)
    {
        Map& table = *Table();
        auto it = table.find(key);
        if (it == table.end())
            return;
        it->second.RemoveAll([&handler](const Listener& l) { return l.GetHandler() == handler; });
    }

    /// Empties the whole table.
    void RemoveAllListeners() { Table()->clear(); }

    /// Calls the key's handlers in order over a copy of the list; changes made by a handler take
    /// effect from the next dispatch. A handler's exception ends the dispatch and reaches the caller.
    void Dispatch(K key, const T& data)
    {
        if (m_paused)
            return;
        Map& table = *Table();
        auto it = table.find(key);
        if (it == table.end())
            return;
        const PriorityList<Listener> copy = it->second.Copy();
        for (const Listener& listener : copy)
            listener.GetHandler()(key, data);
    }

    /// Self-check of the list order over 100 random priorities, written to the console.
    static void Test()
    {
        struct Item
        {
            int priority;
            int CompareTo(const Item& o) const { return priority - o.priority; }
            bool operator==(const Item& o) const { return priority == o.priority; }
            std::string ToString() const { return engine::Format("[Listener: Priority={0}]", priority); }
        };
        PriorityList<Item> list;
        std::mt19937 random(std::random_device{}());
        std::uniform_int_distribution<int> draw(0, 199);
        bool all = true;
        for (int i = 0; i < 100; ++i)
        {
            list.Add(Item{draw(random)});
            const bool consistent = list.CheckConsistent();
            all = all && consistent;
            engine::Console::Log(engine::Format("Consistent ? {0}", consistent));
        }
        engine::Console::Log(engine::Format("{0} - {1}", all, list.ToString()));
    }

  private:
    struct Hash
    {
        size_t operator()(const K& k) const { return C{}.GetHashCode(k); }
    };
    struct Equal
    {
        bool operator()(const K& a, const K& b) const { return C{}.Equals(a, b); }
    };
    using Map = std::unordered_map<K, PriorityList<Listener>, Hash, Equal>;

    static std::unique_ptr<Map>& Table()
    {
        static std::unique_ptr<Map> nameToEvent = std::make_unique<Map>();
        return nameToEvent;
    }

    bool m_paused = false;
};
