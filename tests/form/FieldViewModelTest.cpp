/*
 * Checks field view models one at a time: what each takes over from its core field, which cell
 * reuse identifier it answers for a given state and mode, and how the handle around it copies,
 * casts and changes. A test builds its core fields on a named base record, wraps them directly or
 * through ViewModelConstructor, and compares the answers. Identifiers are compared as whole
 * strings, so a changed suffix or a changed order of parts fails here. Several tests reuse one
 * core field or view model and change it between checks, so the order of their lines matters.
 */
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FieldTypeExtensions.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using formtest::named;

namespace {
constexpr auto compact = FormViewMode::compact;
constexpr auto regular = FormViewMode::regular;
}  // namespace

TEST(FieldBaseRecord, TakesZeroBasedColumnToolTipAndCustomAssistantIdentifier) {
    FieldBase base = named("f");
    // Core columns count from 1 and the view model's record from 0, so 3 is expected back as 2.
    base.fieldColumn = 3;
    base.description = {DescriptionType::toolTip, ""};
    SingleLineViewModel withTip(SingleLineField(base, ""));
    EXPECT_EQ(withTip.fieldBase.fieldColumn, 2);
    EXPECT_EQ(withTip.toolTip(), "");  // an empty tool tip is still a tool tip

    base.fieldColumn = 0;  // out of range: the first column
    // Only a description of the tool tip type answers toolTip(). Help text gives no value at all,
    // which is a different answer from the empty string expected above.
    base.description = {DescriptionType::helpText, "help"};
    SingleLineViewModel withHelp(SingleLineField(base, ""));
    EXPECT_EQ(withHelp.fieldBase.fieldColumn, 0);
    EXPECT_EQ(withHelp.toolTip(), std::nullopt);

    // The identifier follows baseFieldType only while isCustomLumoField is set. The base type is
    // still singleLine at the second check, yet the answer falls back to the field's own kind.
    LumoField custom(named("ai"));
    custom.isCustomLumoField = true;
    custom.baseFieldType = FieldType::singleLine;
    EXPECT_EQ(FieldBaseViewModel(custom).reusableIdentifier, "singleLine");
    custom.isCustomLumoField = false;
    EXPECT_EQ(FieldBaseViewModel(custom).reusableIdentifier, "lumo");
}

TEST(FieldCellIdentifier, EveryKindHasItsIdentifier) {
    const char* expected[] = {
        "singleLine", "multiLine", "email", "richText", "number", "decimal", "percentage", "currency", "autoNumber",
        "date", "dateTime", "dropdown", "radio", "multiselect", "checkbox", "decisionBox", "url", "image",
        "fileUpload", "formula", "subForm", "crm", "externalLink", "notes", "signature", "usersSingleSelect",
        "phoneNumber", "section", "name", "address", "integration", "time", "audio", "video", "password",
        "picklist", "newRadio", "usersMultiSelect", "lumo", "ar", "unknown"};
    // The table is read by position, so it must keep the order of fieldTypeAtPosition and have one
    // entry for each position below fieldTypeCount. A new kind needs its name inserted at the same
    // place; the position is streamed to show which entry differs.
    for (int p = 0; p < fieldTypeCount; ++p) EXPECT_EQ(cellIdentitifer(*fieldTypeAtPosition(p)), expected[p]) << p;
}

