#pragma once
// Decides whether a one-time hint may show: only for a trigger the host
// allows (user defaults "onboardingTriggers") and only until it was marked
// done (user defaults "onboardingMeta").

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexora {

class OnboardingHandler {
public:
    enum class Trigger {
        aggregateSummary,
        siriIntegration,
        recordComments,
        offlineComponents,
        componentMetaMigrationV2
    };
    static std::string_view rawValue(Trigger trigger);
    static std::optional<Trigger> triggerFromRaw(std::string_view raw);

    static constexpr const char* metaKey = "onboardingMeta";
    static constexpr const char* triggersKey = "onboardingTriggers";

    // Made on first use; loads the done-marks once.
    static OnboardingHandler& current();

    // A stored dictionary that is not all Booleans is replaced by an empty one.
    OnboardingHandler();
    virtual ~OnboardingHandler();
    OnboardingHandler(const OnboardingHandler&) = delete;
    OnboardingHandler& operator=(const OnboardingHandler&) = delete;

    // Stores the given triggers as the allowed list (for a host or a test).
    virtual void writeOnboardingTriggers(const std::vector<Trigger>& triggers);
    // Read on every use; empty when absent or not all texts; unknown texts
    // are dropped, repetitions kept.
    virtual std::vector<Trigger> allowedTriggers() const;
    virtual bool shouldOnboard(Trigger trigger) const;
    virtual void didOnboard(Trigger trigger);
    // Forgets the done-mark of one trigger.
    virtual void cancelOnboard(Trigger trigger);
    // Forgets every done-mark.
    virtual void flush();

    const std::map<std::string, bool>& onboardingMeta() const { return m_onboardingMeta; }

private:
    void store();
    std::map<std::string, bool> m_onboardingMeta;
};

}  // namespace plexora
