/*
 * Picks a random text from a list that is localised once and then shared by all callers.
 */
#include "PluginController/SlowNetworkHandler.h"

#include "Utilities/Translator.h"

#include <random>

namespace plexora {

const std::vector<std::string>& SlowNetworkHandler::slowNetworkStrings() {
    // A function-local static is initialised exactly once, even when several threads make the
    // first call together.
    static const std::vector<std::string> strings = [] {
        std::vector<std::string> texts;
        for (const char* key :
             {"global.slownetwork.takingmore", "global.slownetwork.generally", "global.slownetwork.frequently",
              "global.slownetwork.rarelyoccur", "global.slownetwork.sorry", "global.slownetwork.takewhile",
              "global.slownetwork.anymoment", "global.slownetwork.youexpect", "global.slownetwork.littlelonger",
              "global.slownetwork.longerthan", "global.slownetwork.lookslike", "global.slownetwork.sometimestakes"}) {
            texts.push_back(KQLocalizedString(key));
        }
        return texts;
    }();
    return strings;
}

std::string SlowNetworkHandler::slowNetworkRandomString() {
    const auto& texts = slowNetworkStrings();
    // Each thread has its own generator, seeded once, so drawing needs no lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, so twelve texts give 0 to 11. The list must not be empty, or
    // size() - 1 would wrap around.
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    return texts[pick(generator)];
}

}  // namespace plexora
