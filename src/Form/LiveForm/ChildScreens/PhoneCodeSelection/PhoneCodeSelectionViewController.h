#pragma once
// The calling-code picker of a phone number field: every code in sections
// by the country's first letter with an index, the chosen one ticked and
// scrolled to the top once the sheet is up, a search bar when the field
// offers many countries, the field's tool tip as it appears. A tap reports the code (also the ticked one:
// there is no clearing) and closes the sheet.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/PickerScreenParts.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/Pickers/SubFieldPickerDelegates.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "UIKit/UISearchBar.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// The codes whose country name or calling code contains the text, letter
// case aside; sections left empty are dropped. Every code for an empty text.
RIRavaRodidirov::PhoneCodeGroups searchedPhoneCodes(const RIRavaRodidirov::PhoneCodeGroups& phoneCodes,
                                                    const std::string& text);

class PhoneCodeSelectionViewController final : public ChoiceSelectionTableAdapter,
                                               public UIKit::UITableViewDataSource,
                                               public UIKit::UISearchBarDelegate {
public:
    PhoneCodeSelectionViewController(const PhoneNumberViewModel& viewModel,
                                     std::weak_ptr<PhoneCodeSelectionDelegate> delegate);
    ~PhoneCodeSelectionViewController() override;

    const RIRavaRodidirov::PhoneCodeGroups& filteredPhoneCodes() const { return m_filtered; }
    const std::optional<RIRavaRodidirov::PhoneCode>& selectedPhoneCode() const { return m_selected; }
    std::vector<std::string> sectionIndexTitles() const;
    // None when the field offers ten countries or fewer.
    const std::shared_ptr<UIKit::UISearchBar>& searchBar() const { return m_searchBar.existing(); }
    const std::optional<std::string>& contentMessage() const { return m_message.text(); }
    std::string className() const override { return "PhoneCodeSelectionViewController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) override;
    void scrollToSelectedChoice();
    // The field's tool tip under the bar, in a compact form only.
    void showToolTip();

private:
    const std::vector<RIRavaRodidirov::PhoneCode>* codesOf(long section) const;

    PhoneNumberViewModel m_viewModel;
    std::weak_ptr<PhoneCodeSelectionDelegate> m_delegate;
    RIRavaRodidirov::PhoneCodeGroups m_filtered;
    std::optional<RIRavaRodidirov::PhoneCode> m_selected;
    PickerSearchBar m_searchBar;
    PickerMessage m_message;
    PickerToolTip m_toolTip;
    bool m_scrolled = false;
};

}  // namespace plexora
