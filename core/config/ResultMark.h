#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"

#include <string>

/// One result band of the crafting scores: it contains p when percentMin < p <= percentMax.
struct ResultMark
{
    std::string key;
    std::string name;
    engine::Color color{1.f, 1.f, 1.f, 1.f};
    float percentMin = 0.f;
    float percentMax = 0.f;

    /// True when percentMin < percent <= percentMax.
    bool Contain(float percent) const;

    static void RegisterFields(engine::TypeBuilder<ResultMark>& t);
};
