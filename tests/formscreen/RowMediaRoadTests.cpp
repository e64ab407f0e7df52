// Files given in sub-form rows, through the rows listing and the row editor
// as a person uses them, read back from what the backend stored: a picked
// and annotated photo, a file picked once, a photo that submits its row, and
// a failed row upload whose row is deleted before the form is submitted;
// and the form's own annotated photo, which takes the rows' road.

#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportViewController.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/MediaCapture/ImageAnnotationController.h"
#include "Form/MediaCapture/ImageAnnotationSubTypeButtons.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace rowmediaroad {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;

std::string partsForm(const std::string& viewType, const std::string& rowFields) {
    return R"({"linkName": "parts_record", "displayName": "Parts Record",
        "appLinkName": "field_catalog", "appOwnerName": "plexora_demo",
        "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"}], "fields": [
        {"type": "subForm", "linkName": "parts", "displayName": "Parts used", "viewType": )" +
           viewType + R"(, "fields": [
            {"type": "singleLine", "linkName": "part_name", "displayName": "Part"},)" +
           rowFields + R"(], "rows": []}]})";
}

class RowMediaRoadTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("plexora-rowmediaroad-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::photos,
                                               UIKit::AuthorizationStatus::authorized);
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                               UIKit::AuthorizationStatus::authorized);
        const auto picture =
            UIKit::UIGraphicsImageRenderer(UIKit::CGSize{40, 30}).image([](UIKit::CGContext& c) {
                c.setFillColor(UIKit::UIColor(0.2, 0.4, 0.8, 1));
                c.fill({0, 0, 40, 30});
            });
        shelf = UIKit::jpegData(*picture, 0.9)->vector();
        UIKit::PlatformSettings::setPhotoLibrary({{"shelf.jpg", shelf, std::nullopt, std::nullopt}});
        UIKit::PlatformSettings::setCameraCapture(
            UIKit::LibraryPhoto{"capture.jpg", shelf, std::nullopt, std::nullopt});
        const auto invoice = (folder / "invoice.pdf").string();
        std::ofstream(invoice, std::ios::binary) << "%PDF-1.4 invoice 42";
        UIKit::PlatformSettings::setDocumentFiles({invoice});
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        FormScreenFixture::TearDown();
    }

    void openForm(const std::string& definition) {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(definition), plexora::FormRouter::ModuleOptions{}));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        advance(1);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    void open(const std::string& definition) {
        openForm(definition);
        auto* row = driver->findViewByAccessibilityId("Value: Parts used");
        ASSERT_TRUE(row) << driver->dump();
        ASSERT_TRUE(driver->tap(*row));
        advance(1);
        listing =
            std::dynamic_pointer_cast<plexora::SubFormReportViewController>(navigation->topViewController());
        ASSERT_TRUE(listing) << "the rows listing is pushed";
    }
    void tapValue(const std::string& displayName) {
        auto* value = driver->findViewByAccessibilityId("Value: " + displayName);
        ASSERT_TRUE(value) << displayName << "\n" << driver->dump();
        ASSERT_TRUE(driver->tap(*value));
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
    // A red rectangle drawn in the open annotation editor, then Done.
    void markAndFinish() {
        std::shared_ptr<plexora::ImageAnnotationController> editor;
        if (auto sheet =
                std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController()))
            editor =
                std::dynamic_pointer_cast<plexora::ImageAnnotationController>(sheet->topViewController());
        ASSERT_TRUE(editor) << "the annotation editor opens on the picked photo\n" << driver->dump();
        auto& shapes = *editor->imageAnnotationToolBar()->shapesButton();
        ASSERT_TRUE(driver->tap(shapes));
        advance(1);
        ASSERT_TRUE(driver->tap(*shapes.dropDown()->stackView()->arrangedSubviews()[0]));
        advance(1);
        ASSERT_EQ(editor->resizeableSquares().size(), 1u);
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
        advance(1);
        settle();
    }
    // Done on the row editor, back to the form and Submit.
    void finishRowAndSubmit() {
        ASSERT_TRUE(driver->tapBarButton("Done")) << driver->dump();
        advance(1);
        settle();
        submitForm();
    }
    void submitForm() {
        ASSERT_TRUE(tapLeftBarButton()) << "back from the rows to the form";
        advance(1);
        settle();
        submitShownForm();
    }
    void submitShownForm() {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton("Submit");
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        advance(1);
        settle();
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> storedValues() {
        const auto stored = rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog",
                                                                              "parts_record");
        if (!stored || stored->size() != 1) return std::nullopt;
        return stored->front().second;
    }
    static std::optional<std::string> valueOf(const std::vector<std::pair<std::string, std::string>>& values,
                                              const std::string& key) {
        for (const auto& [name, value] : values)
            if (name == key) return value;
        return std::nullopt;
    }
    // Whether the backend holds an upload with this number (the name is not read).
    static bool uploadExists(int number) {
        return bool(rr::ServiceLocator::defaultBackend()->uploadedFile("/uploads/" + std::to_string(number) +
                                                                       "/probe"));
    }

    void pickReceiptAndSubmit(bool rowEditor);
    // The stored value of a picked photo marked once: the second of two
    // transfers, a picture on the backend.
    void expectAnnotatedUpload(const std::string& key);

    std::filesystem::path folder;
    rr::Bytes shelf;
    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::shared_ptr<plexora::SubFormReportViewController> listing;
};

