// The country and prefix pickers of a composite field as a person uses
// them: countries sorted into lettered sections, an accent- and case-blind
// search, a tap that picks and a tap on the ticked row that clears.
#include "FormUiFixture.h"

#include "Form/LiveForm/ChildScreens/CountrySelection/CountrySelectionViewController.h"

#include "RIRavaRodidirov/Form/CountryAssetHelper.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"

using namespace plexora;

namespace {

using RIRavaRodidirov::Choice;

class CountryOwner final : public CountrySelectionDelegate, public PrefixSelectionDelegate {
public:
    FormViewMode viewMode() const override { return FormViewMode::compact; }
    void selectedCountry(const std::optional<Choice>& country, const ChoiceSubFieldViewModel&,
                         const FieldViewModel&) override {
        reports.push_back(country ? country->value : "(none)");
    }
    void selectedPrefix(const std::optional<Choice>& prefix, const ChoiceSubFieldViewModel&,
                        const FieldViewModel&) override {
        reports.push_back(prefix ? prefix->value : "(none)");
    }
    std::vector<std::string> reports;
};

ChoiceSubFieldViewModel countrySubField(std::vector<Choice> choices, std::optional<Choice> selected) {
    ChoiceSubFieldViewModel subField;
    subField.type = SubFieldViewType::country;
    subField.linkName = "country";
    subField.fieldValue.choices = std::move(choices);
    subField.fieldValue.selectedChoice = std::move(selected);
    return subField;
}

class CountryPickerTest : public FormUiFixture {
protected:
    std::vector<std::string> sectionsShown(CountrySelectionViewController& picker) {
        std::vector<std::string> out;
        auto& table = picker.tableView();
        for (long section = 0; section < table.numberOfSections(); ++section) {
            std::string line = picker.titleForHeader(table, section).value_or("-") + ":";
            for (long row = 0; row < table.numberOfRows(section); ++row)
                line += " " + picker.filteredCountries()[std::size_t(section)][std::size_t(row)].value;
            out.push_back(line);
        }
        return out;
    }
    std::shared_ptr<CountryOwner> owner = std::make_shared<CountryOwner>();
};

TEST_F(CountryPickerTest, CountriesAreSortedIntoLetteredSectionsAndSearchedWithoutAccentsOrCase) {
    const std::vector<Choice> countries{{"IN", "India"},
                                        {"DE", "Germany"},
                                        {"AX", "\u00c5land Islands"},
                                        {"CI", "C\u00f4te d'Ivoire"},
                                        {"AL", "Albania"},
                                        {"GH", "Ghana"},
                                        {"TD", "Chad"}};
    auto picker = UIKit::UIViewController::make<CountrySelectionViewController>(
        countrySubField(countries, {}), FieldViewModel(), owner);
    show(ChoiceSelectionNavigationController::wrap(picker));
    EXPECT_EQ(sectionsShown(*picker),
              (std::vector<std::string>{"A: Albania", "C: Chad C\u00f4te d'Ivoire", "G: Germany Ghana",
                                        "I: India", "\u00c5: \u00c5land Islands"}));
    EXPECT_EQ(picker->sectionIndexTitles(), (std::vector<std::string>{"A", "C", "G", "I", "\u00c5"}));

    struct Case {
        const char* typed;
        std::vector<std::string> shown;
    } cases[] = {
        {"cote", {"C: C\u00f4te d'Ivoire"}},
        {"ALAND", {"\u00c5: \u00c5land Islands"}},
        {"zz", {"-:"}},
        {"\u00c1N", {"A: Albania", "G: Germany Ghana", "\u00c5: \u00c5land Islands"}},
    };
    for (const auto& c : cases) {
        picker->searchBarTextDidChange(*picker->searchBar(), c.typed);
        if (c.shown == std::vector<std::string>{"-:"}) {
            EXPECT_TRUE(picker->filteredCountries().empty()) << c.typed;
            EXPECT_EQ(picker->contentMessage(), "No results found.") << c.typed;
            continue;
        }
        EXPECT_FALSE(picker->contentMessage()) << c.typed;
        EXPECT_EQ(sectionsShown(*picker), c.shown) << c.typed;
    }
    picker->searchBarTextDidChange(*picker->searchBar(), "");
    EXPECT_EQ(sectionsShown(*picker).size(), 5u);
}

TEST_F(CountryPickerTest, TheIsoTableIsSearchedTheSameWay) {
    auto picker = UIKit::UIViewController::make<CountrySelectionViewController>(
        countrySubField(RIRavaRodidirov::CountryAssetHelper::allCountries(), {}), FieldViewModel(), owner);
    show(ChoiceSelectionNavigationController::wrap(picker));
    ASSERT_TRUE(driver->typeInto(*picker->searchBar()->searchTextFieldPtr(), "cote d"));
    EXPECT_EQ(sectionsShown(*picker), (std::vector<std::string>{"C: C\u00f4te d'Ivoire"}));
}

TEST_F(CountryPickerTest, ATapPicksATapOnTheTickedRowClearsAndEachIsReported) {
    const Choice india{"IN", "India"};
    const std::vector<Choice> countries{{"DE", "Germany"}, india};
    auto picker = UIKit::UIViewController::make<CountrySelectionViewController>(
        countrySubField(countries, india), FieldViewModel(), owner);
    show(ChoiceSelectionNavigationController::wrap(picker));
    ASSERT_TRUE(driver->tapCell(picker->tableView(), 1, 0));  // the ticked India
    EXPECT_EQ(owner->reports, (std::vector<std::string>{"(none)"}));
    EXPECT_FALSE(picker->selection());
    ASSERT_TRUE(driver->tapCell(picker->tableView(), 0, 0));
    EXPECT_EQ(owner->reports.back(), "Germany");

    // Prefixes keep the field's own order.
    auto subField = countrySubField({{"mr", "Mr."}, {"dr", "Dr."}, {"ms", "Ms."}}, std::nullopt);
    subField.type = SubFieldViewType::prefix;
    auto prefixes =
        UIKit::UIViewController::make<PrefixSelectionViewController>(subField, FieldViewModel(), owner);
    show(ChoiceSelectionNavigationController::wrap(prefixes));
    // The frame's bar titles the list.
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string>{"Choose prefix", "Mr.", "Dr.", "Ms."}));
    ASSERT_TRUE(driver->tapCell(prefixes->tableView(), 0, 1));
    EXPECT_EQ(owner->reports.back(), "Dr.");
}

