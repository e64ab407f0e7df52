// The per-screen carrier and where the host's left bar button lands.

#include "shared/ThemeTestSupport.h"

#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

#include <gtest/gtest.h>

namespace plexora::test {
namespace {

using UIKit::UIBarButtonItem;
using UIKit::UIViewController;

// Gives the tests of this suite their own name while using the shared screen fixture as it is.
class Carrier : public ScreenFixture {};

TEST_F(Carrier, MadeOnFirstReadWithDefaultsAndFreedWithItsController) {
    auto controller = UIViewController::make();
    // Asked before holder() is called, because that call creates the carrier and would make the
    // answer true.
    EXPECT_FALSE(hasHolder(*controller));
    InstanceCarrier& carrier = holder(*controller);
    EXPECT_EQ(&holder(*controller), &carrier);
    EXPECT_EQ(carrier.windowType(), InstanceCarrier::WindowType::default_);
    EXPECT_FALSE(carrier.isOfflineThemeMode());
    EXPECT_FALSE(carrier.languageLayout());
    EXPECT_FALSE(carrier.hasSyncView());

    auto watched = std::make_shared<int>(0);
    std::weak_ptr<int> weak = watched;
    // This constructor shares ownership of the watched int while pointing at null. The carrier
    // thus receives an empty table pointer that still keeps the int alive, so the weak pointer
    // expires only when the carrier lets go. After the controller is reset, the carrier reference
    // must not be used.
    carrier.setParentLocalizableDictionary(std::shared_ptr<const LanguageTable>(watched, nullptr));
    watched.reset();
    controller.reset();
    EXPECT_TRUE(weak.expired()) << "the carrier and what it holds go with the controller";
}

// Overrides nothing: deriving from LeftBarButtonForwarding is all that sets it apart from a plain
// screen.
class LoadingSectionList : public UIViewController, public LeftBarButtonForwarding {};

// Returns a new item with the same title and style, so a test can tell a rebuilt button from the
// one passed in by identity while the title still matches.
class Shell : public UIViewController, public LeftBarButtonRebuilding {
public:
    std::pair<std::shared_ptr<CustomBarButtonItem>, std::shared_ptr<UIBarButtonItem>> titleBarButtonDescription(
        const UIBarButtonItem& item) override {
        return {nullptr, UIBarButtonItem::withTitle(item.title(), item.style())};
    }
};

TEST_F(Carrier, LeftBarButtonLandsWhereTheScreenThatShowsItLooks) {
    // One navigation stack to try: its root, whether a button is passed, and where that button
    // must end up. The last enumerator concerns the carrier of the stack itself, the others that
    // of the root.
    struct Case {
        const char* name;
        std::shared_ptr<UIViewController> root;  // null: an empty stack
        bool withButton;
        enum { rootKeepsSame, rootKeepsRebuilt, rootUnchanged, rootCleared, stackKeeps } expect;
    };
    const Case cases[] = {
        {"loading section list", UIViewController::make<LoadingSectionList>(), true, Case::rootKeepsSame},
        {"loading section list, no button", UIViewController::make<LoadingSectionList>(), false, Case::rootCleared},
        {"shell", UIViewController::make<Shell>(), true, Case::rootKeepsRebuilt},
        {"shell, no button", UIViewController::make<Shell>(), false, Case::rootUnchanged},
        {"plain screen", UIViewController::make(), true, Case::rootKeepsSame},
        {"empty stack", nullptr, true, Case::stackKeeps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto navigation = c.root ? UIViewController::make<ParentNavigationController>(c.root)
                                 : UIViewController::make<ParentNavigationController>();
        auto earlier = UIBarButtonItem::withTitle("Earlier");
        // An item set beforehand separates "cleared" from "unchanged". With no button, the loading
        // section list loses it while the shell keeps it; without it, both would read as null.
        if (c.root) holder(*c.root).setReservedLeftBarButtonItem(earlier);
        auto button = c.withButton ? UIBarButtonItem::withTitle("Apps") : nullptr;
        configureLeftBarButtonItem(*navigation, button);

        // For the shell with a button, this is a different object titled "Apps". For the empty
        // stack it stays null, and the navigation controller's own carrier is read instead.
        auto kept = c.root ? holder(*c.root).reservedLeftBarButtonItem() : nullptr;
        switch (c.expect) {
            case Case::rootKeepsSame: EXPECT_EQ(kept, button); break;
            case Case::rootKeepsRebuilt:
                ASSERT_TRUE(kept);
                EXPECT_NE(kept, button);
                EXPECT_EQ(kept->title(), "Apps");
                break;
            case Case::rootUnchanged: EXPECT_EQ(kept, earlier); break;
            case Case::rootCleared: EXPECT_FALSE(kept); break;
            case Case::stackKeeps: EXPECT_EQ(holder(*navigation).reservedLeftBarButtonItem(), button); break;
        }
        if (c.root) {
            EXPECT_FALSE(c.root->navigationItem().leftBarButtonItem()) << "the bar on screen is untouched";
        }
    }

    // Outside any navigation controller the call works on the controller itself, and a null button
    // removes the one reserved earlier.
    auto plain = UIViewController::make();
    holder(*plain).setReservedLeftBarButtonItem(UIBarButtonItem::withTitle("Old"));
    configureLeftBarButtonItem(*plain, nullptr);
    EXPECT_FALSE(holder(*plain).reservedLeftBarButtonItem());
}

}  // namespace
}  // namespace plexora::test