TEST_F(RowMediaRoadTest, AnAnnotatedRowPhotoIsStoredAsAnUploadedFileOfTheRecord) {
    open(partsForm("1", R"({"type": "image", "linkName": "part_photo", "displayName": "Part photo",
        "inputType": 1, "allowPhotoLibrary": true, "annotate": true})"));
    ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
    advance(1);
    ASSERT_TRUE(driver->typeInto("Part", "Valve"));
    ASSERT_TRUE(driver->pressReturn());
    tapValue("Part photo");
    tapAction("ui.label.choosephoto");
    pick("shelf.jpg");
    markAndFinish();
    finishRowAndSubmit();

    expectAnnotatedUpload("parts.1.part_photo");
}

void RowMediaRoadTest::expectAnnotatedUpload(const std::string& key) {
    const auto values = storedValues();
    ASSERT_TRUE(values) << ::testing::PrintToString(texts());
    const auto photo = valueOf(*values, key);
    ASSERT_TRUE(photo) << "the record has no value for the photo " << key;
    const auto at = photo->find("/uploads/");
    ASSERT_NE(at, std::string::npos) << "a stored file, not a local name: " << *photo;
    const auto file = rr::ServiceLocator::defaultBackend()->uploadedFile(photo->substr(at));
    ASSERT_TRUE(file) << *photo;
    EXPECT_TRUE(UIKit::imageWithData(Foundation::Data(*file))) << "the stored file is a picture";
    // The photo as picked, then as annotated: two transfers, no more.
    EXPECT_EQ(photo->substr(at, 11), "/uploads/2/");
    EXPECT_EQ(photo->find("uploads", at + 11), std::string::npos)
        << "the marked picture goes under its own name, not the picked one's path: " << *photo;
    EXPECT_FALSE(uploadExists(3));
}

// The form's own photo field takes the same road: the marked picture is
// uploaded under its own name, never under the path the picked one got.
TEST_F(RowMediaRoadTest, AnAnnotatedPhotoOfTheFormItselfIsStoredAsAnUploadedFile) {
    openForm(R"({"linkName": "parts_record", "displayName": "Parts Record",
        "appLinkName": "field_catalog", "appOwnerName": "plexora_demo",
        "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"}], "fields": [
        {"type": "image", "linkName": "part_photo", "displayName": "Part photo", "inputType": 1,
         "allowPhotoLibrary": true, "annotate": true}]})");
    tapValue("Part photo");
    tapAction("ui.label.choosephoto");
    pick("shelf.jpg");
    markAndFinish();
    submitShownForm();
    expectAnnotatedUpload("part_photo");
}

