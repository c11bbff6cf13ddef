#include "ReviewStandIn.h"

#include "engine/frame/Engine.h"

#include <utility>

namespace engine::review
{

void AnswerNextFrame(std::shared_ptr<ReviewOperation> operation, ReviewErrorCode error, ReviewInfo info)
{
    // A real store answers asynchronously; posting keeps callers from relying on an answer in the same frame.
    Engine::PostToMainThread([operation = std::move(operation), error, info]
                             { operation->Complete(error, info); });
}

} // namespace engine::review
