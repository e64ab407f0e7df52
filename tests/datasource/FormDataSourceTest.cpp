/*
 * Loads forms into a FormDataSource through the shared DataSourceTest fixture and compares what it
 * reports with link names, paths and numbers worked out by hand. One reload fills two libraries, a
 * base one that keeps hidden fields and a filtered one that drops them, along with the on-load
 * scan and capture lists. The tests read these through path lookups, table queries and row
 * records, so a form has to be loaded first. Some answers also depend on the presenter, whose mode
 * the tests change or whose lifetime they end.
 */
#include <gtest/gtest.h>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Foundation/IndexPath.h"

using namespace dstest;

namespace {

// The arguments are the conditions the tests vary: capture, inputType and disabled decide about
// the on-load list, source about downloads. With the defaults the field is enabled and shown but
// has no source path, so downloadInfo leaves it out.
std::shared_ptr<ImageField> image(std::string linkName, bool capture, int inputType = 1, bool disabled = false,
                                  std::optional<std::string> source = std::nullopt, bool hidden = false) {
    auto f = std::make_shared<ImageField>(at(std::move(linkName), 1, hidden));
    f->cameraProperties.captureOnLoad = capture;
    f->inputType = inputType;
    f->mutableBase().isDisabled = disabled;
    f->value.sourcePath = std::move(source);
    return f;
}

std::shared_ptr<SingleLineField> scanned(std::string linkName, bool scan, bool readOnly = false) {
    auto f = std::make_shared<SingleLineField>(at(std::move(linkName)));
    f->inputProperties.scanOnLoad = scan;
    f->mutableBase().isReadOnly = readOnly;
    return f;
}

// Names keep the order of the list, so comparisons check order as well as content. Each entry is
// dereferenced, so the list must hold no empty view model.
std::vector<std::string> linkNames(const std::vector<FieldViewModel>& vms) {
    std::vector<std::string> out;
    for (const auto& vm : vms) out.push_back(vm->linkName());
    return out;
}

}  // namespace

TEST_F(DataSourceTest, ReloadBuildsBothLibrariesAndCopiesTheFormsFlags) {
    Form f = sampleForm();
    f = changed<SingleLineField>(f, "B", [](auto& b) { b.mutableBase().isHidden = true; });
    f.isDraftsEnabled = true;
    f.isCardScannerEnabled = true;
    load(f);
    // A sub-form stands in a section of its own.
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(formtest::rows(dataSource->baseViewModel()), (Rows{{"A", "Pick", "Many", "Full"}, {"B"}, {"Rows"}}));
    // Hiding B empties its section but does not remove it, so Rows is section 2 in both libraries
    // and section indexes stay comparable.
    EXPECT_EQ(formtest::rows(dataSource->filteredViewModelLibrary()),
              (Rows{{"A", "Pick", "Many", "Full"}, {}, {"Rows"}}));
    EXPECT_TRUE(dataSource->isDraftsAvailable());
    EXPECT_TRUE(dataSource->isCardScannerEnabled());
}

TEST_F(DataSourceTest, ScanAndCaptureOnLoadListsHoldOnlyFieldsThatCanAct) {
    // S1, I1 and I5 qualify. S2 and I4 lack the flag, S3 is read-only, I2 has inputType 0 and I3
    // is disabled, so each drops out for a single reason.
    Form f({scanned("S1", true), scanned("S2", false), scanned("S3", true, true), image("I1", true),
            image("I2", true, 0), image("I3", true, 1, true), image("I4", false), image("I5", true, 2)});
    load(f);
    EXPECT_EQ(linkNames(dataSource->onLoadScanFieldViewModels()), (std::vector<std::string>{"S1"}));
    EXPECT_EQ(linkNames(dataSource->onLoadImageFieldViewModels()), (std::vector<std::string>{"I1", "I5"}));

    // With either access type the same form gives empty lists, although S1, I1 and I5 qualified
    // above. A new data source per pass keeps entries of the earlier load out of the result.
    for (auto access : {FormAccessType::editRecord, FormAccessType::bulkEdit}) {
        auto fresh = std::make_shared<FormDataSource>(FormUIMode::normal, presenter);
        Form edited = f;
        edited.accessType = access;
        fresh->reload(edited, {}, FormUIMode::normal, presenter);
        EXPECT_TRUE(fresh->onLoadScanFieldViewModels().empty());
        EXPECT_TRUE(fresh->onLoadImageFieldViewModels().empty());
    }
}

