#pragma once
// Where the library's run-time resources are: a folder holding "bundle" (the
// framework bundle: language tables, assets, icon fonts, web scripts) and,
// for hosts that run the embedded sample application, "sample-app".
//
// Found, in order: the folder the host named (setResourcesFolder), else the
// one the program was built or installed with: an installed package names
// its share folder to the programs built against it, the tree's own programs
// the source tree's. Nothing of the build machine is compiled into the library.

#include <optional>
#include <string>

namespace plexora {

// The host's setting; an empty folder goes back to the default.
void setResourcesFolder(std::string folder);
// The folder in use, empty when nobody named one and the program carries none.
std::string resourcesFolder();
// What is wrong with the folder for the library to start on it (missing,
// not a folder, its bundle missing or without its parts), naming the folder;
// nothing when it is whole.
std::optional<std::string> resourcesFolderProblem(const std::string& folder);

}  // namespace plexora
