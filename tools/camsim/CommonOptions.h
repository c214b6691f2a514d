// Options that every family module of camsim shares.
#pragma once

#include <cstdint>

struct CommonOptions {
    static constexpr std::uint32_t kDefaultSeed = 1;
    static constexpr int kDefaultPacePerMs = 3;
    static constexpr int kMaxPacePerMs = 1000;

    std::uint32_t bindAddress = 0; // 0.0.0.0
    std::uint32_t seed = kDefaultSeed;
    int pacePerMs = kDefaultPacePerMs;
};
