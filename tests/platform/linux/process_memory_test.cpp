#include "engine/platform/process_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace {

TEST(ProcessMemory, PeakGrowsWithMemoryTouched) {
    const std::optional<std::int64_t> before = engine::ProcessMemory::PeakResidentKilobytes();
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(*before, 0);
    // 64 MiB written page by page: the peak resident size takes in at least most of it.
    constexpr std::size_t kBytes = 64u << 20;
    auto block = std::make_unique<volatile char[]>(kBytes);
    for (std::size_t i = 0; i < kBytes; i += 4096) block[i] = 1;
    const std::optional<std::int64_t> after = engine::ProcessMemory::PeakResidentKilobytes();
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(*after - *before, 48 * 1024);
}

}  // namespace
