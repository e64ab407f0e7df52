// Items dragged from another application onto field cells: contact cards
// read (folded lines, escapes, several cards), the first fitting item of a
// drop handed to the field as its value, and the drops a field refuses.

#include "FormScreenFixture.h"
#include "MediaClips.h"

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/MediaCells/MediaImageCell.h"
#include "Form/Cells/PhoneCell/PhoneCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormDropManager.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Contacts/CNContactVCardSerialization.h"
#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/TestDriverDrop.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIContextMenuInteraction.h"
#include "UIKit/UIDropInteraction.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fielddrops {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::FieldViewModel;
using plexora::FormDropManager;
using plexora::MediaMetaData;
using plexora::RecordLimit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two cards as phones export them: CRLF, a folded line, escapes, groups.
const std::string kTwoCards =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N:Lee;Ann;;Dr.;\r\n"
    "FN:Dr. Ann Lee\r\n"
    "ORG:Lee\\, Rao & Co;Sales\r\n"
    "item1.TEL;TYPE=CELL,VOICE:+91 98765\r\n"
    " 43210\r\n"
    "TEL;TYPE=WORK:+1 415 555 0100\r\n"
    "EMAIL;TYPE=INTERNET,WORK:ann@example.com\r\n"
    "EMAIL;TYPE=INTERNET:second@example.com\r\n"
    "ADR;TYPE=HOME:;;1 Main St\\nFlat 2;Springfield;;12345;USA\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N:Rao;Ben;;;\r\n"
    "TEL:+44 20 7946 0000\r\n"
    "END:VCARD\r\n";

Foundation::Data bytesOf(const std::string& text) {
    return Foundation::Data::fromString(text);
}

std::vector<std::uint8_t> vectorOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(VCardTest, ReadsEveryCardWithFoldingEscapesAndLabels) {
    const auto contacts = Contacts::CNContactVCardSerialization::contactsWithData(vectorOf(kTwoCards));
    ASSERT_TRUE(contacts);
    ASSERT_EQ(contacts->size(), 2u);
    const auto& ann = contacts->front();
    EXPECT_EQ(ann.namePrefix, "Dr.");
    EXPECT_EQ(ann.givenName, "Ann");
    EXPECT_EQ(ann.familyName, "Lee");
    EXPECT_EQ(ann.organizationName, "Lee, Rao & Co");
    ASSERT_EQ(ann.phoneNumbers.size(), 2u);
    EXPECT_EQ(ann.phoneNumbers[0].value, "+91 9876543210");
    EXPECT_EQ(ann.phoneNumbers[0].label, "cell");
    EXPECT_EQ(ann.phoneNumbers[1].label, "work");
    ASSERT_EQ(ann.emailAddresses.size(), 2u);
    EXPECT_EQ(ann.emailAddresses[0].value, "ann@example.com");
    EXPECT_EQ(ann.emailAddresses[0].label, "work");
    ASSERT_EQ(ann.postalAddresses.size(), 1u);
    EXPECT_EQ(ann.postalAddresses[0].value.street, "1 Main St\nFlat 2");
    EXPECT_EQ(ann.postalAddresses[0].value.city, "Springfield");
    EXPECT_EQ(ann.postalAddresses[0].value.postalCode, "12345");
    EXPECT_EQ(ann.postalAddresses[0].value.country, "USA");
    EXPECT_EQ(contacts->back().givenName, "Ben");
}

TEST(VCardTest, DataWithoutACompleteCardGivesNoneAndNoCut) {
    for (const std::string text : {"", "hello", "BEGIN:VCARD\nN:Lee;Ann\n", "END:VCARD\n", "\xEF\xBB\xBF"})
        EXPECT_FALSE(Contacts::CNContactVCardSerialization::contactsWithData(vectorOf(text))) << text;
    // A card cut anywhere reads as the cards completed before the cut.
    for (std::size_t length = 0; length <= kTwoCards.size(); ++length) {
        const auto contacts =
            Contacts::CNContactVCardSerialization::contactsWithData(vectorOf(kTwoCards.substr(0, length)));
        if (contacts) {
            EXPECT_LE(contacts->size(), 2u);
        }
    }
    // 4.0 numbers are addresses; lines may end in LF alone.
    const auto four = Contacts::CNContactVCardSerialization::contactsWithData(
        vectorOf("BEGIN:VCARD\nVERSION:4.0\nTEL;VALUE=uri;TYPE=\"voice,home\":tel:+1-555-0100\nEND:VCARD\n"));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->front().phoneNumbers.at(0).value, "+1-555-0100");
    EXPECT_EQ(four->front().phoneNumbers.at(0).label, "home");
}

