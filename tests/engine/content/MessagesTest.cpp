/*
 * Checks messages that are addressed by object name and method name and carry a text. Sending only
 * queues them; world.Step() delivers them to the components of the named object, and delivery
 * failures show up as errors in the world's log.
 */
#include "engine/content/Messages.h"
#include "ContentTestTypes.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;
using namespace contenttest;
using Strings = std::vector<std::string>;

namespace
{
struct MessagesTest : ::testing::Test
{
    engine::testing::World world;
    void SetUp() override
    {
        RegisterContentTestTypes();
        world.MakeScene();
    }
};
} // namespace

TEST_F(MessagesTest, MessagesFromAnotherThreadArriveOnTheNextFrame)
{
    SceneObject* target = SceneObject::Create("Bridge");
    auto* first = target->AddComponent<Holder>();
    target->AddComponent<Marker>(); // has no such method: passed over
    auto* second = target->AddComponent<Holder>();
    std::thread sender(
        []
        {
            Messages::Send("Bridge", "Say", "dialog:1");
            Messages::Send("Bridge", "Ping", "ignored");
        });
    // Joining first guarantees that both messages are queued before the checks, so the empty call
    // list proves that sending does not deliver.
    sender.join();
    EXPECT_TRUE(first->calls.empty());
    world.Step();
    // Both holders get both messages in sending order. Ping takes no argument, so its text is
    // dropped without an error.
    EXPECT_EQ(first->calls, (Strings{"Say:dialog:1", "Ping:Bridge"}));
    EXPECT_EQ(second->calls, (Strings{"Say:dialog:1", "Ping:Bridge"}));
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0u);
}

TEST_F(MessagesTest, AMissingObjectOrMethodIsLogged)
{
    SceneObject* target = SceneObject::Create("Bridge");
    target->AddComponent<Holder>();
    // An inactive object is treated like a missing one, which is why the second error below has
    // the same wording as the first.
    SceneObject::Create("Hidden")->SetActive(false);
    Messages::Send("Nobody", "Say", "x");
    Messages::Send("Hidden", "Say", "x");
    Messages::Send("Bridge", "Nope", "x");
    Messages::Send("Bridge", "SetCount", "x");
    world.Step();
    // One error per message, in sending order. Nothing is logged at the time of sending, so the
    // step has to come first.
    EXPECT_EQ(
        world.Log().Texts(LogLevel::Error),
        (Strings{"Message Say: no active object named 'Nobody'",
                 "Message Say: no active object named 'Hidden'", "Message Nope to 'Bridge' has no receiver",
                 "Message SetCount to 'Bridge': Holder.SetCount does not take a text"}));
}
