#pragma once
// The generated report the report benchmarks share: 20 text columns over its
// own form, every column in the record layout (two a row), seeded with a
// given number of generated records.

#include <string>

namespace plx::bench {

inline constexpr int kColumns = 20;
// The records a report's page asks for.
inline constexpr int kPage = 50;

// The link name of column `c` (from 0): "Field_1", "Field_2", ...
std::string columnName(int c);

// The report's definition document, seeded with `records` records.
std::string reportDocument(const std::string& linkName, int records);

}  // namespace plx::bench
