/*
 * Compares the cached cast with dynamic_cast over small class hierarchies, then uses it through
 * component lookups. Each question is asked again so that a remembered answer is tested as well as
 * the first one, and the expected result includes null for unrelated or ambiguous types. One test
 * has many threads ask about many types at once, where a mixed-up entry would give a wrong
 * pointer. The component tests rely on the order in which components were added.
 */
#include "engine/object/CastCache.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using namespace engine;

namespace
{
// A small hierarchy with the cases a cached offset can get wrong: a second base at a non-zero
// offset, a source base behind another base (a negative offset), an ambiguous base and unrelated
// types.
struct Root
{
    virtual ~Root() = default;
    int root = 1;
};
struct Face
{
    virtual ~Face() = default;
    virtual int Id() const = 0;
    // Read through a cast pointer further down: a wrong offset would give some other value than 2.
    int face = 2;
};
struct Tag
{
    virtual ~Tag() = default;
};
struct TagA : Tag
{
};
struct TagB : Tag
{
};
// Has no Face, so a cast to it must give null, from the cache too.
struct Plain : Root
{
};
// Face lies behind Root, so the cast from Root has to move the pointer forward.
struct WithFace : Root, Face
{
    int Id() const override { return 10; }
};
// Here the polymorphic Face comes first and Root behind it, so the same cast moves the pointer
// back.
struct FaceFirst : Face, Root
{
    int Id() const override { return 20; }
};
// Inherits its Face through WithFace but is a type of its own, with its own Id to prove which
// override is reached.
struct DeeperFace : WithFace
{
    int Id() const override { return 30; }
};
// Contains two separate Tag objects. A cast to Tag has no single answer, while TagB occurs once
// and can be found.
struct TwoTags : Root, TagA, TagB
{
};

template <class Target> void ExpectSameAsDynamicCast(Root* source)
{
    // Twice: the first answer comes from dynamic_cast, the second from the cache.
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(CachedCast<Target*>(source), dynamic_cast<Target*>(source)) << "pass " << pass;
        // The const form must give the same answer as dynamic_cast too.
        const Root* constant = source;
        EXPECT_EQ(CachedCast<const Target*>(constant), dynamic_cast<const Target*>(constant));
    }
}

TEST(CastCacheTest, AnswersAsDynamicCastForEveryKindOfCast)
{
    Plain plain;
    WithFace withFace;
    FaceFirst faceFirst;
    DeeperFace deeper;
    TwoTags twoTags;
    // The null source checks that a cast of nothing gives null for every target.
    std::vector<Root*> sources = {&plain, &withFace, &faceFirst, &deeper, &twoTags, nullptr};
    for (Root* source : sources)
    {
        ExpectSameAsDynamicCast<Root>(source);
        ExpectSameAsDynamicCast<Plain>(source);
        ExpectSameAsDynamicCast<Face>(source);
        ExpectSameAsDynamicCast<WithFace>(source);
        ExpectSameAsDynamicCast<FaceFirst>(source);
        ExpectSameAsDynamicCast<DeeperFace>(source);
        ExpectSameAsDynamicCast<Tag>(source);
        ExpectSameAsDynamicCast<TagB>(source);
    }
    // The pointers found still work as the objects they name.
    Root* asRoot = &faceFirst;
    ASSERT_NE(CachedCast<Face*>(asRoot), nullptr);
    EXPECT_EQ(CachedCast<Face*>(asRoot)->Id(), 20);
    asRoot = &deeper;
    EXPECT_EQ(CachedCast<Face*>(asRoot)->Id(), 30);
    EXPECT_EQ(CachedCast<Face*>(asRoot)->face, 2);
    // Ambiguous: two Tag bases, so neither is the answer.
    asRoot = &twoTags;
    EXPECT_EQ(CachedCast<Tag*>(asRoot), nullptr);
    EXPECT_NE(CachedCast<TagB*>(asRoot), nullptr);
}

// Many dynamic types for one target, more than the cache's first table holds.
template <int N> struct Numbered : Root
{
};
template <int N> struct NumberedFace : WithFace
{
};