// The one-line texts by which cards, contacts and scans are shown and compared.
TEST(ContactTextTest, NamesJoinWithBlanksAndAddressesWithCommasCountryBeforePostalCode) {
    using plexora::NameElements;
    EXPECT_EQ((NameElements{"Dr.", "Ann", "Lee", ""}.stringValue()), "Dr. Ann Lee");
    EXPECT_EQ((NameElements{"", "", "Lee", ""}.stringValue()), "Lee");
    EXPECT_EQ((NameElements{}.stringValue()), "");
    EXPECT_EQ((NameElements{" ", "Ann", "", ""}.stringValue()), "  Ann") << "a blank part is kept";
    rr::AddressElements address;
    address.addressLine1 = "1 Main St";
    address.city = "Springfield";
    address.country = "USA";
    address.postalCode = "12345";
    EXPECT_EQ(address.stringValue(), "1 Main St, Springfield, USA, 12345");
    EXPECT_EQ((rr::AddressElements{}.stringValue()), "");
    rr::AddressElements postal;
    postal.postalCode = "12345";
    postal.state = " ";
    EXPECT_EQ(postal.stringValue(), " , 12345");
}

// A drop of items, each offered under its types in order of preference.
struct Offer {
    std::string type;
    Foundation::Data data;
    std::string name;
    std::string path;
};

std::shared_ptr<UIKit::UIDropSession> session(const std::vector<std::vector<Offer>>& items) {
    std::vector<UIKit::UIDragItem> dragItems;
    for (const auto& offers : items) {
        auto provider = std::make_shared<UIKit::NSItemProvider>();
        for (const auto& offer : offers) {
            if (offer.path.empty())
                provider->registerData(offer.type, offer.data, offer.name);
            else
                provider->registerFile(offer.type, offer.path);
        }
        dragItems.push_back({provider});
    }
    return std::make_shared<UIKit::UIDropSession>(std::move(dragItems));
}

Foundation::Data pictureBytes(int width = 40, int height = 30) {
    auto picture =
        std::make_shared<UIKit::UIImage>(UIKit::Bitmap(width, height), 1.0, UIKit::UIImageOrientation::up);
    return *UIKit::jpegData(*picture, 0.9);
}

rr::FieldBase base(const std::string& linkName) {
    rr::FieldBase field;
    field.linkName = linkName;
    field.displayName = linkName;
    return field;
}

// What a cell's delegate hears of drops.
class DropDelegate : public plexora::FormCellDelegate {
public:
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::compact; }
    std::optional<rr::ThemeInfo> theme() const override { return std::nullopt; }
    View sourceView() const override { return nullptr; }
    plexora::MaskType maskType(FieldRef) const override { return plexora::MaskType::none; }
    std::shared_ptr<const rr::Application> formApplication() const override { return nullptr; }
    plexora::DisableMode disableMode() const override { return plexora::DisableMode::default_; }
    bool shouldShowAccessoryView(FieldRef) const override { return false; }
    std::vector<plexora::KeyboardAccessoryContent> accessoryContents(FieldRef) const override { return {}; }
    void dropMedia(const MediaMetaData& media, const std::optional<RecordLimit>& duration,
                   const std::optional<std::unordered_map<std::string, std::any>>&,
                   const plexora::MediaFieldViewModelProtocol& viewModel) override {
        files.push_back(media);
        lengths.push_back(duration);
        fields.push_back(viewModel.linkName());
    }
    void dropAddress(const rr::AddressElements& address, const plexora::AddressViewModel&) override {
        texts.push_back("address: " + address.stringValue());
    }
    void dropName(const plexora::NameElements& name, const plexora::NameViewModel&) override {
        texts.push_back("name: " + name.stringValue());
    }
    void dropPhoneNumber(const std::string& number, const std::optional<rr::Choice>& callingCode,
                         const plexora::PhoneNumberViewModel&) override {
        texts.push_back("phone: " + (callingCode ? callingCode->key + " " + callingCode->value + " " : "") +
                        number);
    }
    void dropEmail(const std::string& email, const plexora::SingleLineViewModel&) override {
        texts.push_back("email: " + email);
    }
    std::vector<MediaMetaData> files;
    std::vector<std::optional<RecordLimit>> lengths;
    std::vector<std::string> fields;
    std::vector<std::string> texts;
};

class FieldDropTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        folder =
            std::filesystem::path(::testing::TempDir()) / ("plexora-drops-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        FormScreenFixture::TearDown();
    }
    void drop(const FieldViewModel& field, const std::shared_ptr<UIKit::UIDropSession>& items) {
        FormDropManager::dropInteraction(nullptr, items, delegate, field);
        settle();
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder;
    std::shared_ptr<DropDelegate> delegate = std::make_shared<DropDelegate>();
};

TEST_F(FieldDropTest, EachKindTakesOnlyItsOwnItemsAndNothingWhileItCannotBeChanged) {
    const auto card = session({{{UIKit::kUTTypeVCard, bytesOf(kTwoCards)}}});
    const auto photo = session({{{UIKit::kUTTypeJPEG, pictureBytes()}}});
    const auto sound = session({{{UIKit::kUTTypeMPEG4Audio, bytesOf("x")}}});
    const auto movie = session({{{UIKit::kUTTypeQuickTimeMovie, bytesOf("x")}}});
    const auto text = session({{{UIKit::kUTTypePlainText, bytesOf("x")}}});
    const auto nothing = session({});

    auto phone = FieldViewModel(plexora::PhoneNumberViewModel(rr::PhoneNumberField(base("phone"))));
    auto image = FieldViewModel(plexora::ImageViewModel(rr::ImageField(base("photo"))));
    auto video = FieldViewModel(plexora::VideoViewModel(rr::VideoField(base("clip"))));
    auto upload = FieldViewModel(plexora::FileUploadViewModel(rr::FileUploadField(base("file"))));
    auto signature = FieldViewModel(plexora::SignatureViewModel(rr::SignatureField(base("sign"))));
    struct Case {
        const char* what;
        const FieldViewModel& field;
        std::shared_ptr<UIKit::UIDropSession> items;
        bool taken;
    };
    const Case cases[] = {
        {"a card on a phone field", phone, card, true},
        {"a photo on a phone field", phone, photo, false},
        {"a photo on an image field", image, photo, true},
        {"a text on an image field", image, text, false},
        {"a movie on a video field", video, movie, true},
        {"a sound on a video field", video, sound, false},
        {"a movie on a file field", upload, movie, true},
        {"a card on a file field", upload, card, true},
        {"a photo on a signature field", signature, photo, false},
        {"an empty drop on an image field", image, nothing, false},
        {"a photo on no field", FieldViewModel(), photo, false},
    };
    for (const auto& c : cases) EXPECT_EQ(FormDropManager::canHandle(*c.items, c.field), c.taken) << c.what;

    // A read-only or disabled field takes nothing, and a drop made anyway is dropped.
    image.mutate().fieldBase.isReadOnly = true;
    EXPECT_FALSE(FormDropManager::canHandle(*photo, image));
    drop(image, photo);
    phone.mutate().fieldBase.isDisabled = true;
    EXPECT_FALSE(FormDropManager::canHandle(*card, phone));
    drop(phone, card);
    EXPECT_THAT(delegate->files, IsEmpty());
    EXPECT_THAT(delegate->texts, IsEmpty());
}

