// The generated number trial on the report search: a seeded sample of the
// numbers the library-level trial writes (sixteen locales' symbols, every
// digit script ICU knows, signs, exponents, spaces, currency signs) typed
// as the value of a number column's condition, on the phone's condition
// screen and in the tablet's one-screen search, and applied. The oracle is
// ICU's strict parser for the locale the text was written in. Each value
// reaches the report as the number ICU reads, or the search says under the
// value why it took none and searches nothing; anything else fails.

#include "Parent/ParentNavigationController.h"
#include "Report/Search/ConditionController/ConditionViewController.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"
#include "Report/Search/SearchController/IPadSearchViewController.h"
#include "Report/Search/SearchController/SearchRouter.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchTextViewCell.h"
#include "Utilities/Translator.h"
#include "support/AppFixture.h"
#include "support/TrialFigures.h"
#include "support/TrialSeed.h"
#include "support/WrittenDates.h"
#include "support/WrittenNumbers.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace numbersearchtrial {

using namespace plexora;
using namespace writtennumbers;
namespace RR = RIRavaRodidirov;

class Caller final : public SearchModuleDelegate {
public:
    void didApply(const SearchModel& model) override { applied.push_back(model); }
    std::vector<SearchModel> applied;
};

using trialfigures::Tally;

