// Every media field a person fills on the form, through the field's own
// sheet and screen, ends up in what is sent: online as a stored file of the
// record, offline as a file of the entry kept on the device.

#include "FormScreenFixture.h"
#include "MediaClips.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/MediaCapture/SignatureViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

namespace mediarecord {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;

class MediaRecordTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("plexora-mediarecord-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::photos,
                                               UIKit::AuthorizationStatus::authorized);
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::microphone,
                                               UIKit::AuthorizationStatus::authorized);
        const auto picture =
            UIKit::UIGraphicsImageRenderer(UIKit::CGSize{40, 30}).image([](UIKit::CGContext& c) {
                c.setFillColor(UIKit::UIColor(0.2, 0.4, 0.8, 1));
                c.fill({0, 0, 40, 30});
            });
        const auto take = (folder / "take.m4a").string();
        const auto movie = (folder / "walk.mp4").string();
        ASSERT_FALSE(mediaclips::writeClip(take, {.width = 0, .container = "ipod"}));
        ASSERT_FALSE(mediaclips::writeClip(movie, {}));
        const auto invoice = (folder / "invoice.pdf").string();
        std::ofstream(invoice, std::ios::binary) << "%PDF-1.4 invoice 42";
        UIKit::PlatformSettings::setPhotoLibrary(
            {{"shelf.jpg", UIKit::jpegData(*picture, 0.9)->vector(), std::nullopt, std::nullopt},
             {"walk.mp4", {}, movie, std::nullopt, true}});
        UIKit::PlatformSettings::setMicrophoneRecording(take);
        UIKit::PlatformSettings::setDocumentFiles({invoice});
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        FormScreenFixture::TearDown();
    }

    void open() {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "media_record", "displayName": "Media Record",
                "appLinkName": "field_catalog", "appOwnerName": "plexora_demo",
                "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"}], "fields": [
                {"type": "image", "linkName": "shelf_photo", "displayName": "Shelf photo", "inputType": 1,
                 "allowPhotoLibrary": true},
                {"type": "fileUpload", "linkName": "invoice", "displayName": "Invoice"},
                {"type": "signature", "linkName": "customer_signature", "displayName": "Signature"},
                {"type": "audio", "linkName": "voice_note", "displayName": "Voice note"},
                {"type": "video", "linkName": "walkthrough", "displayName": "Walkthrough"}]})"),
            plexora::FormRouter::ModuleOptions{}));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        advance(1);
    }
    // Taps the field's row as a person would, bringing it into view first.
    void tapRow(const std::string& displayName) {
        auto* table = screen->tableView().get();
        ASSERT_TRUE(table);
        driver->scrollToTop(*table);
        settle();
        UIKit::UIView* row = nullptr;
        for (int step = 0; step < 12 && !(row = driver->findViewByAccessibilityId("Value: " + displayName));
             ++step) {
            driver->scroll(*table, {0, 200});
            settle();
        }
        ASSERT_TRUE(row) << displayName << "\n" << driver->dump();
        ASSERT_TRUE(driver->tap(*row));
        advance(1);
    }
    void tapAction(const char* key) {
        const auto tapped = driver->tapAlertAction(KQLocalizedString(key));
        ASSERT_TRUE(tapped) << key << ": " << tapped.message() << "\n" << driver->dump();
        advance(1);
    }
    void pick(const std::string& name) {
        const auto tapped = driver->tapButton(name);
        ASSERT_TRUE(tapped) << name << ": " << tapped.message() << "\n" << driver->dump();
        settle();
        advance(1);
        settle();
    }
    void sign() {
        auto pad = std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController());
        ASSERT_TRUE(pad && !pad->viewControllers().empty()) << driver->dump();
        auto signing =
            std::dynamic_pointer_cast<plexora::SignatureViewController>(pad->viewControllers().front());
        ASSERT_TRUE(signing);
        ASSERT_TRUE(driver->drag(*signing->signatureView(), {100, 0}, {}, 4));
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
        advance(1);
    }
    void record() {
        advance(3);  // the countdown
        advance(1.05);
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done"))) << driver->dump();
        advance(1);
        tapAction("form.audio.finish");
    }
    // The bytes the field holds on the screen.
    std::optional<rr::Bytes> heldBytes(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto field = presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
        const auto* media = field.as<plexora::MediaFieldViewModelProtocol>();
        if (!media || !media->data || !media->data->data) return std::nullopt;
        return *media->data->data;
    }
    void tapSubmit() {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton("Submit");
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        advance(1);
        settle();
    }

    struct MediaField {
        const char* linkName;
        const char* displayName;
        std::function<void(MediaRecordTest&)> fill;
    };
    std::vector<MediaField> mediaFields() {
        return {
            {"shelf_photo", "Shelf photo",
             [](MediaRecordTest& t) {
                 t.tapAction("ui.label.choosephoto");
                 t.pick("shelf.jpg");
             }},
            {"invoice", "Invoice",
             [](MediaRecordTest& t) {
                 // Offline an empty file field opens the photo library at once.
                 if (!rr::isNetworkAvailable()) return t.pick("shelf.jpg");
                 t.tapAction("ui.label.browse");
                 t.pick("invoice.pdf");
             }},
            {"customer_signature", "Signature", [](MediaRecordTest& t) { t.sign(); }},
            {"voice_note", "Voice note",
             [](MediaRecordTest& t) {
                 t.tapAction("form.label.startrecording");
                 t.record();
             }},
            {"walkthrough", "Walkthrough",
             [](MediaRecordTest& t) {
                 t.tapAction("form.label.choosevideo");
                 t.pick("walk.mp4");
             }},
        };
    }
    // Fills every media field and answers what each one holds now.
    std::map<std::string, rr::Bytes> fillEveryField() {
        std::map<std::string, rr::Bytes> held;
        for (const auto& field : mediaFields()) {
            SCOPED_TRACE(field.linkName);
            tapRow(field.displayName);
            field.fill(*this);
            const auto bytes = heldBytes(field.linkName);
            EXPECT_TRUE(bytes) << "the field shows no value";
            if (bytes) held[field.linkName] = *bytes;
        }
        return held;
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::filesystem::path folder;
};

