/*
 * Resolves a name by its lower-case form, first among the places added at run time and then in a
 * fixed country table, so an added place hides a country of the same name. The lookup happens
 * during the call; only the answer waits for the main queue.
 */
#include "CoreLocation/CLGeocoder.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace CoreLocation {

namespace {

std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Keyed by the folded name; the pair keeps the spelling as given, which is what a placemark shows.
// Adding "PARIS" after "Paris" replaces both the spelling and the position.
std::map<std::string, std::pair<std::string, CLLocation>>& places() {
    static std::map<std::string, std::pair<std::string, CLLocation>> shared;
    return shared;
}

// Rough centres of a few countries.
const std::pair<const char*, CLLocation> countries[] = {
    {"United States", CLLocation(39.8283, -98.5795)}, {"Canada", CLLocation(56.1304, -106.3468)},
    {"United Kingdom", CLLocation(55.3781, -3.4360)}, {"Germany", CLLocation(51.1657, 10.4515)},
    {"France", CLLocation(46.2276, 2.2137)},          {"India", CLLocation(20.5937, 78.9629)},
    {"Australia", CLLocation(-25.2744, 133.7751)},    {"Japan", CLLocation(36.2048, 138.2529)},
};

}  // namespace

std::string CLGeocodeError::localizedDescription() const {
    return "The operation couldn't be completed. (kCLErrorDomain error 8.)";
}

void CLGeocoder::addPlace(const std::string& name, CLLocation location) {
    places()[folded(name)] = {name, location};
}

void CLGeocoder::resetPlaces() {
    places().clear();
}

void CLGeocoder::geocodeAddressString(const std::string& address, Completion completion) const {
    std::vector<CLPlacemark> found;
    const std::string key = folded(address);
    if (auto it = places().find(key); it != places().end()) {
        found.push_back({it->second.first, it->second.second});
    } else {
        for (const auto& [name, location] : countries) {
            if (folded(name) == key) found.push_back({name, location});
        }
    }
    // Null exactly when something was found, so a completion can go by either argument.
    Base::Error error = found.empty() ? std::make_shared<CLGeocodeError>() : nullptr;
    // The answer is posted rather than handed back directly, and places changed after this point
    // do not alter it. The lambda is mutable so that the placemarks can be moved out.
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), found = std::move(found), error]() mutable {
            if (completion) completion(std::move(found), error);
        });
}

}  // namespace CoreLocation
