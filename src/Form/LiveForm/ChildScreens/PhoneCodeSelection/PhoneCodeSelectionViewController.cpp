#include "Form/LiveForm/ChildScreens/PhoneCodeSelection/PhoneCodeSelectionViewController.h"

#include "Form/Cells/DefaultProtocol.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"

#include "Base/WeakCallback.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

constexpr UIKit::CGFloat kPhoneCodeRowHeight = 50;
constexpr UIKit::CGFloat kPhoneCodeHeaderHeight = 28;
// A field offering this many countries or more can be searched.
constexpr std::size_t kPhoneCodeSearchFrom = 11;

// The code of the calling-code choice a phone field holds (key: region).
std::optional<rr::PhoneCode> phoneCodeFor(const std::optional<rr::Choice>& choice) {
    if (!choice) return std::nullopt;
    for (const auto& code : rr::PhoneCodeAssetHelper::allPhoneCodes())
        if (code.region == choice->key) return code;
    return std::nullopt;
}

}  // namespace

rr::PhoneCodeGroups searchedPhoneCodes(const rr::PhoneCodeGroups& phoneCodes, const std::string& text) {
    if (text.empty()) return phoneCodes;
    const std::string wanted = Foundation::Strings::lowercased(text);
    auto matches = [&](const rr::PhoneCode& code) {
        return Foundation::Strings::lowercased(code.countryName).find(wanted) != std::string::npos ||
               code.callingCode.find(wanted) != std::string::npos;
    };
    rr::PhoneCodeGroups found;
    for (const auto& section : phoneCodes) {
        for (const auto& [letter, codes] : section) {
            std::vector<rr::PhoneCode> kept;
            std::copy_if(codes.begin(), codes.end(), std::back_inserter(kept), matches);
            if (!kept.empty()) found.push_back({{letter, std::move(kept)}});
        }
    }
    return found;
}

PhoneCodeSelectionViewController::PhoneCodeSelectionViewController(
    const PhoneNumberViewModel& viewModel, std::weak_ptr<PhoneCodeSelectionDelegate> delegate)
    : ChoiceSelectionTableAdapter(UIKit::UITableViewStyle::plain),
      m_viewModel(viewModel),
      m_delegate(std::move(delegate)),
      m_filtered(viewModel.phoneCodes()),
      m_selected(phoneCodeFor(viewModel.countryCode().fieldValue.selectedChoice)) {}

PhoneCodeSelectionViewController::~PhoneCodeSelectionViewController() = default;

void PhoneCodeSelectionViewController::viewDidLoad() {
    ChoiceSelectionTableAdapter::viewDidLoad();
    setTitle(KQLocalizedString("form.label.choosecountry"));
    auto& table = tableView();
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(kPhoneCodeRowHeight);
    table.registerCell<PhoneCodeChoiceSelectionCell>(PhoneCodeChoiceSelectionCell::reuseIdentifier);
    m_message.install(table, kPhoneCodeRowHeight);
    if (m_viewModel.countryCode().fieldValue.choices.size() >= kPhoneCodeSearchFrom)
        m_searchBar.install(*this);
    table.setTableFooterView(UIKit::UIView::make(UIKit::CGRect{{0, 0}, {table.bounds().size.width, 0}}));
}

void PhoneCodeSelectionViewController::viewDidAppear(bool animated) {
    ChoiceSelectionTableAdapter::viewDidAppear(animated);
    showToolTip();
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    m_toolTip.installTap(*this, Base::weakCallback<PhoneCodeSelectionViewController>(
                                    weak, [](PhoneCodeSelectionViewController& self) {
                                        if (PickerToolTip::isShowing())
                                            PickerToolTip::hide();
                                        else
                                            self.showToolTip();
                                    }));
    // Once, when the sheet is first up: later appearances keep where the person scrolled.
    if (m_scrolled) return;
    m_scrolled = true;
    scrollToSelectedChoice();
}

void PhoneCodeSelectionViewController::viewWillDisappear(bool animated) {
    ChoiceSelectionTableAdapter::viewWillDisappear(animated);
    if (m_viewModel.toolTip()) PickerToolTip::hide();
}

void PhoneCodeSelectionViewController::showToolTip() {
    auto delegate = m_delegate.lock();
    PickerToolTip::show(*this, m_viewModel.toolTip(),
                        delegate && delegate->viewMode() == FormViewMode::compact);
}

