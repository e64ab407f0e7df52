/*
 * Holds the shortcut bar's contents as plain shared data: bar items sit in groups, and the bar
 * keeps one list of groups for each side. Nothing here draws or notifies; setting a list only
 * replaces the stored one.
 */
#pragma once
// The shortcut bar a tablet keyboard shows above its keys: groups of bar
// items on the leading and trailing side.

#include "UIKit/Forward.h"

#include <memory>
#include <vector>

namespace UIKit {

// A group has no setters, so which items it holds is fixed at construction; to change that, build
// a new group and set the side's list again.
class UIBarButtonItemGroup {
public:
    UIBarButtonItemGroup(std::vector<std::shared_ptr<UIBarButtonItem>> barButtonItems,
                         std::shared_ptr<UIBarButtonItem> representativeItem)
        : m_items(std::move(barButtonItems)), m_representative(std::move(representativeItem)) {}
    const std::vector<std::shared_ptr<UIBarButtonItem>>& barButtonItems() const { return m_items; }
    const std::shared_ptr<UIBarButtonItem>& representativeItem() const { return m_representative; }

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> m_items;
    std::shared_ptr<UIBarButtonItem> m_representative;
};

class UITextInputAssistantItem {
public:
    using Groups = std::vector<std::shared_ptr<UIBarButtonItemGroup>>;
    const Groups& leadingBarButtonGroups() const { return m_leading; }
    void setLeadingBarButtonGroups(Groups groups) { m_leading = std::move(groups); }
    const Groups& trailingBarButtonGroups() const { return m_trailing; }
    void setTrailingBarButtonGroups(Groups groups) { m_trailing = std::move(groups); }

private:
    Groups m_leading;
    Groups m_trailing;
};

}  // namespace UIKit