TEST_F(MediaRecordTest, OnlineEveryFilledMediaFieldIsAFileOfTheStoredRecord) {
    open();
    const auto held = fillEveryField();
    ASSERT_EQ(held.size(), mediaFields().size());
    tapSubmit();

    auto backend = rr::ServiceLocator::defaultBackend();
    const auto stored = backend->formRecords("plexora_demo", "field_catalog", "media_record");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u) << ::testing::PrintToString(texts());
    const auto& values = stored->front().second;
    for (const auto& [linkName, bytes] : held) {
        SCOPED_TRACE(linkName);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [&](const auto& entry) { return entry.first == linkName; });
        ASSERT_NE(value, values.end()) << "the record has no value for the field";
        // An image's path carries the image segment in front of the stored one.
        const auto at = value->second.find("/uploads/");
        ASSERT_NE(at, std::string::npos) << value->second;
        const auto file = backend->uploadedFile(value->second.substr(at));
        ASSERT_TRUE(file) << value->second;
        EXPECT_EQ(*file, bytes) << "the stored file is the one the field showed";
    }
}

TEST_F(MediaRecordTest, OfflineEveryFilledMediaFieldIsKeptWithTheEntry) {
    open();
    rr::setNetworkAvailable(false);
    const auto held = fillEveryField();
    ASSERT_EQ(held.size(), mediaFields().size());
    tapSubmit();
    rr::setNetworkAvailable(true);

    Form probe;
    probe.linkName = "media_record";
    probe.appLinkName = "field_catalog";
    probe.appOwnerName = "plexora_demo";
    const auto entries = rr::ServiceLocator::defaultBackend()->offlineEntries(probe);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u) << "the entry is kept on the device: "
                                   << ::testing::PrintToString(texts());
    const auto& form = entries->front().second;
    for (const auto& [linkName, bytes] : held) {
        SCOPED_TRACE(linkName);
        const auto field = form.getField(linkName);
        ASSERT_TRUE(field);
        const auto input = field->getValue();
        const auto& value = input.storage();
        std::optional<rr::Bytes> kept;
        if (const auto* image = std::get_if<rr::ImageFieldValue>(&value)) kept = image->fileData;
        if (const auto* media = std::get_if<rr::MediaFieldValue>(&value)) kept = media->fileData;
        ASSERT_TRUE(kept) << "the entry keeps no file for the field";
        EXPECT_EQ(*kept, bytes);
    }
}

TEST_F(MediaRecordTest, AFileGivenInASubFormRowIsAFileOfTheStoredRecord) {
    screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
        parseForm(R"({"linkName": "parts_record", "displayName": "Parts Record",
            "appLinkName": "field_catalog", "appOwnerName": "plexora_demo",
            "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"}], "fields": [
            {"type": "subForm", "linkName": "parts", "displayName": "Parts used", "viewType": 1, "fields": [
                {"type": "singleLine", "linkName": "part_name", "displayName": "Part"},
                {"type": "fileUpload", "linkName": "receipt", "displayName": "Receipt"}], "rows": []}]})"),
        plexora::FormRouter::ModuleOptions{}));
    ASSERT_TRUE(screen);
    showOnStack(screen);
    advance(1);
    tapRow("Parts used");
    ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
    advance(1);
    ASSERT_TRUE(driver->typeInto("Part", "Valve"));
    ASSERT_TRUE(driver->pressReturn());
    auto* receipt = driver->findViewByAccessibilityId("Value: Receipt");
    ASSERT_TRUE(receipt) << driver->dump();
    ASSERT_TRUE(driver->tap(*receipt));
    advance(1);
    tapAction("ui.label.browse");
    pick("invoice.pdf");
    ASSERT_TRUE(driver->tapBarButton("Done")) << driver->dump();
    advance(1);
    settle();
    ASSERT_TRUE(tapLeftBarButton()) << "back from the rows to the form";
    advance(1);
    settle();
    tapSubmit();

    auto backend = rr::ServiceLocator::defaultBackend();
    const auto stored = backend->formRecords("plexora_demo", "field_catalog", "parts_record");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u) << ::testing::PrintToString(texts());
    const auto& values = stored->front().second;
    EXPECT_THAT(values,
                ::testing::Contains(std::pair<std::string, std::string>("parts.1.part_name", "Valve")));
    const auto value = std::find_if(values.begin(), values.end(),
                                    [](const auto& entry) { return entry.first == "parts.1.receipt"; });
    ASSERT_NE(value, values.end()) << "the record has no value for the row's file";
    const auto file = backend->uploadedFile(value->second);
    ASSERT_TRUE(file) << value->second;
    std::ifstream picked(folder / "invoice.pdf", std::ios::binary);
    EXPECT_EQ(*file, rr::Bytes(std::istreambuf_iterator<char>(picked), {}));
}

}  // namespace mediarecord
