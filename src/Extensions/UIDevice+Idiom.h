#pragma once
// Whether the library runs on a tablet: layouts, presentations and paging
// differ there.

namespace plexora {

bool isPadIdiom();

}  // namespace plexora
