/*
 * Checks that an onboarding trigger may show only when the stored allow list names it and no true
 * done mark is stored for it. Both records live in the standard user defaults:
 * "onboardingTriggers" is an array of raw strings, and "onboardingMeta" maps raw strings to
 * booleans. The tests mostly write those keys directly and then ask a handler, so they fix the
 * stored format as well as the answers. Marks written by didOnboard must be found by a handler
 * made later, and a value of the wrong shape counts as empty as a whole.
 */
#include "SettingsFixture.h"

#include "UISDK/OnboardingHandler.h"

#include "Foundation/UserDefaults.h"

#include <gtest/gtest.h>

using namespace plexora;
using Foundation::PropertyListValue;
using Trigger = OnboardingHandler::Trigger;

namespace {

class OnboardingTest : public SettingsFixture {
protected:
    // Replaces the whole allow list and leaves the done marks alone.
    static void allow(PropertyListValue::Array triggers) {
        Foundation::UserDefaults::standard().set(PropertyListValue(std::move(triggers)),
                                                 "onboardingTriggers");
    }
    // Kept by hand, and its order is the order in which shown triggers are collected below. A
    // trigger left out here would never be asked about in the allow-list cases.
    static std::vector<Trigger> all() {
        return {Trigger::aggregateSummary, Trigger::siriIntegration, Trigger::recordComments,
                Trigger::offlineComponents, Trigger::componentMetaMigrationV2};
    }
};

TEST_F(OnboardingTest, TriggersByTheirRawValues) {
    // These strings are what the defaults hold, so changing one would orphan stored lists and
    // marks. Some differ from the enumerator: "siriIntegeration" has an extra "e", and
    // "componentMetaMigration" carries no "V2".
    const std::pair<Trigger, const char*> cases[] = {
        {Trigger::aggregateSummary, "aggregatesummary"},
        {Trigger::siriIntegration, "siriIntegeration"},
        {Trigger::recordComments, "recordComments"},
        {Trigger::offlineComponents, "offlinecomponents"},
        {Trigger::componentMetaMigrationV2, "componentMetaMigration"},
    };
    for (const auto& [trigger, raw] : cases) {
        EXPECT_EQ(OnboardingHandler::rawValue(trigger), raw);
        EXPECT_EQ(OnboardingHandler::triggerFromRaw(raw), trigger);
    }
    // Lookup is exact: neither the enumerator's spelling nor a change of case finds a trigger.
    EXPECT_FALSE(OnboardingHandler::triggerFromRaw("siriIntegration"));
    EXPECT_FALSE(OnboardingHandler::triggerFromRaw("AggregateSummary"));
}

TEST_F(OnboardingTest, OnlyAllowedTriggersMayShow) {
    struct Case {
        const char* name;
        // An absent optional means that the key is removed, which is a different case from a
        // stored value of the wrong type.
        std::optional<PropertyListValue> stored;
        std::vector<Trigger> shown;
    };
    // An unknown string is merely skipped, but one element that is not text voids the list:
    // {"recordComments", 3} allows nothing, not even recordComments.
    const Case cases[] = {
        {"nothing stored", std::nullopt, {}},
        {"one known, one unknown",
         PropertyListValue(PropertyListValue::Array{"recordComments", "unknown"}),
         {Trigger::recordComments}},
        {"a non-text element empties the list",
         PropertyListValue(PropertyListValue::Array{"recordComments", PropertyListValue(3)}),
         {}},
        {"not an array", PropertyListValue("recordComments"), {}},
        {"repeated",
         PropertyListValue(PropertyListValue::Array{"offlinecomponents", "offlinecomponents"}),
         {Trigger::offlineComponents}},
    };
    // One handler serves all the cases while the stored list changes under it, so it has to follow
    // the defaults; a list read once at construction would fail the later cases.
    OnboardingHandler handler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            Foundation::UserDefaults::standard().set(*c.stored, "onboardingTriggers");
        } else {
            Foundation::UserDefaults::standard().removeObject("onboardingTriggers");
        }
        std::vector<Trigger> shown;
        for (auto trigger : all()) {
            if (handler.shouldOnboard(trigger)) shown.push_back(trigger);
        }
        EXPECT_EQ(shown, c.shown);
    }
    // The loop above asks about each trigger once and so cannot see duplicates; the list itself
    // still has both entries.
    allow({"offlinecomponents", "offlinecomponents"});
    EXPECT_EQ(handler.allowedTriggers().size(), 2u) << "repetitions are kept";
}

TEST_F(OnboardingTest, DoneMarkSurvivesARestart) {
    allow({"aggregatesummary", "recordComments"});
    {
        OnboardingHandler handler;
        EXPECT_TRUE(handler.shouldOnboard(Trigger::aggregateSummary));
        handler.didOnboard(Trigger::aggregateSummary);
        EXPECT_FALSE(handler.shouldOnboard(Trigger::aggregateSummary));
        EXPECT_TRUE(handler.shouldOnboard(Trigger::recordComments));
    }
    const auto stored = Foundation::UserDefaults::standard().dictionary("onboardingMeta");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored->find("aggregatesummary"), PropertyListValue(true));
    // Dropping the shared defaults object stands in for a new process: the next handler has to
    // find the mark in what was stored, not in memory.
    Foundation::UserDefaults::resetStandardUserDefaults();
    OnboardingHandler restarted;
    EXPECT_FALSE(restarted.shouldOnboard(Trigger::aggregateSummary));
    EXPECT_TRUE(restarted.shouldOnboard(Trigger::recordComments));
}

TEST_F(OnboardingTest, StoredMarksWithANonBooleanAreReplacedByNone) {
    allow({"aggregatesummary", "recordComments"});
    // The single "yes" costs the valid true mark too, so aggregateSummary, already marked done,
    // may show again.
    Foundation::UserDefaults::standard().set(
        PropertyListValue(PropertyListValue::Dictionary{{"aggregatesummary", PropertyListValue(true)},
                                                        {"recordComments", PropertyListValue("yes")}}),
        "onboardingMeta");
    OnboardingHandler handler;
    EXPECT_TRUE(handler.onboardingMeta().empty());
    EXPECT_TRUE(handler.shouldOnboard(Trigger::aggregateSummary));
    // The damaged dictionary is overwritten with an empty one in the defaults, not just ignored in
    // memory.
    EXPECT_EQ(Foundation::UserDefaults::standard().dictionary("onboardingMeta"),
              PropertyListValue::Dictionary{});

    // This dictionary is well formed, so the mark is judged by its value and not by the mere
    // presence of its key.
    Foundation::UserDefaults::standard().set(
        PropertyListValue(PropertyListValue::Dictionary{{"aggregatesummary", PropertyListValue(false)}}),
        "onboardingMeta");
    OnboardingHandler falseMark;
    EXPECT_TRUE(falseMark.shouldOnboard(Trigger::aggregateSummary)) << "false counts as not done";
}

}  // namespace
