/*
 * Lays one stored sub-form row over a shared template of view models and checks what comes out.
 * The fixture builds the template from a mixed list of fields; a test then writes values and
 * per-path state such as errors, hidden flags and loaders into the record, calls row() to merge
 * the two, and reads the resulting view models by link name. A field whose value the row does not
 * supply, or supplies in the wrong type, goes on sharing the template's storage, and its state
 * entries are ignored. Since row() reads the record as it stands at the call, record changes have
 * to come first.
 */
#include <gtest/gtest.h>

#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "LibraryTestSupport.h"
#include "RIRavaRodidirov/Form/URLUtil.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using namespace formtest;

namespace {

// The fixture gives its record the same row id, "r1", so these paths and the record name one row.
FieldAccessPath rowPath(const std::string& field) {
    return FieldAccessPath::subFormField("F", "r1", field);
}
// Mind the argument order: the composite field comes first here, while subFormField takes the
// sub-form first. subPath("addr", "l1") is the line "l1" inside the address of row r1.
FieldAccessPath subPath(const std::string& field, const std::string& sub) {
    return FieldAccessPath::subFormSubField(field, "F", "r1", sub);
}

// The link names, columns and order are relied on by the tests below. An argument of 2 after a
// link name puts the field in the second column.
std::vector<FieldPtr> templateFields() {
    auto dyn = std::make_shared<DropdownField>(at("dyn"));
    // Both flags make this the field whose choices arrive in pages; "dd" leaves them unset and
    // stands for a drop-down with a fixed list.
    dyn->lookup.isLookupField = dyn->lookup.isDynamicLookup = true;
    auto dd = std::make_shared<DropdownField>(at("dd", 2));
    dd->value.choices = {{"k1", "One"}, {"k2", "Two"}};
    auto url = std::make_shared<UrlField>(at("u"));
    // Without this the title sub-field would not be expected to appear once an address is set.
    url->isTitleFieldRequired = true;
    auto address = std::make_shared<AddressField>(at("addr"));
    // The address test reads these by position: index 0 is "l1" and index 2 is "country", so new
    // sub-fields belong at the end.
    address->subFieldList = {textSub(SubFieldType::addressLine1, "l1"), textSub(SubFieldType::districtCity, "city"),
                             choiceSub(SubFieldType::country, "country")};
    // The coordinates are not in the sub-field list; a row value reaches them through these two
    // link names.
    address->latitudeLinkName = "lat";
    address->longitudeLinkName = "lng";
    auto urlImage = std::make_shared<ImageField>(at("img0"));
    // With this input type a source path counts as an image straight away, while "img", which
    // keeps the default, has to fetch its file first.
    urlImage->inputType = 0;
    // "t2" stands before "dd", the other field of column 2, because a test expects it as the first
    // entry of that column.
    return {text("t"), text("t2", 2), std::make_shared<PhoneNumberField>(at("ph")), dd, dyn,
            std::make_shared<CheckboxField>(at("ms")), url, address, urlImage, std::make_shared<ImageField>(at("img")),
            std::make_shared<AudioField>(at("au")), std::make_shared<VideoField>(at("vi")),
            std::make_shared<LumoField>(at("lu")), std::make_shared<CRMField>(at("crm")),
            std::make_shared<DecisionBox>(at("dec"))};
}

// GoogleTest creates a new fixture for each test, so a template changed through intoTemplate does
// not leak into another test.
struct RowFixture : ::testing::Test {
    ViewModelConstructor::SubFormLibrary built = ViewModelConstructor::subFormViewModelLibrary(templateFields(), FormatDetails{});
    SubFormRecordViewModel record;

    RowFixture() { record.entry.entryId = "r1"; }
    // Assigns over an existing entry, which lets a loop call it for the same field again and again
    // with a new value.
    void value(const std::string& field, FieldValue v) {
        record.entry.values.insert_or_assign(rowPath(field), std::move(v));
    }
    // Builds a new library from the current template and record on each call, so a library
    // obtained earlier does not show later changes to the record.
    FormViewModelLibrary row() const { return ViewModelConstructor::subFormViewModelLibrary(built.base, built.baseIndices, record); }
    // The template's index is used for row libraries as well, which works because merging a row
    // keeps each field at its template position. An unknown name throws from at(). The result
    // refers into the library passed in, so that library has to outlive it.
    const FieldViewModel& in(const FormViewModelLibrary& library, const std::string& name) const {
        return *library.viewModel(built.baseIndices.at(name));
    }
    template <typename T>
    const T& as(const FormViewModelLibrary& library, const std::string& name) const {
        auto vm = in(library, name).template as<T>();
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a reference.
        EXPECT_TRUE(vm) << name;
        return *vm;
    }
    // Puts a view model into the template in the place of its link name.
    void intoTemplate(FieldViewModel vm) {
        // The position is looked up in a statement of its own because the link name has to be read
        // before vm is moved from.
        ViewModelPosition position = built.baseIndices.at(vm->linkName());
        built.base.setViewModel(position, std::move(vm));
    }
};

}  // namespace

