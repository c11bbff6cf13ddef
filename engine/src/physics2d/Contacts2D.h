#pragma once

namespace engine
{
class Collider2D;

namespace contacts2d
{
/// A collider taking part in the overlap search (enabled on an active object).
void Add(Collider2D* collider);
/// A collider leaving it; its pairs are closed at the next step.
void Remove(Collider2D* collider);
/// Forgets every collider and pair (module reset).
void Reset();
} // namespace contacts2d
} // namespace engine
