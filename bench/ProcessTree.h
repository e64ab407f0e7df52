#pragma once
// Sums a figure over this process's descendants (the browser's processes), given each process's parent.

#include <map>
#include <utility>

#include <unistd.h>

namespace plxbench {

// pid -> (parent pid, figure)
using ProcessFigures = std::map<long, std::pair<long, double>>;

inline double sumOverDescendants(const ProcessFigures& processes) {
    const long self = getpid();
    double total = 0;
    for (const auto& [pid, process] : processes) {
        for (long up = process.first; up > 1;) {
            if (up == self) {
                total += process.second;
                break;
            }
            const auto it = processes.find(up);
            up = it == processes.end() ? 0 : it->second.first;
        }
    }
    return total;
}

}  // namespace plxbench