// Sharing storage is a stronger check than equal content: it shows that the merge did not even
// copy a view model it had no value for.
TEST_F(RowFixture, ARowWithoutValuesIsTheTemplateAndStateWithoutValuesIsIgnored) {
    // Error, hidden flag and loader are set for a field that has no value in the row, so none of
    // them may show up in the result.
    record.errors[rowPath("t")] = "err";
    record.entry.hidden[rowPath("t")] = true;
    record.loadingInfo[rowPath("t")] = {true, std::nullopt};
    auto library = row();
    ASSERT_EQ(library.sections.size(), built.base.sections.size());
    for (std::size_t i = 0; i < library.sections[0].fieldsInSection.size(); ++i)
        EXPECT_TRUE(library.sections[0].fieldsInSection[i].sharesStorageWith(built.base.sections[0].fieldsInSection[i]));
    EXPECT_EQ(library.footerView, built.base.footerView);
    EXPECT_FALSE(in(library, "t")->fieldBase.error);

    // Entries that name nothing in the template change nothing.
    value("zz", TextFieldValue{"x"});
    // This path has no sub-form or row in it, and the next one names a sub-field of a plain text
    // field; neither matches a row value of the template.
    record.entry.values.insert_or_assign(FieldAccessPath::field("t"), TextFieldValue{"x"});
    record.entry.values.insert_or_assign(subPath("t", "l1"), TextFieldValue{"x"});
    auto same = row();
    for (std::size_t i = 0; i < same.sections[0].fieldsInSection.size(); ++i)
        EXPECT_TRUE(same.sections[0].fieldsInSection[i].sharesStorageWith(built.base.sections[0].fieldsInSection[i]));
}

TEST_F(RowFixture, TextValuesGoThroughTheConversionAndTakeTheRowsState) {
    // Works on a handle taken from the template and puts it back afterwards. The template now
    // carries an error and is hidden, so the row has something to override.
    FieldViewModel hiddenWithError = in(built.base, "t");
    hiddenWithError.mutate().fieldBase.error = "template error";
    hiddenWithError.mutate().fieldBase.isHidden = true;
    intoTemplate(hiddenWithError);
    value("t", TextFieldValue{"typed"});
    value("t2", TextFieldValue{"second"});
    value("lu", TextFieldValue{"computed"});
    // The explicit false has to win over the template's hidden flag. The error is different: the
    // record holds none for "t", and that absence alone clears the template's error.
    record.entry.hidden[rowPath("t")] = false;
    record.entry.disabled[rowPath("t2")] = true;
    record.loadingInfo[rowPath("t2")] = {true, std::nullopt};
    record.lumoComputationStatusInfo[rowPath("lu")] = true;

    auto library = row();
    const auto& t = as<SingleLineViewModel>(library, "t");
    EXPECT_EQ(t.fieldValue(), "typed");
    EXPECT_FALSE(t.fieldBase.error);
    EXPECT_FALSE(t.fieldBase.isHidden);
    const auto& t2 = as<SingleLineViewModel>(library, "t2");
    EXPECT_TRUE(t2.fieldBase.isDisabled);
    EXPECT_TRUE(t2.fieldBase.isLoading);
    EXPECT_EQ(as<LumoViewModel>(library, "lu").fieldValue, "computed");
    EXPECT_TRUE(as<LumoViewModel>(library, "lu").isComputed);
    // The changed field is found in its column too, and the template is untouched.
    const auto& columns = library.sections[0].columns;
    // Stops the test here when the count is off, since the next lines index the second column
    // directly.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1][0]->linkName(), "t2");
    EXPECT_TRUE(columns[1][0]->fieldBase.isDisabled);
    // The merge cleared the error in its own result, so finding it still here proves that the
    // template was not written through shared storage.
    EXPECT_EQ(in(built.base, "t")->fieldBase.error, "template error");
}

