// Scanning paper with the document camera: pages read into the text of a
// text field (page by page, a blank line between pages, the screen's loader
// shown meanwhile and always taken away) or made into one PDF for a file
// field.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Managers/FormMediaFunctions.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIViewController.h"
#include "VisionKit/VNDocumentCameraViewController.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

namespace documentscan {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using VisionKit::ScriptedScan;
using VisionKit::VNDocumentCameraViewController;

// A white page with a line of large black text per entry.
std::shared_ptr<UIKit::UIImage> page(const std::vector<std::string>& lines) {
    UIKit::Bitmap pixels(900, 140 + 110 * int(lines.size()));
    cairo_t* cr = cairo_create(pixels.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 56);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        cairo_move_to(cr, 60, 120 + 110 * double(i));
        cairo_show_text(cr, lines[i].c_str());
    }
    cairo_destroy(cr);
    return std::make_shared<UIKit::UIImage>(pixels, 1.0, UIKit::UIImageOrientation::up);
}

// A plain screen with the action loader every form screen has.
class ScanScreen : public UIKit::UIViewController, public plexora::ActionLoading<ScanScreen> {};

class ScanDelegate : public plexora::FormDocumentScanManagerDelegate,
                     public plexora::FormFileUploadManagerDelegate {
public:
    void scanned(const std::string& text, const plexora::FieldViewModel& field) override {
        texts.push_back(field->linkName() + ": " + text);
    }
    void scanned(const rr::Bytes& pdf, const plexora::FieldViewModel&) override { pdfs.push_back(pdf); }
    void upload(const plexora::MediaMetaData& file, const plexora::FileUploadViewModel&) override {
        uploads.push_back(file);
    }
    std::vector<std::string> texts;
    std::vector<rr::Bytes> pdfs;
    std::vector<plexora::MediaMetaData> uploads;
};

class DocumentScanTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = std::make_shared<ScanScreen>();
        show(screen);
        rr::FieldBase base;
        base.linkName = "notes";
        base.displayName = "Notes";
        scanner.viewModel = plexora::FieldViewModel(plexora::SingleLineViewModel(rr::SingleLineField(base)));
        scanner.viewController = screen;
        scanner.delegate = delegate;
    }
    void TearDown() override {
        VNDocumentCameraViewController::setScriptedScan(std::nullopt);
        FormScreenFixture::TearDown();
    }
    // Opens the camera and lets the person press one of its buttons.
    void scanAndPress(plexora::FormDocumentScanManager& manager,
                      std::vector<std::shared_ptr<UIKit::UIImage>> pages,
                      const std::string& button = "Save") {
        VNDocumentCameraViewController::setScriptedScan(ScriptedScan{std::move(pages)});
        manager.scan();
        advance(1);
        ASSERT_TRUE(driver->tapButton(button)) << driver->dump();
        settle();
        advance(1);
    }

    std::shared_ptr<ScanScreen> screen;
    std::shared_ptr<ScanDelegate> delegate = std::make_shared<ScanDelegate>();
    plexora::FormDocumentScanManager scanner;
};

TEST_F(DocumentScanTest, PagesAreReadInOrderWithABlankLineBetweenThemUnderTheLoader) {
    const std::string scanning = plexora::KQLocalizedString("form.documentscanner.scanning");
    // The reading waits for the test, so the loader can be seen.
    stepQueues();
    VNDocumentCameraViewController::setScriptedScan(
        ScriptedScan{{page({"ALPHA", "BRAVO"}), page({}), page({"CHARLIE"})}});
    scanner.scan();
    advance(1);
    // Pressed without running the queues (a driver's tap would run them).
    auto* save = dynamic_cast<UIKit::UIControl*>(driver->findView("Save"));
    ASSERT_TRUE(save) << driver->dump();
    save->sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_TRUE(driver->findView(scanning)) << driver->dump();
    EXPECT_THAT(delegate->texts, IsEmpty());
    settle();
    advance(1);
    EXPECT_FALSE(driver->findView(scanning)) << "the loader has gone";
    EXPECT_THAT(delegate->texts, ElementsAre("notes: ALPHA\nBRAVO\n\n\nCHARLIE\n"));
    EXPECT_THAT(delegate->pdfs, IsEmpty());
    EXPECT_FALSE(driver->findViewByClass("VNDocumentCameraViewController")) << "the camera has gone";
    stepQueues(false);

    // The manager is reused: the next scan starts from nothing.
    scanAndPress(scanner, {page({"DELTA"})});
    EXPECT_THAT(delegate->texts, ElementsAre("notes: ALPHA\nBRAVO\n\n\nCHARLIE\n", "notes: DELTA\n"));
}

