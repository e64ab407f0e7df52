// A row editor's media fields (taps, drops, annotated pictures, what the
// owner downloads and uploads for them, previews), its chosen sub-fields
// (calling codes, prefixes, countries, dropped phone numbers, the address
// screens), and what its cells ask besides values (keyboard bar, disabled
// fields, web heights, open-URL tasks, a lookup's add form and filter).
#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Alert/URLRouterProtocol.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Helpers/DisabledBanner.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include "Promise/Promise.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIVisualEffectView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace subformrowextras {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::MediaDataState;
using plexora::MediaInputType;
using plexora::MediaOutputType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kSiteForm = R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
    "appOwnerName": "owner", "buttons": [], "fields": [
    {"type": "subForm", "linkName": "items", "displayName": "Items", "viewType": 1, "fields": [
        {"type": "image", "linkName": "photo", "displayName": "Photo"},
        {"type": "fileUpload", "linkName": "sheet", "displayName": "Sheet"},
        {"type": "signature", "linkName": "sign", "displayName": "Sign"},
        {"type": "audio", "linkName": "memo", "displayName": "Memo"},
        {"type": "video", "linkName": "clip", "displayName": "Clip"},
        {"type": "phoneNumber", "linkName": "mobile", "displayName": "Mobile", "region": "IN"},
        {"type": "name", "linkName": "contact", "displayName": "Contact",
         "subFields": [{"type": "prefix", "linkName": "prefix", "displayName": "Prefix",
                        "choices": [{"key": "Dr.", "value": "Dr."}, {"key": "Mr.", "value": "Mr."}]},
                       {"type": "firstName", "linkName": "first", "displayName": "First"}]},
        {"type": "address", "linkName": "site", "displayName": "Site", "captureLocation": true,
         "subFields": [{"type": "districtCity", "linkName": "city", "displayName": "City"},
                       {"type": "country", "linkName": "country", "displayName": "Country",
                        "choices": [{"key": "IN", "value": "India"}]}]},
        {"type": "dropdown", "linkName": "part", "displayName": "Part",
         "lookup": {"form": "parts", "application": "stock", "filterFields": ["note"]}},
        {"type": "singleLine", "linkName": "note", "displayName": "Note"}],
     "rows": [{"entryId": "r1", "values": {"note": "first"}},
              {"entryId": "r2", "values": {"note": "second"}}]}]})";

plexora::SubFormViewModel siteItems() {
    const auto form = parseForm(kSiteForm);
    const auto* field = dynamic_cast<const rr::SubFormField*>(form.getField("items").get());
    return plexora::SubFormViewModel(*field, plexora::FormatDetails{});
}

rr::FieldAccessPath in(const std::string& linkName, const std::string& entryId = "r1") {
    return rr::FieldAccessPath::subFormField("items", entryId, linkName);
}

plexora::MediaMetaData file(const std::string& name, const std::string& extension, bool withPreview) {
    return plexora::MediaMetaData(name, extension, rr::Bytes{1, 2, 3},
                                  withPreview ? std::optional<rr::Bytes>(rr::Bytes{9}) : std::nullopt,
                                  plexora::MediaMetaData::MediaType::image);
}

// The rows listing as the editor's owner, as lines.
class RowOwner final : public QuietSubFormOwner {
public:
    std::vector<std::string> heard;
    std::vector<rr::InputValues> values;
    std::shared_ptr<const rr::ComponentProtocol> component;
    std::optional<rr::LookUpAPIConfiguration> parentAssistant;

