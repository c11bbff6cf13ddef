/*
 * Prepares the shared engine state that the interface tests run on and offers helpers for building
 * elements and feeding pointer input. Pointer only queues an event; a world step has to follow for
 * it to take effect. A derived fixture that overrides SetUp must call this one first, before it
 * creates elements.
 */
#pragma once

#include "engine/content/Content.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/render/Graphics.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace uitest
{

/// A fresh world with input and the interface installed, a screen of the given size and helpers to
/// build elements and tap.
struct UiFixture : ::testing::Test
{
    engine::testing::World world;

    void SetUp() override
    {
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        // The interface, event queue and screen are reached through static calls, so they are set
        // afresh before each test.
        engine::UiSystem::Reset();
        engine::DisplayEvents::Clear();
        engine::Screen::SetSize(540, 960);
        engine::UiSystem::Install();
        world.MakeScene();
    }
    void TearDown() override
    {
        engine::UiSystem::Reset();
        engine::Graphics::Reset();
    }

    static engine::Canvas* MakeCanvas(const char* name = "Canvas")
    {
        return engine::SceneObject::Create(name)->AddComponent<engine::Canvas>();
    }
    /// A point-anchored element: its centre at `center` from the parent's centre, of `size`.
    static engine::RectTransform* MakeRect(engine::Transform* parent, const char* name,
                                           engine::Vector2 center, engine::Vector2 size)
    {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent);
        engine::RectTransform* rt = engine::RectTransform::Ensure(*o);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return rt;
    }
    static void Pointer(engine::DisplayEventType type, float x, float y)
    {
        engine::DisplayEvent e;
        e.type = type;
        e.position = {x, y};
        // Moves count as pressed, so a move made here is part of a drag.
        e.pressed = type != engine::DisplayEventType::PointerUp;
        engine::DisplayEvents::Push(e);
    }
    void Tap(float x, float y)
    {
        Pointer(engine::DisplayEventType::PointerDown, x, y);
        // The press gets a frame of its own before the release is queued.
        world.Step();
        Pointer(engine::DisplayEventType::PointerUp, x, y);
        world.Step();
    }
};

} // namespace uitest
