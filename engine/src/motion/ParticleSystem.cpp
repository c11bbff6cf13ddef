/*
 * Emits, moves and ages particles on the CPU. Each update passes the frame time to Simulate, which
 * first advances the living particles, then removes expired ones, and finally emits new ones from
 * bursts and the steady rate. Play restarts the cycle and reseeds the generator, so a given seed
 * and series of time steps repeats the same random draws. New particles go through Emit, which
 * enforces the maximum, and Spawn. Drawing is left to a separate component that OnCreate adds when
 * needed.
 */
#include "engine/motion/ParticleSystem.h"

#include "engine/math/Quaternion.h"
#include "engine/motion/ParticleSystemRenderer.h"
#include "engine/motion/UiParticles.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace engine
{

uint64_t Particle::Hash() const
{
    // FNV-1a over the bit patterns of every float.
    const float values[] = {
        position.x,    position.y, position.z,   velocity.x,   velocity.y,   velocity.z,
        size,          color.r,    color.g,      color.b,      color.a,      remainingLifetime,
        startLifetime, startSize,  startColor.r, startColor.g, startColor.b, startColor.a};
    uint64_t h = 1469598103934665603ull;
    for (const float v : values)
    {
        // Works on bits, not values, so 0 and -0 hash differently and the smallest drift shows up.
        h ^= std::bit_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
    return h;
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (IsAlive())
        return true;
    if (!withChildren || !GetSceneObject())
        return false;
    // The search result can include this system itself, which was already tested above.
    for (const ParticleSystem* child : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this && child->IsAlive())
            return true;
    return false;
}

size_t ParticleSystem::GetParticles(std::vector<Particle>& out, size_t count, size_t offset) const
{
    // Cleared before the range check, so an offset past the end leaves an empty vector, not stale
    // particles.
    out.clear();
    if (offset >= m_particles.size())
        return 0;
    const size_t n = std::min(count, m_particles.size() - offset);
    out.assign(m_particles.begin() + static_cast<std::ptrdiff_t>(offset),
               m_particles.begin() + static_cast<std::ptrdiff_t>(offset + n));
    return n;
}

// Starts a new cycle but keeps particles that are still alive; call Clear first for an empty
// start.
void ParticleSystem::Play()
{
    m_playing = true;
    m_emitting = true;
    m_cycleTime = 0.f;
    m_emitCarry = 0.f;
    // An xorshift state of zero would stay zero for good, so seed 0 is replaced by 1.
    m_rng = randomSeed == 0 ? 1u : randomSeed;
    // Bursts at the cycle's start go out at once, so the first frame already shows them.
    for (const Burst& b : bursts)
        if (b.time <= 0.f)
            Emit(b.count);
}

void ParticleSystem::Stop(bool clear)
{
    m_playing = false;
    m_emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear()
{
    m_particles.clear();
}

void ParticleSystem::Emit(int count)
{
    // Requests beyond maxParticles are dropped, not queued, and a negative count does nothing.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i)
        Spawn();
}

float ParticleSystem::Random01()
{
    // xorshift32: cheap, seeded, the same draws on every platform.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never reaches
    // 1.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn()
{
    Transform* t = GetTransform();
    Particle p;
    p.position = t ? t->Position() : Vector3{};
    const float angle = coneAngle * std::numbers::pi_v<float> / 180.f;
    // The square root offsets the crowding towards the axis that a plain draw would give: a draw
    // of 0.25 tilts by half the cone angle.
    const float tilt = angle * std::sqrt(Random01());
    const float around = 2.f * std::numbers::pi_v<float> * Random01();
    const Vector3 local{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
    const Vector3 direction = t ? t->TransformDirection(local) : local;
    p.velocity = direction * startSpeed;
    // Simulate divides by this, so it must stay above zero.
    p.startLifetime = std::max(0.0001f, startLifetime);
    p.remainingLifetime = p.startLifetime;
    p.startSize = startSize;
    p.size = startSize * (sizeOverLifetime.KeyCount() ? sizeOverLifetime.Evaluate(0.f) : 1.f);
    p.startColor = startColor;
    p.color = startColor * colorOverLifetimeStart;
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds)
{
    // Ageing runs even when the system is stopped, so remaining particles still fade out.
    const float dt = std::max(0.f, seconds);
    const Vector3 gravity = Vector3{0.f, -9.81f, 0.f} * gravityModifier;
    for (Particle& p : m_particles)
    {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so the step already includes this frame's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float age = std::clamp(1.f - p.remainingLifetime / p.startLifetime, 0.f, 1.f);
        p.size = p.startSize * (sizeOverLifetime.KeyCount() ? sizeOverLifetime.Evaluate(age) : 1.f);
        p.color = p.startColor * Color::LerpUnclamped(colorOverLifetimeStart, colorOverLifetimeEnd, age);
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.f; });

    if (!m_playing)
        return;
    if (m_emitting)
    {
        const float before = m_cycleTime;
        float after = before + dt;
        // Keeps the cycle loop below advancing when duration is zero or negative.
        const float cycle = std::max(0.0001f, duration);
        // Bursts in (before, after], repeated for every cycle passed.
        for (float start = 0.f; start <= after; start += cycle)
        {
            for (const Burst& b : bursts)
            {
                // With a cycle of 2, a step from 1.9 to 2.1 and a burst at 0.05, the second pass
                // gives 2.05, which lies inside the step and fires.
                const float at = start + b.time;
                if (at > before && at <= after && b.time > 0.f)
                    Emit(b.count);
                // Play already fired these for the first cycle, so only later cycle starts count.
                if (at > before && at <= after && b.time <= 0.f && start > 0.f)
                    Emit(b.count);
            }
            if (!looping)
                break;
        }
        m_emitCarry += rateOverTime * dt;
        // The fraction carries over: rate 10 over 0.25 s gives 2.5, so 2 go out now and 0.5 waits.
        const int whole = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(whole);
        Emit(whole);
        if (after >= cycle)
        {
            if (looping)
                after = std::fmod(after, cycle);
            else
            {
                after = cycle;
                // Emission ends here, but the system counts as playing until a later step finds no
                // particles left.
                m_emitting = false;
            }
        }
        m_cycleTime = after;
    }
    else if (m_particles.empty())
    {
        m_playing = false;
    }
}

void ParticleSystem::OnCreate()
{
    // A drawing component that is already present is kept. Otherwise the parent chain decides:
    // under a Canvas the particles are drawn as UI, elsewhere by the world renderer.
    SceneObject* object = GetSceneObject();
    if (object->GetComponent<ParticleSystemRenderer>() || object->GetComponent<UiParticles>())
        return;
    if (object->GetComponentInParent<Canvas>())
        object->AddComponent<UiParticles>();
    else
        object->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable()
{
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable()
{
    // Clears as well, so enabling again does not show old particles.
    Stop(true);
}

void ParticleSystem::OnUpdate()
{
    Simulate(engine::Time::DeltaTime());
}

} // namespace engine
