// The row editor's data source taking picked, dropped, located and
// transferred values: what the row shows and what the row's record keeps.
#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace subformrowvalues {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::ChoiceModel;
using plexora::MediaDataState;

const char* const kVisitForm = R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
    "appOwnerName": "owner", "buttons": [], "fields": [
    {"type": "subForm", "linkName": "items", "displayName": "Items", "viewType": 1, "fields": [
        {"type": "dropdown", "linkName": "grade", "displayName": "Grade", "allowOther": true,
         "choices": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]},
        {"type": "multiselect", "linkName": "tags", "displayName": "Tags",
         "choices": [{"key": "t1", "value": "Urgent"}, {"key": "t2", "value": "Fragile"},
                     {"key": "t3", "value": "Heavy"}]},
        {"type": "address", "linkName": "site", "displayName": "Site", "captureLocation": true,
         "subFields": [{"type": "districtCity", "linkName": "city", "displayName": "City"},
                       {"type": "country", "linkName": "country", "displayName": "Country",
                        "choices": [{"key": "IN", "value": "India"}]}]},
        {"type": "name", "linkName": "contact", "displayName": "Contact",
         "subFields": [{"type": "prefix", "linkName": "prefix", "displayName": "Prefix",
                        "choices": [{"key": "Dr.", "value": "Dr."}], "selected": "Dr."},
                       {"type": "firstName", "linkName": "first", "displayName": "First"}]},
        {"type": "url", "linkName": "manual", "displayName": "Manual"},
        {"type": "image", "linkName": "photo", "displayName": "Photo"},
        {"type": "audio", "linkName": "memo", "displayName": "Memo"},
        {"type": "crm", "linkName": "lead", "displayName": "Lead", "module": 1},
        {"type": "ar", "linkName": "pump", "displayName": "Pump"},
        {"type": "singleLine", "linkName": "note", "displayName": "Note"}],
     "rows": [{"entryId": "r1", "values": {"note": "first"}}]}]})";

rr::FieldAccessPath in(const std::string& linkName) {
    return rr::FieldAccessPath::subFormField("items", "r1", linkName);
}

rr::FieldAccessPath inSub(const std::string& linkName, const std::string& subField) {
    return rr::FieldAccessPath::subFormSubField(linkName, "items", "r1", subField);
}

class SubFormRowValueTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        const auto form = parseForm(kVisitForm);
        const auto* field = dynamic_cast<const rr::SubFormField*>(form.getField("items").get());
        subForm = plexora::SubFormViewModel(*field, plexora::FormatDetails{});
        rows = std::make_unique<plexora::SubFormDataSource>(
            subForm->records[0], subForm, std::weak_ptr<plexora::SubFormDataSourceDelegate>());
    }
    template <typename ViewModel>
    const ViewModel& shown(const std::string& linkName) {
        held = rows->getViewModel(in(linkName));
        return *held.as<ViewModel>();
    }
    const rr::FieldValue* stored(const rr::FieldAccessPath& path) const {
        const auto& values = rows->record->entry.values;
        const auto found = values.find(path);
        return found == values.end() ? nullptr : &found->second;
    }
    static ChoiceModel choice(const std::string& key, const std::string& value) {
        ChoiceModel model;
        model.key = key;
        model.value = value;
        return model;
    }
    static ChoiceModel otherEntry(const std::string& text) {
        ChoiceModel model = choice(ChoiceModel::OTHER_CHOICE_KEY(), text);
        model.isOtherChoice = true;
        return model;
    }

    std::optional<plexora::SubFormViewModel> subForm;
    std::unique_ptr<plexora::SubFormDataSource> rows;
    plexora::FieldViewModel held;
};

