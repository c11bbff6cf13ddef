/*
 * Relays the animator-state notice that a teller's Tell delivers to whatever handlers are attached
 * to onEvent.
 */
#include "toolkit/components/AbstractAnimationStateListener.h"

namespace TamselExtra
{

void AbstractAnimationStateListener::Listen(engine::Animator* animator,
                                            const engine::Animator::StateInfo& stateInfo, int layerIndex)
{
    onEvent.Raise(animator, stateInfo, layerIndex);
}

} // namespace TamselExtra