    void beginAndEndUpdates(bool) override { heard.push_back("relayout"); }
    void clearError(const rr::FieldAccessPath& path) override { heard.push_back("clear " + name(path)); }
    void update(const rr::InputValues& value, const rr::FieldAccessPath& path, bool run,
                bool locate) override {
        heard.push_back("update " + name(path) + " " + text(value) + (run ? " run" : "") +
                        (locate ? " locate" : ""));
        values.push_back(value);
    }
    void fetchLocation(const rr::FieldAccessPath& path,
                       const std::optional<rr::AddressElements>& elements) override {
        heard.push_back("locate " + name(path) + " " + (elements ? elements->country : "?"));
    }
    void executeFormula(const rr::FieldAccessPath& path, const std::optional<std::string>&) override {
        heard.push_back("formula " + path.entryId() + " " + path.fieldLinkName());
    }
    void downloadAnnotationInfo(const rr::FieldAccessPath& path) override {
        heard.push_back("marks " + path.subFormLinkName() + " " + path.entryId() + " " +
                        path.fieldLinkName());
    }
    std::optional<std::string> viewLinkName() const override { return std::string("all_visits"); }
    std::optional<std::string> formUniqueID() const override { return std::string("u-1"); }
    std::shared_ptr<const rr::ComponentProtocol> formComponent() const override { return component; }
    std::optional<rr::FormAccessType> formAccessType() const override {
        return rr::FormAccessType::newRecord;
    }
    std::optional<rr::LookUpAPIConfiguration> formLookUpAssitant() const override { return parentAssistant; }

private:
    static std::string name(const rr::FieldAccessPath& path) {
        return path.kind() == rr::FieldAccessPath::Kind::subFormSubField
                   ? path.fieldLinkName() + "." + path.subFieldLinkName()
                   : path.fieldLinkName();
    }
    static std::string text(const rr::InputValues& value) {
        if (const auto* t = value.as<rr::TextFieldValue>()) return "\"" + t->value + "\"";
        if (const auto* phone = value.as<rr::PhoneInputValue>())
            return phone->callingCode + " " + phone->number;
        if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>())
            return single->selectedChoice ? "[" + single->selectedChoice->key + "]" : "[]";
        if (const auto* composite = value.as<rr::CompositeInputValue>()) {
            std::string names;
            for (const auto& [linkName, held] : composite->subFieldValues)
                names += (names.empty() ? "" : ",") + linkName;
            return "{" + names + "}";
        }
        if (const auto* image = value.as<rr::ImageFieldValue>())
            return "image " + image->sourcePath.value_or("-") + (image->fileData ? " with data" : "");
        if (const auto* media = value.as<rr::MediaFieldValue>())
            return "media " + media->sourcePath.value_or("-") + (media->fileData ? " with data" : "");
        return "kind " + std::to_string(value.kind());
    }
};

// A presented row editor over a plain screen, with its real router and
// managers; the owner hears what the editor reports.
class SubFormRowExtrasTest : public FormScreenFixture {
protected:
    void TearDown() override {
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
    }
    void open(const std::string& entryId = "r1") {
        const auto row = items.getRowNumber(entryId);
        auto module = plexora::SubFormRouter::createModule(items.records[static_cast<std::size_t>(*row)],
                                                           items, {}, owner);
        module.screen->setTitle("Items");
        screen = module.screen;
        openRow = entryId;
        editor = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
        stack = UIKit::UIViewController::make<plexora::SubFormNavigationController>(
            std::static_pointer_cast<UIKit::UIViewController>(module.screen));
        show(UIKit::UIViewController::make());
        window->rootViewController()->present(stack, false);
        settle();
        driver->pump();
    }
    plexora::FormRouter& screens() { return editor->router()->fieldScreens(); }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return editor->viewModel(in(linkName, openRow));
    }
    // The screen presented over the editor, if any.
    std::shared_ptr<UIKit::UIViewController> overEditor() const {
        auto top = driver->presentedController();
        return top == stack ? nullptr : top;
    }
    template <typename ViewModel>
    const ViewModel& held(const std::string& linkName) {
        kept = field(linkName);
        return *kept.as<ViewModel>();
    }
    void showError(const std::string& linkName) {
        auto stored = field(linkName);
        stored.mutate().fieldBase.error = "Required";
        editor->dataSource()->setViewModel(in(linkName), stored);
    }
    const plexora::SubFieldViewModel& subField(const std::string& linkName, std::size_t index) {
        kept = field(linkName);
        return kept.as<plexora::CompositeFieldViewProtocol>()->subFieldViewModels()[index];
    }

    plexora::SubFormViewModel items = siteItems();
    std::shared_ptr<RowOwner> owner = std::make_shared<RowOwner>();
    std::shared_ptr<plexora::SubFormViewController> screen;
    std::shared_ptr<UIKit::UIViewController> stack;
    std::string openRow;
    std::shared_ptr<plexora::SubFormPresenter> editor;
    plexora::FieldViewModel kept;
};

