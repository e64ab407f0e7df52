/*
 * Looks after the search bar and the message of a picker's table, and closes the sheet around a
 * picker. Each helper keeps its own view between calls. The message text is stored apart from its
 * label, so the two can be set in either order.
 */
#include "Form/LiveForm/HelperControllers/ChoiceSelection/PickerScreenParts.h"

#include "Utilities/Translator.h"

#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

const std::shared_ptr<UIKit::UISearchBar>& PickerSearchBar::bar(UIKit::UIViewController& screen) {
    if (!m_bar) {
        m_bar = UIKit::UIView::make<UIKit::UISearchBar>();
        m_bar->setPlaceholder(KQLocalizedString("ui.label.search"));
        // A screen that is not a search bar delegate gives null here, and the bar then reports to
        // nobody.
        m_bar->setDelegate(std::dynamic_pointer_cast<UIKit::UISearchBarDelegate>(screen.sharedController()));
    }
    return m_bar;
}

void PickerSearchBar::install(UIKit::UIViewController& screen, UIKit::UITableView& table) {
    const auto& searchBar = bar(screen);
    searchBar->setFrame({{0, 0}, {table.bounds().size.width, height}});
    if (table.tableHeaderView() != searchBar) table.setTableHeaderView(searchBar);
}

void PickerSearchBar::unInstall(UIKit::UITableView& table) {
    // Only the header is cleared; the bar is kept, so a later install shows the same one.
    table.setTableHeaderView(nullptr);
}

void PickerMessage::install(UIKit::UITableView& table, UIKit::CGFloat rowHeight) {
    m_label = UIKit::UIView::make<UIKit::UILabel>();
    m_label->setHidden(!m_text);
    m_label->setText(m_text.value_or(""));
    m_label->setTextAlignment(UIKit::NSTextAlignment::center);
    m_label->setFrame({{0, 0}, {table.bounds().size.width, rowHeight}});
    table.setBackgroundView(m_label);
}

void PickerMessage::show(const std::string& message) {
    m_text = message;
    // Before install the text is only stored.
    if (!m_label) return;
    m_label->setText(message);
    m_label->setHidden(false);
}

void PickerMessage::hide() {
    m_text.reset();
    if (m_label) m_label->setHidden(true);
}

void dismissPickerSheet(UIKit::UIViewController& screen, std::function<void()> completion) {
    // Climbs from the screen through its navigation controller to the outermost parent.
    std::shared_ptr<UIKit::UIViewController> top = screen.sharedController();
    while (top->parent()) top = top->parent();
    top->dismiss(true, [completion = std::move(completion)] {
        if (completion) completion();
    });
}

}  // namespace plexora
