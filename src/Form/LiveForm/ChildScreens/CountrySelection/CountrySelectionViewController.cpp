#include "Form/LiveForm/ChildScreens/CountrySelection/CountrySelectionViewController.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Utilities/Translator.h"

#include "Foundation/StringTransform.h"
#include "Foundation/StringUtils.h"

#include "Base/WeakCallback.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;
namespace Strings = Foundation::Strings;

namespace {

constexpr UIKit::CGFloat kSubFieldRowHeight = 50;
constexpr UIKit::CGFloat kSubFieldHeaderHeight = 28;

std::u32string composedScalars(const std::string& text) {
    return Strings::toScalars(Strings::applyingTransform(text, "NFC", false).value_or(text));
}

std::string firstCharacter(const std::string& text) {
    return Strings::prefix(text, 1);
}

}  // namespace

CountrySections sortedCountrySections(std::vector<rr::Choice> countries) {
    std::stable_sort(countries.begin(), countries.end(), [](const rr::Choice& a, const rr::Choice& b) {
        return composedScalars(a.value) < composedScalars(b.value);
    });
    CountrySections sections;
    for (auto& country : countries) {
        if (sections.empty() ||
            firstCharacter(sections.back().front().value) != firstCharacter(country.value))
            sections.emplace_back();
        sections.back().push_back(std::move(country));
    }
    return sections;
}

CountrySections searchedCountrySections(const std::vector<rr::Choice>& countries, const std::string& text) {
    const auto wanted = Strings::applyingTransform(Strings::lowercased(text), "Latin-ASCII;", false);
    if (text.empty() || !wanted) return sortedCountrySections(countries);
    std::vector<rr::Choice> found;
    for (const auto& country : countries) {
        const auto folded = Strings::applyingTransform(country.value, "Latin-ASCII; Lower;", false);
        if (folded && folded->find(*wanted) != std::string::npos) found.push_back(country);
    }
    return sortedCountrySections(std::move(found));
}

// --- Shared -----------------------------------------------------------------------------------

SubFieldChoicePickerBase::SubFieldChoicePickerBase(const ChoiceSubFieldViewModel& subField,
                                                   const FieldViewModel& viewModel)
    : ChoiceSelectionTableAdapter(UIKit::UITableViewStyle::plain),
      m_subField(subField),
      m_viewModel(viewModel),
      m_selection(subField.fieldValue.selectedChoice) {}

SubFieldChoicePickerBase::~SubFieldChoicePickerBase() = default;

void SubFieldChoicePickerBase::viewDidLoad() {
    ChoiceSelectionTableAdapter::viewDidLoad();
    auto& table = tableView();
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(kSubFieldRowHeight);
    table.registerCell<DefaultChoiceSelectionCell>(DefaultChoiceSelectionCell::leftReuseIdentifier);
    m_message.install(table, kSubFieldRowHeight);
    table.setTableFooterView(UIKit::UIView::make(UIKit::CGRect{{0, 0}, {table.bounds().size.width, 0}}));
}

std::shared_ptr<UIKit::UITableViewCell> SubFieldChoicePickerBase::cellFor(UIKit::UITableView& tableView,
                                                                          const UIKit::IndexPath& indexPath,
                                                                          const rr::Choice& choice) {
    auto cell = tableView.dequeueReusableCell(DefaultChoiceSelectionCell::leftReuseIdentifier, indexPath);
    auto* row = dynamic_cast<DefaultChoiceSelectionCell*>(cell.get());
    if (!row) return cell;
    ChoiceModel shown;
    shown.key = choice.key;
    shown.value = choice.value;
    shown.selected = m_selection == choice;
    showChoiceRow(*row, shown, std::nullopt, false, rowFieldType());
    return cell;
}

void SubFieldChoicePickerBase::picked(const rr::Choice& choice) {
    if (m_selection == choice)
        m_selection.reset();
    else
        m_selection = choice;
    tableView().reloadData();
    report();
    dismissPickerSheet(*this);
}

void SubFieldChoicePickerBase::setContentMessage(std::optional<std::string> message) {
    if (message)
        m_message.show(*message);
    else
        m_message.hide();
}

void SubFieldChoicePickerBase::viewDidAppear(bool animated) {
    ChoiceSelectionTableAdapter::viewDidAppear(animated);
    showToolTip();
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    m_toolTip.installTap(
        *this, Base::weakCallback<SubFieldChoicePickerBase>(weak, [](SubFieldChoicePickerBase& self) {
            if (PickerToolTip::isShowing())
                PickerToolTip::hide();
            else
                self.showToolTip();
        }));
}

void SubFieldChoicePickerBase::viewWillDisappear(bool animated) {
    ChoiceSelectionTableAdapter::viewWillDisappear(animated);
    if (m_viewModel && m_viewModel->toolTip()) PickerToolTip::hide();
}

void SubFieldChoicePickerBase::showToolTip() {
    if (!m_viewModel) return;
    PickerToolTip::show(*this, m_viewModel->toolTip(), openerIsCompact());
}

void SubFieldChoicePickerBase::scrollToSelection() {
    if (!m_selection) return;
    std::optional<UIKit::IndexPath> last;
    forEachListed([&](const rr::Choice& choice, UIKit::IndexPath at) {
        if (choice == *m_selection) last = at;
    });
    if (last) tableView().scrollToRow(*last, UIKit::UITableViewScrollPosition::top, false);
}

// --- Countries ---------------------------------------------------------------------------------