TEST_F(SubFormRowValueTest, ASingleChoiceIsStoredOnceAndTheOtherEntryUnderItsText) {
    const auto grade = in("grade");
    EXPECT_TRUE(rows->updateSingleSelectChoiceChanges(grade, choice("a", "A")));
    const auto& picked = std::get<rr::SingleSelectChoiceFieldValue>(*stored(grade));
    EXPECT_EQ(picked.selectedChoice, (rr::Choice{"a", "A"}));
    EXPECT_TRUE(picked.modifiedChoices.empty());
    // The same choice again: nothing shown, nothing stored.
    rows->record->entry.values.erase(grade);
    EXPECT_FALSE(rows->updateSingleSelectChoiceChanges(grade, choice("a", "A")));
    EXPECT_EQ(stored(grade), nullptr);
    // Typing into the "other" text while a regular choice is selected changes nothing.
    EXPECT_FALSE(rows->updateSingleSelectOtherChoiceChanges(grade, "Premium", false).indexPath);

    // The "other" entry, then its text: stored with the text as key and value.
    EXPECT_TRUE(rows->updateSingleSelectChoiceChanges(grade, otherEntry("")));
    const auto typed = rows->updateSingleSelectOtherChoiceChanges(grade, "Premium", false);
    EXPECT_TRUE(typed.indexPath);
    EXPECT_EQ(std::get<rr::SingleSelectChoiceFieldValue>(*stored(grade)).selectedChoice,
              (rr::Choice{"Premium", "Premium"}));
    // Ending the edit with the same text changes nothing; with no text it clears.
    EXPECT_FALSE(rows->updateSingleSelectOtherChoiceChanges(grade, "Premium", true).indexPath);
    EXPECT_TRUE(rows->updateSingleSelectOtherChoiceChanges(grade, "", true).indexPath);
    EXPECT_TRUE(shown<plexora::RadioDropDownViewModel>("grade").manager.selectedModels.empty());

    // Deselecting with nothing selected is no change.
    EXPECT_FALSE(rows->updateSingleSelectChoiceChanges(grade, std::nullopt));
}

TEST_F(SubFormRowValueTest, MultipleChoicesCountTheirOrderAndLookupAdditionsWaitForTheLastPage) {
    const auto tags = in("tags");
    EXPECT_TRUE(
        rows->updateMultiSelectChoiceChanges(tags, {choice("t1", "Urgent"), choice("t2", "Fragile")}));
    EXPECT_FALSE(
        rows->updateMultiSelectChoiceChanges(tags, {choice("t1", "Urgent"), choice("t2", "Fragile")}));
    EXPECT_TRUE(
        rows->updateMultiSelectChoiceChanges(tags, {choice("t2", "Fragile"), choice("t1", "Urgent")}));
    const auto& value = std::get<rr::MultiSelectChoiceFieldValue>(*stored(tags));
    EXPECT_EQ(value.selectedChoices, (std::vector<rr::Choice>{{"t2", "Fragile"}, {"t1", "Urgent"}}));

    const auto grade = in("grade");
    const auto before = shown<plexora::RadioDropDownViewModel>("grade").choiceModels().size();
    const auto early = rows->updateChoiceChanges(grade, choice("c", "C"));
    EXPECT_FALSE(early.indexPath);
    EXPECT_FALSE(early.viewModel);
    auto loaded = rows->getViewModel(grade);
    loaded.mutateAs<plexora::RadioDropDownViewModel>()->loadMore = plexora::LoadMore::loaded;
    rows->setViewModel(grade, loaded);
    EXPECT_TRUE(rows->updateChoiceChanges(grade, choice("c", "C")).indexPath);
    EXPECT_EQ(shown<plexora::RadioDropDownViewModel>("grade").choiceModels().size(), before + 1);
}

TEST_F(SubFormRowValueTest, ARowsAddressStoresItsCoordinatesAsTheirShortestText) {
    const auto site = in("site");
    ASSERT_TRUE(rows->forceUpdateLocation(12, std::nullopt, site));
    EXPECT_EQ(std::get<rr::TextFieldValue>(*stored(inSub("site", "site_latitude"))).value, "12.0");
    EXPECT_EQ(std::get<rr::TextFieldValue>(*stored(inSub("site", "site_longitude"))).value, "");
    const auto& indicator = *shown<plexora::AddressViewModel>("site").locationIndicatorInfo();
    EXPECT_EQ(indicator.location, "12.000000, -");
    EXPECT_TRUE(indicator.isModifyable);

    // The same position again: no reload, no write.
    ASSERT_TRUE(rows->updateLocation(12.5, 77.25, site));
    rows->record->entry.values.erase(inSub("site", "site_latitude"));
    EXPECT_FALSE(rows->updateLocation(12.5, 77.25, site));
    EXPECT_EQ(stored(inSub("site", "site_latitude")), nullptr);

    ASSERT_TRUE(rows->updateLocationLoading(true, site));
    EXPECT_TRUE(shown<plexora::AddressViewModel>("site").locationIndicatorInfo()->loading);

    // Without a row there is nowhere to keep a position.
    plexora::SubFormDataSource noRow(std::nullopt, subForm, {});
    EXPECT_FALSE(noRow.forceUpdateLocation(1, 2, site));
}

