// Plain files through the real system routines.
#include "app/UnitMisc.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fg {
namespace {

// Writes three bytes, moves them to a second name and reads them back. Both names are deleted
// first, so files left by an earlier run cannot decide the result.
TEST(PlainFiles, WriteMoveAndRead) {
    IFileSystem& files = *Os().files;
    const std::wstring a = GetDataPath() + L"PlainWinTest.a", b = GetDataPath() + L"PlainWinTest.b";
    files.Delete(a);
    files.Delete(b);
    std::wstring error;
    ASSERT_TRUE(files.WriteAll(a, {1, 2, 3}, error));
    EXPECT_TRUE(files.Move(a, b));
    EXPECT_FALSE(files.Exists(a));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(files.ReadAll(b, bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    // A write into folders that do not exist fails and fills error.
    EXPECT_FALSE(files.WriteAll(GetDataPath() + L"no\\such\\dir\\x", {1}, error));
    EXPECT_FALSE(error.empty());
    files.Delete(b);
}

} // namespace
} // namespace fg