// The stored text is one string: "+919876543210" becomes the calling code "+91", selected as the
// choice with key "IN", and the number "9876543210".
TEST_F(RowFixture, PhoneValuesSplitOffTheirCallingCode) {
    value("ph", TextFieldValue{"+919876543210"});
    record.errors[rowPath("ph")] = "row error";
    auto library = row();
    const auto& phone = as<PhoneNumberViewModel>(library, "ph");
    EXPECT_EQ(phone.fieldValue(), "9876543210");
    EXPECT_EQ(phone.countryCode().fieldValue.selectedChoice, (Choice{"IN", "+91"}));
    EXPECT_EQ(phone.fieldBase.error, "row error");

    // A number the template already holds still gets its code and state.
    PhoneNumberField same(at("ph"));
    // The template now holds just what remains of the row's value after the split. The number does
    // not change, so a merge that stopped at an equal number would lose the calling code and the
    // disabled flag.
    same.number = TextFieldValue{"9876543210"};
    intoTemplate(PhoneNumberViewModel(same));
    record.errors.clear();
    record.entry.disabled[rowPath("ph")] = true;
    auto again = row();
    EXPECT_EQ(as<PhoneNumberViewModel>(again, "ph").countryCode().fieldValue.selectedChoice, (Choice{"IN", "+91"}));
    EXPECT_TRUE(in(again, "ph")->fieldBase.isDisabled);
    EXPECT_FALSE(in(again, "ph")->fieldBase.error);
}

// Zero choices means nothing was fetched yet, so loading stays possible. Exactly choiceFetchLimit
// choices looks like a full page with perhaps more behind it. Other counts, here 3 and one above
// the limit, are taken as complete.
TEST_F(RowFixture, DynamicLookupPagingFollowsTheNumberOfChoices) {
    struct Case {
        std::size_t count;
        LoadMore expected;
    };
    for (const auto& c : {Case{0, LoadMore::canLoad}, Case{3, LoadMore::loaded},
                          Case{std::size_t(CoreConstants::choiceFetchLimit), LoadMore::canLoad},
                          Case{std::size_t(CoreConstants::choiceFetchLimit) + 1, LoadMore::loaded}}) {
        SCOPED_TRACE(c.count);
        SingleSelectChoiceFieldValue v;
        for (std::size_t i = 0; i < c.count; ++i) v.choices.push_back({"k" + std::to_string(i), "v"});
        // The first choice is both the selected one and, through the loading info below, the one
        // being loaded, so "k0" is checked in both roles.
        if (c.count > 0) v.selectedChoice = v.choices.front();
        value("dyn", v);
        record.loadingInfo[rowPath("dyn")] = {true, std::string("k0")};
        auto library = row();
        const auto& dyn = as<RadioDropDownViewModel>(library, "dyn");
        EXPECT_EQ(dyn.loadMore, c.expected);
        EXPECT_EQ(dyn.choiceModels().size(), c.count);
        EXPECT_TRUE(dyn.fieldBase.isLoading);
        if (c.count > 0) {
            ASSERT_EQ(dyn.selectedChoiceModels().size(), 1u);
            EXPECT_EQ(dyn.selectedChoiceModels()[0].key, "k0");
            EXPECT_TRUE(dyn.choiceModels()[0].isLoading);
        }
    }
}

