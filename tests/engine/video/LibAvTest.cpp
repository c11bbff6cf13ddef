#include "video/LibAv.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

// The libraries are opened at run time, so a machine without them (or with other versions) must get
// a reason, not a crash at the first video.
TEST(LibAvTest, MissingLibrariesAndFunctionsAreReportedByName)
{
    std::string error;
    EXPECT_EQ(LibAv::Load({"libutil-missing.so.1", "b", "c", "d"}, &error), nullptr);
    EXPECT_NE(error.find("libutil-missing.so.1"), std::string::npos) << error;

    // A library that opens but is not the one asked for lacks the functions.
    EXPECT_EQ(LibAv::Load({"libm.so.6", "libm.so.6", "libm.so.6", "libm.so.6"}, &error), nullptr);
    EXPECT_NE(error.find("has no av_frame_alloc"), std::string::npos) << error;

    EXPECT_EQ(LibAv::Load({"libm.so.6"}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(LibAvTest, TheInstalledLibrariesLoadOnce)
{
    std::string error;
    const LibAv* first = LibAv::Get(&error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(LibAv::Get(), first);
    EXPECT_NE(first->avformat_open_input, nullptr);
}