TEST(FieldReuseIdentifier, DependsOnKindStateAndMode) {
    NotesViewModel notes(NotesField(named("n"), "<b>x</b>"));
    DecisionBoxViewModel decision(DecisionBox(named("d")));
    AddressViewModel address(AddressField(named("addr")));
    ARViewModel arEmpty(ARField(named("ar")));
    // The same kind with and without a model: without one both modes share the placeholder cell,
    // with one each mode has its own.
    ARField withModel(named("ar"));
    withModel.value.model = ARModel{"m", "Chair", ""};
    ARViewModel arModel(withModel);
    RadioField radioField(named("r"));
    radioField.value.choices = {{"a", "A"}, {"b", "B"}};
    // While the choices are shown inline, the identifier carries the link name and a number that
    // depends on the mode, 1 in compact and 3 in regular here, so such a cell is reused neither
    // for another radio field nor across the modes.
    radioField.inlineSettings.itemsPerRowSetting = 2;
    RadioDropDownViewModel inlineRadio(radioField);
    // The core field is changed and used again, so inlineRadio has to be built before this line.
    // Shown as a dropdown, the field drops link name and number and can use a common radio cell.
    radioField.inlineSettings.isDisplayedAsDropdown = true;
    RadioDropDownViewModel pickerRadio(radioField);
    UrlField urlField(named("site"));
    urlField.urlText = "https://a.b";
    urlField.isTitleFieldRequired = true;
    URLViewModel url(urlField);
    // A custom assistant field answers with the cells of its base type but its own link name:
    // address_ai in compact, and in regular the same addressmodern as a real address.
    LumoField customAddress(named("ai"));
    customAddress.isCustomLumoField = true;
    customAddress.baseFieldType = FieldType::address;
    LumoViewModel lumoAddress(customAddress);

    // viewModel is a reference, so the view models above are named locals that outlive the table.
    // It also makes the calls go through the protocol, as a caller that doesn't know the kind
    // would make them.
    struct Case {
        const char* name;
        const FieldViewModelProtocol& viewModel;
        std::string compactId;
        std::string regularId;
    };
    const Case cases[] = {
        {"notes", notes, "notes_n", "notes_n"},
        {"decision box", decision, "decisionBox", "decisionBoxmodern"},
        {"address", address, "address_addr", "addressmodern"},
        {"ar without model", arEmpty, "ar_placeholder", "ar_placeholder"},
        {"ar with model", arModel, "ar", "ar_modern"},
        {"inline radio", inlineRadio, "radio_r_1", "radio_r_3"},
        {"radio in a picker", pickerRadio, "radio", "radio"},
        {"url with title", url, "urldouble", "urldouble"},
        {"custom assistant address", lumoAddress, "address_ai", "addressmodern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.viewModel.reusableIdentifier(compact), c.compactId);
        EXPECT_EQ(c.viewModel.reusableIdentifier(regular), c.regularId);
    }
}

TEST(FieldReuseIdentifier, MediaCellsFollowDataStateInputsAndAspect) {
    FileUploadViewModel upload{FileUploadField(named("file"))};
    EXPECT_EQ(upload.reusableIdentifier(compact), "fileUploadempty");
    EXPECT_EQ(upload.reusableIdentifier(regular), "fileUploademptyregular_3");
    // The state is changed on the same object, and the identifier is worked out anew at each call.
    // Fetching is the state whose regular identifier gets no regular suffix.
    upload.dataState = MediaDataState::fetching;
    EXPECT_EQ(upload.reusableIdentifier(regular), "fileUploadfetching");
    upload.dataState = MediaDataState::corrupted;
    EXPECT_EQ(upload.reusableIdentifier(regular), "fileUploadcorruptedregular");

    SignatureViewModel signature{SignatureField(named("sig"))};
    EXPECT_EQ(signature.reusableIdentifier(regular), "signatureempty");
    signature.dataState = MediaDataState::native;  // a signature always has its multiplier
    EXPECT_EQ(signature.reusableIdentifier(compact), "signatureimage_aspect");

    // Unlike the signature, a video has no height multiplier at first, so its native state answers
    // videonative until one is set.
    VideoViewModel video{VideoField(named("v"))};
    video.dataState = MediaDataState::native;
    EXPECT_EQ(video.reusableIdentifier(compact), "videonative");
    EXPECT_EQ(video.reusableIdentifier(regular), "videonativeregular");
    // The multiplier alone turns native into image_aspect while the data state stays the same; the
    // regular suffix is still added after it.
    video.setHeightMultiplier(0.5);
    EXPECT_EQ(video.reusableIdentifier(regular), "videoimage_aspectregular");

    ImageField byUrl(named("img"));
    // With this input type the compact identifier ends in single, while the regular one is the
    // same as for other images.
    byUrl.inputType = 0;
    ImageViewModel image(byUrl);
    image.dataState = MediaDataState::image;
    EXPECT_EQ(image.reusableIdentifier(compact), "imagesingle");
    EXPECT_EQ(image.reusableIdentifier(regular), "imageimageregular");
}

// Every state in both modes: a cell of one state or mode is never handed
// out for another.
TEST(FieldReuseIdentifier, MediaCellsHaveOneIdentifierPerStateAndMode) {
    using S = MediaDataState;
    // aspect marks the rows that set a height multiplier first. It changes the image and native
    // rows, which then share one identifier per mode; empty, fetching and corrupted answer the
    // same with and without it.
    struct Case {
        S state;
        bool aspect;
        const char* compactId;
        const char* regularId;
    } cases[] = {
        {S::empty, false, "imageempty", "imageemptyregular_2"},
        {S::fetching, false, "imagefetching", "imagefetching"},
        {S::image, false, "imageimage", "imageimageregular"},
        {S::native, false, "imagenative", "imagenativeregular"},
        {S::corrupted, false, "imagecorrupted", "imagecorruptedregular"},
        {S::empty, true, "imageempty", "imageemptyregular_2"},
        {S::fetching, true, "imagefetching", "imagefetching"},
        {S::image, true, "imageimage_aspect", "imageimage_aspectregular"},
        {S::native, true, "imageimage_aspect", "imageimage_aspectregular"},
        {S::corrupted, true, "imagecorrupted", "imagecorruptedregular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.compactId) + (c.aspect ? " aspect" : ""));
        // Each row gets a new view model, because a multiplier set for one row would otherwise
        // carry over into the next.
        ImageViewModel image{ImageField(named("img"))};
        // The input types are set by hand so that the row doesn't depend on the field's defaults.
        // With these two the empty regular cell ends in _2.
        image.mediaInputTypes = {MediaInputType::gallery, MediaInputType::camera};
        if (c.aspect) image.setHeightMultiplier(0.75);
        image.dataState = c.state;
        EXPECT_EQ(image.reusableIdentifier(compact), c.compactId);
        EXPECT_EQ(image.reusableIdentifier(regular), c.regularId);
    }
    // An empty recording has one cell in both modes.
    AudioViewModel audio{AudioField(named("a"))};
    EXPECT_EQ(audio.reusableIdentifier(compact), "audioempty");
    EXPECT_EQ(audio.reusableIdentifier(regular), "audioempty");
    audio.dataState = S::native;
    EXPECT_EQ(audio.reusableIdentifier(regular), "audionativeregular");
}

// A read-only field looks disabled although its disabled flag was not touched; a field with
// neither flag touched keeps its normal look.
TEST(FieldDisabledLook, FollowsDisabledOrReadOnly) {
    FieldBase base = named("f");
    base.isReadOnly = true;
    EXPECT_TRUE(SingleLineViewModel(SingleLineField(base)).shouldDisableDisplay());
    EXPECT_FALSE(SingleLineViewModel(SingleLineField(named("g"))).shouldDisableDisplay());
}

TEST(FieldViewModelHandle, CopiesShareUntilOneIsChanged) {
    FieldViewModel first = ViewModelConstructor::viewModel(SingleLineField(named("f"), "a"), FormatDetails{});
    FieldViewModel second = first;
    ASSERT_TRUE(second.sharesStorageWith(first));
    // mutateAs gives this handle storage of its own before it hands out a writable view model, so
    // the write reaches second and leaves first at "a".
    second.mutateAs<SingleLineViewModel>()->setFieldValue("b");
    EXPECT_FALSE(second.sharesStorageWith(first));
    EXPECT_EQ(first.as<SingleLineViewModel>()->fieldValue(), "a");
    EXPECT_EQ(second.as<SingleLineViewModel>()->fieldValue(), "b");
    // Asking for a type the view model is not answers null and converts nothing, so callers have
    // to check the pointer.
    EXPECT_EQ(second.mutateAs<NotesViewModel>(), nullptr);
}

TEST(FieldViewModelConstruction, EachKindGetsItsViewModelOrNone) {
    for (FieldType kind : {FieldType::autoNumber, FieldType::externalLink, FieldType::section, FieldType::picklist,
                           FieldType::newRadio, FieldType::unknown}) {
        SCOPED_TRACE(std::string(fieldTypeName(kind)));
        std::shared_ptr<FieldProtocol> field;
        // One concrete field class for each listed kind; the unknown kind takes the default
        // branch.
        switch (kind) {
            case FieldType::autoNumber: field = std::make_shared<AutoNumberField>(named("x")); break;
            case FieldType::externalLink: field = std::make_shared<ExternalLinkField>(named("x")); break;
            case FieldType::section: field = std::make_shared<SectionField>(named("x")); break;
            case FieldType::picklist: field = std::make_shared<PicklistField>(named("x")); break;
            case FieldType::newRadio: field = std::make_shared<NewRadioField>(named("x")); break;
            default: field = std::make_shared<UnknownField>(named("x")); break;
        }
        // A kind without a view model gives an empty handle, which tests as false, and not an
        // error.
        EXPECT_FALSE(ViewModelConstructor::viewModel(*field, FormatDetails{}));
    }
    // Some kinds borrow the view model of another: a password is handled as a single line, a
    // single user choice as a radio or dropdown.
    EXPECT_TRUE(ViewModelConstructor::viewModel(PasswordField(named("p")), FormatDetails{})
                    .as<SingleLineViewModel>());
    EXPECT_TRUE(ViewModelConstructor::viewModel(UserSingleSelectField(named("u")), FormatDetails{})
                    .as<RadioDropDownViewModel>());
}

// What a view model is, once asked, is remembered by its type: the answers
// stay those of a real cast, for each object asked (not the one that was
// asked first), across kinds and targets asked in any order.
TEST(FieldViewModelHandle, KindQuestionsAnswerAsACastForEveryObject) {
    // Five kinds for each of two names: positions 0 to 4 belong to "a" and 5 to 9 to "b". The two
    // URL view models used by position at the end are therefore 2 and 7.
    std::vector<FieldViewModel> models;
    for (const char* name : {"a", "b"}) {
        models.push_back(
            ViewModelConstructor::viewModel(SingleLineField(named(name), name), FormatDetails{}));
        models.push_back(ViewModelConstructor::viewModel(ImageField(named(name)), FormatDetails{}));
        models.push_back(ViewModelConstructor::viewModel(UrlField(named(name)), FormatDetails{}));
        models.push_back(ViewModelConstructor::viewModel(NotesField(named(name)), FormatDetails{}));
        models.push_back(ViewModelConstructor::viewModel(DropdownField(named(name)), FormatDetails{}));
    }
    for (const auto& model : models) ASSERT_TRUE(model);
    // The pointers themselves are compared, not just whether they are null. An answer kept from
    // the first object of a type would pass a null check and still point into the wrong object.
    auto check = [](const FieldViewModel& model) {
        const FieldViewModelProtocol* raw = model.get();
        EXPECT_EQ(model.as<TextValueViewModel>(), dynamic_cast<const TextValueViewModel*>(raw));
        EXPECT_EQ(model.as<MediaFieldViewModelProtocol>(),
                  dynamic_cast<const MediaFieldViewModelProtocol*>(raw));
        EXPECT_EQ(model.as<ImageViewModel>(), dynamic_cast<const ImageViewModel*>(raw));
        EXPECT_EQ(model.as<URLViewModel>(), dynamic_cast<const URLViewModel*>(raw));
        EXPECT_EQ(model.as<LinkFieldViewProtocol>(), dynamic_cast<const LinkFieldViewProtocol*>(raw));
        EXPECT_EQ(model.as<ChoiceViewModelProtocol>(), dynamic_cast<const ChoiceViewModelProtocol*>(raw));
        EXPECT_EQ(model.as<FieldViewModelProtocol>(), raw);
    };
    // The first round asks each question for the first time; the later rounds get the remembered
    // answers, which must be the same.
    for (int round = 0; round < 3; ++round)
        for (const auto& model : models) {
            SCOPED_TRACE(model->linkName() + " " + std::string(fieldTypeName(model->fieldType())));
            check(model);
        }
    // The side part of a URL view model lies apart from its start.
    const auto* url = models[2].as<LinkFieldViewProtocol>();
    ASSERT_TRUE(url);
    // Both sides are cast to void pointers so that the bare addresses are compared. The different
    // addresses show that a remembered answer must also account for the distance between the
    // parts.
    EXPECT_NE(static_cast<const void*>(url), static_cast<const void*>(models[2].get()));
    // The second URL view model must give its own link part, not the one found for the first.
    EXPECT_EQ(models[7].as<LinkFieldViewProtocol>(),
              dynamic_cast<const LinkFieldViewProtocol*>(models[7].get()));
    EXPECT_EQ(FieldViewModel().as<ImageViewModel>(), nullptr);
}
