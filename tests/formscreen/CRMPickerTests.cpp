// The CRM record picker, its record preview and the record pager, opened
// through the form's router as a person taps an integration field: pages
// and searches asked of the owner and answered through the router, the
// "Users" module picked in the list, other modules chosen in the pager.
#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordCell.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordHeaderView.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordViewController.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPageViewController.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CrmChoiceSelectionViewController.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace formscreen {
namespace {

namespace rr = RIRavaRodidirov;
using plexora::CRMRecordViewModel;
using plexora::CRMViewModel;
using plexora::FormViewMode;
using plexora::LoadMore;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string ids(const CRMViewModel& model) {
    std::string out;
    for (const auto& record : model.records) out += (out.empty() ? "" : ",") + record.id;
    return out;
}

// The owner the CRM screens report to.
class CRMOwner final : public plexora::CRMChoiceRecordPageDelegate {
public:
    FormViewMode mode = FormViewMode::compact;
    std::vector<std::string> log;

    FormViewMode viewMode() const override { return mode; }
    void selectedCRMChoice(std::size_t index, const CRMViewModel& model) override {
        log.push_back("select " + std::to_string(index) + " of [" + ids(model) + "]");
    }
    void deSelectedCRMChoice(const CRMRecordViewModel& record, const CRMViewModel&) override {
        log.push_back("deselect " + record.id);
    }
    void fetchCRMChoices(int start, const CRMViewModel& model) override {
        log.push_back("page @" + std::to_string(start) + " of " + model.linkName());
    }
    void fetchCRMSearchChoices(int start, const CRMViewModel& model, const std::string& text) override {
        log.push_back("search '" + text + "' @" + std::to_string(start) + " holding " +
                      std::to_string(model.records.size()));
    }
    void fetchCRMChoice(const std::string& id, const CRMViewModel&) override {
        log.push_back("details " + id);
    }
};

rr::CRMFieldValue record(const std::string& id, const std::string& name,
                         std::vector<rr::Choice> values = {}) {
    return {name, id, std::move(values), rr::ModuleType::contacts};
}

std::vector<rr::CRMFieldValue> numbered(int from, int to) {
    std::vector<rr::CRMFieldValue> out;
    for (int i = from; i <= to; ++i)
        out.push_back(record("r" + std::to_string(i), "Record " + std::to_string(i)));
    return out;
}

class CRMPickerTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        root = UIKit::UIViewController::make();
        showOnStack(root);
        router = std::make_shared<plexora::FormRouter>();
        router->setViewController(root);
    }

    CRMViewModel model(std::vector<rr::CRMFieldValue> records,
                       rr::ModuleType module = rr::ModuleType::contacts,
                       std::optional<rr::CRMFieldValue> value = std::nullopt) {
        rr::FieldBase base;
        base.linkName = "contact";
        base.displayName = "Contact";
        rr::CRMField field(base);
        field.moduleType = module;
        field.fetchedValues = std::move(records);
        field.value = std::move(value);
        return CRMViewModel(field);
    }
    // Taps the field: the router opens the picker (or the field's record).
    void open(const CRMViewModel& viewModel) {
        router->presentCRMChoiceController(viewModel, nullptr, owner);
        advance(1);
    }
    std::shared_ptr<UIKit::UINavigationController> stack() { return driver->visibleNavigationController(); }
    std::shared_ptr<plexora::CrmChoiceSelectionViewController> picker() {
        auto nav = stack();
        if (!nav) return nullptr;
        for (const auto& screen : nav->viewControllers())
            if (auto found = std::dynamic_pointer_cast<plexora::CrmChoiceSelectionViewController>(screen))
                return found;
        return nullptr;
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto screen = picker();
        if (!screen) return {"(no picker)"};
        auto& table = *screen->tableView();
        for (long row = 0; row < table.numberOfRows(0); ++row) {
            auto cell = table.cellForRow(UIKit::IndexPath::forRow(row, 0));
            if (!cell) cell = screen->cellForRow(table, UIKit::IndexPath::forRow(row, 0));
            if (cell->reuseIdentifier() == plexora::CrmChoiceSelectionViewController::loaderIdentifier)
                out.push_back("(loading)");
            else
                out.push_back(
                    cell->textLabel()->text() +
                    (cell->accessoryType() == UIKit::UITableViewCellAccessoryType::checkmark ? " *" : ""));
        }
        return out;
    }
    testing::AssertionResult tapRow(long row) {
        auto screen = picker();
        if (!screen) return testing::AssertionFailure() << "no picker";
        auto result = driver->tapCell(*screen->tableView(), 0, row);
        advance(1);
        if (result) return testing::AssertionSuccess();
        return testing::AssertionFailure() << result.message();
    }
    void typeSearch(const std::string& text) {
        // The bar heads the list: a person scrolls up to it.
        ASSERT_TRUE(driver->scrollToTop(*picker()->tableView()));
        auto& bar = *picker()->searchController()->searchBar();
        auto cleared = driver->clearText(bar.searchTextField());
        ASSERT_TRUE(cleared) << cleared.message() << driver->dump();
        if (!text.empty()) {
            ASSERT_TRUE(driver->typeInto(bar.searchTextField(), text));
        }
    }
    // The owner's answer to a page, as the form hands it back: the page in
    // the field's records.
    void answerPage(CRMViewModel held, const std::vector<rr::CRMFieldValue>& page) {
        for (const auto& value : page) held.records.emplace_back(value, held.moduleType);
        const auto size = static_cast<std::size_t>(rr::CoreConstants::crmChoiceFetchLimit);
        held.loadMore =
            !page.empty() && held.records.size() % size == 0 ? LoadMore::canLoad : LoadMore::loaded;
        router->loadedCRMChoices(path, held, plexora::FieldViewModel());
        advance(1);
    }
    void answerSearch(CRMViewModel held, const std::vector<rr::CRMFieldValue>& page,
                      const std::string& text) {
        held.records.clear();
        for (const auto& value : page) held.records.emplace_back(value, held.moduleType);
        held.loadMore = LoadMore::loaded;
        router->loadedCRMSearchChoices(path, held, text, plexora::FieldViewModel());
        advance(1);
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<plexora::FormRouter> router;
    std::shared_ptr<CRMOwner> owner = std::make_shared<CRMOwner>();
    const FieldAccessPath path = FieldAccessPath::field("contact");
};

