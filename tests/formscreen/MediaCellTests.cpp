// Media values as a person sees them in their cells: a file by its name,
// icon and size, a value that fits no cell by its name alone, and on a
// tablet the modern cards of a photo and a signature with their remove
// button, the loader in its place, and the value's preview.

#include "FormScreenFixture.h"
#include "UIKit/UINavigationController.h"

#include "Form/Cells/MediaCells/MediaImageCell.h"
#include "Form/Cells/MediaCells/MediaModernFileCells.h"
#include "Form/Cells/MediaCells/MediaModernImageCell.h"
#include "Form/Cells/MediaCells/MediaModernPlaceHolderCell.h"
#include "Form/Cells/MediaCells/MediaUnknownCell.h"
#include "Form/Cells/MediaCells/VideoCells.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "Form/MediaCapture/SignatureViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Form/LiveForm/Router/FormRouter.h"

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"

#include <cairo.h>

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mediacells {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using plexora::MediaDataState;
using plexora::MediaMetaData;

plexora::FieldViewModel fileField(std::optional<MediaMetaData> data,
                                  std::optional<std::string> sourcePath = {}) {
    rr::FieldBase base;
    base.linkName = "invoice";
    base.displayName = "Invoice";
    plexora::FileUploadViewModel viewModel{rr::FileUploadField(base)};
    viewModel.data = std::move(data);
    viewModel.setSourcePath(std::move(sourcePath));
    viewModel.dataState = viewModel.data ? MediaDataState::native : MediaDataState::corrupted;
    return plexora::FieldViewModel(viewModel);
}

MediaMetaData fileNamed(const std::string& name, const std::string& extension, std::size_t bytes) {
    return MediaMetaData(name, extension, rr::Bytes(bytes, 'x'), std::nullopt,
                         plexora::mediaType(name + "." + extension));
}

template <typename Cell>
std::shared_ptr<Cell> shown(const plexora::FieldViewModel& viewModel) {
    auto cell = std::make_shared<Cell>(UIKit::UITableViewCellStyle::default_, "cell");
    cell->setViewModel(viewModel);
    cell->reload();
    return cell;
}

class MediaCellTest : public FormScreenFixture {};

// Every media cell on screen (the every-field form on a tablet: photos, a
// signature, files, audio, video) as a person sees it beside an input
// taller than its title: the title in the vertical middle of its band, but
// the classic placeholder's, which stays at the top.
void collectMediaCells(UIKit::UIView& view, std::vector<UIKit::UITableViewCell*>& cells) {
    if (auto* cell = dynamic_cast<UIKit::UITableViewCell*>(&view)) {
        const auto name = cell->className();
        if (dynamic_cast<plexora::DefaultLayoutProtocol*>(cell) &&
            (name.find("Media") != std::string::npos || name.find("Audio") != std::string::npos ||
             name.find("Video") != std::string::npos))
            cells.push_back(cell);
    }
    for (const auto& sub : view.subviews()) collectMediaCells(*sub, cells);
}

TEST_F(MediaCellTest, OnATabletEveryMediaCellsTitleSitsInTheMiddleOfItsBand) {
    useTablet();
    auto screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView();
    std::set<std::string> seen;
    for (double offset = 0;; offset += table.bounds().height() / 2) {
        table.setContentOffset({0, std::min(offset, table.contentSize().height - table.bounds().height())});
        settle();
        std::vector<UIKit::UITableViewCell*> cells;
        collectMediaCells(*driver->window(), cells);
        for (auto* cell : cells) {
            auto& layout = dynamic_cast<plexora::DefaultLayoutProtocol&>(*cell);
            const auto& title = *layout.titleLabel();
            if (title.isHidden() || title.text().empty() || seen.count(title.text())) continue;
            SCOPED_TRACE(cell->className() + " \"" + title.text() + "\"");
            const auto band =
                layout.titleBackGroundView()->convert(layout.titleBackGroundView()->bounds(), nullptr);
            const auto text = title.convert(title.bounds(), nullptr);
            // Beside an input no taller than the title both layouts agree.
            if (band.height() <= text.height() + 31) continue;
            if (cell->className() == "MediaPlaceHolderCell")
                EXPECT_NEAR(text.minY(), band.minY() + 15, 0.5);
            else
                EXPECT_NEAR(text.midY(), band.midY(), 0.5);
            seen.insert(title.text());
        }
        if (offset >= table.contentSize().height - table.bounds().height()) break;
    }
    // The cells whose input is taller than their title.
    for (const char* field : {"Site photo", "Invoice", "Walkthrough"})
        EXPECT_THAT(seen, ::testing::Contains(field));
}

TEST_F(MediaCellTest, AStoredFileShowsItsNameTheIconOfItsKindAndItsSize) {
    struct Case {
        std::string name, extension;
        std::size_t bytes;
        std::string icon, size;
    } cases[] = {
        {"voice", "mp3", 1024, "ic_filetype_audio", "1024.00 bytes"},
        {"clip.final", "MOV", 1025, "ic_filetype_video", "1.00 KB"},
        {"ledger", "csv", 2048, "ic_filetype_xls", "2.00 KB"},
        {"notes", "pages", 1048576, "ic_filetype_doc", "1024.00 KB"},
        {"deck", "key", 0, "ic_filetype_ppt", "0.00 bytes"},
        {"blob", "qqq", 10, "ic_filetype_unknown", "10.00 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + "." + c.extension);
        auto cell =
            shown<plexora::MediaModernFileUploadCell>(fileField(fileNamed(c.name, c.extension, c.bytes)));
        EXPECT_EQ(cell->fileNameLabel()->text(), c.name + "." + c.extension);
        EXPECT_EQ(cell->mediaSizeLabel()->text(), c.size);
        ASSERT_TRUE(cell->mediaImageView()->image());
        EXPECT_EQ(cell->mediaImageView()->image()->name(), c.icon);
    }
    // Without a file there is nothing to name, size or picture.
    auto empty = shown<plexora::MediaModernFileUploadCell>(fileField(std::nullopt, "/uploads/1/a.pdf"));
    EXPECT_EQ(empty->fileNameLabel()->text(), "");
    EXPECT_FALSE(empty->mediaImageView()->image());
}

TEST_F(MediaCellTest, AValueThatFitsNoCellIsShownByItsNameInBothModes) {
    struct Case {
        const char* what;
        plexora::FieldViewModel viewModel;
        std::string name;
    } cases[] = {
        {"the stored file's name, whatever its path", fileField(fileNamed("scan", "pdf", 3), "/x/other.bin"),
         "scan.pdf"},
        {"the last part of the path", fileField(std::nullopt, "/uploads/7/report.pdf.pdf"), "report.pdf.pdf"},
        {"a path without a slash", fileField(std::nullopt, "memo.txt"), "memo.txt"},
        {"nothing", fileField(std::nullopt), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown<plexora::MediaUnknownCell>(c.viewModel)->mediaLabel()->text(), c.name);
        auto modern = shown<plexora::MediaModernUnknownCell>(c.viewModel);
        EXPECT_EQ(modern->fileNameLabel()->text(), c.name);
        ASSERT_TRUE(modern->mediaImageView()->image());
        EXPECT_EQ(modern->mediaImageView()->image()->name(), "ic_filetype_unknown");
    }
}

// A photo or video field whose stored preview is given, as the table hands
// one reused cell the rows of several fields.
plexora::FieldViewModel pictureField(bool video, std::optional<rr::Bytes> preview) {
    rr::FieldBase base;
    base.linkName = video ? "walkthrough" : "site_photo";
    MediaMetaData data(video ? "clip" : "photo", video ? "mov" : "jpg", rr::Bytes{1, 2, 3}, std::move(preview),
                       video ? plexora::MediaMetaData::MediaType::video : plexora::MediaMetaData::MediaType::image);
    if (video) {
        plexora::VideoViewModel viewModel{rr::VideoField(base)};
        viewModel.data = std::move(data);
        viewModel.dataState = MediaDataState::native;
        return plexora::FieldViewModel(viewModel);
    }
    plexora::ImageViewModel viewModel{rr::ImageField(base)};
    viewModel.data = std::move(data);
    viewModel.dataState = MediaDataState::image;
    return plexora::FieldViewModel(viewModel);
}

template <typename Cell>
std::shared_ptr<UIKit::UIImage> pictureShownAfter(Cell& cell, const plexora::FieldViewModel& viewModel) {
    cell.setViewModel(viewModel);
    cell.reload();
    if constexpr (std::is_same_v<Cell, plexora::VideoCell> || std::is_same_v<Cell, plexora::VideoModernCell>)
        return cell.videoImageView()->image();
    else
        return cell.mediaImageView()->image();
}

TEST_F(MediaCellTest, AReusedCellNeverShowsAnotherFieldsPicture) {
    UIKit::UIImage drawn(UIKit::CGSize{4, 3}, 1, UIKit::Bitmap(4, 3));
    const auto photo = drawn.pngData()->vector();
    const std::string junk = "not a picture";
    const rr::Bytes notAPicture(junk.begin(), junk.end());
    // The field's picture; then a preview that does not decode shows nothing
    // (not the last row's picture); a value without any preview keeps it.
    auto check = [&](auto cell, bool video) {
        auto first = pictureShownAfter(*cell, pictureField(video, photo));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->size().width, 4);
        EXPECT_FALSE(pictureShownAfter(*cell, pictureField(video, notAPicture)));
        ASSERT_TRUE(pictureShownAfter(*cell, pictureField(video, photo)));
        EXPECT_TRUE(pictureShownAfter(*cell, pictureField(video, std::nullopt)));
    };
    {
        SCOPED_TRACE("classic image");
        check(std::make_shared<plexora::MediaImageCell>(UIKit::UITableViewCellStyle::default_, "imageimage"),
              false);
    }
    {
        SCOPED_TRACE("modern image");
        check(std::make_shared<plexora::MediaModernImageCell>(UIKit::UITableViewCellStyle::default_,
                                                              "imageimageregular"),
              false);
    }
    {
        SCOPED_TRACE("classic video");
        check(std::make_shared<plexora::VideoCell>(UIKit::UITableViewCellStyle::default_, "videonative"), true);
    }
    {
        SCOPED_TRACE("modern video");
        check(std::make_shared<plexora::VideoModernCell>(UIKit::UITableViewCellStyle::default_,
                                                         "videonativeregular"),
              true);
    }
}

TEST_F(MediaCellTest, TheLoaderTakesTheRemoveButtonsPlaceAndGivesItBack) {
    auto cell = shown<plexora::MediaModernImageCell>(fileField(fileNamed("photo", "jpg", 3)));
    cell->setFrame({0, 0, 700, 300});
    cell->showLoader();
    cell->showLoader();
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->removeButton()->isHidden());
    EXPECT_FALSE(cell->loaderImageView()->isHidden());
    EXPECT_EQ(cell->loaderImageView()->frame().size, (UIKit::CGSize{17, 17}));
    const auto button = cell->removeButton()->frame();
    const auto loader = cell->loaderImageView()->frame();
    EXPECT_DOUBLE_EQ(loader.origin.x + 8.5, button.origin.x + button.size.width / 2);
    cell->hideLoader();
    cell->hideLoader();
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->removeButton()->isHidden());
    EXPECT_EQ(cell->loaderImageView()->frame().size.width, 0);
    EXPECT_EQ(button.size, (UIKit::CGSize{44, 44}));
    EXPECT_EQ(cell->mediaBackGroundView()->frame().size, (UIKit::CGSize{310, 195}));
}