TEST_F(SubFormRowValueTest, DroppedAddressesAndNamesFillEverySubFieldOfTheRow) {
    rr::AddressElements dropped;
    dropped.city = "Pune";
    dropped.country = "Atlantis";
    ASSERT_TRUE(rows->updateCompositeChanges(in("site"), dropped));
    EXPECT_EQ(std::get<rr::TextFieldValue>(*stored(inSub("site", "city"))).value, "Pune");
    // A country the table lacks is kept as written.
    EXPECT_EQ(std::get<rr::SingleSelectChoiceFieldValue>(*stored(inSub("site", "country"))).selectedChoice,
              (rr::Choice{"Atlantis", "Atlantis"}));
    // Only a row path names the row to fill.
    EXPECT_FALSE(rows->updateCompositeChanges(rr::FieldAccessPath::field("site"), dropped));

    plexora::NameElements name;
    name.prefix = "Sir";
    name.firstName = "Asha";
    ASSERT_TRUE(rows->updateCompositeChanges(in("contact"), name));
    EXPECT_EQ(std::get<rr::TextFieldValue>(*stored(inSub("contact", "first"))).value, "Asha");
    // A prefix the field does not offer keeps the one it had, and is written again.
    EXPECT_EQ(std::get<rr::SingleSelectChoiceFieldValue>(*stored(inSub("contact", "prefix"))).selectedChoice,
              (rr::Choice{"Dr.", "Dr."}));
}

TEST_F(SubFormRowValueTest, SubFieldEditsWriteTheRowEvenWhenNothingIsRedrawn) {
    using Input = plexora::SubFormDataSource::SubFieldInput;
    const auto first = inSub("contact", "first");
    auto typed = rows->updateCompositeChanges(first, Input(std::string("Asha")), {});
    EXPECT_TRUE(typed.indexPath);
    rows->record->entry.values.erase(first);
    typed = rows->updateCompositeChanges(first, Input(std::string("Asha")), {});
    EXPECT_FALSE(typed.indexPath);
    EXPECT_EQ(std::get<rr::TextFieldValue>(*stored(first)).value, "Asha");
    // Without a sub-field a name writes nothing at all.
    EXPECT_FALSE(rows->updateCompositeChanges(in("contact"), Input(std::string("x")), {}).indexPath);

    // An image's link sub-field is its source path; clearing it clears the path.
    const auto link = inSub("photo", "photo_url");
    EXPECT_TRUE(rows->updateCompositeChanges(link, Input(std::string("https://h/p.png")), {}).indexPath);
    EXPECT_EQ(shown<plexora::ImageViewModel>("photo").sourcePath(), "https://h/p.png");
    EXPECT_EQ(std::get<rr::ImageFieldValue>(*stored(in("photo"))).sourcePath, "https://h/p.png");
    rows->updateCompositeChanges(link, Input(std::string()), {});
    EXPECT_EQ(shown<plexora::ImageViewModel>("photo").sourcePath(), std::nullopt);
}

TEST_F(SubFormRowValueTest, ACRMRecordIsStoredInTheFieldsModuleAndClearingRemovesIt) {
    rr::CRMFieldValue picked;
    picked.id = "c-9";
    picked.moduleType = rr::ModuleType::leads;
    const auto lead = in("lead");
    plexora::CRMRecordViewModel record(picked, rr::ModuleType::leads);
    ASSERT_TRUE(rows->updateCrmChanges(lead, record));
    const auto& value = std::get<rr::CRMFieldValue>(*stored(lead));
    EXPECT_EQ(value.id, "c-9");
    EXPECT_EQ(value.moduleType, static_cast<rr::ModuleType>(1));
    ASSERT_TRUE(rows->updateCrmChanges(lead, std::nullopt));
    EXPECT_EQ(stored(lead), nullptr);
    EXPECT_FALSE(rows->updateCrmChanges(in("note"), record));
}

