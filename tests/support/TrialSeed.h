#pragma once
// The seeds of the generated trials. CI draws from each trial's fixed seed, so every run of a
// commit gives the same answer; a developer explores other seeds with PLX_TRIAL_SEED
// (scripts/explore-trials.sh), and a seed that fails becomes a kept case and a mend.

#include "BuildPaths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace plx_test {

// splitmix64's finaliser: every bit of the result depends on every bit of `value`, so neighbouring
// values give unrelated results and any few bits of it split evenly.
inline std::uint64_t mixed64(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

// The trial's fixed seed, or, under PLX_TRIAL_SEED=N, the Nth seed explored from it: each trial
// (and each of its halves, whose fixed seeds differ) takes a stream of its own.
inline std::uint64_t trialSeed(std::uint64_t fixed) {
    const char* explored = std::getenv("PLX_TRIAL_SEED");
    if (!explored || !*explored) return fixed;
    return mixed64(fixed + 0x9e3779b97f4a7c15ull * (std::strtoull(explored, nullptr, 10) + 1)) &
           0xffffffffull;
}

// The trials that walk a share of their looks or screens a run take the next share at the next
// commit: the checkout's number of commits (0 outside a checkout), the same for every run of it.
inline long commitTurn() {
    const std::string command = "git -C '" + plx::build::sourceDir() + "' rev-list --count HEAD 2>/dev/null";
    long count = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%ld", &count) != 1) count = 0;
        pclose(pipe);
    }
    return count;
}

}  // namespace plx_test
