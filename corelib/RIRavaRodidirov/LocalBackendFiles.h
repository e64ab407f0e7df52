#pragma once
// What every part of the local backend shares: the error of a call made
// offline, and the sample files it reads by names from outside.

#include "RIRavaRodidirov/LocalBackend.h"

#include <filesystem>
#include <optional>
#include <string>

namespace RIRavaRodidirov::localbackend {

Base::Error offlineError();

// Names from outside become path components: only plain names pass, so a
// link name can never climb out of the sample folder.
bool isPlainName(const std::string& name);

std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace RIRavaRodidirov::localbackend