const std::vector<rr::PhoneCode>* PhoneCodeSelectionViewController::codesOf(long section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= m_filtered.size()) return nullptr;
    const auto& group = m_filtered[static_cast<std::size_t>(section)];
    return group.empty() ? nullptr : &group.begin()->second;
}

std::vector<std::string> PhoneCodeSelectionViewController::sectionIndexTitles() const {
    std::vector<std::string> titles;
    for (const auto& section : m_filtered)
        if (!section.empty()) titles.push_back(section.begin()->first);
    return titles;
}

long PhoneCodeSelectionViewController::numberOfSections(UIKit::UITableView&) {
    return static_cast<long>(m_filtered.size());
}

long PhoneCodeSelectionViewController::numberOfRows(UIKit::UITableView&, long section) {
    const auto* codes = codesOf(section);
    return codes ? static_cast<long>(codes->size()) : 0;
}

std::optional<std::string> PhoneCodeSelectionViewController::titleForHeader(UIKit::UITableView&,
                                                                            long section) {
    if (section < 0 || static_cast<std::size_t>(section) >= m_filtered.size()) return std::nullopt;
    const auto& group = m_filtered[static_cast<std::size_t>(section)];
    if (group.empty()) return std::nullopt;
    return group.begin()->first;
}

std::shared_ptr<UIKit::UITableViewCell> PhoneCodeSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(PhoneCodeChoiceSelectionCell::reuseIdentifier, indexPath);
    const auto* codes = codesOf(indexPath.section);
    auto* row = dynamic_cast<PhoneCodeChoiceSelectionCell*>(cell.get());
    if (!codes || !row || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= codes->size())
        return cell;
    const auto& code = (*codes)[static_cast<std::size_t>(indexPath.row)];
    const bool ticked = m_selected == code;
    const bool rightToLeft = isAppearanceRightToLeft();
    row->setViewModel(code);
    row->reloadChoiceContentView();
    row->setIconType(ChoiceSelectionCell::AccessoryIconType::checkmark(ticked));
    row->setDelegate({});
    row->leftLabel().setTextAlignment(rightToLeft ? UIKit::NSTextAlignment::right
                                                  : UIKit::NSTextAlignment::left);
    row->rightLabel().setTextAlignment(rightToLeft ? UIKit::NSTextAlignment::left
                                                   : UIKit::NSTextAlignment::right);
    row->setAccessibilityIdentifier(ticked ? "choice_selected" : "choice");
    return cell;
}

void PhoneCodeSelectionViewController::didSelectRow(UIKit::UITableView& tableView,
                                                    const UIKit::IndexPath& indexPath) {
    const auto* codes = codesOf(indexPath.section);
    if (!codes || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= codes->size()) return;
    m_selected = (*codes)[static_cast<std::size_t>(indexPath.row)];
    tableView.reloadData();
    if (auto delegate = m_delegate.lock()) delegate->selectedPhoneCode(*m_selected, m_viewModel);
    dismissPickerSheet(*this);
}

void PhoneCodeSelectionViewController::searchBarTextDidChange(UIKit::UISearchBar&,
                                                              const std::string& searchText) {
    m_filtered = searchedPhoneCodes(m_viewModel.phoneCodes(), searchText);
    if (m_filtered.empty())
        m_message.show(KQLocalizedString("commonerror.noresultsfound"));
    else
        m_message.hide();
    tableView().reloadData();
}

void PhoneCodeSelectionViewController::searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) {
    searchBar.endEditing(true);
}

void PhoneCodeSelectionViewController::scrollToSelectedChoice() {
    if (!m_selected) return;
    std::optional<UIKit::IndexPath> last;
    for (std::size_t s = 0; s < m_filtered.size(); ++s) {
        const auto* codes = codesOf(static_cast<long>(s));
        if (!codes) continue;
        for (std::size_t r = 0; r < codes->size(); ++r)
            if ((*codes)[r] == *m_selected)
                last = UIKit::IndexPath::forRow(static_cast<long>(r), static_cast<long>(s));
    }
    if (last) tableView().scrollToRow(*last, UIKit::UITableViewScrollPosition::top, false);
}

}  // namespace plexora
