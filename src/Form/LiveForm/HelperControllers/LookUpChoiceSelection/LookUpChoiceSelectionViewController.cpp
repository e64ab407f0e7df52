#include "Form/LiveForm/HelperControllers/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace {

constexpr UIKit::CGFloat kLookupRowHeight = 50;
constexpr UIKit::CGFloat kLookupFooterHeight = 50;
const char* const kLookupRowIdentifier = "DefaultChoiceSelectionCell";

}  // namespace

LookUpChoiceSelectionViewController::LookUpChoiceSelectionViewController()
    : UIKit::UITableViewController(UIKit::UITableViewStyle::plain) {}

LookUpChoiceSelectionViewController::~LookUpChoiceSelectionViewController() = default;

void LookUpChoiceSelectionViewController::viewDidLoad() {
    UIKit::UITableViewController::viewDidLoad();
    auto& table = tableView();
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(kLookupRowHeight);
    table.registerCell<UIKit::UITableViewCell>(kLookupRowIdentifier);
    table.registerCell<UIKit::UITableViewCell>(loaderIdentifier);
    m_message.install(table, kLookupRowHeight);
    std::weak_ptr<LookUpChoiceSelectionViewController> weak =
        std::static_pointer_cast<LookUpChoiceSelectionViewController>(sharedController());
    m_floatingButton = UIKit::UIButton::button(UIKit::UIButtonType::system);
    m_floatingButton->setHidden(true);
    m_floatingButton->addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                                      UIKit::UIMenuElementState::off,
                                                      [weak](UIKit::UIAction&) {
                                                          if (auto self = weak.lock();
                                                              self && self->m_presenter)
                                                              self->m_presenter->floatingButtonSelected();
                                                      }),
                                UIKit::UIControlEvents::touchUpInside);
    auto footer = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {table.bounds().size.width, 0}});
    footer->addSubview(m_floatingButton);
    table.setTableFooterView(footer);
    if (m_presenter) m_presenter->viewDidLoad();
}

void LookUpChoiceSelectionViewController::viewDidAppear(bool animated) {
    UIKit::UITableViewController::viewDidAppear(animated);
    auto& table = tableView();
    if (table.contentOffset().y == 0) table.setContentOffset({0, -table.adjustedContentInset().top});
}

UIKit::CGFloat LookUpChoiceSelectionViewController::contentHeight() const {
    if (!m_presenter) return 0;
    const long rows = std::max<long>(1, m_presenter->numberOfRows());
    const bool footer = m_floatingButton && !m_floatingButton->isHidden();
    return (m_presenter->searchBarInstalled() ? PickerSearchBar::height : 0) +
           static_cast<UIKit::CGFloat>(rows) * kLookupRowHeight + (footer ? kLookupFooterHeight : 0);
}

// --- Table -------------------------------------------------------------------------------------

long LookUpChoiceSelectionViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? m_presenter->numberOfRows() : 0;
}

std::shared_ptr<UIKit::UITableViewCell> LookUpChoiceSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    const auto choice = m_presenter ? m_presenter->viewModelForRow(indexPath.row) : std::nullopt;
    if (!choice) {
        auto cell = tableView.dequeueReusableCell(loaderIdentifier, indexPath);
        cell->setAccessibilityIdentifier(loaderIdentifier);
        cell->textLabel()->setText("");
        auto spinner = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(cell->accessoryView());
        if (!spinner) {
            spinner = UIKit::UIView::make<UIKit::UIActivityIndicatorView>();
            cell->setAccessoryView(spinner);
        }
        spinner->startAnimating();
        return cell;
    }
    auto cell = tableView.dequeueReusableCell(kLookupRowIdentifier, indexPath);
    cell->textLabel()->setText(choice->value);
    cell->setAccessoryType(choice->selected ? UIKit::UITableViewCellAccessoryType::checkmark
                                            : UIKit::UITableViewCellAccessoryType::none);
    cell->setAccessibilityIdentifier(choice->selected ? "choice_selected" : "choice");
    return cell;
}

