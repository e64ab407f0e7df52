#pragma once
// The scripts of the framework bundle's "Web" folder, each read once per
// bundle root: every notes cell and web view of a form asks for them, and
// the purifier alone is 48 KB.

#include <memory>
#include <string>

namespace plexora {

// The text of "<name>.js"; empty when the bundle lacks it.
std::shared_ptr<const std::string> bundledWebScript(const std::string& name);

}  // namespace plexora
