/*
 * Builds the rows that show one named value of an offline entry, with the name on the left and a
 * text, picture or file on the right. The base cell owns the layout, and the subclasses supply and
 * fill the right-hand view. Each subclass constructor calls installValueView, which creates that
 * view and lays the row out. Later, configure sets the fonts, keeps a copy of the name and value,
 * and has configureValueView fill the view. Taps on a picture and preview calls from a file view
 * both end in showPreview, which works from the kept copy and hands the preview to the delegate.
 */
#include "OfflineRecords/DetailView/OfflineSummaryCells.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/String+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewFileCells.h"
#include "Report/DetailView/FilePreview/PreviewRouter.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/FileManager.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextView.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::Reports::FileValue;

OfflineSummaryCellModel::~OfflineSummaryCellModel() = default;
OfflineSummaryCellDelegate::~OfflineSummaryCellDelegate() = default;
ConfigurableOfflineSummaryViewCell::~ConfigurableOfflineSummaryViewCell() = default;

namespace {

// Reads the whole file at once, while the row is being configured. Both callers check for an empty
// result before using it.
std::optional<Foundation::Data> offlineFileData(const Foundation::URL& url) {
    return Foundation::FileManager::defaultManager().contents(url.path());
}

// Expects the extension without its dot. It is taken by value because it is lowercased in place,
// so JPG matches jpg and gives image. An empty or unlisted extension falls through to document.
FileValue::FileType offlineFileType(std::string extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<const char*, FileValue::FileType> kinds[] = {
        {"png", FileValue::FileType::image},  {"jpg", FileValue::FileType::image},
        {"jpeg", FileValue::FileType::image}, {"gif", FileValue::FileType::image},
        {"heic", FileValue::FileType::image}, {"mp3", FileValue::FileType::audio},
        {"m4a", FileValue::FileType::audio},  {"wav", FileValue::FileType::audio},
        {"aac", FileValue::FileType::audio},  {"mp4", FileValue::FileType::video},
        {"mov", FileValue::FileType::video},  {"m4v", FileValue::FileType::video},
    };
    for (const auto& [name, type] : kinds) {
        if (extension == name) return type;
    }
    return FileValue::FileType::document;
}

}  // namespace

// Pictures get no icon and yield null. Other files get one chosen by their type and file name.
std::shared_ptr<UIImage> offlineFileIcon(const Foundation::URL& url) {
    const auto type = offlineFileType(url.pathExtension());
    if (type == FileValue::FileType::image) return nullptr;
    return fileTypeIcon(type, url.lastPathComponent());
}

// --- The shared row ----------------------------------------------------------------------------

OfflineSummaryBaseCell::OfflineSummaryBaseCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      m_titleView(UIView::make<UITextView>()),
      m_valueView(UIView::make<UIView>()),
      m_valueHolderView(UIView::make<UIView>()) {
    m_titleView->setUserInteractionEnabled(true);
    // With scrolling off, a text view takes the height of its whole text, which the vertical
    // constraints can then pass on to the row.
    m_titleView->setScrollEnabled(false);
    m_titleView->setBackgroundColor(UIColor::clear());
    m_titleView->setContentMode(UIViewContentMode::top);
    m_titleView->setDataDetectorTypes(UIDataDetectorTypes::none);
    m_titleView->setEditable(false);
}

OfflineSummaryBaseCell::~OfflineSummaryBaseCell() = default;

std::shared_ptr<UIView> OfflineSummaryBaseCell::viewForValueView() {
    return UIView::make<UIView>();
}
void OfflineSummaryBaseCell::configureValueView(const OfflineSummaryCellModel&) {}
// Empty by default, so a row whose value is not text needs no font step.
void OfflineSummaryBaseCell::refreshValueViewFont() {}

// Must be called from the subclass constructor. During the base constructor the virtual call would
// still reach the base viewForValueView and install a plain empty view. The views join the
// hierarchy before setupConstraints, since constraints between views need a common ancestor.
void OfflineSummaryBaseCell::installValueView() {
    m_valueView = viewForValueView();
    m_valueHolderView->addSubview(m_valueView);
    contentView().addSubview(m_titleView);
    contentView().addSubview(m_valueHolderView);
    setupConstraints();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    // A left inset this large leaves the separator no width, so the row shows no line.
    setSeparatorInset(UIEdgeInsets{0, std::numeric_limits<CGFloat>::max(), 0, 0});
}

