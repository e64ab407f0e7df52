/*
 * Keeps the done-marks of one-time hints in memory, written through to user defaults after each
 * change, and weighs them against an allowed list that is read from user defaults on each
 * question. Marks and allowances share the texts of one table as their keys. The stored marks are
 * read only in the constructor, so a change made to them elsewhere goes unseen and the next
 * store() overwrites it.
 */
#include "UISDK/OnboardingHandler.h"

#include "Foundation/UserDefaults.h"

#include <algorithm>

namespace plexora {

using Foundation::PropertyListValue;

namespace {

// These texts are what user defaults hold, spelling and case included: changing one would orphan
// the marks and allowances already saved under it.
constexpr std::pair<OnboardingHandler::Trigger, std::string_view> rawValues[] = {
    {OnboardingHandler::Trigger::aggregateSummary, "aggregatesummary"},
    {OnboardingHandler::Trigger::siriIntegration, "siriIntegeration"},
    {OnboardingHandler::Trigger::recordComments, "recordComments"},
    {OnboardingHandler::Trigger::offlineComponents, "offlinecomponents"},
    {OnboardingHandler::Trigger::componentMetaMigrationV2, "componentMetaMigration"},
};

}  // namespace

std::string_view OnboardingHandler::rawValue(Trigger trigger) {
    for (const auto& [value, raw] : rawValues) {
        if (value == trigger) return raw;
    }
    return {};
}

std::optional<OnboardingHandler::Trigger> OnboardingHandler::triggerFromRaw(std::string_view raw) {
    for (const auto& [value, text] : rawValues) {
        if (text == raw) return value;
    }
    return std::nullopt;
}

OnboardingHandler& OnboardingHandler::current() {
    // Never deleted, so the reference stays good even while other statics are destroyed at exit.
    static auto* handler = new OnboardingHandler();
    return *handler;
}

OnboardingHandler::OnboardingHandler() {
    auto stored = Foundation::UserDefaults::standard().dictionary(metaKey);
    // An absent dictionary counts as not valid too, so a first run stores an empty one at once.
    bool valid = stored.has_value();
    if (stored) {
        for (const auto& entry : *stored) {
            if (!entry.value.asBool()) {
                // One value that is not a Boolean costs all the marks, those already copied
                // included: {a: true, b: "x"} ends as {}.
                valid = false;
                break;
            }
            m_onboardingMeta[entry.key] = *entry.value.asBool();
        }
    }
    if (!valid) {
        m_onboardingMeta.clear();
        store();
    }
}

OnboardingHandler::~OnboardingHandler() = default;

void OnboardingHandler::store() {
    PropertyListValue::Dictionary dictionary;
    for (const auto& [key, done] : m_onboardingMeta) dictionary.set(key, PropertyListValue(done));
    Foundation::UserDefaults::standard().set(PropertyListValue(std::move(dictionary)), metaKey);
}

void OnboardingHandler::writeOnboardingTriggers(const std::vector<Trigger>& triggers) {
    PropertyListValue::Array array;
    for (auto trigger : triggers) array.emplace_back(std::string(rawValue(trigger)));
    Foundation::UserDefaults::standard().set(PropertyListValue(std::move(array)), triggersKey);
}

std::vector<OnboardingHandler::Trigger> OnboardingHandler::allowedTriggers() const {
    auto texts = Foundation::UserDefaults::standard().stringArray(triggersKey);
    if (!texts) return {};
    std::vector<Trigger> triggers;
    for (const auto& text : *texts) {
        if (auto trigger = triggerFromRaw(text)) triggers.push_back(*trigger);
    }
    return triggers;
}

bool OnboardingHandler::shouldOnboard(Trigger trigger) const {
    const auto allowed = allowedTriggers();
    if (std::find(allowed.begin(), allowed.end(), trigger) == allowed.end()) return false;
    auto done = m_onboardingMeta.find(std::string(rawValue(trigger)));
    // A mark stored as false counts like no mark: the hint may still show.
    return done == m_onboardingMeta.end() || !done->second;
}

void OnboardingHandler::didOnboard(Trigger trigger) {
    m_onboardingMeta[std::string(rawValue(trigger))] = true;
    store();
}

void OnboardingHandler::cancelOnboard(Trigger trigger) {
    m_onboardingMeta.erase(std::string(rawValue(trigger)));
    store();
}

void OnboardingHandler::flush() {
    m_onboardingMeta.clear();
    store();
}

}  // namespace plexora
