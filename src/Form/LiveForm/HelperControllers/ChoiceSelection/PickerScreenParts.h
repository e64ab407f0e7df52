#pragma once
// What every picker screen in the sheet shows alike: the search bar over
// its list, the message over an empty list ("No results found.", "Loading"),
// and a dismissal that takes the whole sheet, not just the screen.

#include "UIKit/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UILabel;
class UISearchBar;
class UISearchBarDelegate;
class UITableView;
class UIViewController;
}  // namespace UIKit

namespace plexora {

class PickerSearchBar {
public:
    static constexpr UIKit::CGFloat height = 56;

    // Made on first use, with the screen as its delegate.
    const std::shared_ptr<UIKit::UISearchBar>& bar(UIKit::UIViewController& screen);
    // None until made.
    const std::shared_ptr<UIKit::UISearchBar>& existing() const { return m_bar; }
    // Over the table's list; a second install keeps the bar where it is.
    void install(UIKit::UIViewController& screen, UIKit::UITableView& table);
    void unInstall(UIKit::UITableView& table);

private:
    std::shared_ptr<UIKit::UISearchBar> m_bar;
};

class PickerMessage {
public:
    // Behind the table's rows, hidden, one row high.
    void install(UIKit::UITableView& table, UIKit::CGFloat rowHeight);
    void show(const std::string& message);
    void hide();
    const std::optional<std::string>& text() const { return m_text; }

private:
    std::shared_ptr<UIKit::UILabel> m_label;
    std::optional<std::string> m_text;
};

// Dismisses the sheet the screen sits in.
void dismissPickerSheet(UIKit::UIViewController& screen, std::function<void()> completion = nullptr);

}  // namespace plexora