TEST_F(DocumentScanTest, AReadingThatEndsWithoutTextStillTakesTheLoaderAway) {
    // The second page has no pixels to read.
    const std::string scanning = plexora::KQLocalizedString("form.documentscanner.scanning");
    scanAndPress(scanner, {page({"ALPHA"}), std::make_shared<UIKit::UIImage>(UIKit::CGSize{10, 10}, 1.0)});
    EXPECT_THAT(delegate->texts, IsEmpty());
    EXPECT_FALSE(driver->findView(scanning)) << driver->dump();

    // Cancelling, failing or scanning no page sends nothing.
    scanAndPress(scanner, {page({"ALPHA"})}, "Cancel");
    VNDocumentCameraViewController::setScriptedScan(ScriptedScan{{page({"ALPHA"})}, true});
    scanner.scan();
    advance(1);
    ASSERT_TRUE(driver->tapButton("Save"));
    settle();
    advance(1);
    scanAndPress(scanner, {});
    EXPECT_THAT(delegate->texts, IsEmpty());
    EXPECT_FALSE(driver->findView(scanning));
}

TEST_F(DocumentScanTest, AFileFieldGetsOnePdfNamedAfterItWithoutTheLoader) {
    rr::FieldBase base;
    base.linkName = "invoice";
    base.displayName = "Invoice";
    plexora::FormFileUploadManager files;
    files.viewModel = plexora::FieldViewModel(plexora::FileUploadViewModel(rr::FileUploadField(base)));
    files.viewController = screen;
    files.delegate = delegate;
    VNDocumentCameraViewController::setScriptedScan(ScriptedScan{{page({"ALPHA"}), page({"BRAVO"})}});
    files.present(plexora::MediaInputType::scanner);
    advance(1);
    ASSERT_TRUE(driver->tapButton("Save")) << driver->dump();
    settle();
    advance(1);
    ASSERT_EQ(delegate->uploads.size(), 1u);
    const auto& pdf = delegate->uploads.front();
    EXPECT_EQ(pdf.fileNameWithExtension, "invoice.pdf");
    EXPECT_EQ(pdf.fileType, plexora::MediaMetaData::MediaType::pdf);
    EXPECT_FALSE(pdf.previewData);
    ASSERT_TRUE(pdf.data);
    const std::string text(pdf.data->begin(), pdf.data->end());
    EXPECT_EQ(text.substr(0, 5), "%PDF-");
    const std::regex pageObject("/Type\\s*/Page[^s]");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pageObject), std::sregex_iterator()), 2);
    EXPECT_NE(text.find("/DCTDecode"), std::string::npos) << "pages are embedded as JPEG";
    EXPECT_THAT(delegate->texts, IsEmpty());
}

// A page the camera gave no picture for is left out, and the pages after it
// follow on in order with no gap where it was.
TEST_F(DocumentScanTest, APageWithoutAPictureIsLeftOutOfThePdfAndTheRestKeepTheirOrder) {
    scanner.type = plexora::FormDocumentScanManager::Type::pdf;
    scanAndPress(scanner, {page({"ALPHA"}), nullptr, page({"BRAVO", "CHARLIE"}), page({})});
    ASSERT_EQ(delegate->pdfs.size(), 1u);
    const std::string text(delegate->pdfs.front().begin(), delegate->pdfs.front().end());
    // Each page is its picture's size: 250, 360 and 140 points tall, in order.
    const std::regex mediaBox("/MediaBox\\s*\\[\\s*0\\s+0\\s+900\\s+([0-9]+)\\s*\\]");
    std::vector<std::string> heights;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mediaBox); it != std::sregex_iterator();
         ++it)
        heights.push_back((*it)[1]);
    EXPECT_THAT(heights, ElementsAre("250", "360", "140"));
    EXPECT_THAT(delegate->texts, IsEmpty());
}

// A page is compressed to its size once and goes into the PDF as those very
// bytes: encoding it a second time would lose the bound and the quality.
TEST_F(DocumentScanTest, APageGoesIntoThePdfAsItsCompressedJpegUnchanged) {
    // Noise: JPEG cannot make it small, so the compression has to work for its bound.
    UIKit::Bitmap pixels(1100, 1100);
    std::mt19937 random(5);
    cairo_surface_t* surface = pixels.surface();
    cairo_surface_flush(surface);
    for (int y = 0; y < 1100; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                             std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < 1100; ++x) row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    cairo_surface_mark_dirty(surface);
    const auto noisy = std::make_shared<UIKit::UIImage>(pixels, 1.0, UIKit::UIImageOrientation::up);
    const auto compressed = plexora::compress(noisy.get(), plexora::kScannedPageSizeLimit);
    ASSERT_TRUE(compressed);
    ASSERT_LE(compressed->size(), std::size_t(plexora::kScannedPageSizeLimit));

    scanner.type = plexora::FormDocumentScanManager::Type::pdf;
    scanAndPress(scanner, {noisy});
    ASSERT_EQ(delegate->pdfs.size(), 1u);
    const auto& pdf = delegate->pdfs.front();
    EXPECT_NE(std::search(pdf.begin(), pdf.end(), compressed->begin(), compressed->end()), pdf.end())
        << "the compressed page is embedded as it is";
    EXPECT_LE(pdf.size(), std::size_t(plexora::kScannedPageSizeLimit) + 4096);
}

}  // namespace documentscan
