#pragma once
// Seeds of the SU tool targets (su_tool_fuzz.cpp) and of the tool runner's
// target (pipeline_fuzz.cpp), written by make_seeds.

#include <functional>
#include <string>
#include <string_view>

namespace korvane::fuzz {

// Writes one seed: the target's name, the seed's file name, its bytes.
using SeedWriter =
    std::function<void(const std::string& target, const std::string& name, std::string_view)>;

void write_tool_seeds(const SeedWriter& seed);

}  // namespace korvane::fuzz
