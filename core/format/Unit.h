#pragma once

#include <string>

/// One step of a unit table: the value is divided by 10^exponent and shown with the name after it.
struct Unit
{
    int exponent = 0;
    std::string name;

    friend bool operator==(const Unit&, const Unit&) = default;
};
