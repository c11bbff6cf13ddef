#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// One live particle, in world space.
struct Particle
{
    /// World position.
    Vector3 position{};
    /// World velocity in units per second.
    Vector3 velocity{};
    /// Edge length of the camera-facing quad in world units (start size x size over life).
    float size = 1.f;
    /// Colour of the quad (start colour x colour over life).
    Color color = Color::White();
    /// Seconds left to live.
    float remainingLifetime = 0.f;
    /// Seconds it had when born.
    float startLifetime = 0.f;
    /// Size at birth.
    float startSize = 1.f;
    /// Colour at birth.
    Color startColor = Color::White();

    /// A hash of every value above: two particles with the same values hash the same, so the hash
    /// tells a newly born particle from the one seen before at the same index.
    uint64_t Hash() const;
};

/// A small particle emitter: a cycle of `duration` seconds (looping or not) emitting `rateOverTime`
/// particles per second plus bursts, each particle moving from the object's position along its
/// forward axis within a cone, pulled by gravity, sized and coloured over its life. It simulates on
/// scaled time in its per-frame callback; particles live in world space and are kept as data
/// (Particles()). On creation it adds what draws them unless its object has it: a
/// ParticleSystemRenderer (camera-facing quads), or under an interface canvas a UiParticles graphic.
class ParticleSystem : public Component
{
  public:
    /// Particles added at once at a time of the cycle.
    struct Burst
    {
        /// Seconds into the cycle.
        float time = 0.f;
        /// Number of particles.
        int count = 10;
    };

    /// Seconds of one emission cycle.
    float duration = 5.f;
    /// True: the cycle repeats until Stop.
    bool looping = true;
    /// True: plays whenever the component becomes enabled on an active object.
    bool playOnAwake = true;
    /// Seconds a particle lives.
    float startLifetime = 5.f;
    /// Units per second at birth.
    float startSpeed = 5.f;
    /// Quad size at birth (world units).
    float startSize = 1.f;
    /// Colour at birth.
    Color startColor = Color::White();
    /// Multiplier of the world gravity (0, -9.81, 0) applied to the particles.
    float gravityModifier = 0.f;
    /// Particles per second while emitting.
    float rateOverTime = 10.f;
    /// Bursts of each cycle.
    std::vector<Burst> bursts;
    /// Half-angle in degrees of the emission cone around the object's forward axis (0: a straight line).
    float coneAngle = 25.f;
    /// Factor on the start size over normalised age (0..1); no keys keeps 1.
    AnimationCurve sizeOverLifetime;
    /// Colour factor at birth, blended to `colorOverLifetimeEnd` at death.
    Color colorOverLifetimeStart = Color::White();
    /// Colour factor at death.
    Color colorOverLifetimeEnd = Color::White();
    /// Most particles alive at once.
    int maxParticles = 1000;
    /// Seed of the emission's random draws (reseeded by Play).
    uint32_t randomSeed = 1;

    /// Starts (or restarts) the cycle; particles alive are kept.
    void Play();
    /// Stops emitting; with `clear` the live particles are removed too.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear();
    /// Adds `count` particles at once (also while stopped).
    void Emit(int count);
    /// True from Play until Stop, or until a non-looping cycle ended and its last particle died.
    bool IsPlaying() const { return m_playing; }
    /// True while the cycle emits.
    bool IsEmitting() const { return m_playing && m_emitting; }
    /// True while emitting or while particles are alive.
    bool IsAlive() const { return IsEmitting() || !m_particles.empty(); }
    /// IsAlive of this system or, with `withChildren`, of any particle system on an object below it
    /// (active or not).
    bool IsAlive(bool withChildren) const;
    /// True when not playing: never played, stopped, or a finished non-looping cycle.
    bool IsStopped() const { return !m_playing; }
    /// Seconds into the current cycle.
    float Time() const { return m_cycleTime; }
    /// Sets the colour of particles born from now on.
    void SetStartColor(Color color) { startColor = color; }
    /// Colour of particles born from now on.
    Color StartColor() const { return startColor; }

    /// The live particles (world space), oldest first; valid until the next simulation step.
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// Number of live particles.
    size_t ParticleCount() const { return m_particles.size(); }
    /// Copies up to `count` live particles from index `offset` into `out` (replaced); returns how many.
    size_t GetParticles(std::vector<Particle>& out, size_t count, size_t offset = 0) const;
    /// Advances the simulation by seconds (the per-frame callback passes the scaled frame time).
    void Simulate(float seconds);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    float Random01();
    void Spawn();

    std::vector<Particle> m_particles;
    float m_cycleTime = 0.f;
    float m_emitCarry = 0.f;
    uint32_t m_rng = 1;
    bool m_playing = false;
    bool m_emitting = false;
};

} // namespace engine
