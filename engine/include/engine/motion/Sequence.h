#pragma once

#include "engine/motion/Tween.h"

#include <vector>

namespace engine
{

/// A timeline of tweens and callbacks played as one tween. Appending moves a tween out of the runner
/// into the sequence, which then drives it (its own delay and loops count inside the sequence;
/// endless loops of a nested tween count as one). Items at the same time run in insertion order.
/// Loops of a sequence: Restart rewinds the nested tweens, Yoyo plays the timeline backwards, and
/// Incremental lets nested tweens read their start values again (relative ones continue from where
/// the last loop ended). When the target of any nested tween is destroyed, the whole sequence is
/// dropped without callbacks.
class Sequence : public Tween
{
  public:
    /// An empty sequence (use Tweens::NewSequence, which hands it to the runner).
    Sequence();

    /// Adds a tween after everything added so far.
    Sequence& Append(const TweenPtr& tween);
    /// Adds a tween at the start time of the item appended (or inserted) last.
    Sequence& Join(const TweenPtr& tween);
    /// Adds a tween at a time (seconds from the start of the sequence).
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    /// Adds a pause after everything added so far.
    Sequence& AppendInterval(float seconds);
    /// Adds a callback after everything added so far.
    Sequence& AppendCallback(Callback callback);
    /// Adds a callback at a time (seconds from the start).
    Sequence& InsertCallback(float atSeconds, Callback callback);

    /// Number of tweens and callbacks added.
    size_t ItemCount() const { return m_items.size(); }

  protected:
    void Render(float position, int loop) override;
    bool IsTargetGone() const override;

  private:
    struct Item
    {
        TweenPtr tween; // null for a callback
        Callback callback;
        float start = 0.f;
        float span = 0.f;
    };

    bool Add(float start, const TweenPtr& tween);
    void Grow(float end);
    void PlayTo(float time);
    void Rewind();

    std::vector<Item> m_items;
    float m_lastStart = 0.f;
    float m_head = -1.f; // -1: before the start, so items at 0 run on the first pass
    int m_lastLoop = -1;
};

} // namespace engine
