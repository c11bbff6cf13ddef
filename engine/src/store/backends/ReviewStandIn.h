#pragma once

#include "engine/store/InAppReview.h"

#include <memory>

namespace engine::review
{
/// Finishes the operation at the start of the next frame with the outcome and information given.
void AnswerNextFrame(std::shared_ptr<ReviewOperation> operation, ReviewErrorCode error, ReviewInfo info);
} // namespace engine::review