// --- Media fields ---------------------------------------------------------------------------------

TEST_F(SubFormRowExtrasTest, AMediaTapClearsTheErrorThenOpensTheFieldsManagerForTheInputOrTheValue) {
    open();
    showError("photo");
    editor->fieldEditor()->mediaInputTapped(field("photo"), MediaInputType::camera, nullptr);
    EXPECT_THAT(owner->heard, ElementsAre("relayout", "clear photo"));
    ASSERT_FALSE(screens().imageManager().calls.empty());
    EXPECT_EQ(screens().imageManager().calls.front(), "present(input: 0)");
    EXPECT_FALSE(field("photo")->fieldBase.error);

    // Audio and signature fields have no typed inputs: the error clears, nothing opens.
    owner->heard.clear();
    editor->fieldEditor()->mediaInputTapped(field("memo"), MediaInputType::files, nullptr);
    editor->fieldEditor()->mediaInputTapped(field("sign"), MediaInputType::files, nullptr);
    EXPECT_THAT(owner->heard, ElementsAre("clear memo", "clear sign"));
    EXPECT_THAT(screens().audioManager().calls, IsEmpty());
    EXPECT_THAT(screens().signatureManager().calls, IsEmpty());

    // The action on a held value goes to the manager of the field's kind.
    const std::vector<std::pair<std::string, plexora::FormFieldManager*>> kinds{
        {"photo", &screens().imageManager()},
        {"sheet", &screens().fileManager()},
        {"sign", &screens().signatureManager()},
        {"memo", &screens().audioManager()},
        {"clip", &screens().videoManager()}};
    for (const auto& [linkName, manager] : kinds) {
        manager->calls.clear();
        editor->fieldEditor()->mediaOutputTapped(field(linkName), MediaOutputType::edit, nullptr);
        ASSERT_FALSE(manager->calls.empty()) << linkName;
        EXPECT_EQ(manager->calls.front().rfind("present(output: 2)", 0), 0u) << linkName;
        EXPECT_EQ(manager->viewModel->linkName(), linkName);
    }
    editor->fieldEditor()->mediaOutputTapped(field("note"), MediaOutputType::edit, nullptr);
    EXPECT_EQ(owner->heard.back(), "clear note") << "another kind only clears its error";
}

TEST_F(SubFormRowExtrasTest, ADroppedFileTakesThePickedRoadAndARecordingWithoutItsLengthIsLeftOut) {
    open();
    editor->fieldEditor()->dropMedia(file("pump", "png", true), std::nullopt, std::nullopt,
                                     held<plexora::ImageViewModel>("photo"));
    EXPECT_THAT(owner->heard, ElementsAre("clear photo", "update photo image pump.png with data run locate"));
    EXPECT_EQ(held<plexora::ImageViewModel>("photo").dataState, MediaDataState::image);

    owner->heard.clear();
    editor->fieldEditor()->dropMedia(file("take", "m4a", false), std::nullopt, std::nullopt,
                                     held<plexora::AudioViewModel>("memo"));
    editor->fieldEditor()->dropMedia(file("ink", "png", true), std::nullopt, std::nullopt,
                                     held<plexora::SignatureViewModel>("sign"));
    EXPECT_THAT(owner->heard, ElementsAre("clear memo", "clear sign"));
    EXPECT_EQ(held<plexora::AudioViewModel>("memo").dataState, MediaDataState::empty);

    owner->heard.clear();
    editor->fieldEditor()->dropMedia(file("walk", "mp4", false), plexora::RecordLimit{1, 5}, std::nullopt,
                                     held<plexora::VideoViewModel>("clip"));
    EXPECT_THAT(owner->heard, ElementsAre("clear clip", "update clip media walk.mp4 with data run locate"));
    EXPECT_EQ(held<plexora::VideoViewModel>("clip").recordedDuration, (plexora::RecordLimit{1, 5}));
    EXPECT_EQ(held<plexora::VideoViewModel>("clip").dataState, MediaDataState::native);
}