TEST_F(SubFormRowValueTest, AFileNameThatWouldLeaveItsFolderIsRefused) {
    const auto photo = in("photo");
    for (const char* name : {"../../etc/passwd", "a/b.png", "..", "c\\d.png"}) {
        plexora::MediaMetaData file(name, "", rr::Bytes{1}, std::nullopt,
                                    plexora::MediaMetaData::MediaType::image);
        file.fileNameWithExtension = name;
        EXPECT_FALSE(rows->updateMediaChanges(photo, file, MediaDataState::image, {}, {}, {})) << name;
        EXPECT_EQ(shown<plexora::ImageViewModel>("photo").sourcePath(), std::nullopt) << name;
        EXPECT_EQ(stored(photo), nullptr) << name;
    }
    plexora::MediaMetaData file("pump", "png", rr::Bytes{1}, rr::Bytes{2},
                                plexora::MediaMetaData::MediaType::image);
    ASSERT_TRUE(rows->updateMediaChanges(photo, file, MediaDataState::image, {}, {}, {}));
    const auto& value = std::get<rr::ImageFieldValue>(*stored(photo));
    EXPECT_EQ(value.sourcePath, file.fileNameWithExtension);
    EXPECT_EQ(value.thumbnailData, rr::Bytes{2});
}

TEST_F(SubFormRowValueTest, TransfersApplyOnlyToTheSourcePathTheFieldHolds) {
    const auto photo = in("photo");
    ASSERT_TRUE(rows->updateImageUrlChanges(photo, "https://h/1.png"));
    ASSERT_TRUE(rows->updateImageUrlChanges(photo, "https://h/2.png"));
    // The first link's picture arrives late: dropped, still fetching the second.
    EXPECT_FALSE(
        rows->updateImageUrlChanges(photo, rr::Bytes{1, 2}, std::optional<std::string>("https://h/1.png")));
    EXPECT_EQ(shown<plexora::ImageViewModel>("photo").dataState, MediaDataState::fetching);
    EXPECT_FALSE(rows->updateMediaDownloadFailedChanges(photo, std::nullopt));
    // The second link fails: the link stays, the field is corrupted.
    ASSERT_TRUE(rows->updateImageUrlFailedChanges(photo, std::optional<std::string>("https://h/2.png")));
    EXPECT_EQ(shown<plexora::ImageViewModel>("photo").urlSubField().fieldValue, "https://h/2.png");
    EXPECT_EQ(shown<plexora::ImageViewModel>("photo").dataState, MediaDataState::corrupted);
    EXPECT_EQ(std::get<rr::ImageFieldValue>(*stored(photo)).sourcePath, "https://h/2.png");
    EXPECT_EQ(rows->urlImageFieldInputValue(in("memo")), std::nullopt);
    ASSERT_TRUE(rows->urlImageFieldInputValue(photo));

    // Two absent paths match: an audio download is stored as the file.
    const auto memo = in("memo");
    ASSERT_TRUE(rows->updateMediaDownloadChanges(memo, rr::Bytes{9}, std::nullopt));
    EXPECT_EQ(std::get<rr::MediaFieldValue>(*stored(memo)).fileData, rr::Bytes{9});
    EXPECT_FALSE(rows->updateMediaDownloadChanges(memo, rr::Bytes{9}, std::optional<std::string>("x.m4a")));
    // Deleting the file of an audio field that has none stores nothing.
    rows->record->entry.values.erase(memo);
    auto empty = rows->getViewModel(memo);
    empty.mutateAs<plexora::AudioViewModel>()->data.reset();
    empty.mutateAs<plexora::AudioViewModel>()->dataState = MediaDataState::empty;
    empty.mutateAs<plexora::AudioViewModel>()->recordedDuration.reset();
    rows->setViewModel(memo, empty);
    EXPECT_TRUE(rows->updateMediaChanges(memo, std::nullopt, MediaDataState::empty, {}, {}, {}));
    EXPECT_EQ(stored(memo), nullptr);
}

