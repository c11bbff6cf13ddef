#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport
{
/// Names the rows of a parameterised table by position ("Row0", "Row1", ...). Without a name
/// generator CTest names each test after the printed bytes of its row, padding included, so the list
/// of tests would change from build to build.
struct RowName
{
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return "Row" + std::to_string(info.index);
    }
};
} // namespace testsupport
