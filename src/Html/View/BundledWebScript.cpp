/*
 * Reads a script from the framework bundle and hands out one shared text for it, so that callers
 * asking for the same bundle root and name get the same pointer.
 */
#include "Html/View/BundledWebScript.h"

#include "Foundation/Bundle.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace plexora {

std::shared_ptr<const std::string> bundledWebScript(const std::string& name) {
    static std::mutex lock;
    // Kept for the process: a thread may read it while the exit runs.
    static auto& scripts =
        *new std::map<std::pair<std::string, std::string>, std::shared_ptr<const std::string>>();
    auto key = std::make_pair(Foundation::Bundle::framework().bundlePath(), name);
    {
        std::lock_guard guard(lock);
        if (auto found = scripts.find(key); found != scripts.end()) return found->second;
    }
    std::string text;
    if (const auto path = Foundation::Bundle::framework().path(name, "js", "Web")) {
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        text = std::move(read).str();
    }
    auto script = std::make_shared<const std::string>(std::move(text));
    std::lock_guard guard(lock);
    // The file is read without the lock, so two threads may both have read it; try_emplace keeps
    // the first text, and both return that one.
    return scripts.try_emplace(std::move(key), std::move(script)).first->second;
}

}  // namespace plexora