TEST_F(FieldDropTest, ACardFillsContactFieldsFromItsFirstContact) {
    const auto card = session({{{UIKit::kUTTypeVCard, bytesOf(kTwoCards)}}});
    drop(FieldViewModel(plexora::NameViewModel(rr::NameField(base("name")))), card);
    drop(FieldViewModel(plexora::AddressViewModel(rr::AddressField(base("address")))), card);
    drop(FieldViewModel(plexora::SingleLineViewModel(rr::EmailField(base("email")))), card);
    drop(FieldViewModel(plexora::PhoneNumberViewModel(rr::PhoneNumberField(base("phone")))), card);
    EXPECT_THAT(delegate->texts,
                ElementsAre("name: Dr. Ann Lee", "address: 1 Main St\nFlat 2, Springfield, USA, 12345",
                            "email: ann@example.com", "phone: IN +91 9876543210"));

    // What a card lacks changes nothing: no address, an empty first e-mail
    // (a later one is not looked at), a number that is only blanks.
    delegate->texts.clear();
    const auto thin =
        session({{{UIKit::kUTTypeVCard,
                   bytesOf("BEGIN:VCARD\nN:Rao;Ben\nEMAIL:\nEMAIL:b@example.com\nTEL: \t\nEND:VCARD\n")}}});
    drop(FieldViewModel(plexora::AddressViewModel(rr::AddressField(base("address")))), thin);
    drop(FieldViewModel(plexora::SingleLineViewModel(rr::EmailField(base("email")))), thin);
    drop(FieldViewModel(plexora::PhoneNumberViewModel(rr::PhoneNumberField(base("phone")))), thin);
    EXPECT_THAT(delegate->texts, IsEmpty());
}

TEST_F(FieldDropTest, PhoneNumbersLoseTheirCallingCodeOrTheFieldsOwn) {
    rr::PhoneNumberField core(base("phone"));
    plexora::PhoneNumberViewModel phone(core);
    struct Case {
        const char* number;
        const char* calling;  // the field's own code, if any
        const char* code;     // the code recognised
        const char* rest;
    };
    const Case cases[] = {
        {"+919876543210", nullptr, "+91", "9876543210"},
        {"98765-43210", nullptr, "", "9876543210"},
        {"9876543210", "+91", "", "9876543210"},
    };
    for (const auto& c : cases) {
        plexora::ChoiceSubFieldViewModel code = phone.countryCode();
        code.fieldValue.selectedChoice =
            c.calling ? std::optional(rr::Choice{"IN", c.calling}) : std::optional<rr::Choice>();
        phone.setCountryCode(code);
        const auto parsed = plexora::FormContactsManager::parse(c.number, FieldViewModel(phone));
        EXPECT_EQ(parsed.callingCode ? parsed.callingCode->value : "", c.code) << c.number;
        EXPECT_EQ(parsed.phoneNumber, c.rest) << c.number;
    }
    // Any other field only loses the hyphens.
    const auto other = plexora::FormContactsManager::parse(
        "+1-415-555", FieldViewModel(plexora::SingleLineViewModel(rr::EmailField(base("email")))));
    EXPECT_FALSE(other.callingCode);
    EXPECT_EQ(other.phoneNumber, "+1415555");
}

