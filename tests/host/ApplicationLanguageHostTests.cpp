// An application switched to Arabic in its own settings speaks Arabic at
// once: the shell's home button and the sliding pane's backdrop ("Close") are
// named by the application's table, not left as the names the shell was built
// with; on an Arabic device an application kept in English names them in
// English. Every shell, phone and tablet.

#include "BuildPaths.h"
#include "KeptDeviceSettings.h"
#include "ScriptedHost.h"

#include "Foundation/StringsFile.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace applicationlanguage {
namespace {

using namespace UIKit;
using ::testing::Contains;

std::string text(const char* language, const std::string& key) {
    auto table = Foundation::StringsFile::load(plx::build::resourcesDir() + "/bundle/" + language +
                                               ".lproj/Localizable.strings");
    if (!table) return "";
    const auto found = table->find(key);
    return found == table->end() ? "" : found->second;
}

// What a screen reader says of the views and bar items in sight.
std::set<std::string> spokenNames(TestDriver& driver) {
    std::set<std::string> names;
    std::function<void(const UIView&)> walk = [&](const UIView& view) {
        if (view.isHidden() || view.alpha() < 0.01) return;
        if (!view.accessibilityLabel().empty() && driver.isVisible(view))
            names.insert(view.accessibilityLabel());
        if (auto* bar = dynamic_cast<const UINavigationBar*>(&view);
            bar && bar->topItem() && driver.isVisible(*bar)) {
            auto items = bar->topItem()->leftBarButtonItems();
            for (const auto& item : bar->topItem()->rightBarButtonItems()) items.push_back(item);
            for (const auto& item : items) {
                if (item && !item->isHidden() && !item->accessibilityLabel().empty())
                    names.insert(item->accessibilityLabel());
            }
        }
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    walk(*driver.window());
    return names;
}

TEST(ApplicationLanguageHostTest, TheShellsOwnControlsAreNamedInTheApplicationsLanguage) {
    const hosttests::KeptDeviceSettings kept;
    struct Shell {
        const char* name;
        const char* launch;
        const char* toSettings;  // from the launched shell to its settings
        const char* menu;        // what opens the pane afterwards, in Arabic; none without a pane
    };
    const Shell shells[] = {
        {"sliding pane", "field_service", "tap Menu\nwait 1\nscroll to Settings\ntap Settings\n",
         "\u0627\u0644\u0642\u0627\u0626\u0645\u0629"},
        {"one column", "inventory", "tap Settings\n", nullptr},
        {"bottom bar", "help_desk", "tap Settings\n", nullptr}};
    const std::string arabicHome = text("ar", "ui.label.home");
    const std::string arabicClose = text("ar", "ui.label.close");
    ASSERT_FALSE(arabicHome.empty());
    ASSERT_FALSE(arabicClose.empty());
    for (const char* device : {"phone", "tablet"}) {
        for (const auto& shell : shells) {
            SCOPED_TRACE(std::string(device) + ", " + shell.name);
            {
                SCOPED_TRACE("an English device, the application switched to Arabic");
                hosttests::ScriptedHost host;
                ASSERT_TRUE(host.run(std::string("device ") + device + "\nlanguage en\nlaunch " +
                                     shell.launch + "\nwait 1\n" + shell.toSettings + "wait 1\n"));
                ASSERT_TRUE(host.run("tap \u0627\u0644\u0639\u0631\u0628\u064a\u0629\ntap Done\nwait 2\n"));
                if (shell.menu) {
                    ASSERT_TRUE(host.run(std::string("tap ") + shell.menu + "\nwait 1\n"));
                }
                const auto names = spokenNames(host.driver());
                EXPECT_THAT(names, Contains(arabicHome)) << host.driver().dump();
                EXPECT_THAT(names, ::testing::Not(Contains(std::string("Home"))));
                if (shell.menu) {
                    EXPECT_THAT(names, Contains(arabicClose));
                    EXPECT_THAT(names, ::testing::Not(Contains(std::string("Close"))));
                }
            }
            {
                SCOPED_TRACE("an Arabic device, the application in English");
                hosttests::ScriptedHost host;
                ASSERT_TRUE(host.run(std::string("device ") + device + "\nlanguage ar\nlaunch " +
                                     shell.launch + "\nwait 1\n" + (shell.menu ? "tap Menu\nwait 1\n" : "")));
                const auto names = spokenNames(host.driver());
                EXPECT_THAT(names, Contains(std::string("Home"))) << host.driver().dump();
                EXPECT_THAT(names, ::testing::Not(Contains(arabicHome)));
                if (shell.menu) {
                    EXPECT_THAT(names, Contains(std::string("Close")));
                }
            }
        }
    }
}

}  // namespace
}  // namespace applicationlanguage