// A picked file goes to the backend once, whichever way the row is edited.
void RowMediaRoadTest::pickReceiptAndSubmit(bool rowEditor) {
    open(partsForm(rowEditor ? "1" : "0",
                   R"({"type": "fileUpload", "linkName": "receipt", "displayName": "Receipt"})"));
    ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
    advance(1);
    ASSERT_TRUE(driver->typeInto("Part", "Valve"));
    ASSERT_TRUE(driver->pressReturn());
    tapValue("Receipt");
    tapAction("ui.label.browse");
    pick("invoice.pdf");
    if (rowEditor) {
        finishRowAndSubmit();
    } else {
        submitForm();
    }

    const auto values = storedValues();
    ASSERT_TRUE(values) << ::testing::PrintToString(texts());
    const auto receipt = valueOf(*values, "parts.1.receipt");
    ASSERT_TRUE(receipt);
    const auto file = rr::ServiceLocator::defaultBackend()->uploadedFile(*receipt);
    ASSERT_TRUE(file) << *receipt;
    std::ifstream picked(folder / "invoice.pdf", std::ios::binary);
    EXPECT_EQ(*file, rr::Bytes(std::istreambuf_iterator<char>(picked), {}));
    EXPECT_FALSE(uploadExists(2)) << "the file went once";
}

TEST_F(RowMediaRoadTest, AFilePickedInTheRowEditorIsSentOnce) {
    pickReceiptAndSubmit(true);
}

TEST_F(RowMediaRoadTest, AFilePickedInAnInlineRowIsSentOnce) {
    pickReceiptAndSubmit(false);
}

TEST_F(RowMediaRoadTest, ARowPhotoThatSubmitsItsRowClosesTheEditorWithThePhotoInTheRow) {
    open(partsForm("1", R"({"type": "image", "linkName": "part_photo", "displayName": "Part photo",
        "inputType": 1, "captureOnLoad": true, "submitOnCapture": true},
        {"type": "image", "linkName": "tag_photo", "displayName": "Tag photo", "inputType": 1,
         "captureOnLoad": true})"));
    ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
    advance(1);
    settle();
    auto* shutter = driver->findViewByAccessibilityId("camera_shutter_overlay");
    ASSERT_TRUE(shutter) << "the camera opens with the new row\n" << driver->dump();
    ASSERT_TRUE(driver->tap(*shutter));
    advance(0.1);
    ASSERT_TRUE(driver->tapButton("Use Photo"));
    advance(1);
    settle();
    driver->pump();

    EXPECT_FALSE(driver->findViewByAccessibilityId("camera_shutter_overlay"))
        << "no camera for the tag photo";
    EXPECT_FALSE(driver->presentedController()) << "the row was submitted and its editor closed";
    ASSERT_EQ(listing->presenter()->listedSubForm().records.size(), 1u);
    submitForm();
    const auto values = storedValues();
    ASSERT_TRUE(values) << ::testing::PrintToString(texts());
    const auto photo = valueOf(*values, "parts.1.part_photo");
    ASSERT_TRUE(photo) << "the record has the row's photo";
    const auto at = photo->find("/uploads/");
    ASSERT_NE(at, std::string::npos) << *photo;
    const auto file = rr::ServiceLocator::defaultBackend()->uploadedFile(photo->substr(at));
    ASSERT_TRUE(file) << *photo;
    EXPECT_TRUE(UIKit::imageWithData(Foundation::Data(*file))) << "the stored file is the photo taken";
}

TEST_F(RowMediaRoadTest, AFailedRowUploadOfADeletedRowDoesNotHoldTheSubmit) {
    open(partsForm("1", R"({"type": "fileUpload", "linkName": "receipt", "displayName": "Receipt"})"));
    // Offline the file cannot go: its upload waits, failed, for the submit.
    rr::setNetworkAvailable(false);
    ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
    advance(1);
    ASSERT_TRUE(driver->typeInto("Part", "Valve"));
    ASSERT_TRUE(driver->pressReturn());
    tapValue("Receipt");
    pick("shelf.jpg");  // offline an empty file field opens the photo library at once
    ASSERT_TRUE(driver->tapBarButton("Done")) << driver->dump();
    advance(1);
    settle();
    ASSERT_EQ(listing->presenter()->listedSubForm().records.size(), 1u);
    listing->presenter()->deleteRecord(0);
    settle();
    ASSERT_TRUE(listing->presenter()->listedSubForm().records.empty());
    rr::setNetworkAvailable(true);
    submitForm();

    const auto values = storedValues();
    ASSERT_TRUE(values) << "the form is sent without the deleted row: " << ::testing::PrintToString(texts());
    EXPECT_FALSE(valueOf(*values, "parts.1.receipt"));
    EXPECT_FALSE(uploadExists(1)) << "the deleted row's file is not sent";
}

}  // namespace rowmediaroad