TEST_F(DataSourceTest, FinishingACaptureRemovesOnlyTheFirstEntryOfThatField) {
    load(Form({image("I1", true), image("I5", true, 2)}));
    dataSource->setImageInitialCapturingCompleted(*base("I1"));
    EXPECT_EQ(linkNames(dataSource->onLoadImageFieldViewModels()), (std::vector<std::string>{"I5"}));
    // A field that is not in the list leaves it unchanged.
    auto other = SingleLineViewModel(SingleLineField(at("Nope")));
    dataSource->setImageInitialCapturingCompleted(other);
    EXPECT_EQ(linkNames(dataSource->onLoadImageFieldViewModels()), (std::vector<std::string>{"I5"}));
}

TEST_F(DataSourceTest, PathsResolveToFieldsSectionsCompositesAndSubFormTemplates) {
    load();
    EXPECT_NE(base("Top").as<SectionFieldViewModel>(), nullptr);
    EXPECT_NE(dataSource->getViewModel(Path::subField("Full", "last")).as<NameViewModel>(), nullptr);
    // The lookup goes by sub-form and field name and yields the template field, so the row id can
    // be arbitrary.
    FieldViewModel qty = dataSource->getViewModel(Path::subFormField("Rows", "any-row", "Qty"));
    ASSERT_TRUE(qty);
    EXPECT_EQ(qty->linkName(), "Qty");
    // An unknown sub-form, a section used as if it were a sub-form and an unknown field each give
    // an empty view model.
    EXPECT_FALSE(dataSource->getViewModel(Path::subFormField("Nope", "r1", "Qty")));
    EXPECT_FALSE(dataSource->getViewModel(Path::subFormField("Top", "r1", "Qty")));
    EXPECT_FALSE(dataSource->getViewModel(Path::field("Nope")));
    // Both a path inside the sub-form and the sub-form's own path lead to it, while a plain field
    // gives nothing.
    EXPECT_TRUE(dataSource->getSubFormViewModel(Path::subFormField("Rows", "r1", "Qty")).as<SubFormViewModel>());
    EXPECT_TRUE(dataSource->getSubFormViewModel(Path::field("Rows")));
    EXPECT_FALSE(dataSource->getSubFormViewModel(Path::field("A")));
}

TEST_F(DataSourceTest, DownloadInfoListsFetchingMediaOfTheFormHiddenOnesIncluded) {
    // The row's image has a source path too, yet it is missing from the expected list, which
    // covers the form's own fields.
    auto rowsWithImage = subForm("Rows", {image("RowImage", false)});
    rowsWithImage->appendEntry(SubFormEntry{"r1", {{Path::subFormField("Rows", "r1", "RowImage"),
                                                    ImageFieldValue{{std::nullopt, std::nullopt, "x.png"}, {}}}},
                                            {}, {}});
    load(Form({image("Shown", false, 1, false, "a.png"), image("Hidden", false, 1, false, "b.png", true),
               image("Empty", false), rowsWithImage}));
    EXPECT_EQ(dataSource->downloadInfo(), (std::vector<Path>{Path::field("Shown"), Path::field("Hidden")}));

    // Among other fields and sections, some hidden, in the form's order.
    load(Form({text("A"), image("First", false, 1, false, "a.png"), section("Lower"), text("B"),
               image("Hidden", false, 1, false, "b.png", true), text("C"), image("Empty", false),
               section("Last"), image("Last", false, 1, false, "c.png")}));
    EXPECT_EQ(dataSource->downloadInfo(),
              (std::vector<Path>{Path::field("First"), Path::field("Hidden"), Path::field("Last")}));
}