TEST_F(SubFormRowValueTest, AnARModelIsStoredOnceAndItsRemovalKeepsTheSaturation) {
    const auto pump = in("pump");
    rr::ARModel model;
    model.id = "m1";
    ASSERT_TRUE(rows->updateARChanges(pump, model, {}));
    EXPECT_EQ(std::get<rr::ARFieldValue>(*stored(pump)).model, model);
    rows->record->entry.values.erase(pump);
    EXPECT_TRUE(rows->updateARChanges(pump, model, {}));
    EXPECT_EQ(stored(pump), nullptr) << "the same model and tags write nothing";
    ASSERT_TRUE(rows->updateARChanges(pump, std::nullopt, {}));
    const auto& removed = std::get<rr::ARFieldValue>(*stored(pump));
    EXPECT_EQ(removed.model, std::nullopt);
    EXPECT_EQ(removed.saturation, shown<plexora::ARViewModel>("pump").saturation);
}

TEST_F(SubFormRowValueTest, AStoreOutsideTheRowsPlacesChangesNothing) {
    const auto before = rows->viewModelLibrary.sections;
    const auto note = rows->getViewModel(in("note"));
    for (const auto& [section, row] : {std::pair{-1, 0}, {0, -1}, {0, 99}, {7, 0}})
        EXPECT_FALSE(rows->setViewModel(section, row, note)) << section << "," << row;
    rows->setViewModel(rr::FieldAccessPath::subFormField("items", "r1", "nothing"), note);
    EXPECT_EQ(rows->viewModelLibrary.sections.size(), before.size());
    EXPECT_EQ(rows->getViewModel(in("grade"))->linkName(), "grade");
}

// --- The editor's presenter between a row's cells and the owner ------------------------------------

// What the owner hears, as lines.
class ValueOwner final : public QuietSubFormOwner {
public:
    std::vector<std::string> heard;
    std::vector<rr::InputValues> values;

    void beginAndEndUpdates(bool) override { heard.push_back("relayout"); }
    void clearError(const rr::FieldAccessPath& path) override { heard.push_back("clear " + name(path)); }
    void didChange(const rr::InputValues& value, const rr::FieldAccessPath& path) override {
        heard.push_back("change " + name(path) + " " + text(value));
        values.push_back(value);
    }
    void didEndEditing(const rr::InputValues& value, const rr::FieldAccessPath& path, bool run,
                       bool locate) override {
        heard.push_back("end " + name(path) + " " + text(value) + (run ? " run" : "") +
                        (locate ? " locate" : ""));
        values.push_back(value);
    }
    void update(const rr::InputValues& value, const rr::FieldAccessPath& path, bool, bool) override {
        heard.push_back("update " + name(path) + " " + text(value));
        values.push_back(value);
    }
    void fetchLocation(const rr::FieldAccessPath& path, const std::optional<rr::AddressElements>&) override {
        heard.push_back("locate " + name(path));
    }
    std::vector<std::string> standardOCRFieldsTobeRemoved(const rr::FieldAccessPath&) const override {
        return recognised;
    }
    void downloadUrlImage(const rr::FieldAccessPath& path, const std::string& link) override {
        heard.push_back("download " + name(path) + " " + link);
    }
    std::vector<std::string> recognised;

private:
    static std::string name(const rr::FieldAccessPath& path) {
        return path.isRowPath() && path.kind() == rr::FieldAccessPath::Kind::subFormSubField
                   ? path.fieldLinkName() + "." + path.subFieldLinkName()
                   : path.fieldLinkName();
    }
    static std::string text(const rr::InputValues& value) {
        if (const auto* t = value.as<rr::TextFieldValue>()) return "\"" + t->value + "\"";
        if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>())
            return single->selectedChoice ? "[" + single->selectedChoice->key + "]" : "[]";
        if (const auto* multi = value.as<rr::MultiSelectChoiceFieldValue>()) {
            std::string keys;
            for (const auto& choice : multi->selectedChoices) keys += (keys.empty() ? "" : ",") + choice.key;
            return "[" + keys + "]";
        }
        if (const auto* link = value.as<rr::LinkInputValue>()) return "link " + link->url;
        if (const auto* composite = value.as<rr::CompositeInputValue>()) {
            std::string names;
            for (const auto& [linkName, held] : composite->subFieldValues)
                names += (names.empty() ? "" : ",") + linkName;
            return "{" + names + "}";
        }
        return "kind " + std::to_string(value.kind());
    }
};