TEST_F(FieldDropTest, FilesArriveNamedFromTheFirstFittingItemWithTheirPreviewAndLength) {
    const auto image = FieldViewModel(plexora::ImageViewModel(rr::ImageField(base("photo"))));
    const auto upload = FieldViewModel(plexora::FileUploadViewModel(rr::FileUploadField(base("file"))));
    // A text before two photos: the first photo alone arrives.
    drop(image, session({{{UIKit::kUTTypePlainText, bytesOf("note"), "note.txt"}},
                         {{UIKit::kUTTypeJPEG, pictureBytes(40, 30), "x.jpg.jpg"}},
                         {{UIKit::kUTTypeJPEG, pictureBytes(8, 8), "second.jpg"}}}));
    // An item offered as a picture and as a file is taken as the picture;
    // a PDF has no preview; a name without a dot has no extension.
    drop(upload, session({{{UIKit::kUTTypeFileURL, bytesOf("%PDF"), "a.b.pdf"},
                           {UIKit::kUTTypeJPEG, pictureBytes(), "scan.jpeg"}}}));
    drop(upload, session({{{UIKit::kUTTypePDF, bytesOf("%PDF-1.4"), "report.pdf"}}}));
    drop(upload, session({{{UIKit::kUTTypeFileURL, bytesOf("zip"), "archive"}}}));
    ASSERT_EQ(delegate->files.size(), 4u);
    EXPECT_EQ(delegate->files[0].fileName, "x");
    EXPECT_EQ(delegate->files[0].fileExtension, "jpg");
    ASSERT_TRUE(delegate->files[0].previewData);
    EXPECT_EQ(UIKit::imageWithData(Foundation::Data(*delegate->files[0].previewData))->size(),
              (UIKit::CGSize{40, 30}));
    EXPECT_EQ(delegate->files[1].fileNameWithExtension, "scan.jpeg");
    EXPECT_TRUE(delegate->files[1].previewData);
    EXPECT_EQ(delegate->files[2].fileName, "report");
    EXPECT_FALSE(delegate->files[2].previewData);
    EXPECT_EQ(delegate->files[3].fileName, "archive");
    EXPECT_EQ(delegate->files[3].fileExtension, "");
    EXPECT_THAT(delegate->lengths, ElementsAre(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
}

TEST_F(FieldDropTest, AFileOverTheLimitIsNeverReadAndOneAtItIs) {
    const auto upload = FieldViewModel(plexora::FileUploadViewModel(rr::FileUploadField(base("file"))));
    auto sized = [&](const std::string& name, std::uintmax_t size) {
        const auto path = file(name, "x");
        std::filesystem::resize_file(path, size);
        return path;
    };
    drop(upload, session({{{UIKit::kUTTypePDF, {}, {}, sized("over.pdf", 52'428'801)}}}));
    EXPECT_THAT(delegate->files, IsEmpty());
    drop(upload, session({{{UIKit::kUTTypePDF, {}, {}, sized("at.pdf", 52'428'800)}}}));
    ASSERT_EQ(delegate->files.size(), 1u);
    EXPECT_EQ(delegate->files[0].data->size(), 52'428'800u);
}

TEST_F(FieldDropTest, SoundAndMoviesArriveWithTheirLength) {
    const auto take = (folder / "take.m4a").string();
    const auto walk = (folder / "walk.mp4").string();
    ASSERT_FALSE(mediaclips::writeClip(take, {.seconds = 2, .width = 0, .container = "ipod"}));
    ASSERT_FALSE(mediaclips::writeClip(walk, {}));
    drop(FieldViewModel(plexora::AudioViewModel(rr::AudioField(base("voice")))),
         session({{{UIKit::kUTTypeMPEG4Audio, {}, {}, take}}}));
    drop(FieldViewModel(plexora::VideoViewModel(rr::VideoField(base("clip")))),
         session({{{UIKit::kUTTypeMPEG4, {}, {}, walk}}}));
    // Sound that no player reads still arrives, as 0:00.
    drop(FieldViewModel(plexora::AudioViewModel(rr::AudioField(base("voice")))),
         session({{{UIKit::kUTTypeMPEG4Audio, bytesOf("not sound"), "noise.m4a"}}}));
    // A movie whose length cannot be read does not.
    drop(FieldViewModel(plexora::VideoViewModel(rr::VideoField(base("clip")))),
         session({{{UIKit::kUTTypeMPEG4, bytesOf("not a movie"), "bad.mp4"}}}));
    ASSERT_EQ(delegate->files.size(), 3u);
    EXPECT_THAT(delegate->fields, ElementsAre("voice", "clip", "voice"));
    EXPECT_THAT(delegate->lengths, ElementsAre(RecordLimit{0, 2}, RecordLimit{0, 1}, RecordLimit{0, 0}));
    EXPECT_FALSE(delegate->files[0].previewData);
    ASSERT_TRUE(delegate->files[1].previewData) << "a movie brings its first frame";
    EXPECT_EQ(delegate->files[1].fileNameWithExtension, "walk.mp4");
}

// The every-field form on a phone: drops land on the rows a person lets go over.
class FieldDropScreenTest : public FormScreenFixture {
protected:
    FieldViewModel field(const std::string& linkName) const {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        return presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    UIKit::UIView* row(const std::string& displayName) {
        for (int step = 0; step < 40; ++step) {
            if (auto* view = driver->findViewByAccessibilityId("Value: " + displayName)) return view;
            auto& table = *screen->tableView();
            table.setContentOffset({0, table.contentOffset().y + 300}, false);
            settle();
        }
        return nullptr;
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(FieldDropScreenTest, ACardDroppedOnThePhoneAndEmailRowsFillsThemAndAPhotoTheImageField) {
    screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    const auto card = session({{{UIKit::kUTTypeVCard, bytesOf(kTwoCards)}}});

    auto* phone = row("Phone");
    ASSERT_TRUE(phone) << driver->dump();
    ASSERT_TRUE(UIKit::drop(*driver, *phone, card));
    settle();
    const auto* number = field("phone").as<plexora::PhoneNumberViewModel>();
    ASSERT_TRUE(number);
    EXPECT_EQ(number->fieldValue(), "9876543210");
    ASSERT_TRUE(number->countryCode().fieldValue.selectedChoice);
    EXPECT_EQ(number->countryCode().fieldValue.selectedChoice->value, "+91");

    auto* email = row("E-mail");
    ASSERT_TRUE(email) << driver->dump();
    ASSERT_TRUE(UIKit::drop(*driver, *email, card));
    settle();
    EXPECT_EQ(field("email").as<plexora::SingleLineViewModel>()->fieldValue(), "ann@example.com");

    // A photo is refused over the phone row and taken over the photo's.
    const auto photo = session({{{UIKit::kUTTypeJPEG, pictureBytes(), "site.jpg"}}});
    EXPECT_FALSE(UIKit::drop(*driver, *row("Phone"), photo));
    auto* picture = row("Site photo");
    ASSERT_TRUE(picture) << driver->dump();
    ASSERT_TRUE(UIKit::drop(*driver, *picture, photo));
    settle();
    const auto* stored = field("site_photo").as<plexora::ImageViewModel>();
    ASSERT_TRUE(stored && stored->data);
    EXPECT_EQ(stored->dataState, plexora::MediaDataState::image);
}

// The form takes a dropped number with its calling code, and its country
// from the whole number: a Canadian number written without its code, under
// a field set to the United States' +1, is Canadian.
TEST_F(FieldDropScreenTest, ADroppedNumberReachesTheFormWithTheCountryOfTheWholeNumber) {
    struct Case {
        const char* name;
        const char* tel;
        std::string region, code, number;
    };
    const Case cases[] = {
        {"national number under the field's code", "506 234 5678", "CA", "+1", "5062345678"},
        {"number with its own code", "+44 20 7946 0000", "GB", "+44", "2079460000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [
                {"type": "phoneNumber", "linkName": "phone", "displayName": "Phone", "region": "US"}]})"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        const std::string card = std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Rao;Ben;;;\r\nTEL:") + c.tel +
                                 "\r\nEND:VCARD\r\n";
        auto* phone = row("Phone");
        ASSERT_TRUE(phone) << driver->dump();
        ASSERT_TRUE(UIKit::drop(*driver, *phone, session({{{UIKit::kUTTypeVCard, bytesOf(card)}}})));
        settle();

        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        ASSERT_TRUE(form);
        const auto* stored = dynamic_cast<const rr::PhoneNumberField*>(form->getField("phone").get());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->number.value, c.number);
        ASSERT_TRUE(stored->selectedCallingCode);
        EXPECT_EQ(stored->selectedCallingCode->key, c.region);
        EXPECT_EQ(stored->selectedCallingCode->value, c.code);
        // The cell shows the number under the code.
        const auto* shown = field("phone").as<plexora::PhoneNumberViewModel>();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->fieldValue(), c.number);
        navigation->setViewControllers({}, false);
        settle();
    }
}

}  // namespace fielddrops

