#pragma once
// The localised texts the view models show (sub-field labels, media
// prompts). They go through one provider, which the application's translator
// installs; until then a key stands for its own text.

#include <functional>
#include <string>
#include <string_view>

namespace plexora {

using LocalizedTextProvider = std::function<std::string(std::string_view key)>;

std::string viewModelText(std::string_view key);
// Null restores the default (the key itself).
void setViewModelTextProvider(LocalizedTextProvider provider);

}  // namespace plexora