void LookUpChoiceSelectionViewController::willDisplayCell(UIKit::UITableView&, UIKit::UITableViewCell&,
                                                          const UIKit::IndexPath& indexPath) {
    if (m_presenter && !m_presenter->viewModelForRow(indexPath.row)) m_presenter->loadMore();
}

void LookUpChoiceSelectionViewController::didEndDisplayingCell(UIKit::UITableView&,
                                                               UIKit::UITableViewCell& cell,
                                                               const UIKit::IndexPath&) {
    if (m_presenter && !m_reloading && cell.reuseIdentifier() == loaderIdentifier)
        m_presenter->loadingRowLeftView();
}

void LookUpChoiceSelectionViewController::didSelectRow(UIKit::UITableView&,
                                                       const UIKit::IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelectChoice(indexPath.row);
}

void LookUpChoiceSelectionViewController::searchBarTextDidChange(UIKit::UISearchBar&,
                                                                 const std::string& searchText) {
    if (m_presenter) m_presenter->updateSearchResults(searchText);
}

// --- The presenter's requests ------------------------------------------------------------------

void LookUpChoiceSelectionViewController::reloadData() {
    if (!isViewLoaded()) return;
    m_reloading = true;
    tableView().reloadData();
    m_reloading = false;
    if (auto sheet = std::dynamic_pointer_cast<DraggableViewController>(
            navigationController() ? navigationController()->parent() : nullptr))
        sheet->reloadData();
}

void LookUpChoiceSelectionViewController::installSearchBar() {
    if (isViewLoaded()) m_searchBar.install(*this, tableView());
}

void LookUpChoiceSelectionViewController::unInstallSearchBar() {
    if (isViewLoaded()) m_searchBar.unInstall(tableView());
}

void LookUpChoiceSelectionViewController::showContentMessage(const std::string& message) {
    m_message.show(message);
}

void LookUpChoiceSelectionViewController::hideContentMessage() {
    m_message.hide();
}

void LookUpChoiceSelectionViewController::showContentLoader() {
    m_showsContentLoader = true;
    showContentMessage(KQLocalizedString("ui.label.loading"));
}

void LookUpChoiceSelectionViewController::hideContentLoader() {
    if (!m_showsContentLoader) return;
    m_showsContentLoader = false;
    hideContentMessage();
}

void LookUpChoiceSelectionViewController::activateSearch() {
    if (const auto& bar = m_searchBar.existing()) bar->setUserInteractionEnabled(true);
}

void LookUpChoiceSelectionViewController::deactivateSearch() {
    if (const auto& bar = m_searchBar.existing()) bar->setUserInteractionEnabled(false);
}

void LookUpChoiceSelectionViewController::dismiss(std::function<void()> completion) {
    dismissPickerSheet(*this, std::move(completion));
}

void LookUpChoiceSelectionViewController::setFloatingButton(bool shows, const std::string& text) {
    if (!m_floatingButton) return;
    m_floatingButton->setTitle(text, UIKit::UIControlState::normal);
    m_floatingButton->setHidden(!shows);
    const auto& footer = tableView().tableFooterView();
    if (!footer) return;
    const auto width = tableView().bounds().size.width;
    footer->setFrame({{0, 0}, {width, shows ? kLookupFooterHeight : 0.0}});
    m_floatingButton->setFrame({{width / 2 + 5, 5}, {width / 2 - 20, 40}});
    tableView().setTableFooterView(footer);
}

// --- Module ------------------------------------------------------------------------------------------

std::pair<std::shared_ptr<LookUpChoiceSelectionViewController>,
          std::shared_ptr<LookUpChoiceSelectionCallBackDelegate>>
LookUpChoiceSelectionRouter::createModule(const FieldViewModel& choiceViewModel,
                                          std::weak_ptr<ChoiceSelectionDelegate> delegate) {
    auto screen = UIKit::UIViewController::make<LookUpChoiceSelectionViewController>();
    auto presenter = std::make_shared<LookUpChoiceSelectionPresenter>(
        std::static_pointer_cast<LookUpChoiceSelectionViewProtocol>(screen), choiceViewModel);
    presenter->setDelegate(std::move(delegate));
    screen->setPresenter(presenter);
    return {screen, presenter};
}

}  // namespace plexora