namespace fielddrops {

// A card dropped on a name or an address fills only the boxes the person may
// see and change: a hidden box and a box a rule locked keep their values, on
// screen and in the form.
TEST_F(FieldDropScreenTest, ACardNeverFillsAHiddenOrLockedBox) {
    screen = openPatchedForm("field_catalog", "every_field", "Every Field", [](std::string& text) {
        insertAfter(text, R"("linkName": "address_line_2",)", R"( "hidden": true, "value": "Block A",)");
    });
    ASSERT_TRUE(screen);
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    // A rule locked the last name.
    {
        const auto path = FieldAccessPath::field("customer_name");
        auto name = presenter->dataSource()->getViewModel(path);
        auto* composite = name.mutateAs<plexora::NameViewModel>();
        auto boxes = composite->subFieldViewModels();
        for (auto& box : boxes)
            if (plexora::common(box).linkName == "last_name") plexora::common(box).isDisabled = true;
        composite->setSubFieldViewModels(std::move(boxes));
        presenter->dataSource()->setViewModel(path, name);
    }
    const auto shownBox = [&](const std::string& field, const std::string& box) {
        const auto* composite = this->field(field).as<plexora::CompositeFieldViewProtocol>();
        for (const auto& sub : composite->subFieldViewModels())
            if (plexora::common(sub).linkName == box)
                if (const auto* text = std::get_if<plexora::TextSubFieldViewModel>(&sub))
                    return text->fieldValue;
        return std::string("?");
    };
    const auto storedBox = [&](const std::string& field, const std::string& box) {
        const auto form = presenter->interactor()->form();
        const auto* composite = dynamic_cast<const rr::CompositeFieldProtocol*>(form->getField(field).get());
        const auto value = composite ? composite->getValue(box) : std::nullopt;
        const auto* text = value ? std::get_if<rr::TextFieldValue>(&*value) : nullptr;
        return text ? text->value : std::string("?");
    };
    const auto card = session({{{UIKit::kUTTypeVCard, bytesOf(kTwoCards)}}});

    const auto compositeRow = [&](const std::string& linkName) {
        return driver->findView([&](const UIKit::UIView& candidate) {
            const auto* cell = dynamic_cast<const plexora::FieldCell*>(&candidate);
            return cell && cell->viewModel() && cell->viewModel()->linkName() == linkName;
        });
    };
    ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    auto* name = compositeRow("customer_name");
    ASSERT_TRUE(name) << driver->dump();
    const auto onName = UIKit::drop(*driver, dynamic_cast<plexora::FieldCell&>(*name).contentView(), card);
    ASSERT_TRUE(onName) << onName.message() << " on " << name->className();
    settle();
    EXPECT_EQ(shownBox("customer_name", "first_name"), "Ann");
    EXPECT_EQ(storedBox("customer_name", "first_name"), "Ann");
    EXPECT_EQ(shownBox("customer_name", "last_name"), "Verma");
    EXPECT_EQ(storedBox("customer_name", "last_name"), "Verma");

    auto* address = compositeRow("site_address");
    ASSERT_TRUE(address) << driver->dump();
    const auto onAddress =
        UIKit::drop(*driver, dynamic_cast<plexora::FieldCell&>(*address).contentView(), card);
    ASSERT_TRUE(onAddress) << onAddress.message() << " on " << address->className();
    settle();
    EXPECT_EQ(shownBox("site_address", "district_city"), "Springfield");
    EXPECT_EQ(storedBox("site_address", "district_city"), "Springfield");
    EXPECT_EQ(shownBox("site_address", "address_line_2"), "Block A");
    EXPECT_EQ(storedBox("site_address", "address_line_2"), "Block A");
    EXPECT_THAT(driver->visibleTexts(), ::testing::Contains("Springfield"));
}

}  // namespace fielddrops