TEST_F(SubFormRowExtrasTest, AnAnnotatedPictureKeepsThePathItWasUploadedUnder) {
    open();
    editor->fieldEditor()->upload(file("pump", "png", true), std::nullopt,
                                  held<plexora::ImageViewModel>("photo"));
    editor->uploadedData(in("photo"), "srv/pump.png", items);
    EXPECT_EQ(held<plexora::ImageViewModel>("photo").sourcePath(), "srv/pump.png");

    owner->heard.clear();
    owner->values.clear();
    rr::JSONDictionary marks{{"arrow", rr::JSONValue(std::string("left"))}};
    editor->fieldEditor()->reset(file("pump-marked", "jpg", true), marks,
                                 held<plexora::ImageViewModel>("photo"));
    EXPECT_THAT(owner->heard, ElementsAre("update photo image srv/pump.png with data run locate"));
    const auto& sent = *owner->values.back().as<rr::ImageFieldValue>();
    ASSERT_TRUE(sent.annotationInfo);
    EXPECT_EQ(sent.annotationInfo->at("arrow"), "left");
    EXPECT_EQ(sent.thumbnailData, (rr::Bytes{9}));
    EXPECT_EQ(held<plexora::ImageViewModel>("photo").dataState, MediaDataState::image);

    // The owner is asked for saved marks under the row's path.
    editor->downloadAnnotationInfo(held<plexora::ImageViewModel>("photo"));
    EXPECT_EQ(owner->heard.back(), "marks items r1 photo");
}

TEST_F(SubFormRowExtrasTest, OwnerResultsLandOnlyInTheOpenRowOfTheSameSubForm) {
    open();
    editor->fieldEditor()->upload(file("pump", "png", true), std::nullopt,
                                  held<plexora::ImageViewModel>("photo"));
    auto other = items;
    other.fieldBase.linkName = "visits";
    editor->uploadedData(in("photo"), "srv/other.png", other);
    editor->uploadedData(in("photo", "r2"), "srv/r2.png", items);
    EXPECT_EQ(held<plexora::ImageViewModel>("photo").sourcePath(), "pump.png");
    editor->uploadedData(in("photo"), "srv/pump.png", items);
    EXPECT_EQ(held<plexora::ImageViewModel>("photo").sourcePath(), "srv/pump.png");

    // A file without a source path shows empty.
    editor->fieldEditor()->upload(file("walk", "mp4", false), 3, held<plexora::VideoViewModel>("clip"));
    editor->mediaDownLoadSourcePathEmpty(in("clip"), items);
    EXPECT_EQ(held<plexora::VideoViewModel>("clip").dataState, MediaDataState::empty);
    EXPECT_FALSE(held<plexora::VideoViewModel>("clip").data);

    // Marks reach the image manager only while it serves that very field.
    editor->fieldEditor()->mediaOutputTapped(field("sheet"), MediaOutputType::edit, nullptr);
    screens().imageManager().viewModel = field("sheet");
    editor->annotatedInfo(in("photo"), rr::JSONDictionary{}, rr::Bytes{4}, items);
    EXPECT_THAT(screens().imageManager().calls, IsEmpty());
    screens().imageManager().viewModel = field("photo");
    editor->annotatedInfo(in("photo"), rr::JSONDictionary{}, rr::Bytes{4}, other);
    EXPECT_THAT(screens().imageManager().calls, IsEmpty()) << "another sub-form's marks";
    editor->annotatedInfo(in("photo"), rr::JSONDictionary{}, rr::Bytes{4}, items);
    EXPECT_THAT(screens().imageManager().calls, ElementsAre("reload(annotation)"));
}

