/*
 * Runs a table of texts through encoding and back, then feeds the decoder malformed texts and
 * requires a failure with an emptied output.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <string>

using engine::Base64;

namespace
{
struct Row
{
    const char* plain;
    const char* encoded;
};

TEST(Base64Test, EncodesWithTheStandardAlphabetAndPaddingAndDecodesBack)
{
    const Row rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"https://cdn.example.com/a/b.mp4?x=1", "aHR0cHM6Ly9jZG4uZXhhbXBsZS5jb20vYS9iLm1wND94PTE="},
        {"\xff\xfe\xfd", "//79"},
        {"\xfb\xef", "++8="},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(Base64::Encode(row.plain), row.encoded) << row.plain;
        std::string decoded;
        ASSERT_TRUE(Base64::TryDecode(row.encoded, decoded)) << row.encoded;
        EXPECT_EQ(decoded, row.plain);
    }
}

TEST(Base64Test, RefusesWhatIsNotAnEncoding)
{
    // Besides wrong lengths and misplaced padding, "Zm-v" checks that the URL-safe dash is
    // refused.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm-v", "Zm9v\n", "=Zm9"})
    {
        // Starts non-empty, so the emptiness check proves that a failed decode clears old content.
        std::string out = "kept?";
        EXPECT_FALSE(Base64::TryDecode(bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
}
} // namespace
