/*
 * Keeps the state one screen offers to the navigation bar and lets a single observer follow it.
 * Setters defined out of line store the value and then call the handler through changed(); the
 * inline setters only store, so their new values are seen when somebody next reads them. Left and
 * right buttons live in two lists, and the single-button accessors are a view of the first entry
 * of each.
 */
#pragma once
// What a screen shows in the navigation bar while it is on top: title or
// title view, bar buttons, the back button it gives the next screen, large
// title mode, prompt, per-item appearances and a search controller slot.

#include "UIKit/UIBarAppearance.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIBarButtonItem;
class UIView;
class UIViewController;

enum class UINavigationItemLargeTitleDisplayMode { automatic = 0, always = 1, never = 2 };
// The trailing underscore is there because default is a C++ keyword.
enum class UINavigationItemBackButtonDisplayMode { default_ = 0, generic = 1, minimal = 2 };

// Handlers receive a plain reference to the item; shared_from_this() turns it into an owning
// pointer, but only when a shared_ptr already owns the item.
class UINavigationItem : public std::enable_shared_from_this<UINavigationItem> {
public:
    UINavigationItem();
    explicit UINavigationItem(std::string title);
    virtual ~UINavigationItem();
    // Deleting the copy operations also leaves the class without a move, so an item keeps one
    // identity and its handler is never duplicated onto a second item.
    UINavigationItem(const UINavigationItem&) = delete;
    UINavigationItem& operator=(const UINavigationItem&) = delete;

    // nullopt: the owning screen's title shows.
    const std::optional<std::string>& title() const { return m_title; }
    // An empty string is stored as a title in its own right and is not the same as nullopt. Runs
    // the change handler.
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<UIView>& titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<UIView> view);
    const std::optional<std::string>& prompt() const { return m_prompt; }
    void setPrompt(std::optional<std::string> prompt);
    const std::optional<std::string>& backButtonTitle() const { return m_backButtonTitle; }
    // Stored without running the change handler, like the display mode and the back item below.
    void setBackButtonTitle(std::optional<std::string> title) { m_backButtonTitle = std::move(title); }
    UINavigationItemBackButtonDisplayMode backButtonDisplayMode() const { return m_backButtonDisplayMode; }
    void setBackButtonDisplayMode(UINavigationItemBackButtonDisplayMode mode) { m_backButtonDisplayMode = mode; }

    // The item the next screen shows as its back button.
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return m_backBarButtonItem; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { m_backBarButtonItem = std::move(item); }
    bool hidesBackButton() const { return m_hidesBackButton; }
    // Runs the change handler; the animated flag has no effect on what is stored or when the
    // handler is called.
    void setHidesBackButton(bool hides, bool animated = false);
    bool leftItemsSupplementBackButton() const { return m_leftItemsSupplementBackButton; }
    void setLeftItemsSupplementBackButton(bool on) { m_leftItemsSupplementBackButton = on; }

    // The first of the left items, or null when there are none.
    std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const;
    // Replaces the whole left list, not just its first entry: with A and B set, passing C leaves
    // only C, and passing null leaves nothing.
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    // Refers to the stored list itself, so a later set changes it under the caller. Copy it before
    // looping over code that may set the items again.
    const std::vector<std::shared_ptr<UIBarButtonItem>>& leftBarButtonItems() const { return m_leftItems; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);
    // The first entry is the button nearest the trailing edge; null when the list is empty.
    std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    // In order from the trailing edge inwards, as the platform lays them out.
    const std::vector<std::shared_ptr<UIBarButtonItem>>& rightBarButtonItems() const { return m_rightItems; }
    // Takes the list in the same order the getter gives it back. An entry is stored as it comes,
    // without a check for null.
    void setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);

    UINavigationItemLargeTitleDisplayMode largeTitleDisplayMode() const { return m_largeTitleDisplayMode; }
    void setLargeTitleDisplayMode(UINavigationItemLargeTitleDisplayMode mode) { m_largeTitleDisplayMode = mode; }

    const std::optional<UINavigationBarAppearance>& standardAppearance() const { return m_standardAppearance; }
    // For this and the two appearances below, nullopt means that the item carries no appearance of
    // its own. None of the three setters runs the change handler.
    void setStandardAppearance(std::optional<UINavigationBarAppearance> a) { m_standardAppearance = std::move(a); }
    const std::optional<UINavigationBarAppearance>& scrollEdgeAppearance() const { return m_scrollEdgeAppearance; }
    void setScrollEdgeAppearance(std::optional<UINavigationBarAppearance> a) { m_scrollEdgeAppearance = std::move(a); }
    const std::optional<UINavigationBarAppearance>& compactAppearance() const { return m_compactAppearance; }
    void setCompactAppearance(std::optional<UINavigationBarAppearance> a) { m_compactAppearance = std::move(a); }

    // The search controller shown under the title (held strongly, as the
    // platform does); any controller type.
    const std::shared_ptr<UIViewController>& searchController() const { return m_searchController; }
    // Because the item owns the controller, a controller that also owns this item strongly would
    // form a cycle and neither would be freed.
    void setSearchController(std::shared_ptr<UIViewController> controller) { m_searchController = std::move(controller); }
    bool hidesSearchBarWhenScrolling() const { return m_hidesSearchBarWhenScrolling; }
    void setHidesSearchBarWhenScrolling(bool on) { m_hidesSearchBarWhenScrolling = on; }

    // Told after any change, so a bar showing the item can refresh.
    void setChangeHandler(std::function<void(UINavigationItem&)> handler) { m_onChange = std::move(handler); }

private:
    // To be called after the new value is stored, since the handler reads the item back through
    // its getters.
    void changed();

    std::optional<std::string> m_title;
    std::shared_ptr<UIView> m_titleView;
    std::optional<std::string> m_prompt;
    std::optional<std::string> m_backButtonTitle;
    UINavigationItemBackButtonDisplayMode m_backButtonDisplayMode = UINavigationItemBackButtonDisplayMode::default_;
    std::shared_ptr<UIBarButtonItem> m_backBarButtonItem;
    bool m_hidesBackButton = false;
    bool m_leftItemsSupplementBackButton = false;
    std::vector<std::shared_ptr<UIBarButtonItem>> m_leftItems;
    std::vector<std::shared_ptr<UIBarButtonItem>> m_rightItems;
    UINavigationItemLargeTitleDisplayMode m_largeTitleDisplayMode = UINavigationItemLargeTitleDisplayMode::automatic;
    std::optional<UINavigationBarAppearance> m_standardAppearance;
    std::optional<UINavigationBarAppearance> m_scrollEdgeAppearance;
    std::optional<UINavigationBarAppearance> m_compactAppearance;
    std::shared_ptr<UIViewController> m_searchController;
    bool m_hidesSearchBarWhenScrolling = true;
    // There is room for one handler: setting another replaces it, and an empty function turns
    // notification off. A handler that captures this item strongly would keep the item alive
    // through its own member.
    std::function<void(UINavigationItem&)> m_onChange;
};

}  // namespace UIKit
