// Every button a person can reach on the listing, the board, the calendar,
// the site map (with a position and without), a form's date being edited and
// an address's keyboard has a name a screen reader says (its title, or its
// label; an identifier is not spoken), in the device's language: read right
// to left in Arabic, none of them says an English text the Arabic table has
// its own words for. On phone and tablet.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "CoreLocation/CLLocationManager.h"
#include "Foundation/StringsFile.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace spokenname {
namespace {

using namespace UIKit;

// The English texts the Arabic table says otherwise.
std::set<std::string> englishWithArabicWords() {
    const std::string bundle = plx::build::resourcesDir() + "/bundle/";
    auto english = Foundation::StringsFile::load(bundle + "en.lproj/Localizable.strings");
    auto arabic = Foundation::StringsFile::load(bundle + "ar.lproj/Localizable.strings");
    std::set<std::string> texts;
    // A table that fails to load yields the empty set, which the test refuses before it opens a
    // screen.
    if (!english || !arabic) return texts;
    for (const auto& [key, text] : *english) {
        const auto other = arabic->find(key);
        // Kept by text, not by key: an English text goes in once a single key gives it other words
        // in Arabic. A key the Arabic table lacks, or one with the same text in both, adds
        // nothing, so a name spelled alike in both languages is not reported.
        if (other != arabic->end() && other->second != text) texts.insert(text);
    }
    return texts;
}

// The label wins over the title, and the title over the first non-empty text of a label inside the
// button. An empty result means the button has no name, which the caller reports.
std::string spokenName(const UIButton& button) {
    if (!button.accessibilityLabel().empty()) return button.accessibilityLabel();
    if (button.currentTitle() && !button.currentTitle()->empty()) return *button.currentTitle();
    std::string text;
    std::function<void(const UIView&)> find = [&](const UIView& view) {
        // Leaving here skips the whole subtree, so a label inside a hidden or fully transparent
        // view lends the button no name.
        if (view.isHidden() || view.alpha() < 0.01) return;
        // Once a text is found the search still visits the remaining views, but none of them
        // replaces it.
        if (auto* label = dynamic_cast<const UILabel*>(&view); label && text.empty()) text = label->text();
        for (const auto& sub : view.subviews()) find(*sub);
    };
    find(button);
    return text;
}

// The item's title comes first. An item with a custom view is then named by that view alone: its
// own label is read only when there is no such view.
std::string spokenName(const UIBarButtonItem& item) {
    if (!item.title().empty()) return item.title();
    if (item.customView()) {
        if (auto* button = dynamic_cast<const UIButton*>(item.customView().get())) return spokenName(*button);
        return item.customView()->accessibilityLabel();
    }
    return item.accessibilityLabel();
}

// The simulated device given back as every other test expects it.
struct SimulatedDevice {
    // Runs on every way out of the test, including the early return of a failed ASSERT.
    ~SimulatedDevice() { CoreLocation::CLLocationManager::resetSimulation(); }
};

TEST(SpokenNameHostTest, EveryButtonAPersonReachesIsNamedInTheDevicesLanguage) {
    const hosttests::KeptDeviceSettings kept;
    const auto english = englishWithArabicWords();
    // With an empty set every lookup below would count 0, and the Arabic checks would pass without
    // comparing anything.
    ASSERT_FALSE(english.empty());
    struct Screen {
        const char* open;
        const char* name;
    };
    // Each entry's steps are followed by a further "wait 2", so the map without a position waits
    // 11 and then 2, 13 in all.
    const Screen screens[] = {
        {"open field_service All_Work_Orders", "the listing"},
        {"open help_desk Ticket_Board", "the board"},
        {"open field_service Visit_Calendar", "the calendar"},
        {"position 47.6062 -122.3321\nopen field_service\ntap Schedule\ntap Site Map", "the site map"},
        {"position none\nopen field_service\ntap Schedule\ntap Site Map\nwait 11",
         "the site map, no position"},
        {"open plexora_demo/field_catalog every_field\nwait 1\nscroll to \"Value: Visit date\"\n"
         "tap \"Value: Visit date\"",
         "a date being edited"},
        {"open plexora_demo/field_catalog every_field\nwait 1\nscroll to \"Address line 2\"\n"
         "tap \"Address line 2\"",
         "an address's keyboard"}};
    // Declared outside the loops, so the reset comes after the last host is gone and not between
    // screens.
    const SimulatedDevice simulated;
    for (const char* device : {"phone", "tablet"}) {
        for (const char* language : {"en", "ar"}) {
            for (const auto& screen : screens) {
                // Two devices, two languages and seven screens make 28 runs, each on a host of its
                // own; the trace tells which one failed.
                SCOPED_TRACE(std::string(device) + ", " + language + ", " + screen.name);
                samplehost::HostOptions options;
                options.resources = plx::build::resourcesDir();
                samplehost::SampleHost host(options);
                auto steps = samplehost::parseScript(std::string("device ") + device + "\nlanguage " +
                                                     language + "\n" + screen.open + "\nwait 2\n");
                ASSERT_TRUE(steps.hasValue()) << steps.error().text();
                std::ostringstream out;
                ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
                auto& driver = *host.driver();
                int buttons = 0;
                // The keyboard's window is not the screen's: what it holds shows while it does.
                bool inKeyboard = false;
                // Held in a std::function so that it can call itself. It captures by reference, so
                // it sees the value inKeyboard has at the time of each call.
                std::function<void(const UIView&)> walk = [&](const UIView& view) {
                    if (view.isHidden() || view.alpha() < 0.01) return;
                    // Disabled buttons and those that take no touches are passed over, as a person
                    // can't press them.
                    if (auto* button = dynamic_cast<const UIButton*>(&view);
                        button && button->isEnabled() && button->isUserInteractionEnabled() &&
                        (inKeyboard || driver.isVisible(view))) {
                        ++buttons;
                        const auto name = spokenName(*button);
                        // EXPECT lets the walk go on, so one run reports each unnamed button it
                        // meets.
                        EXPECT_FALSE(name.empty()) << "unnamed: " << button->className()
                                                   << " id=" << button->accessibilityIdentifier();
                        if (std::string(language) == "ar") {
                            // The whole name is compared: one that merely contains an English text
                            // among other words is not caught.
                            EXPECT_EQ(english.count(name), 0u) << "in English: \"" << name << "\"";
                        }
                    }
                    // Bar items are not views, so the walk alone would miss them; they are read
                    // from the bar's top item. They don't add to the button count.
                    if (auto* bar = dynamic_cast<const UINavigationBar*>(&view); bar && bar->topItem()) {
                        auto items = bar->topItem()->leftBarButtonItems();
                        for (const auto& item : bar->topItem()->rightBarButtonItems()) items.push_back(item);
                        for (const auto& item : items) {
                            // Spaces only set distances and have nothing to say.
                            if (!item || item->isHidden() || item->isSpace()) continue;
                            const auto name = spokenName(*item);
                            EXPECT_FALSE(name.empty())
                                << "an unnamed bar item, id=" << item->accessibilityIdentifier();
                            if (std::string(language) == "ar") {
                                EXPECT_EQ(english.count(name), 0u)
                                    << "a bar item in English: \"" << name << "\"";
                            }
                        }
                    }
                    for (const auto& sub : view.subviews()) walk(*sub);
                };
                walk(*driver.window());
                // The keyboard's accessory bar, while a field is edited.
                if (auto* keyboard = driver.keyboardWindow()) {
                    // Set only after the screen's own window has been walked, since it lifts the
                    // visibility test for what follows.
                    inKeyboard = true;
                    walk(*keyboard);
                }
                // A screen that showed no button would otherwise pass with nothing checked.
                EXPECT_GT(buttons, 0) << driver.dump();
            }
        }
    }
}

}  // namespace
}  // namespace spokenname