TEST_F(DataSourceTest, TableQueriesAnswerFromTheShownLibrary) {
    load();
    using Foundation::IndexPath;
    // IndexPath takes the row first: (1, 0) is the second row of the first section.
    EXPECT_EQ(dataSource->cellForRowAtIndexPath(IndexPath(1, 0))->linkName(), "Pick");
    // A row past the end and then a section past the end: both give an empty view model, and
    // heights fall back to fixed values.
    EXPECT_FALSE(dataSource->cellForRowAtIndexPath(IndexPath(9, 0)));
    EXPECT_FALSE(dataSource->cellForRowAtIndexPath(IndexPath(0, 9)));
    EXPECT_EQ(dataSource->heightForRowAtIndexPath(IndexPath(0, 9)), automaticDimension);
    EXPECT_EQ(dataSource->estimatedHeightForRowAtIndexPath(IndexPath(0, 9), FormViewMode::compact), 44);
    EXPECT_EQ(dataSource->estimatedHeightForRowAtIndexPath(IndexPath(0, 9), FormViewMode::regular), 44);
    EXPECT_EQ(dataSource->estimatedHeightForHeader(0, FormViewMode::compact), 35);
    EXPECT_EQ(dataSource->estimatedHeightForHeader(0, FormViewMode::regular), 45);

    // Regular: the tallest column of the section, never below 44.
    double sum = 0;
    // Adds up the first column alone, so the expectation holds as long as no other column of this
    // section is taller.
    for (const auto& vm : dataSource->filteredViewModelLibrary().sections[0].columns[0])
        sum += vm->estimatedHeight(FormViewMode::regular);
    EXPECT_EQ(dataSource->estimatedHeightForRowAtIndexPath(IndexPath(0, 0), FormViewMode::regular),
              std::max(sum, 44.0));

    EXPECT_TRUE(dataSource->canFooterBeShown(0));
    EXPECT_TRUE(dataSource->canFooterBeShown(1));
    EXPECT_FALSE(dataSource->canFooterBeShown(2));
    // The mode is read from the presenter on each call, so the footer disappears without a reload.
    presenter->mode = FormViewMode::compact;
    EXPECT_FALSE(dataSource->canFooterBeShown(0));
    EXPECT_EQ(dataSource->viewMode(), FormViewMode::compact);
}

TEST_F(DataSourceTest, TheDataSourceDoesNotKeepItsPresenterAlive) {
    load();
    // A weak pointer does not own the presenter, so it expires on reset only if the data source
    // holds no strong reference. After that the queries fall back to no footer and compact mode.
    std::weak_ptr<FakeFormPresenter> gone = presenter;
    presenter.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(dataSource->canFooterBeShown(0));
    EXPECT_EQ(dataSource->viewMode(), FormViewMode::compact);
}

TEST_F(DataSourceTest, FirstChangeSetMarksWorkflowChoiceListsCompleteAndNotesRowChoices) {
    Form f = changed<SubFormField>(sampleForm(), "Rows", [](SubFormField& s) {
        s.updateEntry("r1", Path::subFormField("Rows", "r1", "Kind"), SingleSelectChoiceFieldValue{{c("x")}, c("x")});
    });
    auto kindPath = Path::subFormField("Rows", "r1", "Kind");
    // Paths and numbers pair up by position: Pick gets 21 and Many gets 10. That is why Pick ends
    // loaded while Many can still load more.
    load(f, changeSet(f, {Path::field("Pick"), Path::field("Many"), kindPath, Path::field("A")}, {21, 10, 21, 21}));
    EXPECT_EQ(baseAs<RadioDropDownViewModel>("Pick").loadMore, LoadMore::loaded);
    EXPECT_EQ(shown("Pick").as<RadioDropDownViewModel>()->loadMore, LoadMore::loaded);
    EXPECT_EQ(baseAs<CheckMultiSelectViewModel>("Many").loadMore, LoadMore::canLoad);
    const auto& record = subFormRows().records.at(0);
    // A choice inside a row is noted in that row's record under its full path, and at() throws if
    // the entry is missing.
    EXPECT_EQ(record.choiceInfo.at(kindPath), task(21));
    EXPECT_EQ(record.initialValues.count(kindPath), 1u);
}