namespace {
constexpr CGFloat kOfflineSummaryInset = 10;
}  // namespace

void OfflineSummaryBaseCell::setupConstraints() {
    const auto safeArea = contentView().safeAreaLayoutGuide();
    m_titleView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_valueHolderView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The name ends at 0.4 of the width and the value area takes the rest. On a row 400 wide the
    // name is 0.4 * 400 - 10 = 150 wide and runs from 10 to 160, and the value area runs from 160
    // to 400. The inset applied below then leaves the value view 170 to 390.
    activateConstraints(
        {verticalEdgesEqual(*m_titleView, *safeArea),
         verticalEdgesEqual(*m_valueHolderView, *safeArea),
         // The name keeps off the sheet's edge as far as the value keeps off its own.
         {m_titleView->leadingAnchor().constraintEqualTo(safeArea->leadingAnchor(), kOfflineSummaryInset),
          m_titleView->widthAnchor().constraintEqualTo(safeArea->widthAnchor(), 0.4, -kOfflineSummaryInset),
          m_valueHolderView->leadingAnchor().constraintEqualTo(m_titleView->trailingAnchor()),
          m_valueHolderView->trailingAnchor().constraintEqualTo(safeArea->trailingAnchor())}});
    fillSuperView(*m_valueView, UIEdgeInsets{kOfflineSummaryInset, kOfflineSummaryInset, kOfflineSummaryInset,
                                             kOfflineSummaryInset});
}

// The name uses a base size of 12 and text values use 14, each plus preferredTextSize, so the
// value stays 2 larger at every setting.
void OfflineSummaryBaseCell::refreshFonts() {
    m_titleView->setFont(FontManager::shared().customFont(12 + preferredTextSize(), UIFontWeight::regular));
    refreshValueViewFont();
}

void OfflineSummaryBaseCell::configure(const OfflineSummaryCellModel& model) {
    // Fonts come before the content, because setting a text view's font restyles the text it
    // already holds and would override the fonts of an attributed value.
    refreshFonts();
    // Copies the name and value, so that a later tap does not depend on the model still existing.
    m_model = std::make_pair(model.columnName(), model.value());
    m_titleView->setText(model.columnName());
    configureValueView(model);
}

// Does nothing unless the row has been configured with a URL and has a delegate. The cell only
// prepares the preview, and the delegate presents it.
void OfflineSummaryBaseCell::showPreview() {
    const auto* url = m_model ? std::get_if<Foundation::URL>(&m_model->second) : nullptr;
    auto owner = delegate();
    if (!url || !owner) return;
    PreviewRouter router(*url, m_model->first, true, {}, false);
    auto preview = router.getPreviewController();
    preview->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    owner->presentPreview(preview);
}

// --- Texts, links and sub-form rows --------------------------------------------------------------

OfflineSummaryTextCell::OfflineSummaryTextCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : OfflineSummaryBaseCell(style, reuseIdentifier) {
    installValueView();
}

OfflineSummaryTextCell::~OfflineSummaryTextCell() = default;

// The cast is valid because viewForValueView of this class creates a UITextView. Changing the type
// there means changing it here too.
UITextView& OfflineSummaryTextCell::valueView() const {
    return static_cast<UITextView&>(*valueViewPointer());
}

std::shared_ptr<UIView> OfflineSummaryTextCell::viewForValueView() {
    auto text = UIView::make<UITextView>();
    // The margin around the value comes from setupConstraints, so the text view's own inset is
    // cleared to keep the two from adding up.
    text->setTextContainerInset(UIEdgeInsets{});
    text->setScrollEnabled(false);
    text->setTextColor(ColorConstants::label().value_or(UIColor::black()));
    text->setBackgroundColor(UIColor::clear());
    text->setEditable(false);
    // Links inside a value can be tapped, unlike in the name, where detection is off.
    text->setDataDetectorTypes(UIDataDetectorTypes::link);
    return text;
}

void OfflineSummaryTextCell::refreshValueViewFont() {
    valueView().setFont(FontManager::shared().customFont(14 + preferredTextSize(), UIFontWeight::regular));
}