CountrySelectionViewController::CountrySelectionViewController(
    const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel,
    std::weak_ptr<CountrySelectionDelegate> delegate)
    : SubFieldChoicePickerBase(subField, viewModel),
      m_countries(subField.fieldValue.choices),
      m_filtered(sortedCountrySections(m_countries)),
      m_delegate(std::move(delegate)) {}

CountrySelectionViewController::~CountrySelectionViewController() = default;

void CountrySelectionViewController::viewDidLoad() {
    SubFieldChoicePickerBase::viewDidLoad();
    setTitle(KQLocalizedString("form.label.choosecountry"));
    m_searchBar.install(*this);
}

std::vector<std::string> CountrySelectionViewController::sectionIndexTitles() const {
    std::vector<std::string> titles;
    for (const auto& section : m_filtered)
        if (!section.empty() && !section.front().value.empty())
            titles.push_back(firstCharacter(section.front().value));
    return titles;
}

long CountrySelectionViewController::numberOfSections(UIKit::UITableView&) {
    return static_cast<long>(m_filtered.size());
}

long CountrySelectionViewController::numberOfRows(UIKit::UITableView&, long section) {
    return section >= 0 && static_cast<std::size_t>(section) < m_filtered.size()
               ? static_cast<long>(m_filtered[static_cast<std::size_t>(section)].size())
               : 0;
}

std::optional<std::string> CountrySelectionViewController::titleForHeader(UIKit::UITableView&, long section) {
    if (section < 0 || static_cast<std::size_t>(section) >= m_filtered.size()) return std::nullopt;
    const auto& group = m_filtered[static_cast<std::size_t>(section)];
    if (group.empty() || group.front().value.empty()) return std::nullopt;
    return firstCharacter(Strings::uppercased(group.front().value));
}

std::shared_ptr<UIKit::UITableViewCell> CountrySelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    return cellFor(
        tableView, indexPath,
        m_filtered[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)]);
}

void CountrySelectionViewController::didSelectRow(UIKit::UITableView&, const UIKit::IndexPath& indexPath) {
    picked(m_filtered[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)]);
}

void CountrySelectionViewController::searchBarTextDidChange(UIKit::UISearchBar&,
                                                            const std::string& searchText) {
    m_filtered = searchedCountrySections(m_countries, searchText);
    if (m_filtered.empty())
        setContentMessage(KQLocalizedString("commonerror.noresultsfound"));
    else
        setContentMessage(std::nullopt);
    tableView().reloadData();
}

void CountrySelectionViewController::dragDidPresent() {
    scrollToSelection();
}

void CountrySelectionViewController::forEachListed(
    const std::function<void(const rr::Choice&, UIKit::IndexPath)>& visit) const {
    for (std::size_t s = 0; s < m_filtered.size(); ++s)
        for (std::size_t r = 0; r < m_filtered[s].size(); ++r)
            visit(m_filtered[s][r], UIKit::IndexPath::forRow(static_cast<long>(r), static_cast<long>(s)));
}

bool CountrySelectionViewController::openerIsCompact() const {
    auto delegate = m_delegate.lock();
    return delegate && delegate->viewMode() == FormViewMode::compact;
}

void CountrySelectionViewController::report() {
    if (auto delegate = m_delegate.lock()) delegate->selectedCountry(m_selection, m_subField, m_viewModel);
}

// --- Prefixes ---------------------------------------------------------------------------------------

PrefixSelectionViewController::PrefixSelectionViewController(const ChoiceSubFieldViewModel& subField,
                                                             const FieldViewModel& viewModel,
                                                             std::weak_ptr<PrefixSelectionDelegate> delegate)
    : SubFieldChoicePickerBase(subField, viewModel),
      m_prefixes(subField.fieldValue.choices),
      m_delegate(std::move(delegate)) {}

PrefixSelectionViewController::~PrefixSelectionViewController() = default;

void PrefixSelectionViewController::viewDidLoad() {
    SubFieldChoicePickerBase::viewDidLoad();
    setTitle(KQLocalizedString("form.label.chooseprefix"));
}

long PrefixSelectionViewController::numberOfRows(UIKit::UITableView&, long) {
    return static_cast<long>(m_prefixes.size());
}

std::shared_ptr<UIKit::UITableViewCell> PrefixSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    return cellFor(tableView, indexPath, m_prefixes[static_cast<std::size_t>(indexPath.row)]);
}

void PrefixSelectionViewController::didSelectRow(UIKit::UITableView&, const UIKit::IndexPath& indexPath) {
    picked(m_prefixes[static_cast<std::size_t>(indexPath.row)]);
}

void PrefixSelectionViewController::dragWillPresent() {
    scrollToSelection();
}

void PrefixSelectionViewController::forEachListed(
    const std::function<void(const rr::Choice&, UIKit::IndexPath)>& visit) const {
    for (std::size_t r = 0; r < m_prefixes.size(); ++r)
        visit(m_prefixes[r], UIKit::IndexPath::forRow(static_cast<long>(r), 0));
}

RIRavaRodidirov::FieldType PrefixSelectionViewController::rowFieldType() const {
    return RIRavaRodidirov::FieldType::radio;
}

bool PrefixSelectionViewController::openerIsCompact() const {
    auto delegate = m_delegate.lock();
    return delegate && delegate->viewMode() == FormViewMode::compact;
}

void PrefixSelectionViewController::report() {
    if (auto delegate = m_delegate.lock()) delegate->selectedPrefix(m_selection, m_subField, m_viewModel);
}

}  // namespace plexora