class SubFormRowEventTest : public SubFormRowValueTest {
protected:
    void SetUp() override {
        SubFormRowValueTest::SetUp();
        presenter = plexora::SubFormPresenter::make({}, nullptr, subForm, subForm->records[0]);
        presenter->setDelegate(owner);
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return presenter->dataSource()->getViewModel(in(linkName));
    }
    template <typename ViewModel>
    const ViewModel& held(const plexora::FieldViewModel& viewModel) const {
        return *viewModel.as<ViewModel>();
    }

    std::shared_ptr<ValueOwner> owner = std::make_shared<ValueOwner>();
    std::shared_ptr<plexora::SubFormPresenter> presenter;
};

TEST_F(SubFormRowEventTest, TickedChoicesReachTheRowAndTheOwnerTheOtherEntryOnceItsTextIsCommitted) {
    presenter->fieldEditor()->selected(choice("b", "B"), field("grade"));
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("clear grade", "update grade [b]"));
    const auto& sent = *owner->values.back().as<rr::SingleSelectChoiceFieldValue>();
    EXPECT_EQ(sent.selectedChoice, (rr::Choice{"b", "B"}));
    EXPECT_FALSE(sent.existingChoicesCleared);

    owner->heard.clear();
    presenter->fieldEditor()->selected(otherEntry(""), field("grade"));
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("clear grade", "relayout"));
    owner->heard.clear();
    presenter->fieldEditor()->didChangeOtherChoice(std::string("Premium"), field("grade"), nullptr);
    EXPECT_TRUE(owner->heard.empty()) << "typing calls nobody";
    // Committing the text typing already stored still tells the owner, under the text itself.
    presenter->fieldEditor()->didEndEditingOtherChoice(std::string("Premium"), field("grade"));
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("update grade [Premium]"));

    // Unticking the second of three ticked choices sends the other two, in order.
    for (const auto& [key, value] : {std::pair{"t1", "Urgent"}, {"t2", "Fragile"}, {"t3", "Heavy"}})
        presenter->fieldEditor()->selected(choice(key, value), field("tags"));
    owner->heard.clear();
    // A second tap on a ticked choice ticks nothing new, as on the form.
    presenter->fieldEditor()->selected(choice("t1", "Urgent"), field("tags"));
    EXPECT_TRUE(owner->heard.empty());
    presenter->fieldEditor()->deSelected(choice("t2", "Fragile"), field("tags"));
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("clear tags", "update tags [t1,t3]"));
}

TEST_F(SubFormRowEventTest, SubFieldEditsReportLinksWholeAndNamesByTheirSubField) {
    const auto& url = held<plexora::URLViewModel>(field("manual")).urlSubField();
    presenter->fieldEditor()->didChange(std::string("https://h/m.pdf"), &url, field("manual"), false,
                                        nullptr);
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("change manual link https://h/m.pdf"));

    owner->heard.clear();
    const auto contact = field("contact");
    const auto* first = &std::get<plexora::TextSubFieldViewModel>(
        held<plexora::NameViewModel>(contact).subFieldViewModels()[1]);
    presenter->fieldEditor()->didChange(std::nullopt, first, contact, false, nullptr);
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("change contact.first \"\""));

    // The end of an address edit reports the text, then asks for the location.
    owner->heard.clear();
    const auto site = field("site");
    const auto* city = &std::get<plexora::TextSubFieldViewModel>(
        held<plexora::AddressViewModel>(site).subFieldViewModels()[0]);
    presenter->fieldEditor()->didEndEditing(std::string("Pune"), city, site);
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("end site.city \"Pune\" run", "locate site.city"));
}

TEST_F(SubFormRowEventTest, ADroppedNameLeavesOutAPrefixTheFieldDoesNotOffer) {
    plexora::NameElements name;
    name.prefix = "Sir";
    name.firstName = "Asha";
    presenter->dropName(name, held<plexora::NameViewModel>(field("contact")));
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("clear contact", "update contact {first}"));
    rr::AddressElements address;
    address.city = "Pune";
    owner->heard.clear();
    presenter->dropAddress(address, held<plexora::AddressViewModel>(field("site")));
    EXPECT_THAT(owner->heard,
                ::testing::ElementsAre("clear site", "update site {city,country}", "locate site"));
    const auto& sent = *owner->values.back().as<rr::CompositeInputValue>();
    EXPECT_EQ(std::get<rr::SingleSelectChoiceFieldValue>(sent.subFieldValues[1].second).selectedChoice,
              std::nullopt)
        << "an empty country clears it";
}