// --- The picker ----------------------------------------------------------------------------------

TEST_F(CRMPickerTest, AFieldWithoutRecordsOpensLoadingAndAsksForPageZeroAndAnEmptyAnswerSaysSo) {
    open(model({}));
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->title(), "Contact");
    EXPECT_TRUE(picker()->showsContentLoader());
    EXPECT_THAT(owner->log, ElementsAre("page @0 of contact"));

    answerPage(model({}), {});
    EXPECT_FALSE(picker()->showsContentLoader());
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(picker()->contentMessage(), "No data available.");

    // A page for another field changes nothing.
    auto other = model({});
    other.fieldBase.linkName = "account";
    router->loadedCRMChoices(path, other, plexora::FieldViewModel());
    EXPECT_THAT(rows(), IsEmpty());
}

TEST_F(CRMPickerTest, TheSearchBarShowsFromElevenRecords) {
    for (const auto& [count, bar] : std::vector<std::pair<int, bool>>{{10, false}, {11, true}}) {
        SCOPED_TRACE(count);
        open(model(numbered(1, count)));
        ASSERT_TRUE(picker());
        EXPECT_EQ(picker()->hasSearchBar(), bar);
        EXPECT_EQ(rows().size(), static_cast<std::size_t>(count));
        picker()->dismiss(false);
        advance(1);
    }
}

TEST_F(CRMPickerTest, WithEveryRecordHereTypingFiltersAtOnceAndAnEmptyTextRestoresAll) {
    open(model({record("a", "Abbot"), record("b", "Cabin"), record("c", "Delta"), record("d", "Éabé"),
                record("e", "Eve"), record("f", "Fox"), record("g", "Grab"), record("h", "Hal"),
                record("i", "Ivy"), record("j", "Jay"), record("k", "Kay")}));
    ASSERT_TRUE(picker()->hasSearchBar());
    typeSearch("AB");
    EXPECT_THAT(rows(), ElementsAre("Abbot", "Cabin", "Éabé", "Grab"));
    EXPECT_THAT(owner->log, IsEmpty());
    typeSearch("zz");
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(picker()->contentMessage(), "No data available.");
    typeSearch("");
    EXPECT_EQ(rows().size(), 11u);
    EXPECT_EQ(picker()->contentMessage(), std::nullopt);
}

