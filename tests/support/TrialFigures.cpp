/*
 * Prints trial tallies as aligned rows and sums them into a closing "all" row, which is also the
 * return value. Rows come in the map's key order, so runs over the same names can be compared line
 * by line.
 */
#include "support/TrialFigures.h"

#include <cstdio>

namespace trialfigures {

namespace {

void line(const std::string& trial, const std::string& name, const Tally& tally) {
    std::printf(
        "%s  %-28s generated %5d  read as meant %5d  refused with a message %5d  changed or dropped %d",
        trial.c_str(), name.c_str(), tally.generated, tally.meant, tally.refused, tally.changed);
    // Shown only when it is not zero, so other rows stay short.
    if (tally.untaken) std::printf("  not taken %d", tally.untaken);
    std::printf("\n");
}

}  // namespace

Tally print(const std::string& trial, const std::map<std::string, Tally>& figures) {
    Tally total;
    for (const auto& [name, tally] : figures) {
        line(trial, name, tally);
        total.generated += tally.generated;
        total.meant += tally.meant;
        total.refused += tally.refused;
        total.changed += tally.changed;
        total.untaken += tally.untaken;
    }
    line(trial, "all", total);
    return total;
}

}  // namespace trialfigures