TEST_F(SubFormRowEventTest, AnotherRowsLookUpNeverLandsInTheOpenRow) {
    presenter->changeLocationLoader(rr::FieldAccessPath::subFormField("items", "r2", "site"), true);
    presenter->locationUpdated(1, 2, plexora::LocationState::found,
                               rr::FieldAccessPath::subFormField("items", "r2", "site"));
    EXPECT_EQ(held<plexora::AddressViewModel>(field("site")).latitude(), std::nullopt);
    EXPECT_FALSE(held<plexora::AddressViewModel>(field("site")).locationIndicatorInfo()->loading);
    presenter->changeLocationLoader(in("site"), true);
    presenter->locationUpdated(1, 2, plexora::LocationState::found, in("site"));
    EXPECT_EQ(held<plexora::AddressViewModel>(field("site")).latitude(), 1);
    EXPECT_TRUE(held<plexora::AddressViewModel>(field("site")).locationIndicatorInfo()->loading);
    EXPECT_TRUE(owner->heard.empty()) << "the owner found the position itself";

    // The adjuster's coordinates go to the owner as texts, without a new look-up.
    const plexora::ChildScreenUserInfo opened{
        {"site", std::any(held<plexora::AddressViewModel>(field("site")))}};
    presenter->fieldEditor()->updateLocation(1, 2, opened);
    EXPECT_TRUE(owner->heard.empty()) << "unchanged coordinates";
    presenter->fieldEditor()->updateLocation(18.5, 2, opened);
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("update site {site_latitude,site_longitude}"));
    const auto& sent = *owner->values.back().as<rr::CompositeInputValue>();
    EXPECT_EQ(std::get<rr::TextFieldValue>(sent.subFieldValues[1].second).value, "2.0");
}

TEST_F(SubFormRowEventTest, ManagersFilesReachTheRowAndTheOwnerUnlessTheirNameLeavesItsFolder) {
    const auto& photo = held<plexora::ImageViewModel>(field("photo"));
    plexora::MediaMetaData escaping("x", "png", rr::Bytes{1}, std::nullopt,
                                    plexora::MediaMetaData::MediaType::image);
    escaping.fileNameWithExtension = "../x.png";
    presenter->fieldEditor()->upload(escaping, std::nullopt, photo);
    EXPECT_TRUE(owner->heard.empty());
    EXPECT_EQ(held<plexora::ImageViewModel>(field("photo")).dataState, MediaDataState::empty);

    plexora::MediaMetaData picture("pump", "png", rr::Bytes{1}, rr::Bytes{2},
                                   plexora::MediaMetaData::MediaType::image);
    presenter->fieldEditor()->upload(picture, std::nullopt, photo);
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("update photo kind 5"));
    EXPECT_EQ(held<plexora::ImageViewModel>(field("photo")).dataState, MediaDataState::image);

    // Removing the picture empties what text recognition filled from it.
    owner->heard.clear();
    owner->recognised = {"note", "missing"};
    presenter->fieldEditor()->deleteImage(held<plexora::ImageViewModel>(field("photo")));
    EXPECT_THAT(owner->heard, ::testing::ElementsAre("update note \"\"", "update photo kind 5"));
    EXPECT_EQ(
        std::get<rr::TextFieldValue>(presenter->dataSource()->record->entry.values.at(in("note"))).value, "");

    // A link is stored, sent and then fetched by the owner.
    owner->heard.clear();
    presenter->fieldEditor()->upload(std::string("https://h/p.png"),
                                     held<plexora::ImageViewModel>(field("photo")));
    EXPECT_THAT(owner->heard,
                ::testing::ElementsAre("update photo kind 5", "download photo https://h/p.png"));
    EXPECT_EQ(held<plexora::ImageViewModel>(field("photo")).dataState, MediaDataState::fetching);
}

}  // namespace subformrowvalues
