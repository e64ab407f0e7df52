#pragma once
// Inputs too large for a corpus file are kept gzipped: a harness reads such an input
// (one starting with gzip's magic bytes) as what it inflates to, up to a bound.

#include <string>
#include <string_view>

namespace plxfuzz {

// The inflated text of gzip data (at most maximum bytes), or the input unchanged when it is not gzip.
std::string gunzipped(std::string_view input, std::size_t maximum = 16u << 20);

}  // namespace plxfuzz
