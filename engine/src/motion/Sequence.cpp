/*
 * Plays a list of tweens and callbacks on one timeline while being a tween itself. The building
 * calls store items with a start and span and stretch m_duration; tweens are refused once the
 * sequence has initialised. Render turns a loop position into an eased time, and PlayTo moves
 * m_head there, positioning child tweens and firing the callbacks it crosses. An added tween gets
 * a parent pointer, so the runner skips it and the sequence moves it instead.
 */
#include "engine/motion/Sequence.h"

#include "engine/core/Console.h"

#include <algorithm>

namespace engine
{

Sequence::Sequence() : Tween(0.f)
{
    SetEase(Ease::Linear);
}

bool Sequence::Add(float start, const TweenPtr& tween)
{
    if (!tween || tween.get() == this)
        return false;
    if (m_initialised)
    {
        Console::LogError("Sequence: items can only be added before the sequence starts");
        return false;
    }
    if (tween->m_parent || !tween->IsActive())
    {
        Console::LogError("Sequence: the tween is already nested or has ended");
        return false;
    }
    tween->m_parent = this;
    float loops = static_cast<float>(tween->m_loops);
    if (tween->m_loops < 0)
    {
        Console::LogWarning("Sequence: a nested tween with endless loops plays one loop");
        tween->m_loops = 1;
        loops = 1.f;
    }
    Item item;
    item.tween = tween;
    item.start = std::max(0.f, start);
    // The span is fixed here from the tween's present settings: a 0.5 s delay and two loops of 1 s
    // give 2.5, so a start of 1 grows the sequence to 3.5.
    item.span = tween->m_delay + tween->m_duration * loops;
    m_items.push_back(std::move(item));
    m_lastStart = std::max(0.f, start);
    Grow(m_lastStart + m_items.back().span);
    return true;
}

void Sequence::Grow(float end)
{
    m_duration = std::max(m_duration, end);
}

Sequence& Sequence::Append(const TweenPtr& tween)
{
    Add(m_duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween)
{
    // Callbacks and intervals leave m_lastStart alone, so a Join after them still lines up with
    // the last added tween.
    Add(m_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween)
{
    Add(atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    Grow(m_duration + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback)
{
    return InsertCallback(m_duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback)
{
    Item item;
    item.callback = std::move(callback);
    item.start = std::max(0.f, atSeconds);
    m_items.push_back(std::move(item));
    Grow(item.start);
    return *this;
}

bool Sequence::IsTargetGone() const
{
    if (Tween::IsTargetGone())
        return true;
    for (const Item& item : m_items)
        if (item.tween && item.tween->IsTargetGone())
            return true;
    return false;
}

void Sequence::Rewind()
{
    // Runs from last to first so the earliest tween writes last. If A moves 0 to 5 and B then 5 to
    // 9, B restores 5 and A restores 0; the other order would leave 5.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    {
        Tween* t = it->tween.get();
        if (!t || !t->m_initialised)
            continue;
        t->Render(0.f, 0);
        t->m_elapsed = 0.f;
        t->m_completedLoops = 0;
        t->m_complete = false;
    }
    // A head below zero lets a callback at time 0 count as crossed on the next pass, since -1 < 0
    // <= 0.
    m_head = -1.f;
}

void Sequence::PlayTo(float time)
{
    const float from = m_head;
    const bool forward = time >= from;
    auto visit = [&](Item& item) -> bool
    {
        if (item.tween)
        {
            Tween* t = item.tween.get();
            if (t->IsTargetGone())
            {
                Drop();
                return false;
            }
            const float local = time - item.start;
            // Ahead of the head: untouched on a forward pass (after a restart it was rewound, and
            // rendering its start now would undo the tween that plays before it).
            if (local < 0.f && (forward || !t->m_started))
                return true;
            t->GotoFromParent(std::clamp(local, 0.f, item.span));
        }
        else
        {
            // The end of the range is included and its beginning is not, so a callback fires on
            // arrival and not again when the next step leaves the same time.
            const bool crossed = forward ? (from < item.start && item.start <= time)
                                         : (time <= item.start && item.start < from);
            if (crossed)
                Fire(item.callback);
        }
        return IsActive();
    };
    if (forward)
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!visit(m_items[i]))
                return;
    }
    else
    {
        for (size_t i = m_items.size(); i-- > 0;)
            if (!visit(m_items[i]))
                return;
    }
    m_head = time;
}

void Sequence::Render(float position, int loop)
{
    const LoopType type = GetLoopType();
    if (m_lastLoop >= 0 && loop != m_lastLoop)
    {
        // Finish the pass of the loop that ended before starting the new one.
        const bool wasBackwards = type == LoopType::Yoyo && (m_lastLoop % 2) == 1;
        PlayTo(wasBackwards ? 0.f : m_duration);
        if (!IsActive())
            return;
        if (type == LoopType::Restart)
        {
            Rewind();
        }
        else if (type == LoopType::Incremental)
        {
            // Clearing m_initialised makes each child take its start values again from where the
            // last loop left it, which is how the motion accumulates.
            for (Item& item : m_items)
                if (item.tween)
                {
                    item.tween->m_initialised = false;
                    item.tween->m_complete = false;
                }
            m_head = -1.f;
        }
    }
    m_lastLoop = loop;
    float t = m_duration > 0.f ? std::clamp(position / m_duration, 0.f, 1.f) : 1.f;
    // With a duration of 4 and linear ease, position 1 in an odd loop gives t = 0.75 and plays to
    // time 3.
    if (type == LoopType::Yoyo && (loop % 2) == 1)
        t = 1.f - t;
    PlayTo(EvaluateEase(t) * m_duration);
}

} // namespace engine