TEST_F(SubFormRowExtrasTest, PreviewsAndMenusOfRowFieldsUseTheFieldsManagerWithTheEditorAsItsDelegate) {
    open();
    editor->fieldEditor()->upload(file("pump", "png", true), std::nullopt,
                                  held<plexora::ImageViewModel>("photo"));
    editor->fieldEditor()->contextMenuInteraction(nullptr, {}, field("photo"), nullptr);
    auto& images = screens().imageManager();
    EXPECT_THAT(images.calls, ElementsAre("contextMenuConfiguration()"));
    EXPECT_EQ(images.viewModel->linkName(), "photo");
    EXPECT_EQ(images.delegate.lock(),
              std::static_pointer_cast<plexora::FormImageManagerDelegate>(editor->fieldEditor()));
    editor->fieldEditor()->previewviewingController(field("sign"));
    EXPECT_EQ(screens().signatureManager().viewModel->linkName(), "sign");

    // Fields without media have neither.
    images.calls.clear();
    EXPECT_FALSE(editor->fieldEditor()->contextMenuInteraction(nullptr, {}, field("note"), nullptr));
    EXPECT_FALSE(editor->fieldEditor()->previewviewingController(field("note")));
    EXPECT_THAT(images.calls, IsEmpty());
}

// --- Chosen sub-fields and phone numbers ------------------------------------------------------------

TEST_F(SubFormRowExtrasTest, APressedSubFieldClearsItsErrorAndOpensOnlyThePickerOfItsKind) {
    open();
    showError("site");
    const auto country = subField("site", 1);
    editor->didPress(&plexora::common(country), field("site"), screen->view());
    driver->advance(1);
    EXPECT_THAT(owner->heard, ElementsAre("relayout", "clear site.country"));
    EXPECT_TRUE(std::dynamic_pointer_cast<plexora::DraggableViewController>(overEditor()));
    overEditor()->dismiss(false, nullptr);
    driver->advance(1);

    // A text sub-field and a calling code on a field that is not a phone open nothing.
    owner->heard.clear();
    const auto first = subField("contact", 1);
    editor->didPress(&plexora::common(first), field("contact"), screen->view());
    auto code = plexora::common(first);
    code.type = plexora::SubFieldViewType::countryCode;
    editor->didPress(&code, field("contact"), screen->view());
    driver->advance(1);
    EXPECT_THAT(owner->heard, ElementsAre("clear contact.first", "clear contact.first"));
    EXPECT_FALSE(overEditor());
}

TEST_F(SubFormRowExtrasTest,
       PickedPrefixesAndCountriesReachTheOwnerWithThePickersChoicesAndACountryIsLocated) {
    open();
    const auto prefix = std::get<plexora::ChoiceSubFieldViewModel>(subField("contact", 0));
    editor->fieldEditor()->selectedPrefix(rr::Choice{"Mr.", "Mr."}, prefix, field("contact"));
    EXPECT_THAT(owner->heard, ElementsAre("update contact.prefix [Mr.] run locate"));
    EXPECT_EQ(owner->values.back().as<rr::SingleSelectChoiceFieldValue>()->choices.size(), 2u);

    owner->heard.clear();
    const auto country = std::get<plexora::ChoiceSubFieldViewModel>(subField("site", 1));
    editor->fieldEditor()->selectedCountry(rr::Choice{"IN", "India"}, country, field("site"));
    editor->fieldEditor()->selectedCountry(std::nullopt, country, field("site"));
    EXPECT_THAT(owner->heard, ElementsAre("update site.country [IN] run locate", "locate site.country India",
                                          "update site.country [] run locate", "locate site.country ?"))
        << "an emptied address is located with nothing";
}