// Builds all the Numbered objects, then all the NumberedFace ones, each paired with whether it has
// a Face. For 48 numbers that is 96 objects of 96 different types. The caller owns them and must
// delete them.
template <int... N> std::vector<std::pair<Root*, bool>> MakeMany(std::integer_sequence<int, N...>)
{
    std::vector<std::pair<Root*, bool>> out;
    (out.emplace_back(new Numbered<N>(), false), ...);
    (out.emplace_back(new NumberedFace<N>(), true), ...);
    return out;
}

TEST(CastCacheTest, ManyTypesAndThreadsAtOnceGetTheirOwnAnswers)
{
    // No object has this type, so every cast to it must give null; this puts misses into the race
    // as well.
    struct Probe : Root
    {
        virtual int Mark() const { return 7; }
    };
    auto objects = MakeMany(std::make_integer_sequence<int, 48>());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop changes it. Thread 1 starts at
    // object 11 and thread 7 at object 77, and the remainder by 96 wraps each walk round to the
    // beginning.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 50; ++round)
                    for (size_t i = 0; i < objects.size(); ++i)
                    {
                        // Each thread starts elsewhere, so first sights race each other.
                        const auto& [object, hasFace] =
                            objects[(i + static_cast<size_t>(t) * 11) % objects.size()];
                        Face* face = CachedCast<Face*>(object);
                        // A wrong answer is a Face found or missed against the stored flag, a
                        // pointer other than dynamic_cast's, an Id other than the 10 inherited
                        // from WithFace, or a hit for Probe.
                        if ((face != nullptr) != hasFace || (face && face != dynamic_cast<Face*>(object)) ||
                            (face && face->Id() != 10) || CachedCast<Probe*>(object) != nullptr)
                            ++wrong;
                    }
            });
    // All threads must have ended before the total is read and the objects they use are deleted.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    for (auto& [object, hasFace] : objects)
        delete object;
}

// Not a Component itself, so finding it on an object takes a cast across to another base.
struct IMarked
{
    virtual ~IMarked() = default;
    virtual int Mark() const = 0;
};
struct MarkedPart : Component, IMarked
{
    int Mark() const override { return 1; }
};
// The interface comes first here, which puts the Component part behind it.
struct MarkedFirst : IMarked, Component
{
    int Mark() const override { return 2; }
};
struct MarkedDeeper : MarkedPart
{
    int Mark() const override { return 3; }
};
struct Unmarked : Component
{
};

TEST(CastCacheTest, ComponentLookupsFindBaseClassesAndInterfacesInOrder)
{
    engine::testing::World world;
    world.MakeScene();
    auto* object = SceneObject::Create("Holder");
    // The order of these four calls is the order the lookups must answer in.
    auto* unmarked = object->AddComponent<Unmarked>();
    auto* first = object->AddComponent<MarkedFirst>();
    auto* part = object->AddComponent<MarkedPart>();
    auto* deeper = object->AddComponent<MarkedDeeper>();
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(object->GetComponent<Unmarked>(), unmarked);
        ASSERT_NE(object->GetComponent<IMarked>(), nullptr);
        // The first match wins: Unmarked lacks the interface, so MarkedFirst answers with 2.
        EXPECT_EQ(object->GetComponent<IMarked>()->Mark(), 2);
        EXPECT_EQ(object->GetComponent<MarkedPart>(), part);
        // A lookup may start from a component and searches the object that holds it.
        EXPECT_EQ(unmarked->GetComponent<MarkedDeeper>(), deeper);
        std::vector<int> marks;
        for (IMarked* m : object->GetComponents<IMarked>())
            marks.push_back(m->Mark());
        EXPECT_EQ(marks, (std::vector<int>{2, 1, 3}));
        // A search for a base class also returns the derived component.
        EXPECT_EQ(object->GetComponents<MarkedPart>(), (std::vector<MarkedPart*>{part, deeper}));
        EXPECT_EQ(object->GetComponents<Component>().size(), 5u); // the transform first
    }
    EXPECT_EQ(first->GetComponent<MarkedFirst>(), first);
    // Destroyed components are no longer found, by their own type or by a base.
    Object::Destroy(first);
    Object::Destroy(part);
    // Destroy takes effect at the end of a frame, so one has to pass before the lookups change.
    world.Step();
    EXPECT_EQ(object->GetComponent<IMarked>()->Mark(), 3);
    EXPECT_EQ(object->GetComponents<MarkedPart>(), (std::vector<MarkedPart*>{deeper}));
}
} // namespace