// The rows are choice rows: the value, a tick (country) or a radio button
// (prefix) on the left, selected on the chosen row only, and the value on
// the reading side of a right-to-left layout.
TEST_F(CountryPickerTest, RowsShowTheValueWithATickOrARadioOnTheChosenRowOnly) {
    const Choice india{"IN", "India"};
    auto prefixField = countrySubField({{"mr", "Mr."}, {"dr", "Dr."}}, Choice{"dr", "Dr."});
    prefixField.type = SubFieldViewType::prefix;
    std::shared_ptr<SubFieldChoicePickerBase> pickers[] = {
        UIKit::UIViewController::make<CountrySelectionViewController>(
            countrySubField({{"DE", "Germany"}, india}, india), FieldViewModel(), owner),
        UIKit::UIViewController::make<PrefixSelectionViewController>(prefixField, FieldViewModel(), owner)};
    const ChoiceSelectionCell::AccessoryIconType::Kind kinds[] = {
        ChoiceSelectionCell::AccessoryIconType::Kind::checkmark,
        ChoiceSelectionCell::AccessoryIconType::Kind::radio};
    for (std::size_t p = 0; p < 2; ++p) {
        show(ChoiceSelectionNavigationController::wrap(pickers[p]));
        for (auto rightToLeft : {false, true}) {
            SCOPED_TRACE(std::to_string(p) + (rightToLeft ? " rtl" : ""));
            UIKit::UIView::appearance().setSemanticContentAttribute(
                rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                            : UIKit::UISemanticContentAttribute::unspecified);
            auto& picker = *pickers[p];
            auto& table = picker.tableView();
            table.reloadData();
            table.layoutIfNeeded();
            std::vector<std::string> shown;
            for (long section = 0; section < table.numberOfSections(); ++section)
                for (long row = 0; row < table.numberOfRows(section); ++row) {
                    auto cell = std::dynamic_pointer_cast<DefaultChoiceSelectionCell>(
                        table.cellForRow(UIKit::IndexPath::forRow(row, section)));
                    ASSERT_TRUE(cell);
                    EXPECT_EQ(cell->iconPosition(), ChoiceSelectionCell::AccessoryIconPosition::left);
                    EXPECT_EQ(cell->iconType().kind, kinds[p]);
                    EXPECT_EQ(cell->choiceLabel().textAlignment(),
                              rightToLeft ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left);
                    shown.push_back(cell->choiceLabel().text() + (cell->iconType().isSelected ? " *" : ""));
                }
            const std::vector<std::vector<std::string>> expected{{"Germany", "India *"}, {"Mr.", "Dr. *"}};
            EXPECT_EQ(shown, expected[p]);
        }
    }
    UIKit::UIView::appearance().setSemanticContentAttribute(UIKit::UISemanticContentAttribute::unspecified);
}

}  // namespace

namespace {

// Opened on a long list whose ticked row lies far down, the picker brings
// that row into view: the country once the sheet is up, the prefix before
// the sheet shows.
TEST_F(CountryPickerTest, TheTickedRowOfALongListIsInViewWhenTheSheetIsUp) {
    const Choice zambia{"ZM", "Zambia"};
    std::vector<Choice> prefixes;
    for (int i = 0; i < 30; ++i) prefixes.push_back({"p" + std::to_string(i), "Prefix " + std::to_string(i)});
    auto prefixField = countrySubField(prefixes, prefixes.back());
    prefixField.type = SubFieldViewType::prefix;
    struct Case {
        const char* name;
        std::shared_ptr<SubFieldChoicePickerBase> picker;
        std::string ticked;
    } cases[] = {
        {"country",
         UIKit::UIViewController::make<CountrySelectionViewController>(
             countrySubField(RIRavaRodidirov::CountryAssetHelper::allCountries(), zambia), FieldViewModel(),
             owner),
         "Zambia"},
        {"prefix",
         UIKit::UIViewController::make<PrefixSelectionViewController>(prefixField, FieldViewModel(), owner),
         "Prefix 29"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = UIKit::UIViewController::make<UIKit::UIViewController>();
        show(host);
        auto sheet = UIKit::UIViewController::make<DraggableViewController>(
            ChoiceSelectionNavigationController::wrap(c.picker), host->view());
        host->present(sheet, true);
        advance(1);
        ASSERT_EQ(host->presentedViewController(), sheet);
        auto* ticked = driver->findView([&](const UIKit::UIView& view) {
            const auto* row = dynamic_cast<const DefaultChoiceSelectionCell*>(&view);
            return row && row->iconType().isSelected;
        });
        ASSERT_TRUE(ticked) << "the ticked row is laid out";
        EXPECT_TRUE(driver->isVisible(*ticked));
        EXPECT_EQ(dynamic_cast<DefaultChoiceSelectionCell*>(ticked)->choiceLabel().text(), c.ticked);
        host->dismiss(false);
        advance(1);
    }
}

}  // namespace