TEST_F(SubFormRowExtrasTest, APhoneNumberIsCheckedAgainstItsCodeWhetherDroppedOrTheCodeIsPicked) {
    open();
    const auto& mobile = held<plexora::PhoneNumberViewModel>("mobile");
    // Dropped without a code: the field keeps its own.
    editor->dropPhoneNumber("9876543210", std::nullopt, mobile);
    EXPECT_THAT(owner->heard, ElementsAre("clear mobile", "update mobile +91 9876543210 run locate"));
    EXPECT_FALSE(field("mobile")->fieldBase.error);

    // A picked code the number does not fit shows the error; the number goes unchanged.
    owner->heard.clear();
    rr::PhoneCode us{"United States", "US", "+1"};
    editor->fieldEditor()->selectedPhoneCode(us, held<plexora::PhoneNumberViewModel>("mobile"));
    EXPECT_THAT(owner->heard, ElementsAre("update mobile +1 9876543210 run locate"));
    EXPECT_TRUE(field("mobile")->fieldBase.error);
    EXPECT_EQ(std::get<rr::TextFieldValue>(editor->dataSource()->record->entry.values.at(in("mobile"))).value,
              "+19876543210")
        << "the row keeps the number behind its code";

    // Dropped with a code that fits: the error goes.
    owner->heard.clear();
    editor->dropPhoneNumber("9876543210", rr::Choice{"IN", "+91"},
                            held<plexora::PhoneNumberViewModel>("mobile"));
    EXPECT_THAT(owner->heard, ElementsAre("clear mobile", "update mobile +91 9876543210 run locate"));
    EXPECT_FALSE(field("mobile")->fieldBase.error);
}

TEST_F(SubFormRowExtrasTest, APickedPlaceSendsItsCoordinatesThenItsPartsAndTheAdjusterNeedsCoordinates) {
    open();
    rr::AddressMapInfo place;
    place.latitude = 18.5;
    place.longitude = 73;
    place.addressElements = {.city = "Pune", .country = "Atlantis"};
    const plexora::ChildScreenUserInfo opened{{"site", std::any(held<plexora::AddressViewModel>("site"))}};
    editor->fieldEditor()->addressSelectionController(nullptr, place, opened);
    EXPECT_THAT(owner->heard,
                ElementsAre("update site {site_latitude,site_longitude,city,country} run locate"));
    const auto& sent = *owner->values.back().as<rr::CompositeInputValue>();
    EXPECT_EQ(std::get<rr::TextFieldValue>(sent.subFieldValues[1].second).value, "73.0");
    EXPECT_EQ(std::get<rr::SingleSelectChoiceFieldValue>(sent.subFieldValues[3].second).selectedChoice,
              (rr::Choice{"Atlantis", "Atlantis"}))
        << "a country no list knows is sent as written";

    // No coordinates yet: the adjuster does not open; with them it does.
    const auto& address = held<plexora::AddressViewModel>("site");
    // On a phone the adjuster is pushed on the editor's stack.
    const auto shown = [this] { return screen->navigationController()->viewControllers().size(); };
    editor->modifyLocationTapped(&address, screen->view());
    driver->advance(1);
    EXPECT_EQ(shown(), 1u);
    editor->locationUpdated(18.5, 73, plexora::LocationState::found, in("site"));
    editor->modifyLocationTapped(&held<plexora::AddressViewModel>("site"), screen->view());
    driver->advance(1);
    EXPECT_EQ(shown(), 2u);
}

// --- What cells ask besides values -----------------------------------------------------------------

TEST_F(SubFormRowExtrasTest, TheKeyboardBarIsAnsweredFromTheRowsOwnCopyOfTheField) {
    open();
    auto stored = field("note");
    const plexora::KeyboardAccessoryContent contacts{
        "", "", plexora::KeyboardAccessoryContentType::contacts, {}};
    stored.mutateAs<plexora::AccessoryContentProtocol>()->setAccessoryContents({contacts});
    editor->dataSource()->setViewModel(in("note"), stored);
    auto stale = field("note");
    stale.mutateAs<plexora::AccessoryContentProtocol>()->setAccessoryContents({});
    EXPECT_TRUE(editor->fieldEditor()->shouldShowAccessoryView(stale));
    EXPECT_THAT(editor->fieldEditor()->accessoryContents(stale), ElementsAre(contacts));

    // The map button of a field that is not an address opens nothing.
    const plexora::KeyboardAccessoryContent maps{"", "", plexora::KeyboardAccessoryContentType::maps, {}};
    editor->accessoryInputView(maps, field("note"), screen->view());
    driver->advance(1);
    EXPECT_FALSE(overEditor());

    // Without a row nothing is answered.
    editor->reload(items, rr::FormLayoutType::labelTrailing, std::nullopt);
    EXPECT_FALSE(editor->fieldEditor()->shouldShowAccessoryView(stale));
    EXPECT_THAT(editor->fieldEditor()->accessoryContents(stale), IsEmpty());
}

