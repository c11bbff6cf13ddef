#pragma once

#include "economy/EconomyTypes.h"
#include "economy/parameters/AbstractParameter.h"
#include "economy/parameters/IParameter.h"
#include "engine/core/Console.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace economytest
{

/// A fresh world with the economy's types registered; the console lines of the test by level.
class EconomyTest : public ::testing::Test
{
  protected:
    void SetUp() override { Velmar::RegisterEconomyTypes(); }

    std::vector<std::string> Errors() { return world.Log().Texts(engine::LogLevel::Error); }
    std::vector<std::string> Warnings() { return world.Log().Texts(engine::LogLevel::Warning); }
    std::vector<std::string> AllLines() { return world.Log().Texts(); }

    engine::testing::World world;
};

/// Records the senders of a node's change events by name ("<bridge>" style labels for unnamed ones)
/// and unsubscribes when it goes away.
class ChangeRecorder
{
  public:
    explicit ChangeRecorder(Velmar::ParameterPtr node) : m_node(std::move(node))
    {
        m_token =
            m_node->Changed().Subscribe([this](Velmar::IParameter& sender) { senders.push_back(&sender); });
    }
    ~ChangeRecorder() { m_node->Changed().Unsubscribe(m_token); }
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    size_t Count() const { return senders.size(); }
    /// The senders in order (alive while the test holds the nodes).
    std::vector<Velmar::IParameter*> senders;

  private:
    Velmar::ParameterPtr m_node;
    Velmar::ChangedEvent::Token m_token = 0;
};

/// A settable node that counts how often its value is read.
class CountingParameter : public Velmar::Parameter
{
  public:
    CountingParameter(std::string name, double value) : Velmar::Parameter(std::move(name), value) {}
    double Value() const override
    {
        ++reads;
        return Velmar::Parameter::Value();
    }
    mutable int reads = 0;
};

inline std::shared_ptr<Velmar::Parameter> Param(const std::string& name, double value)
{
    return std::make_shared<Velmar::Parameter>(name, value);
}

} // namespace economytest
