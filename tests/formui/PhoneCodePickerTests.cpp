// The calling-code picker of a phone field as a person uses it: codes in
// lettered sections with an index, the chosen code ticked and scrolled to,
// a search (by country or code, letter case aside) once the field offers
// many countries, and a tap that reports the code and closes the sheet.
#include "FormUiFixture.h"

#include "Form/LiveForm/ChildScreens/PhoneCodeSelection/PhoneCodeSelectionViewController.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"

using namespace plexora;

namespace {

using RIRavaRodidirov::Choice;
using RIRavaRodidirov::PhoneCode;

class PhoneCodeOwner final : public PhoneCodeSelectionDelegate {
public:
    FormViewMode viewMode() const override { return FormViewMode::compact; }
    void selectedPhoneCode(const PhoneCode& phoneCode, const PhoneNumberViewModel& viewModel) override {
        reports.push_back(phoneCode.countryName + " " + phoneCode.callingCode + " for " +
                          viewModel.linkName());
    }
    std::vector<std::string> reports;
};

PhoneNumberViewModel phoneField(std::vector<std::string> regions, std::optional<std::string> selected) {
    RIRavaRodidirov::FieldBase base;
    base.linkName = "mobile";
    base.displayName = "Mobile";
    RIRavaRodidirov::PhoneNumberField field(base);
    field.allowedCountries = regions;
    for (const auto& code : RIRavaRodidirov::PhoneCodeAssetHelper::allPhoneCodes()) {
        if (std::find(regions.begin(), regions.end(), code.region) == regions.end()) continue;
        field.callingCodeChoices.push_back({code.region, code.callingCode});
        if (selected == code.region) field.selectedCallingCode = Choice{code.region, code.callingCode};
    }
    return PhoneNumberViewModel(field);
}

class PhoneCodePickerTest : public FormUiFixture {
protected:
    static std::vector<std::string> sectionsShown(PhoneCodeSelectionViewController& picker) {
        std::vector<std::string> out;
        auto& table = picker.tableView();
        for (long section = 0; section < table.numberOfSections(); ++section) {
            std::string line = picker.titleForHeader(table, section).value_or("-") + ":";
            for (const auto& [letter, codes] : picker.filteredPhoneCodes()[std::size_t(section)])
                for (const auto& code : codes) line += " " + code.region;
            out.push_back(line);
        }
        return out;
    }
    std::shared_ptr<PhoneCodeOwner> owner = std::make_shared<PhoneCodeOwner>();
    const std::vector<std::string> eleven{"IN", "DE", "FR", "GB", "US", "CA", "AU", "BR", "JP", "NZ", "IE"};
};

TEST_F(PhoneCodePickerTest, ElevenCountriesBringASearchByNameOrCodeAndAMissShowsAMessage) {
    auto picker =
        UIKit::UIViewController::make<PhoneCodeSelectionViewController>(phoneField(eleven, {}), owner);
    show(ChoiceSelectionNavigationController::wrap(picker));
    ASSERT_TRUE(picker->searchBar());
    EXPECT_EQ(picker->sectionIndexTitles(),
              (std::vector<std::string>{"A", "B", "C", "F", "G", "I", "J", "N", "U"}));
    struct Case {
        const char* typed;
        std::vector<std::string> shown;
    } cases[] = {
        {"IND", {"I: IN"}},
        {"+64", {"N: NZ"}},
        {"land", {"I: IE", "N: NZ"}},
        {"zz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        picker->searchBarTextDidChange(*picker->searchBar(), c.typed);
        EXPECT_EQ(sectionsShown(*picker), c.shown);
        EXPECT_EQ(picker->contentMessage().has_value(), c.shown.empty());
        EXPECT_EQ(picker->sectionIndexTitles().size(), c.shown.size())
            << "an emptied section leaves the index";
    }
    picker->searchBarTextDidChange(*picker->searchBar(), "");
    EXPECT_FALSE(picker->contentMessage());
    EXPECT_EQ(sectionsShown(*picker).size(), picker->sectionIndexTitles().size());

    std::vector<std::string> ten(eleven.begin(), eleven.end() - 1);
    auto fewer = UIKit::UIViewController::make<PhoneCodeSelectionViewController>(phoneField(ten, {}), owner);
    show(ChoiceSelectionNavigationController::wrap(fewer));
    EXPECT_FALSE(fewer->searchBar());
}

TEST_F(PhoneCodePickerTest, TheChosenCodeIsTickedAndATapReportsEvenTheTickedOneAndCloses) {
    auto picker =
        UIKit::UIViewController::make<PhoneCodeSelectionViewController>(phoneField(eleven, "NZ"), owner);
    show(ChoiceSelectionNavigationController::wrap(picker));
    ASSERT_TRUE(picker->selectedPhoneCode());
    EXPECT_EQ(picker->selectedPhoneCode()->region, "NZ");
    auto* ticked = driver->findViewByAccessibilityId("choice_selected");
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(driver->isVisible(*ticked)) << "scrolled to once the sheet is up";

    ASSERT_TRUE(driver->tapCell(picker->tableView(), 7, 0));  // the ticked New Zealand
    ASSERT_TRUE(driver->tapCell(picker->tableView(), 4, 0));
    EXPECT_EQ(owner->reports,
              (std::vector<std::string>{"New Zealand +64 for mobile", "Germany +49 for mobile"}));
    EXPECT_EQ(picker->selectedPhoneCode()->region, "DE");
}

// A code's row: the country on the left and its code in the right column,
// swapped sides in a right-to-left layout, a tick on the chosen code only.
TEST_F(PhoneCodePickerTest, ARowShowsTheCountryAndItsCodeWithATickOnTheChosenOne) {
    auto picker = UIKit::UIViewController::make<PhoneCodeSelectionViewController>(
        phoneField({"DE", "IN"}, "IN"), owner);
    show(ChoiceSelectionNavigationController::wrap(picker));
    for (auto rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        UIKit::UIView::appearance().setSemanticContentAttribute(
            rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                        : UIKit::UISemanticContentAttribute::unspecified);
        auto& table = picker->tableView();
        table.reloadData();
        table.layoutIfNeeded();
        std::vector<std::string> shown;
        for (long section = 0; section < table.numberOfSections(); ++section) {
            auto cell = std::dynamic_pointer_cast<PhoneCodeChoiceSelectionCell>(
                table.cellForRow(UIKit::IndexPath::forRow(0, section)));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->iconType().kind, ChoiceSelectionCell::AccessoryIconType::Kind::checkmark);
            EXPECT_EQ(cell->leftLabel().textAlignment(),
                      rightToLeft ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left);
            EXPECT_EQ(cell->rightLabel().textAlignment(),
                      rightToLeft ? UIKit::NSTextAlignment::left : UIKit::NSTextAlignment::right);
            shown.push_back(cell->leftLabel().text() + " " + cell->rightLabel().text() +
                            (cell->iconType().isSelected ? " *" : ""));
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"Germany +49", "India +91 *"}));
    }
    UIKit::UIView::appearance().setSemanticContentAttribute(UIKit::UISemanticContentAttribute::unspecified);
}

}  // namespace