TEST_F(SubFormRowExtrasTest, ATouchedDisabledFieldEndsTypingAndShowsTheBannerForTwoSeconds) {
    open();
    editor->fieldEditor()->showDisabledFieldAlert(field("note"));
    driver->advance(0.5);
    auto& banner = screen->disabledBanner();
    EXPECT_FALSE(banner.bannerView()->isHidden());
    driver->advance(3);
    EXPECT_TRUE(banner.bannerView()->isHidden());
}

TEST_F(SubFormRowExtrasTest, AModelChosenWhereAugmentedRealityCannotRunSaysSoOverTheEditorForThreeSeconds) {
    open();
    auto& toast = plexora::ARToast::sharedBanner();
    toast.remove();
    editor->showARLimitationBanner();
    driver->advance(1);
    EXPECT_TRUE(toast.isShown());
    EXPECT_THAT(texts(), ::testing::Contains(plexora::KQLocalizedString("ar.form.ios.version.restriction")));
    driver->advance(2.5);
    EXPECT_FALSE(toast.isShown());
    toast.remove();
}

TEST_F(SubFormRowExtrasTest, AWebHeightWithoutARowChangesNothingAndATaskRunsWithoutAField) {
    open();
    editor->didLoad(field("note"), 120);
    EXPECT_THAT(owner->heard, ElementsAre("relayout"));
    editor->reload(items, rr::FormLayoutType::labelTrailing, std::nullopt);
    owner->heard.clear();
    editor->didLoad(field("note"), 140);
    EXPECT_THAT(owner->heard, IsEmpty());

    std::vector<std::string> ran;
    plexora::URLRouterProtocol::setStatusRunner(
        [&ran](UIKit::UIViewController&, const std::vector<rr::OpenUrlTask>& tasks) {
            ran.push_back(std::to_string(tasks.size()));
            return Promises::Promise<plexora::OpenUrlManagerStatus>::value(
                plexora::OpenUrlManagerStatus::success);
        });
    editor->execute(rr::OpenUrlTask{}, plexora::FieldViewModel());
    settle();
    plexora::URLRouterProtocol::setStatusRunner(nullptr);
    EXPECT_THAT(ran, ElementsAre("1"));
}