void OfflineSummaryTextCell::configureValueView(const OfflineSummaryCellModel& model) {
    if (const auto* text = std::get_if<std::string>(&model.value())) {
        valueView().setText(*text);
    } else if (const auto* attributed = std::get_if<NSAttributedString>(&model.value())) {
        valueView().setAttributedText(*attributed);
        // The limit for embedded pictures is 0.4 of the shorter screen side, so it does not change
        // with rotation. A 390 by 844 screen gives 156.
        const auto screen = UIScreen::main().bounds().size;
        scaleDownImageToFit(valueView().attributedText(), 0.4 * std::min(screen.width, screen.height));
    }
}

// --- Stored pictures ----------------------------------------------------------------------------------

OfflineSummaryImageCell::OfflineSummaryImageCell(UITableViewCellStyle style,
                                                 const std::string& reuseIdentifier)
    : OfflineSummaryBaseCell(style, reuseIdentifier) {
    installValueView();
}

OfflineSummaryImageCell::~OfflineSummaryImageCell() = default;

UIImageView& OfflineSummaryImageCell::valueView() const {
    return static_cast<UIImageView&>(*valueViewPointer());
}

std::shared_ptr<UIView> OfflineSummaryImageCell::viewForValueView() {
    auto image = UIView::make<UIImageView>();
    image->setTranslatesAutoresizingMaskIntoConstraints(false);
    image->setContentMode(UIViewContentMode::scaleAspectFill);
    image->setClipsToBounds(true);
    // Image views ignore touches by default, so without this the tap recogniser would never fire.
    image->setUserInteractionEnabled(true);
    // The recogniser belongs to the cell's own view, so its action may reach the cell.
    auto tap = std::make_shared<UITapGestureRecognizer>(
        [this](UIGestureRecognizer& r) { previewGestureRecognized(r); });
    tap->setNumberOfTapsRequired(1);
    image->addGestureRecognizer(tap);
    return image;
}

void OfflineSummaryImageCell::configureValueView(const OfflineSummaryCellModel& model) {
    const auto* url = std::get_if<Foundation::URL>(&model.value());
    if (!url) return;
    const auto data = offlineFileData(*url);
    auto image = data ? imageWithData(*data) : nullptr;
    // A file that cannot be read or decoded stops here. The width check also protects the division
    // below.
    if (!image || image->size().width <= 0) return;
    valueView().setImage(image);
    // Ties the height to the width in the picture's own proportions, so filling the view crops
    // nothing. An 800 by 600 picture gives 0.75, and a view 200 wide becomes 150 high.
    const CGFloat ratio = image->size().height / image->size().width;
    NSLayoutConstraint::activate(
        {valueView().heightAnchor().constraintEqualTo(valueView().widthAnchor(), ratio, 0)});
}

void OfflineSummaryImageCell::previewGestureRecognized(UIGestureRecognizer&) {
    showPreview();
}

// --- Stored files -------------------------------------------------------------------------------------

OfflineSummaryFileCell::OfflineSummaryFileCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : OfflineSummaryBaseCell(style, reuseIdentifier) {
    installValueView();
}

OfflineSummaryFileCell::~OfflineSummaryFileCell() = default;

AsyncFileView& OfflineSummaryFileCell::valueView() const {
    return static_cast<AsyncFileView&>(*valueViewPointer());
}

std::shared_ptr<UIView> OfflineSummaryFileCell::viewForValueView() {
    auto file = UIView::make<AsyncFileView>(CGRect{});
    file->setDownloadOnConfirmation(true);
    return file;
}

// The delegate is set here and not in the constructor, because no shared pointer owns the cell yet
// while it is being constructed.
void OfflineSummaryFileCell::configureValueView(const OfflineSummaryCellModel& model) {
    // The cell is made by shared ownership; it hears its own file view.
    valueView().setDelegate(sharedAs<OfflineSummaryFileCell>());
    const auto* url = std::get_if<Foundation::URL>(&model.value());
    if (!url) return;
    const auto data = offlineFileData(*url);
    if (!data) return;
    // For a picture the icon is null, and the file view is still given the data.
    valueView().setIcon(offlineFileIcon(*url));
    valueView().setData(*data, url->absoluteString());
}

// Ignores the data it is handed and previews the URL kept by configure.
void OfflineSummaryFileCell::asyncFileViewShowPreview(AsyncFileView&, const Foundation::Data&) {
    showPreview();
}

}  // namespace plexora