TEST_F(CRMPickerTest, WithMoreOnTheServerTheSearchButtonAsksAndOnlyTheCurrentTextsAnswerShows) {
    auto held = model(numbered(1, 20));
    held.loadMore = LoadMore::canLoad;
    open(held);
    typeSearch("ab");
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(picker()->contentMessage(), "Tap search to search");
    EXPECT_THAT(owner->log, IsEmpty());

    ASSERT_TRUE(picker()->searchController()->searchBar()->tapSearchButton());
    EXPECT_THAT(owner->log, ElementsAre("search 'ab' @0 holding 20"));
    // The text changed before the answer came: the answer is dropped.
    typeSearch("abc");
    ASSERT_TRUE(picker()->searchController()->searchBar()->tapSearchButton());
    answerSearch(held, {record("x", "Old ab")}, "ab");
    EXPECT_THAT(rows(), IsEmpty());
    answerSearch(held, {record("y", "Crabcake"), record("z", "Abc Ltd")}, "abc");
    EXPECT_THAT(rows(), ElementsAre("Crabcake", "Abc Ltd"));

    // Clearing the text brings every record back, not an empty table.
    typeSearch("");
    EXPECT_EQ(rows().size(), 21u);  // 20 records and the loading row
    EXPECT_EQ(picker()->contentMessage(), std::nullopt);
}

TEST_F(CRMPickerTest, UsersArePickedInTheListAndTheChosenOneCarriesTheCheckMark) {
    const auto users = std::vector<rr::CRMFieldValue>{record("u1", "Ann"), record("u2", "Ben")};
    open(model(users, rr::ModuleType::users, record("u1", "Ann")));
    ASSERT_TRUE(picker());
    EXPECT_THAT(rows(), ElementsAre("Ann *", "Ben"));
    ASSERT_TRUE(tapRow(1));
    EXPECT_THAT(owner->log, ElementsAre("select 1 of [u1,u2]"));
    EXPECT_FALSE(picker());  // closed

    // Tapping the chosen user clears the field and closes too.
    owner->log.clear();
    open(model(users, rr::ModuleType::users, record("u2", "Ben")));
    EXPECT_THAT(rows(), ElementsAre("Ann", "Ben *"));
    ASSERT_TRUE(tapRow(1));
    EXPECT_THAT(owner->log, ElementsAre("deselect u2"));
    EXPECT_FALSE(picker());
}

TEST_F(CRMPickerTest, AnotherModulesRowOpensThePagerOnThatRecordOfTheFullList) {
    auto records = numbered(1, 11);
    records[2].displayText = "Smith";
    records[6].displayText = "Smithers";
    records[9].displayText = "Goldsmith";
    open(model(records));
    EXPECT_THAT(rows(), ::testing::Not(::testing::Contains(::testing::EndsWith(" *"))));
    typeSearch("smith");
    ASSERT_EQ(rows().size(), 3u);
    ASSERT_TRUE(tapRow(2));
    auto nav = stack();
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto pager =
        std::dynamic_pointer_cast<plexora::CRMChoiceRecordPageViewController>(nav->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->title(), "Contact");
    EXPECT_EQ(pager->currentIndex(), 9);  // Goldsmith's place among all 11
    EXPECT_THAT(owner->log, ElementsAre("details r10"));
}

TEST_F(CRMPickerTest, AFailedPageKeepsTheLoadingRowWhichAsksAgainOnlyWhenItComesBackIntoView) {
    auto held = model(numbered(1, 40));
    held.loadMore = LoadMore::canLoad;
    open(held);
    auto& table = *picker()->tableView();
    ASSERT_TRUE(driver->scrollToBottom(table));
    advance(1);
    EXPECT_THAT(owner->log, ElementsAre("page @40 of contact"));

    router->failedToLoadCRMChoices(path, held, plexora::FieldViewModel());
    advance(1);
    ASSERT_TRUE(driver->scrollToBottom(table));
    advance(1);
    EXPECT_EQ(rows().back(), "(loading)");
    EXPECT_EQ(owner->log.size(), 1u);  // not asked again at once

    ASSERT_TRUE(driver->scrollToTop(table));
    ASSERT_TRUE(driver->scrollToBottom(table));
    advance(1);
    EXPECT_THAT(owner->log, ElementsAre("page @40 of contact", "page @40 of contact"));

    // A failed first page leaves no rows and says it failed, not that there is nothing.
    owner->log.clear();
    picker()->dismiss(false);
    advance(1);
    open(model({}));
    router->failedToLoadCRMChoices(path, model({}), plexora::FieldViewModel());
    advance(1);
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(picker()->contentMessage(), "An error occurred. Please try again.");
}

