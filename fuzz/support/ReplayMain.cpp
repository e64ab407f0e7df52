// The corpus replay: plexora-fuzz-replay NAME PATH... feeds harness NAME every file under each
// PATH (a file or a folder), in name order, and prints how many it ran. Without a PATH it lists
// the harnesses. A fault aborts, as it would under libFuzzer.

#include "support/FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace plxfuzz {

namespace {
std::map<std::string, Entry>& targets() {
    static std::map<std::string, Entry> all;
    return all;
}
}  // namespace

bool registerTarget(const char* name, Entry entry) {
    targets()[name] = entry;
    return true;
}

}  // namespace plxfuzz

int main(int argc, char** argv) {
    const auto& targets = plxfuzz::targets();
    if (argc < 2) {
        for (const auto& [name, entry] : targets) std::printf("%s\n", name.c_str());
        return 0;
    }
    const auto found = targets.find(argv[1]);
    if (found == targets.end()) {
        std::fprintf(stderr, "no harness named %s\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "%s: no inputs\n", argv[1]);
        return 2;
    }
    plxfuzz::prepare();
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s: %s\n", argv[1], file.filename().c_str());
        found->second(input);
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], files.size());
    return 0;
}
