#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

/// Base of everything with an identity in the runtime: scene objects, components and assets.
/// Every live object is listed in a global table under its instance id; ids are never reused, so a
/// stored id of a destroyed object reads as missing ("a destroyed object counts as none").
class Object
{
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique id of this object for the process lifetime (never 0, never reused).
    uint64_t InstanceId() const { return m_instanceId; }
    /// The object's name.
    const std::string& Name() const { return m_name; }
    /// Renames the object.
    void SetName(std::string_view name) { m_name = std::string(name); }

    /// True once Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    /// Looks up a live object by id; null when it was destroyed or never existed.
    static Object* FindById(uint64_t id);
    /// True while the object with this id exists.
    static bool IsAlive(uint64_t id);
    /// Number of live objects (diagnostics and tests).
    static size_t LiveCount();

    /// Destroys a scene object, a component or an asset at the end of the current frame (or after
    /// `delaySeconds` of scaled time). Null is ignored.
    static void Destroy(Object* object, float delaySeconds = 0.f);
    /// Destroys at once. Prefer Destroy inside callbacks.
    static void DestroyImmediate(Object* object);

  protected:
    /// Does the actual teardown; SceneObject and Component override it to run their callbacks.
    virtual void DestroyNow();

    friend class DestroyQueue;
    bool m_destroyRequested = false;

  private:
    uint64_t m_instanceId = 0;
    std::string m_name;
};

/// Null-safe "is this object alive" test: false for null and for a destroyed object.
bool IsAlive(const Object* object);

} // namespace engine