TEST_F(SubFormRowExtrasTest, ARowLookupsAddFormNamesTheFormAndExtendsTheChainOfAddForms) {
    open();
    EXPECT_FALSE(editor->lookupAssistant(field("part"))) << "no form to name";
    owner->component = std::make_shared<const rr::Component>(
        rr::Application::minimal("owner", "demo"), "visit", "Visit", rr::ComponentType::form, false,
        rr::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
    const auto own = editor->lookupAssistant(field("part"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->fieldAccessPath, in("part"));
    EXPECT_EQ(own->referenceFormLinkName, "parts");
    EXPECT_EQ(own->viewLinkName, "all_visits");
    EXPECT_EQ(own->formUniqueID, "u-1");
    ASSERT_EQ(own->adapters.size(), 1u);
    EXPECT_EQ(own->adapters[0].formName, "visit");

    rr::LookUpAPIConfiguration outer;
    outer.viewLinkName = "outer_report";
    outer.adapters.push_back(rr::LookUpAPIAdapter{"crm", rr::FieldAccessPath::field("lead"), "leads",
                                                  rr::FormAccessType::newRecord});
    owner->parentAssistant = outer;
    const auto chained = editor->lookupAssistant(field("part"));
    ASSERT_TRUE(chained);
    ASSERT_EQ(chained->adapters.size(), 2u);
    EXPECT_EQ(chained->adapters[0].formName, "leads");
    EXPECT_EQ(chained->adapters[1].fieldName, in("part"));
    EXPECT_EQ(chained->viewLinkName, "outer_report");
}

TEST_F(SubFormRowExtrasTest, AFilteredLookupWithNothingLoadedHasItsFilterWorkedOutFirst) {
    open("r2");
    editor->fieldEditor()->tapped(field("part"), screen->view());
    driver->advance(1);
    EXPECT_THAT(owner->heard, ElementsAre("clear part", "formula r2 note"));
    EXPECT_TRUE(std::dynamic_pointer_cast<plexora::DraggableViewController>(overEditor()));
    // Once the lookup has choices, a tap opens the picker at once.
    overEditor()->dismiss(false, nullptr);
    driver->advance(1);
    owner->heard.clear();
    auto loaded = field("part");
    auto* lookup = loaded.mutateAs<plexora::ChoiceViewModelProtocol>();
    lookup->manager.models = plexora::ChoiceModelList(plexora::ChoiceModels{plexora::ChoiceModel{}});
    editor->fieldEditor()->tapped(loaded, screen->view());
    driver->advance(1);
    EXPECT_THAT(owner->heard, ElementsAre("clear part"));
    overEditor()->dismiss(false, nullptr);
    driver->advance(1);
}

}  // namespace subformrowextras

namespace subformrowmasks {

using namespace formscreen;
namespace rr = RIRavaRodidirov;

// Sections without a header of their own join the card above them on a tablet.
const char* const kSectionedForm = R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
    "appOwnerName": "owner", "buttons": [], "fields": [
    {"type": "subForm", "linkName": "items", "displayName": "Items", "viewType": 1, "fields": [
        {"type": "section", "linkName": "s0", "displayName": "S0", "showHeader": false},
        {"type": "singleLine", "linkName": "a", "displayName": "A"},
        {"type": "section", "linkName": "s1", "displayName": "S1"},
        {"type": "singleLine", "linkName": "b", "displayName": "B"},
        {"type": "section", "linkName": "s2", "displayName": "S2", "showHeader": false},
        {"type": "singleLine", "linkName": "c", "displayName": "C"},
        {"type": "singleLine", "linkName": "d", "displayName": "D"},
        {"type": "section", "linkName": "s3", "displayName": "S3"},
        {"type": "singleLine", "linkName": "e", "displayName": "E"}],
     "rows": [{"entryId": "r1", "values": {}}]}]})";

class SubFormRowMaskTest : public FormScreenFixture {
protected:
    void TearDown() override {
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
    }
};

TEST_F(SubFormRowMaskTest, CardsJoinSectionsWithoutAHeaderAndAPhoneRoundsNothing) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) useTablet();
        const auto form = parseForm(kSectionedForm);
        const auto* field = dynamic_cast<const rr::SubFormField*>(form.getField("items").get());
        const plexora::SubFormViewModel items(*field, plexora::FormatDetails{});
        auto module = plexora::SubFormRouter::createModule(items.records[0], items, {}, {});
        auto editor = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
        auto stack = UIKit::UIViewController::make<plexora::SubFormNavigationController>(
            std::static_pointer_cast<UIKit::UIViewController>(module.screen));
        show(UIKit::UIViewController::make());
        window->rootViewController()->present(stack, false);
        settle();
        using plexora::MaskType;
        const std::vector<std::pair<std::string, MaskType>> cases{{"a", MaskType::topBottom},
                                                                  {"b", MaskType::top},
                                                                  {"c", MaskType::none},
                                                                  {"d", MaskType::bottom},
                                                                  {"e", MaskType::topBottom}};
        for (const auto& [linkName, mask] : cases) {
            const auto shown = editor->viewModel(rr::FieldAccessPath::subFormField("items", "r1", linkName));
            ASSERT_TRUE(shown) << linkName;
            EXPECT_EQ(editor->maskType(shown), tablet ? mask : MaskType::none) << linkName;
        }
        auto unknown = editor->viewModel(rr::FieldAccessPath::subFormField("items", "r1", "a"));
        unknown.mutate().fieldBase.linkName = "gone";
        EXPECT_EQ(editor->maskType(unknown), MaskType::none);
        window.reset();
    }
}

}  // namespace subformrowmasks