plexora::FieldViewModel emptyImageField(std::vector<plexora::MediaInputType> inputs) {
    rr::FieldBase base;
    base.linkName = "site_photo";
    base.displayName = "Site photo";
    plexora::ImageViewModel viewModel{rr::ImageField(base)};
    viewModel.mediaInputTypes = std::move(inputs);
    viewModel.dataState = MediaDataState::empty;
    return plexora::FieldViewModel(viewModel);
}

std::vector<plexora::MediaInputButton*> inputButtons(const plexora::MediaModernPlaceHolderCell& cell) {
    std::vector<plexora::MediaInputButton*> buttons;
    for (const auto& view : cell.mediaStackView()->arrangedSubviews())
        buttons.push_back(dynamic_cast<plexora::MediaInputButton*>(view.get()));
    return buttons;
}

TEST_F(MediaCellTest, AnEmptyFieldOffersOneButtonPerInputInTheFieldsOrder) {
    using Input = plexora::MediaInputType;
    struct Case {
        std::string identifier;
        std::vector<Input> inputs;
        std::vector<std::string> icons;
        std::optional<std::string> text;  // the single wide button's
    } cases[] = {
        {"imageemptyregular_2", {Input::gallery, Input::camera}, {"ic_input_photos", "ic_input_camera"}, {}},
        {"imageemptyregular_3",
         {Input::link, Input::scribbler, Input::files},
         {"ic_input_link", "ic_input_scribbler", "ic_input_files"},
         {}},
        {"fileUploademptyregular_1", {Input::scanner}, {"doc.text.viewfinder"}, "Document Scanner"},
        {"imageemptyregular_1", {Input::scribbler}, {"ic_input_scribbler"}, "Scribbler"},
        {"imageemptyregular_", {Input::camera}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        auto cell = std::make_shared<plexora::MediaModernPlaceHolderCell>(
            UIKit::UITableViewCellStyle::default_, c.identifier);
        cell->setViewModel(emptyImageField(c.inputs));
        cell->reload();
        cell->setFrame({0, 0, 700, 100});
        cell->layoutIfNeeded();
        // The row places its buttons in a pass of its own, once it has its size.
        cell->mediaStackView()->layoutIfNeeded();
        const auto buttons = inputButtons(*cell);
        ASSERT_EQ(buttons.size(), c.icons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            ASSERT_TRUE(buttons[i] && buttons[i]->iconImageView()->image());
            EXPECT_EQ(buttons[i]->iconImageView()->image()->name(), c.icons[i]);
            if (buttons.size() > 1) {
                EXPECT_EQ(buttons[i]->frame().size.width, 60);
            }
        }
        if (c.text) {
            EXPECT_EQ(buttons.front()->textLabel()->text(), *c.text);
        }
    }
}

// A signature held as bytes, as an applied draft or an offline entry opened
// for editing holds it, and a picture file held the same way: each shows
// its picture, not an empty box.
TEST_F(MediaCellTest, ASignatureAndAPictureFileHeldAsBytesShowTheirPictures) {
    // A black stroke across a transparent 200 by 80 picture, as the pad makes it.
    UIKit::Bitmap pixels(200, 80);
    cairo_t* cr = cairo_create(pixels.surface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 190, 40);
    cairo_stroke(cr);
    cairo_destroy(cr);
    const auto png = UIKit::UIImage(pixels, 1.0, UIKit::UIImageOrientation::up).pngData();
    ASSERT_TRUE(png);
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) useTablet();
        Form form = parseForm(
            R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
                "buttons": [], "fields": [
                {"type": "signature", "linkName": "sign_off", "displayName": "Sign-off"},
                {"type": "fileUpload", "linkName": "sketch", "displayName": "Sketch"}]})");
        for (const char* linkName : {"sign_off", "sketch"}) {
            auto field = form.getField(linkName)->clone();
            auto* media = dynamic_cast<rr::MediaFieldBase*>(field.get());
            ASSERT_TRUE(media);
            media->value.fileData = png->vector();
            media->value.fileName = std::string(linkName) + ".png";
            ASSERT_TRUE(form.setField(std::move(field)));
        }
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        std::vector<UIKit::UIImageView*> images;
        std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
            if (auto* image = dynamic_cast<UIKit::UIImageView*>(&view)) images.push_back(image);
            for (const auto& child : view.subviews()) walk(*child);
        };
        walk(*driver->window());
        int shownPictures = 0;
        for (auto* view : images) {
            if (!view->image() || !driver->isVisible(*view) || view->image()->size().width < 100) continue;
            ++shownPictures;
            EXPECT_EQ(view->image()->size(), (UIKit::CGSize{200, 80})) << "the held picture, decoded";
        }
        EXPECT_EQ(shownPictures, 2);
        navigation->setViewControllers({}, false);
        settle();
    }
}

