#pragma once
// The pickers of a composite field's choice sub-fields. The country picker
// lists an address's countries sorted, in sections by first letter with an
// index, and searches them accent- and case-blind; the prefix picker lists a
// name's prefixes in the field's own order. A tap picks (a tap on the ticked
// row clears), is reported to the delegate and closes the sheet.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/PickerScreenParts.h"
#include "Form/Pickers/SubFieldPickerDelegates.h"

#include "RIRavaRodidirov/Form/FieldType.h"

#include "UIKit/UISearchBar.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

using CountrySections = std::vector<std::vector<RIRavaRodidirov::Choice>>;

// Choices sorted by value (code-point order of their composed forms,
// stable), then cut into runs that share their first character.
CountrySections sortedCountrySections(std::vector<RIRavaRodidirov::Choice> countries);
// The countries whose value, folded to lower-case ASCII, contains the
// folded text; all of them for an empty text.
CountrySections searchedCountrySections(const std::vector<RIRavaRodidirov::Choice>& countries,
                                        const std::string& text);

class SubFieldChoicePickerBase : public ChoiceSelectionTableAdapter, public UIKit::UITableViewDataSource {
public:
    ~SubFieldChoicePickerBase() override;
    const std::optional<RIRavaRodidirov::Choice>& selection() const { return m_selection; }
    const std::optional<std::string>& contentMessage() const { return m_message.text(); }

protected:
    SubFieldChoicePickerBase(const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel);
    void viewDidLoad() override;
    // The field's tool tip shows as the picker appears and leaves with it; a
    // tap on the bar hides it or shows it again.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void showToolTip();
    // A delegate is there and shows the form compact.
    virtual bool openerIsCompact() const = 0;
    std::shared_ptr<UIKit::UITableViewCell> cellFor(UIKit::UITableView& tableView,
                                                    const UIKit::IndexPath& indexPath,
                                                    const RIRavaRodidirov::Choice& choice);
    // The tapped choice becomes the selection, or clears it when ticked.
    void picked(const RIRavaRodidirov::Choice& choice);
    virtual void report() = 0;
    // The rows' icons follow this field type: ticks, or radio buttons for radio.
    virtual RIRavaRodidirov::FieldType rowFieldType() const {
        return RIRavaRodidirov::FieldType::multiselect;
    }
    void setContentMessage(std::optional<std::string> message);
    // Brings the ticked row to the top of the list, without animation; the
    // last one when the choice is listed twice. Nothing when none is ticked.
    void scrollToSelection();
    // Each listed choice with its row, in list order.
    virtual void forEachListed(
        const std::function<void(const RIRavaRodidirov::Choice&, UIKit::IndexPath)>& visit) const = 0;

    ChoiceSubFieldViewModel m_subField;
    FieldViewModel m_viewModel;
    std::optional<RIRavaRodidirov::Choice> m_selection;
    PickerMessage m_message;
    PickerToolTip m_toolTip;
};

class CountrySelectionViewController final : public SubFieldChoicePickerBase,
                                             public UIKit::UISearchBarDelegate {
public:
    CountrySelectionViewController(const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel,
                                   std::weak_ptr<CountrySelectionDelegate> delegate);
    ~CountrySelectionViewController() override;

    const CountrySections& filteredCountries() const { return m_filtered; }
    // The index beside the sections: each section's first letter as written.
    std::vector<std::string> sectionIndexTitles() const;
    const std::shared_ptr<UIKit::UISearchBar>& searchBar() { return m_searchBar.bar(*this); }
    std::string className() const override { return "CountrySelectionViewController"; }

    void viewDidLoad() override;
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    // A long list: the ticked country comes into view once the sheet is up.
    void dragDidPresent() override;

private:
    void report() override;
    bool openerIsCompact() const override;
    void forEachListed(
        const std::function<void(const RIRavaRodidirov::Choice&, UIKit::IndexPath)>& visit) const override;
    std::vector<RIRavaRodidirov::Choice> m_countries;
    CountrySections m_filtered;
    std::weak_ptr<CountrySelectionDelegate> m_delegate;
    PickerSearchBar m_searchBar;
};

class PrefixSelectionViewController final : public SubFieldChoicePickerBase {
public:
    PrefixSelectionViewController(const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel,
                                  std::weak_ptr<PrefixSelectionDelegate> delegate);
    ~PrefixSelectionViewController() override;

    std::string className() const override { return "PrefixSelectionViewController"; }
    void viewDidLoad() override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    // The ticked prefix is in view before the sheet shows.
    void dragWillPresent() override;

private:
    void report() override;
    bool openerIsCompact() const override;
    void forEachListed(
        const std::function<void(const RIRavaRodidirov::Choice&, UIKit::IndexPath)>& visit) const override;
    RIRavaRodidirov::FieldType rowFieldType() const override;
    std::vector<RIRavaRodidirov::Choice> m_prefixes;
    std::weak_ptr<PrefixSelectionDelegate> m_delegate;
};

}  // namespace plexora
