/*
 * Keeps a copy of the presenter's data source and answers the table's questions about sections,
 * rows and headers from it. A subclass calls setUpScreen once its view has loaded and then asks
 * the presenter to load, which comes back as refreshView and reloads the table. Later changes
 * arrive through updateView, which leaves the visible cells alone. Apply goes to the presenter,
 * which calls dismiss here with its report as the completion; cancel calls dismiss with none.
 */
#include "Form/SelectionList/SelectionScreen.h"

#include "Constants/Strings.h"
#include "Parent/PresentationInfoProtocol.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <limits>

namespace plexora {

namespace {
constexpr const char* headerIdentifier = "UITableViewHeaderFooterView";
}

SelectionScreen::SelectionScreen(UIKit::UITableViewStyle style) : ParentTableViewController(style) {}

SelectionScreen::~SelectionScreen() = default;

std::string SelectionScreen::applyTitle() const {
    return Strings::uiLabelApply();
}

// Created on first use, and applyTitle is asked only then, so whatever a subclass bases its title
// on must be settled before this is first called. The button starts disabled and waits for
// enableApplyButton.
const std::shared_ptr<UIKit::UIBarButtonItem>& SelectionScreen::applyButton() {
    if (!m_applyButton) {
        m_applyButton = UIKit::UIBarButtonItem::withTitle(applyTitle(), UIKit::UIBarButtonItemStyle::done);
        m_applyButton->setTarget(std::static_pointer_cast<SelectionScreen>(sharedController()),
                                 &SelectionScreen::applyButtonPressed);
        m_applyButton->setEnabled(false);
    }
    return m_applyButton;
}

void SelectionScreen::setUpScreen() {
    auto self = std::static_pointer_cast<SelectionScreen>(sharedController());
    const auto& table = tableView();
    table->setDataSource(std::static_pointer_cast<UIKit::UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UIKit::UITableViewDelegate>(self));
    table->setEstimatedRowHeight(80);
    // Only a presented screen gets a cancel button; a pushed one keeps the left side of the bar as
    // it is.
    if (isPresented(*this)) {
        auto cancel =
            UIKit::UIBarButtonItem::withTitle(Strings::uiLabelCancel(), UIKit::UIBarButtonItemStyle::plain);
        cancel->setTarget(self, &SelectionScreen::cancelPressed);
        navigationItem().setLeftBarButtonItem(cancel);
    }
    // An empty footer stops a plain table from drawing separator lines below its last row.
    table->setTableFooterView(UIKit::UIView::make(UIKit::CGRect{}));
}

// Does not touch the table, so the caller has to bring the tapped row's mark up to date itself.
void SelectionScreen::updateView(const SelectionDataSource& dataSource) {
    m_dataSource = dataSource;
}

void SelectionScreen::refreshView(const SelectionDataSource& dataSource) {
    m_dataSource = dataSource;
    navigationItem().setTitle(m_dataSource.title);
    if (m_dataSource.showApplyButton)
        navigationItem().setRightBarButtonItems({applyButton()});
    else
        navigationItem().setRightBarButtonItems({});
    const auto& table = tableView();
    // Cells and headers are registered before reloadData, because the reload makes the table
    // dequeue them by identifier.
    registerCells(*table);
    table->registerHeaderFooter<UIKit::UITableViewHeaderFooterView>(headerIdentifier);
    table->setAllowsMultipleSelection(m_dataSource.allowMultiSelection);
    table->reloadData();
}

void SelectionScreen::enableApplyButton(bool enabled) {
    applyButton()->setEnabled(enabled);
}

void SelectionScreen::dismiss(bool animated, std::function<void()> completion) {
    auto navigation = navigationController();
    const bool presentedItself = presentingViewController() && !navigation;
    // With the stack [opener, list] the size is 2 and the list is popped. If the list is the
    // navigation controller's only screen, the size is 1 and the call goes on to the platform's
    // dismissal.
    if (!presentedItself && navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(animated);
        // Does not wait for the pop animation. Cancel passes a null completion, hence the test.
        if (completion) completion();
        return;
    }
    ParentTableViewController::dismiss(animated, std::move(completion));
}

void SelectionScreen::applyButtonPressed() {
    if (m_presenter) m_presenter->apply();
}

void SelectionScreen::cancelPressed() {
    dismiss(true, nullptr);
}

long SelectionScreen::numberOfSections(UIKit::UITableView&) {
    return long(m_dataSource.sections.size());
}

long SelectionScreen::numberOfRows(UIKit::UITableView&, long section) {
    // The sign is tested before the cast, since a negative section would turn into a huge unsigned
    // index.
    if (section < 0 || std::size_t(section) >= m_dataSource.sections.size()) return 0;
    return long(m_dataSource.sections[std::size_t(section)].cellModels.size());
}

// Only a plain table drops the header of an untitled section. In the other styles the section
// keeps one, and viewForHeader fills it with an empty text.
bool SelectionScreen::hasHeader(UIKit::UITableView& tableView, long section) const {
    if (section < 0 || std::size_t(section) >= m_dataSource.sections.size()) return false;
    return !(tableView.style() == UIKit::UITableViewStyle::plain &&
             !m_dataSource.sections[std::size_t(section)].title);
}

std::shared_ptr<UIKit::UIView> SelectionScreen::viewForHeader(UIKit::UITableView& tableView, long section) {
    if (!hasHeader(tableView, section)) return nullptr;
    auto header = tableView.dequeueReusableHeaderFooterView(headerIdentifier);
    if (!header) return nullptr;
    const auto title = m_dataSource.sections[std::size_t(section)].title.value_or("");
    auto* label = header->textLabel();
    if (showsHeaderInSemibold()) {
        label->setText(title);
        label->setFont(UIKit::UIFont::systemFont(label->font().pointSize(), UIKit::UIFontWeight::semibold));
    } else {
        label->setAttributedText(UIKit::NSAttributedString(title));
    }
    return header;
}

UIKit::CGFloat SelectionScreen::heightForHeader(UIKit::UITableView& tableView, long section) {
    // For a floating-point type min() is the smallest positive normal value, so the header all but
    // vanishes while its height stays above zero.
    return hasHeader(tableView, section) ? UIKit::UITableView::automaticDimension
                                         : std::numeric_limits<UIKit::CGFloat>::min();
}

UIKit::CGFloat SelectionScreen::estimatedHeightForHeader(UIKit::UITableView& tableView, long section) {
    // Uses the same test as heightForHeader, so estimate and final height agree on which sections
    // have a header.
    return hasHeader(tableView, section) ? estimatedHeaderHeight() : 5;
}

}  // namespace plexora
