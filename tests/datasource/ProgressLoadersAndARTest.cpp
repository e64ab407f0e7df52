/*
 * Drives the data source's progress, loader, location and AR updates, comparing what each call
 * answers with the state it leaves behind, then runs the table's batch updates with and without
 * animation. The data source tests load a form, update by path and read the answer as the place of
 * the cell to redraw, which is empty when no shown cell is concerned. A path into a sub-form row
 * answers with the place of the sub-form's own cell, while the state itself is kept in the row's
 * record or, for AR sets, in the template.
 */
#include <gtest/gtest.h>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/DataSource/UITableView+BatchUpdates.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "UIKit/UITableView.h"
#include "support/RuntimeFixture.h"

using namespace dstest;

namespace {

using Progress = DataSourceTest;
using ARChanges = DataSourceTest;

// Image "Shown" and hidden image "Hidden", the dropdown Pick, and the
// sub-form Rows whose rows hold an AR field.
Form progressForm() {
    auto rows = subForm("Rows", {std::make_shared<ARField>(at("Scene"))});
    rows->appendEntry(SubFormEntry{"r1", {}, {}, {}});
    Form f = sampleForm();
    // Hidden is left out of the table but stays in the base library, so a test can tell an update
    // that was stored from one that has a cell to redraw.
    return Form({std::make_shared<ImageField>(at("Shown")), std::make_shared<ImageField>(at("Hidden", 1, true)),
                 f.getField("Pick"), f.getField("A"), std::make_shared<ARField>(at("Model")), rows});
}

Path scene(const std::string& entryId) { return Path::subFormField("Rows", entryId, "Scene"); }

}  // namespace

TEST_F(Progress, ProgressReachesShownMediaFieldsAndRows) {
    load(progressForm());
    auto shownPlace = dataSource->updateProgress(0.5f, Path::field("Shown"));
    EXPECT_TRUE(shownPlace);
    EXPECT_EQ(shown("Shown").as<ImageViewModel>()->progress, 0.5f);
    EXPECT_EQ(baseAs<ImageViewModel>("Shown").progress, 0.5f);

    // An empty answer does not mean the update was dropped: the hidden field keeps 0.25 in the
    // base library, with no cell to redraw.
    EXPECT_FALSE(dataSource->updateProgress(0.25f, Path::field("Hidden")));
    EXPECT_EQ(baseAs<ImageViewModel>("Hidden").progress, 0.25f);
    EXPECT_FALSE(dataSource->updateProgress(0.25f, Path::field("A")));

    // The negative value is kept as given, and the row answers with the cell of Rows, since the
    // table places the sub-form and not its rows.
    auto rowPlace = dataSource->updateProgress(-1, scene("r1"));
    EXPECT_EQ(rowPlace, dataSource->shownPosition(Path::field("Rows")));
    // A row's progress is keyed by the full path, entry id included, so the same field in two rows
    // has two entries.
    EXPECT_EQ(subFormRows().records[0].progressInfo.at(scene("r1")), -1);
    EXPECT_EQ(shown("Rows").as<SubFormViewModel>()->records[0].progressInfo.at(scene("r1")), -1);
}

TEST_F(Progress, LoadersOnFieldsChoicesAndRows) {
    load(progressForm());
    // With a choice key both the field and that one choice are marked as loading; the loop below
    // checks that the other choices are not.
    auto places = dataSource->reloadPositionsAfterChangingLoader(Path::field("Pick"), std::string("b"), true);
    ASSERT_EQ(places.size(), 1u);
    const auto& pick = *shown("Pick").as<RadioDropDownViewModel>();
    EXPECT_TRUE(pick.fieldBase.isLoading);
    for (const auto& model : pick.manager.models) EXPECT_EQ(model.isLoading, model.key == "b") << model.key;

    // Without a key only the field's own flag is cleared. Choice b, at index 1, goes on loading,
    // so a loader started with a key is not ended by a call without one.
    dataSource->reloadPositionsAfterChangingLoader(Path::field("Pick"), std::nullopt, false);
    EXPECT_FALSE(shown("Pick")->fieldBase.isLoading);
    EXPECT_TRUE(baseAs<RadioDropDownViewModel>("Pick").manager.models[1].isLoading);

    auto row = dataSource->reloadPositionsAfterChangingLoader(scene("r1"), std::string("tag"), true);
    ASSERT_EQ(row.size(), 1u);
    // For a row the string is stored as the tag beside the flag, and the sub-form's own loading
    // flag stays off.
    const auto& info = subFormRows().records[0].loadingInfo.at(scene("r1"));
    EXPECT_TRUE(info.loading);
    EXPECT_EQ(info.tagId, "tag");
    EXPECT_FALSE(subFormRows().fieldBase.isLoading);

    EXPECT_TRUE(dataSource->reloadPositionsAfterChangingLoader(Path::field("Hidden"), std::nullopt, true).empty());
    EXPECT_TRUE(baseAs<ImageViewModel>("Hidden").fieldBase.isLoading);
}