// A page asked for joins the rows after the held ones, each record once; an
// answer that does not follow them (a workflow replaced the records) is
// listed as it stands.
TEST_F(CRMPickerTest, APageJoinsTheRowsOnceAndAReplacedListIsListedAfresh) {
    auto held = model(numbered(1, 20));
    held.loadMore = LoadMore::canLoad;
    open(held);
    ASSERT_TRUE(driver->scrollToBottom(*picker()->tableView()));
    advance(1);
    ASSERT_THAT(owner->log, ElementsAre("page @20 of contact"));
    answerPage(held, numbered(21, 40));
    auto listed = rows();
    ASSERT_EQ(listed.size(), 41u);
    EXPECT_EQ(listed[19], "Record 20");
    EXPECT_EQ(listed[20], "Record 21");
    EXPECT_EQ(listed[39], "Record 40");
    EXPECT_EQ(listed[40], "(loading)");

    auto replaced = model({record("n1", "Nadia"), record("n2", "Noor")});
    replaced.loadMore = LoadMore::loaded;
    router->loadedCRMChoices(path, replaced, plexora::FieldViewModel());
    advance(1);
    EXPECT_THAT(rows(), ElementsAre("Nadia", "Noor"));
}

TEST_F(CRMPickerTest, TheBarTakesOneTapRecogniserHoweverOftenThePickerAppears) {
    open(model(numbered(1, 3)));
    auto nav = stack();
    const auto before = nav->navigationBar().gestureRecognizers().size();
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(driver->tapBack());
    advance(1);
    ASSERT_TRUE(tapRow(1));
    ASSERT_TRUE(driver->tapBack());
    advance(1);
    EXPECT_EQ(picker().get(), nav->topViewController().get());
    EXPECT_EQ(nav->navigationBar().gestureRecognizers().size(), before);
}

// --- The pager and the preview -----------------------------------------------------------------

TEST_F(CRMPickerTest, ThePagerTurnsThroughTheLoadedRecordsAndSelectsTheOneOnScreen) {
    auto records = numbered(1, 5);
    for (auto& value : records) value.keyvaluePairs = {{"Phone", "555"}};
    open(model(records));
    ASSERT_TRUE(tapRow(0));
    auto pager =
        std::dynamic_pointer_cast<plexora::CRMChoiceRecordPageViewController>(stack()->topViewController());
    ASSERT_TRUE(pager);
    auto& first = *pager->viewControllers().front();
    EXPECT_FALSE(pager->viewControllerBefore(*pager, first));
    EXPECT_FALSE(pager->simulatePageBack());

    ASSERT_TRUE(pager->simulatePageForward());
    advance(1);
    EXPECT_EQ(pager->currentIndex(), 1);
    auto page =
        std::dynamic_pointer_cast<plexora::CRMChoiceRecordViewController>(pager->viewControllers().front());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->recordId(), "r2");
    EXPECT_EQ(page->headerView()->label()->text(), "2 of 5");
    EXPECT_FALSE(page->navigationItem().rightBarButtonItem());  // no deselect on a page

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pager->simulatePageForward());
        advance(1);
    }
    EXPECT_EQ(pager->currentIndex(), 4);
    EXPECT_FALSE(pager->viewControllerAfter(*pager, *pager->viewControllers().front()));

    pager->selectRecord();
    advance(1);
    EXPECT_THAT(owner->log, ElementsAre("select 4 of [r1,r2,r3,r4,r5]"));
    EXPECT_FALSE(driver->presentedController());  // the whole picker closed
}

TEST_F(CRMPickerTest, APagersPageWithoutValuesGetsTheAnswerItAskedFor) {
    open(model(numbered(1, 2)));
    ASSERT_TRUE(tapRow(1));
    EXPECT_THAT(owner->log, ElementsAre("details r2"));
    auto pager =
        std::dynamic_pointer_cast<plexora::CRMChoiceRecordPageViewController>(stack()->topViewController());
    ASSERT_TRUE(pager);
    auto page =
        std::dynamic_pointer_cast<plexora::CRMChoiceRecordViewController>(pager->viewControllers().front());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tableView()->numberOfRows(0), 0);

    // An answer for a record no page shows goes nowhere; the asked one fills the page.
    const CRMRecordViewModel other(record("r9", "Record 9", {{"Phone", "1"}}), rr::ModuleType::contacts);
    router->loadedCRMChoice(other, "r9", path, plexora::FieldViewModel());
    EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
    const CRMRecordViewModel details(
        record("r2", "Record 2", {{"Mobile_Phone", "555 0100"}, {"City", "Pune"}}), rr::ModuleType::contacts);
    router->loadedCRMChoice(details, "r2", path, plexora::FieldViewModel());
    advance(1);
    ASSERT_EQ(page->tableView()->numberOfRows(0), 2);
    auto cell = std::dynamic_pointer_cast<plexora::CRMChoiceRecordCell>(
        page->tableView()->cellForRow(UIKit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->leftLabel()->text(), "Mobile Phone");
    EXPECT_EQ(cell->rightTextView()->text(), "555 0100");
    EXPECT_FALSE(cell->rightTextView()->isEditable());
}