namespace fielddrops {

// A long press on a photo the field holds opens its menu with the photo's
// preview; a tap on the preview opens the photo over the form.
TEST_F(FieldDropScreenTest, ALongPressOnAHeldPhotoOpensItsPreviewAndATapOnItTheFullPhoto) {
    screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    auto* row = this->row("Site photo");
    ASSERT_TRUE(row) << driver->dump();
    ASSERT_TRUE(UIKit::drop(*driver, *row, session({{{UIKit::kUTTypeJPEG, pictureBytes(), "site.jpg"}}})));
    settle();
    driver->pump();
    auto* picture = driver->findView([](const UIKit::UIView& candidate) {
        const auto* cell = dynamic_cast<const plexora::MediaImageCell*>(&candidate);
        return cell && cell->viewModel() && cell->viewModel()->linkName() == "site_photo";
    });
    ASSERT_TRUE(picture) << driver->dump();
    auto& image = *dynamic_cast<plexora::MediaImageCell&>(*picture).mediaImageView();
    ASSERT_FALSE(UIKit::UIContextMenuInteraction::interactions(image).empty());

    ASSERT_TRUE(driver->longPress(image, {10, 10}));
    const auto menu = UIKit::UIContextMenuInteraction::presentedConfiguration();
    ASSERT_TRUE(menu) << "no menu opened";
    const auto preview = menu->preview();
    ASSERT_TRUE(preview) << "the menu shows the photo";
    EXPECT_FALSE(driver->presentedController()) << "nothing opens before the preview is tapped";

    ASSERT_TRUE(UIKit::UIContextMenuInteraction::commitPresentedPreview());
    driver->advance(1);
    EXPECT_TRUE(driver->presentedController()) << "the photo opens over the form";
    EXPECT_FALSE(UIKit::UIContextMenuInteraction::presentedConfiguration());
}

}  // namespace fielddrops
