#pragma once
// Inputs that once crashed, hung or misled a parser, kept under
// tests/data/reproducers so that each stays a test of the road it took.

#include <filesystem>
#include <string>

namespace plxtest {

std::filesystem::path reproducerPath(const std::string& name);
// The file's bytes; empty when it is missing (the test then fails on its own).
std::string reproducer(const std::string& name);
// The unpacked bytes of a gzip file (name ending ".gz"); empty when unreadable.
std::string gunzippedReproducer(const std::string& name);

}  // namespace plxtest