class NumberSearchTrial : public AppFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (GetParam()) UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    }
    void TearDown() override {
        driver.reset();
        root.reset();
        AppFixture::TearDown();
    }
    // The search over a report with one number column, as a caller presents it.
    std::shared_ptr<UIKit::UIViewController> open() {
        caller = std::make_shared<Caller>();
        root = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(root);
        if (GetParam()) (void)driver->resizeWindow({1024, 1366});
        const RR::Column amount("Amount", "Amount", *RR::columnTypeAt(6), RR::ColumnProperty{}, std::nullopt,
                                std::nullopt, RR::ColumnAccessType::report);
        auto screen =
            SearchRouter::createModule(SearchModel(std::nullopt, {amount}, {}, nullptr, std::nullopt), caller,
                                       std::nullopt, RR::ColumnAccessType::report);
        root->present(UIKit::UIViewController::make<ParentNavigationController>(screen), false);
        driver->advance(1);
        return screen;
    }
    // What a person reads under the value, when the search took none.
    std::string refusal() {
        for (const auto& text : driver->visibleTexts())
            if (text.find("was not taken") != std::string::npos) return text;
        return "";
    }
    // Types the value of the column's condition and applies the search as
    // the device's screens have it; the value the report is searched by,
    // none when nothing was applied.
    std::optional<std::string> search(const std::string& text, std::string& said) {
        auto screen = open();
        if (GetParam()) {
            auto tablet = std::dynamic_pointer_cast<IPadSearchViewController>(screen);
            if (!tablet || !driver->tapCell(*tablet->tableView(), 0, 0)) return "<no column row>";
            driver->advance(1);
            auto& table = *tablet->tableView();
            table.scrollToRow(Foundation::IndexPath::forRow(2, 0), UIKit::UITableViewScrollPosition::none,
                              false);
            driver->pump();
            auto* value = dynamic_cast<IPadSearchTextViewCell*>(
                table.cellForRow(Foundation::IndexPath::forRow(2, 0)).get());
            if (!value || !driver->typeInto(*value->textField(), text)) return "<no value row>";
            (void)driver->tapBarButton(KQLocalizedString("ui.label.apply"));
            driver->advance(1);
        } else {
            if (!driver->tapRow("Amount")) return "<no column row>";
            driver->advance(1);
            auto condition = std::dynamic_pointer_cast<ConditionViewController>(driver->topViewController());
            ConditionValueTextField* field = nullptr;
            if (condition)
                for (const auto& cell : condition->tableView()->visibleCells())
                    if (auto* value = dynamic_cast<ConditionValueCell*>(cell.get()); value && !field)
                        field = value->textField().get();
            if (!field || !driver->typeInto(*field, text)) return "<no value row>";
            (void)driver->tapBarButton(KQLocalizedString("ui.label.done"));
            driver->advance(1);
            // Refused: the condition screen stays, saying why.
            if (std::dynamic_pointer_cast<ConditionViewController>(driver->topViewController())) {
                said = refusal();
                return std::nullopt;
            }
            (void)driver->tapBarButton(KQLocalizedString("ui.label.apply"));
            driver->advance(1);
        }
        said = refusal();
        if (caller->applied.empty() || caller->applied.back().searchedColumns.empty()) return std::nullopt;
        const auto& column = caller->applied.back().searchedColumns.front();
        const auto values =
            column.searchCondition ? column.searchCondition->valueStrings() : std::vector<std::string>{};
        return values.empty() ? std::string() : values.front();
    }

    std::shared_ptr<Caller> caller;
    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_P(NumberSearchTrial, ANumberColumnIsSearchedByTheNumberICUReadsOrTheValueIsRefusedWithAMessage) {
    const auto locales = writings();
    const auto zeros = digitZeros();
    std::mt19937 random(plx_test::trialSeed(GetParam() ? 20270105u : 20270104u));
    std::size_t script = 0;
    std::map<std::string, Tally> figures;
    auto& tally = figures["report search"];
    std::vector<std::string> faults;
    for (int n = 0; n < 80; ++n) {
        const auto& writing = locales[random() % locales.size()];
        const auto variants = writtenNumber(writing, {2, "", false}, random, zeros, script);
        const auto& written = variants[random() % variants.size()];
        const double meant = oracle(writing, written);
        std::string said;
        const auto searched = search(written.text, said);
        ++tally.generated;
        const std::string where = writing.locale + " (" + written.how + "): \"" + written.text + "\"";
        if (!searched || searched->empty()) {
            if (!said.empty()) {
                ++tally.refused;
            } else {
                ++tally.changed;
                faults.push_back(where + " searched nothing, and nothing said");
            }
            continue;
        }
        double read = 0;
        try {
            read = std::stod(*searched);
        } catch (...) {
            read = std::nan("");
        }
        if (sameNumber(read, meant)) {
            ++tally.meant;
        } else {
            ++tally.changed;
            faults.push_back(where + " searched as \"" + *searched + "\", ICU reads " +
                             std::to_string(meant));
        }
    }
    trialfigures::print(std::string("number search trial (") + (GetParam() ? "tablet" : "phone") + ")",
                        figures);
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

// The number as the form shows it is searched as that number; a text that
// is no number, or reads as two, keeps the search up, said under the value,
// and nothing is searched.
TEST_P(NumberSearchTrial, ARefusedNumberKeepsTheSearchUpWithItsReason) {
    const struct {
        const char* typed;
        const char* searched;  // none: refused
    } cases[] = {{"\u0662.\u0665", "2.5"}, {"2,5", "2.5"},   {"1,234,567.89", "1234567.89"},
                 {"\u22123", "-3"},        {"abc", nullptr}, {"1.234", nullptr},
                 {"1e5", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string said;
        const auto searched = search(c.typed, said);
        if (c.searched) {
            EXPECT_EQ(searched, c.searched);
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_FALSE(searched) << "nothing searched";
        EXPECT_NE(said.find(std::string("“") + c.typed + "” was not taken"), std::string::npos) << said;
        EXPECT_TRUE(driver->presentedController()) << "the search stays up";
    }
    // The reason's example is written in the device's digits.
    const struct {
        const char* language;
        const char* example;
    } languages[] = {{"en_US", "1234567.89"},
                     {"ar", "\u0661\u0662\u0663\u0664\u0665\u0666\u0667.\u0668\u0669"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.language);
        UIKit::PlatformSettings::setLocaleIdentifier(language.language);
        std::string said;
        EXPECT_FALSE(search("abc", said));
        // The reason is said in the device's language: read every text shown.
        bool shown = false;
        for (auto text : driver->visibleTexts()) {
            for (const char* mark : {"\u2066", "\u2069", "\u200E"})
                for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                    text.erase(at, std::string(mark).size());
            shown = shown || (text.find("abc") != std::string::npos &&
                              text.find(language.example) != std::string::npos);
        }
        EXPECT_TRUE(shown) << driver->dump();
    }
    UIKit::PlatformSettings::setLocaleIdentifier("en_US");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, NumberSearchTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

// A date column's value is picked on the phone's condition screen: dates
// written as people write them (the date trial's sample, in the search's
// own pattern and a little otherwise) and typed at it are not taken; the
// search applies the picked date.
// (The tablet's date values are a label over their picker: nothing there
// takes keys.)
class DateSearchTyping : public AppFixture {};

TEST_F(DateSearchTyping, DatesTypedAtAPickedSearchValueAreNotTaken) {
    const auto zeros = digitZeros();
    std::mt19937 random(plx_test::trialSeed(20270108u));
    std::size_t script = 0;
    const auto all = writtendates::variants(
        writtendates::wallClocks(writtendates::Kind::date, "dd-MMM-yyyy", random, writtendates::dstMoments()),
        "dd-MMM-yyyy", zeros, script, random);
    std::map<std::string, Tally> figures;
    auto& tally = figures["date / report search typed"];
    for (int n = 0; n < 12; ++n) {
        const auto& written = all[random() % all.size()];
        auto caller = std::make_shared<Caller>();
        auto root = UIKit::UIViewController::make();
        auto driver = std::make_unique<UIKit::TestDriver>(root);
        const RR::Column due("Due", "Due", *RR::columnTypeAt(RR::ColumnTypes::date), RR::ColumnProperty{},
                             std::nullopt, std::nullopt, RR::ColumnAccessType::report);
        auto screen = SearchRouter::createModule(SearchModel(std::nullopt, {due}, {}, nullptr, std::nullopt),
                                                 caller, std::nullopt, RR::ColumnAccessType::report);
        root->present(UIKit::UIViewController::make<ParentNavigationController>(screen), false);
        driver->advance(1);
        ASSERT_TRUE(driver->tapRow("Due"));
        driver->advance(1);
        auto condition = std::dynamic_pointer_cast<ConditionViewController>(driver->topViewController());
        ASSERT_TRUE(condition);
        ConditionValueTextField* field = nullptr;
        for (const auto& cell : condition->tableView()->visibleCells())
            if (auto* value = dynamic_cast<ConditionValueCell*>(cell.get()); value && !field)
                field = value->textField().get();
        ASSERT_TRUE(field);
        const std::string picked = field->text();
        (void)driver->typeInto(*field, written.text);
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
        driver->advance(1);
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
        driver->advance(1);
        ++tally.generated;
        ASSERT_EQ(caller->applied.size(), 1u);
        const auto& searched = caller->applied.back().searchedColumns;
        if (searched.size() == 1 &&
            searched.front().condition().valueStrings() == std::vector<std::string>{picked}) {
            ++tally.untaken;
        } else {
            ++tally.changed;
            ADD_FAILURE() << "\"" << written.text << "\" (" << written.how << ") typed at the picked date "
                          << picked << " changed the search";
        }
    }
    trialfigures::print("date search trial (phone)", figures);
}

}  // namespace numbersearchtrial