TEST_F(Progress, LocationLoaderOnlyOnAddressFields) {
    // Where has coordinates and both capture flags set and gets a location indicator; Plain has
    // none of these and gets no indicator.
    auto address = std::make_shared<AddressField>(at("Where"));
    address->subFieldList = {textSub(SubFieldType::addressLine1, "line1")};
    address->latitude = 1.0;
    address->longitude = 2.0;
    address->captureLocation = address->captureCoordinates = true;
    auto plain = std::make_shared<AddressField>(at("Plain"));
    load(Form({address, plain, nameField("Full")}));
    // Without an indicator there is nothing to set, but the cell is answered.
    EXPECT_TRUE(dataSource->updateLocationLoading(true, Path::field("Plain")));
    EXPECT_FALSE(baseAs<AddressViewModel>("Plain").locationIndicatorInfo());
    // The path names a sub-field, yet the indicator that starts loading belongs to the whole
    // address.
    EXPECT_TRUE(dataSource->updateLocationLoading(true, Path::subField("Where", "line1")));
    ASSERT_TRUE(baseAs<AddressViewModel>("Where").locationIndicatorInfo());
    EXPECT_TRUE(baseAs<AddressViewModel>("Where").locationIndicatorInfo()->loading);
    EXPECT_FALSE(dataSource->updateLocationLoading(true, Path::field("Full")));
    // This form holds no Rows, so the path leads to no field and the answer is empty.
    EXPECT_FALSE(dataSource->updateLocationLoading(true, Path::subFormField("Rows", "r1", "Where2")));
}

TEST_F(ARChanges, ModelSetsAndChosenModel) {
    load(progressForm());
    std::vector<ARSet> sets{ARSet{"Furniture", {ARModel{"m1", "Chair", "chair.usdz"}}}};
    EXPECT_TRUE(dataSource->updateARSets(Path::field("Model"), sets));
    EXPECT_EQ(baseAs<ARViewModel>("Model").arLibrary, sets);

    // In a sub-form the sets go into the template all rows share.
    EXPECT_EQ(dataSource->updateARSets(scene("r1"), sets), dataSource->shownPosition(Path::field("Rows")));
    // No row has the entry id "any", and still the sets are found: the lookup of a row's field
    // ends in the template, whichever row is named.
    EXPECT_EQ(dataSource->getViewModel(scene("any")).as<ARViewModel>()->arLibrary, sets);
    EXPECT_FALSE(dataSource->updateARSets(Path::subFormSubField("Scene", "Rows", "r1", "x"), sets));
    EXPECT_FALSE(dataSource->updateARSets(Path::field("A"), sets));

    ARModel chair{"m1", "Chair", "chair.usdz"};
    std::vector<ARTag> tags{ARTag{"t1", "Leg"}, ARTag{"t2", "Seat"}};
    EXPECT_TRUE(dataSource->updateARChanges(Path::field("Model"), chair, tags));
    EXPECT_EQ(baseAs<ARViewModel>("Model").model, chair);
    // Vectors compare in order, so t2, t1 differs from t1, t2. An update that took a mere change
    // of order for no change would fail here.
    std::vector<ARTag> reversed{tags[1], tags[0]};
    dataSource->updateARChanges(Path::field("Model"), chair, reversed);
    EXPECT_EQ(baseAs<ARViewModel>("Model").annotation, reversed);
    // Removing the model still answers the cell to redraw.
    EXPECT_TRUE(dataSource->updateARChanges(Path::field("Model"), std::nullopt, {}));
    // The model is already gone, and the repeated removal still answers with the cell.
    EXPECT_TRUE(dataSource->updateARChanges(Path::field("Model"), std::nullopt, {}));
    EXPECT_EQ(baseAs<ARViewModel>("Model").model, std::nullopt);
}

// Needs the UI runtime but no form, hence not the data source fixture.
class BatchUpdates : public RuntimeFixture {};

TEST_F(BatchUpdates, WithoutAnimationAnimationsAreOffOnlyUntilTheBatchEnds) {
    auto table = UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect{0, 0, 320, 480});
    struct Case {
        const char* name;
        bool animated;
        bool withUpdates;
        bool withCompletion;
    };
    const Case cases[] = {{"plain", false, true, true},
                          {"no completion", false, true, false},
                          {"no updates", false, false, true},
                          {"animated", true, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both stay empty unless their block runs. An empty optional equals neither true nor
        // false, so the check on the updates also fails if they never ran.
        std::optional<bool> enabledDuringUpdates;
        std::optional<bool> finished;
        std::function<void()> updates;
        if (k.withUpdates) updates = [&] { enabledDuringUpdates = UIKit::UIView::areAnimationsEnabled(); };
        std::function<void(bool)> completion;
        if (k.withCompletion) completion = [&](bool done) { finished = done; };
        // A block the case leaves out is passed as an empty function. The blocks capture locals of
        // this pass by reference, and pump() runs before those go out of scope, so a completion
        // that comes after the call can still be seen.
        plexora::batchUpdates(*table, updates, completion, k.animated);
        pump();
        if (k.withUpdates) {
            EXPECT_EQ(enabledDuringUpdates, k.animated);
        }
        if (k.withCompletion) {
            EXPECT_TRUE(finished.has_value());
        }
        // The setting belongs to the view class and not to this table, so leaving it off would
        // carry over into the next case. It is checked even where no updates or no completion were
        // given.
        EXPECT_TRUE(UIKit::UIView::areAnimationsEnabled());
    }
}
