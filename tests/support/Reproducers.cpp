#include "support/Reproducers.h"

#include "BuildPaths.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

namespace plxtest {

std::filesystem::path reproducerPath(const std::string& name) {
    return std::filesystem::path(plx::build::sourceDir()) / "tests" / "data" / "reproducers" / name;
}

std::string reproducer(const std::string& name) {
    std::ifstream in(reproducerPath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string gunzippedReproducer(const std::string& name) {
    gzFile file = gzopen(reproducerPath(name).c_str(), "rb");
    if (!file) return {};
    std::string bytes;
    char buffer[64 * 1024];
    int read = 0;
    while ((read = gzread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(read));
    gzclose(file);
    return read < 0 ? std::string() : bytes;
}

}  // namespace plxtest