// For a fixed list the row's own choices count only when a workflow task says so; otherwise the
// template's list stays. The selection comes from the row in each case.
TEST_F(RowFixture, WorkflowChoiceTasksDecideAFixedChoiceList) {
    // The row offers "n1" but has "k2" selected. The selection therefore has to survive lists that
    // do not contain it, as in the clear and add-choices cases.
    SingleSelectChoiceFieldValue v{{{"n1", "New"}}, Choice{"k2", "Two"}, {}, false};
    value("dd", v);
    struct Case {
        const char* name;
        std::optional<FieldTaskType> task;
        std::vector<std::string> keys;
        LoadMore loadMore;
    };
    // Read from the template instead of being written out, because the cases without a choice task
    // only promise that paging stays as it was.
    const auto templateLoadMore = as<RadioDropDownViewModel>(built.base, "dd").loadMore;
    const Case cases[] = {
        {"no task keeps the template's choices", std::nullopt, {"k1", "k2"}, templateLoadMore},
        {"clear", FieldTaskType::clear(), std::vector<std::string>(), LoadMore::loaded},
        {"add choices", FieldTaskType::addChoices(), {"n1"}, LoadMore::loaded},
        {"another task", FieldTaskType::hide(), {"k1", "k2"}, templateLoadMore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's task; without this the cases would depend on their order.
        record.choiceInfo.clear();
        if (c.task) record.choiceInfo[rowPath("dd")] = *c.task;
        auto library = row();
        const auto& dd = as<RadioDropDownViewModel>(library, "dd");
        std::vector<std::string> keys;
        for (const auto& m : dd.choiceModels()) keys.push_back(m.key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(dd.loadMore, c.loadMore);
        ASSERT_EQ(dd.selectedChoiceModels().size(), 1u);
        EXPECT_EQ(dd.selectedChoiceModels()[0].key, "k2");
    }
    // Offers "a" and "b" with "b" chosen. In a multi-select the choice models themselves carry the
    // selected flag, so the flags are checked per position.
    MultiSelectChoiceFieldValue many{{{"a", "A"}, {"b", "B"}}, {{"b", "B"}}, {}, false};
    value("ms", many);
    record.choiceInfo[rowPath("ms")] = FieldTaskType::addChoices();
    auto library = row();
    const auto& ms = as<CheckMultiSelectViewModel>(library, "ms");
    ASSERT_EQ(ms.choiceModels().size(), 2u);
    EXPECT_FALSE(ms.choiceModels()[0].selected);
    EXPECT_TRUE(ms.choiceModels()[1].selected);
}

// Text that does not parse as a link goes whole into the address sub-field and leaves the title's
// visibility as the template has it.
TEST_F(RowFixture, UrlTextsFillTheSubFieldsWhenTheyParse) {
    value("u", TextFieldValue{"not an anchor"});
    auto plain = row();
    const auto& u = as<URLViewModel>(plain, "u");
    EXPECT_EQ(u.urlSubField().fieldValue, "not an anchor");
    EXPECT_EQ(u.titleSubField().isHidden, as<URLViewModel>(built.base, "u").titleSubField().isHidden);

    // The stored text is made by URLUtil itself, so this checks a round trip: the address and
    // title put in here have to come out of the sub-fields below.
    value("u", TextFieldValue{URLUtil::url(URLUtil::URLElements{"https://a.example", "Home", ""})});
    auto parsed = row();
    const auto& link = as<URLViewModel>(parsed, "u");
    EXPECT_EQ(link.urlSubField().fieldValue, "https://a.example");
    EXPECT_EQ(link.titleSubField().fieldValue, "Home");
    EXPECT_FALSE(link.titleSubField().isHidden);  // a title is asked for and an address is set
    EXPECT_TRUE(link.linkNameSubField().isHidden);
}

// Values are stored per sub-field, while error and hidden flag sit on the path of the whole field.
// A loader on one sub-field, here "country", marks the entire address as loading.
TEST_F(RowFixture, CompositeSubFieldsTakeTextsChoicesAndCoordinates) {
    record.entry.values.insert_or_assign(subPath("addr", "l1"), TextFieldValue{"1 Main St"});
    record.entry.values.insert_or_assign(subPath("addr", "country"),
                                         SingleSelectChoiceFieldValue{{}, Choice{"FR", "France"}, {}, false});
    record.loadingInfo[subPath("addr", "country")] = {true, std::nullopt};
    record.errors[rowPath("addr")] = "whole field";
    record.entry.hidden[rowPath("addr")] = true;
    auto library = row();
    const auto& addr = as<AddressViewModel>(library, "addr");
    // Sub-field view models are a variant, so get_if also checks the kind: a null result means a
    // text sub-field was built as something else.
    auto l1 = std::get_if<TextSubFieldViewModel>(&addr.subFieldViewModels()[0]);
    ASSERT_TRUE(l1);
    EXPECT_EQ(l1->fieldValue, "1 Main St");
    auto country = std::get_if<ChoiceSubFieldViewModel>(&addr.subFieldViewModels()[2]);
    ASSERT_TRUE(country);
    EXPECT_EQ(country->fieldValue.selectedChoice, (Choice{"FR", "France"}));
    EXPECT_TRUE(addr.fieldBase.isLoading);  // whichever entry came first
    EXPECT_EQ(addr.fieldBase.error, "whole field");
    EXPECT_TRUE(addr.fieldBase.isHidden);

    struct Case {
        std::string text;
        std::optional<double> latitude;
    };
    // Text that is not entirely a number gives no latitude, and a leading space is enough to
    // refuse it. The longitude stays 3.0 throughout, which shows that each coordinate is parsed on
    // its own.
    for (const auto& c : {Case{"12.5", 12.5}, Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{" 1", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        record.entry.values.insert_or_assign(subPath("addr", "lat"), TextFieldValue{c.text});
        record.entry.values.insert_or_assign(subPath("addr", "lng"), TextFieldValue{"3"});
        auto withCoordinates = row();
        EXPECT_EQ(as<AddressViewModel>(withCoordinates, "addr").latitude(), c.latitude);
        EXPECT_EQ(as<AddressViewModel>(withCoordinates, "addr").longitude(), 3.0);
    }
    // A sub-field path whose field is not a composite changes nothing.
    record.entry.values.clear();
    record.entry.values.insert_or_assign(subPath("t", "l1"), TextFieldValue{"x"});
    // The temporary library returned by row() lives until the end of this full expression, so the
    // reference taken from it is still valid for the comparison.
    EXPECT_TRUE(in(row(), "t").sharesStorageWith(in(built.base, "t")));
}

// The state follows from what the value holds: bytes give an image, a path alone means fetching,
// and neither means empty. A path on the field that takes its image by URL needs no fetch.
TEST_F(RowFixture, MediaStatesFromTheRowsFilesAndSources) {
    auto source = [](std::optional<std::string> path) {
        ImageFieldValue v;
        v.sourcePath = std::move(path);
        return v;
    };
    struct Case {
        const char* name;
        const char* field;
        ImageFieldValue value;
        MediaDataState expected;
    };
    ImageFieldValue withFile;
    withFile.fileData = Bytes{1};
    const Case cases[] = {
        {"image given by URL", "img0", source("https://x/p.jpg"), MediaDataState::image},
        {"image to fetch", "img", source("/files/p.jpg"), MediaDataState::fetching},
        {"image with its bytes", "img", withFile, MediaDataState::image},
        {"image without anything", "img", source(std::nullopt), MediaDataState::empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two or more cases use "img", so the earlier value is dropped to let each case start from
        // a row without values.
        record.entry.values.clear();
        value(c.field, c.value);
        auto library = row();
        const auto& image = as<ImageViewModel>(library, c.field);
        EXPECT_EQ(image.dataState, c.expected);
        // No progress was recorded for the field, and -1 is the value that stands for that.
        EXPECT_EQ(image.progress, -1);
    }

    record.entry.values.clear();
    MediaFieldValue recording;
    recording.sourcePath = "/files/a.mp4";
    value("au", recording);
    value("vi", recording);
    FieldViewModel audioTemplate = in(built.base, "au");
    // Gives the template and the row different progress for audio, 0.25 and 0.75, to tell which
    // one is used: audio keeps the template's, video takes the row's.
    audioTemplate.mutateAs<AudioViewModel>()->progress = 0.25F;
    intoTemplate(audioTemplate);
    record.progressInfo[rowPath("au")] = 0.75F;
    record.progressInfo[rowPath("vi")] = 0.75F;
    // The row's record limit surfaces as the video's recordedDuration.
    record.mediaInfo[rowPath("vi")].recordLimit = RecordLimit{1, 5};
    auto library = row();
    EXPECT_EQ(as<AudioViewModel>(library, "au").progress, 0.25F);
    EXPECT_EQ(as<AudioViewModel>(library, "au").dataState, MediaDataState::fetching);
    EXPECT_EQ(as<VideoViewModel>(library, "vi").progress, 0.75F);
    EXPECT_EQ(as<VideoViewModel>(library, "vi").recordedDuration, (RecordLimit{1, 5}));
    EXPECT_EQ(as<VideoViewModel>(library, "vi").sourcePath(), "/files/a.mp4");
}

TEST_F(RowFixture, DecisionCRMAndMismatchedValues) {
    value("dec", DecisionFieldValue{true});
    value("crm", CRMFieldValue{"Acme", "42", {}, ModuleType::accounts});
    // The mismatch drops the whole entry, including the error set next, so "t2" stays the
    // template's own view model.
    value("t2", DecisionFieldValue{true});  // a value of the wrong type for its field
    record.errors[rowPath("t2")] = "ignored";
    auto library = row();
    EXPECT_TRUE(as<DecisionBoxViewModel>(library, "dec").fieldValue);
    // Guards the next line, which reads through the optional record.
    ASSERT_TRUE(as<CRMViewModel>(library, "crm").selectedRecord);
    EXPECT_EQ(as<CRMViewModel>(library, "crm").selectedRecord->id, "42");
    EXPECT_TRUE(in(library, "t2").sharesStorageWith(in(built.base, "t2")));
}
