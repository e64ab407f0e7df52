#pragma once
// What every part of the local backend shares: the error of a call made
// offline, the sample files it reads by names from outside, and the numbers
// its stores key records by.

#include "RIRavaRodidirov/LocalBackend.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace RIRavaRodidirov::localbackend {

Base::Error offlineError();

// Names from outside become path components: only plain names pass, so a
// link name can never climb out of the sample folder.
bool isPlainName(const std::string& name);

// A stored record or entry number: all digits, above zero.
std::optional<long long> positiveNumber(const std::string& text);

std::optional<std::string> readFile(const std::filesystem::path& path);

// The JSON object a sample file holds: none when the file is missing, and
// none, logged, when it holds anything but an object.
std::optional<nlohmann::json> readSampleObject(const std::filesystem::path& path);

}  // namespace RIRavaRodidirov::localbackend