// The every-field form on a tablet: a signature drawn on the pad shows on
// its white card, a tap on it opens its preview, and the remove button
// asks before the field is emptied.
class TabletSignatureTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        useTablet();
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
    }
    UIKit::UIView* field() {
        scrollToEnd(*screen->tableView());
        settle();
        auto* view = driver->findViewByAccessibilityId("Value: Signature *");
        if (!view) return nullptr;
        // Scrolled into view whole, as a person scrolls to it.
        auto& table = *screen->tableView();
        table.scrollRectToVisible(view->convert(view->bounds(), &table), false);
        settle();
        view = driver->findViewByAccessibilityId("Value: Signature *");
        if (view && driver->isVisible(*view)) return view;
        return nullptr;
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(TabletSignatureTest, ASignedFieldShowsTheSignatureCardPreviewsItAndRemovesItOnlyWhenConfirmed) {
    auto* empty = field();
    ASSERT_TRUE(empty) << driver->dump();
    ASSERT_TRUE(driver->tap(*empty));
    advance(1);
    auto* pad = dynamic_cast<plexora::SignatureView*>(driver->findViewByClass("SignatureView"));
    ASSERT_TRUE(pad) << driver->dump();
    EXPECT_EQ(screen->presentedViewController()->modalPresentationStyle(),
              UIKit::UIModalPresentationStyle::formSheet);
    ASSERT_TRUE(driver->drag(*pad, {90, 20}, {}, 3));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);

    ASSERT_TRUE(field());
    auto* card =
        dynamic_cast<plexora::MediaModernSignatureCell*>(driver->findViewByClass("MediaModernSignatureCell"));
    ASSERT_TRUE(card) << driver->dump();
    EXPECT_EQ(card->mediaBackGroundView()->frame().size.width, 310);
    EXPECT_NEAR(card->mediaBackGroundView()->frame().size.height, 116.67, 0.01);
    EXPECT_EQ(card->mediaBackGroundView()->backgroundColor(), UIKit::UIColor::white());
    ASSERT_TRUE(card->mediaImageView()->image()) << "the JPEG preview is shown";

    // A tap on the signature opens it full screen.
    ASSERT_TRUE(driver->tap(*card->mediaImageView()));
    advance(1);
    auto preview = screen->presentedViewController();
    ASSERT_TRUE(preview);
    screen->dismiss(false);
    advance(1);

    // The card's top edge (its remove button) is under the bar at the end
    // of the form: the person scrolls it into view first.
    auto& form = *screen->tableView();
    const auto top = card->convert(card->bounds(), &form).minY();
    ASSERT_TRUE(driver->scroll(form, {0, top - form.adjustedContentInset().top - 8}));
    advance(1);
    // Remove asks first; cancelling keeps the signature.
    auto removed = driver->tap(*card->removeButton());
    ASSERT_TRUE(removed) << removed.message();
    advance(1);
    ASSERT_TRUE(driver->alert());
    EXPECT_EQ(driver->alert()->title, KQLocalizedString("form.signatureremoval.conformation"));
    ASSERT_TRUE(driver->tapOutsidePopover()) << "a tap beside the popover declines";
    advance(1);
    EXPECT_TRUE(driver->findViewByClass("MediaModernSignatureCell"));
    ASSERT_TRUE(driver->tap(*card->removeButton()));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("form.label.deletesignature")));
    advance(1);
    EXPECT_FALSE(driver->findViewByClass("MediaModernSignatureCell"));
    EXPECT_THAT(texts(), ::testing::Contains("Tap to sign"));
}

}  // namespace mediacells