TEST_F(CRMPickerTest, AFieldsValueOpensItsRecordWithADeselectButton) {
    open(model(numbered(1, 3), rr::ModuleType::contacts, record("r2", "Record 2")));
    auto nav = stack();
    ASSERT_TRUE(nav);
    auto preview =
        std::dynamic_pointer_cast<plexora::CRMChoiceRecordViewController>(nav->topViewController());
    ASSERT_TRUE(preview);
    EXPECT_THAT(owner->log, ElementsAre("details r2"));
    EXPECT_TRUE(preview->showsContentLoader());
    // The details fail: the loader goes and the error shows.
    router->failedToLoadCRMChoice("r2", Base::makeError<Base::GenericError>(std::string("CRM down")), path,
                                  plexora::FieldViewModel());
    advance(1);
    EXPECT_THAT(texts(), ::testing::Contains("An error occurred. Please try again."));
    EXPECT_FALSE(preview->showsContentLoader());

    ASSERT_TRUE(driver->tapBarButton("Deselect"));
    advance(1);
    EXPECT_THAT(owner->log, ElementsAre("details r2", "deselect r2"));
    EXPECT_FALSE(driver->presentedController());
}

TEST_F(CRMPickerTest, ThePreviewsRowsFormOneCardInTheWideLayoutOnly) {
    struct Case {
        FormViewMode mode;
        std::size_t values;
        std::vector<plexora::MaskType> masks;
        double footer;
    };
    using plexora::MaskType;
    const std::vector<Case> cases = {
        {FormViewMode::regular, 3, {MaskType::top, MaskType::none, MaskType::bottom}, 10},
        {FormViewMode::regular, 1, {MaskType::topBottom}, 10},
        {FormViewMode::compact, 3, {MaskType::none, MaskType::none, MaskType::none}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        owner->mode = c.mode;
        std::vector<rr::Choice> values;
        for (std::size_t i = 0; i < c.values; ++i) values.push_back({"Key" + std::to_string(i), "v"});
        open(model({}, rr::ModuleType::contacts, record("r1", "One", values)));
        auto preview =
            std::dynamic_pointer_cast<plexora::CRMChoiceRecordViewController>(stack()->topViewController());
        ASSERT_TRUE(preview);
        std::vector<MaskType> masks;
        for (std::size_t row = 0; row < c.values; ++row) {
            auto cell = std::dynamic_pointer_cast<plexora::CRMChoiceRecordCell>(preview->cellForRow(
                *preview->tableView(), UIKit::IndexPath::forRow(static_cast<long>(row), 0)));
            ASSERT_TRUE(cell);
            masks.push_back(cell->maskType());
            EXPECT_EQ(cell->separator()->isHidden(), c.mode == FormViewMode::compact);
        }
        EXPECT_EQ(masks, c.masks);
        EXPECT_EQ(preview->tableView()->tableFooterView()->frame().size.height, c.footer);
        preview->dismiss(false);
        advance(1);
    }
    EXPECT_THAT(owner->log, IsEmpty());  // every record came with its values
}

TEST_F(CRMPickerTest, ARowsBorderRoundsTheCardsOuterCornersTenPointsIn) {
    auto cell = UIKit::UIView::make<plexora::CRMChoiceRecordCell>(UIKit::UITableViewCellStyle::default_, "c");
    cell->setFrame({0, 0, 320, 44});
    cell->layoutIfNeeded();
    // Without a delegate the cell draws as in the wide layout.
    EXPECT_EQ(cell->viewMode(), FormViewMode::regular);
    cell->reloadBorders(plexora::MaskType::topBottom, FormViewMode::regular);
    ASSERT_TRUE(cell->maskBorder()->path());
    const auto card = cell->maskBorder()->path()->bounds();
    EXPECT_EQ(card.origin.x, 10);
    EXPECT_EQ(card.size.width, 300);
    EXPECT_EQ(cell->maskBorder()->path()->shape(), "roundedRect");

    // Narrow: a bottom line from 20 to 310, no vertical separator.
    cell->reloadBorders(plexora::MaskType::none, FormViewMode::compact);
    const auto line = cell->maskBorder()->path()->bounds();
    EXPECT_EQ(line.origin.x, 20);
    EXPECT_EQ(line.origin.x + line.size.width, 310);
    EXPECT_EQ(line.size.height, 0);
    EXPECT_TRUE(cell->separator()->isHidden());
}

}  // namespace
}  // namespace formscreen
