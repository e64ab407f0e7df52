#pragma once
// Collection tests used throughout the screens.

namespace plexora {

// True when the collection has at least one element.
template <class Collection>
bool isNotEmpty(const Collection& collection) {
    return !collection.empty();
}

}  // namespace plexora
