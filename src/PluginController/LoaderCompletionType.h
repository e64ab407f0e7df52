#pragma once
// How a user action ended; the order is the stored tag.

namespace plexora {

enum class LoaderCompletionType { error = 0, success = 1, print = 2, duplicate = 3, delete_ = 4 };

}  // namespace plexora
