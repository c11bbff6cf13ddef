#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "toolkit/helpers/ObjectUtils.h"

/// Base of a scene component that is its own single instance, found lazily when none registered.
/// The latest created instance replaces an earlier one; a destroyed instance counts as none.
/// Derived: `class RateUsService : public SingletonMono<RateUsService>`.
template <typename T> class SingletonMono : public engine::Component
{
  public:
    /// The instance: the held one; else an active T of the loaded scenes; else the first T among the
    /// active scene's roots and their descendants, inactive ones included. A found object is held and
    /// gets its one-time hook. Null when there is none.
    static T* Current()
    {
        if (T* held = s_instance.Get())
            return held;
        T* found = engine::SceneObject::FindObjectOfType<T>(false);
        if (!found)
            found = TamselExtra::ObjectUtils::GetSceneObjectOfType<T>();
        if (!found)
            return nullptr;
        s_instance = found;
        static_cast<SingletonMono&>(*found).RunOneTimeHook();
        return found;
    }

    /// True once this object's one-time hook has run.
    bool Instanced() const { return instanced; }

  protected:
    /// Runs once per object, when it first becomes the instance (by creation or by Current).
    virtual void OnNewSingletonInstance() {}

    /// Registers this object as the instance; a derived class that extends creation calls this first.
    void OnCreate() override
    {
        s_instance = static_cast<T*>(this);
        RunOneTimeHook();
    }

    bool instanced = false;

  private:
    void RunOneTimeHook()
    {
        if (instanced)
            return;
        instanced = true;
        OnNewSingletonInstance();
    }

    inline static engine::Ref<T> s_instance;
};
