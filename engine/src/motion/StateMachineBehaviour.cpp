/*
 * Supplies empty default bodies for five state callbacks, so calling one of these versions does
 * nothing and leaves the animator as it was.
 */
#include "engine/motion/StateMachineBehaviour.h"

namespace engine
{

void StateMachineBehaviour::OnStateEnter(Animator&, const StateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const StateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const StateInfo&, int) {}
void StateMachineBehaviour::OnStateMove(Animator&, const StateInfo&, int) {}
void StateMachineBehaviour::OnStateIK(Animator&, const StateInfo&, int) {}

} // namespace engine
