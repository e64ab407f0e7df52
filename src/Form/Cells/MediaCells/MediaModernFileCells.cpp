/*
 * Builds the modern row for a file: a bordered card with an icon and a name, and optionally a size
 * under the name. MediaModernFileCell creates and constrains everything once in its constructor,
 * while its subclasses set the icon and texts and finish each reload through finishFileReload. The
 * withSize flag decides whether the text block and the size label exist; they are either both set
 * or both null, so testing one answers for the other.
 */
#include "Form/Cells/MediaCells/MediaModernFileCells.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldContextMenuTarget.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/MediaCells/MediaModernButtonHelper.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

namespace plexora {

namespace {

// The size is worked out on each call, so calling again picks up a changed text size. If
// preferredTextSize() returns 3, the name is set at 3 + 14 = 17 points and the size line at 3 + 12
// = 15.
UIKit::UIFont fileCellFont(double added) {
    return FontManager::shared().customFont(preferredTextSize() + added, UIKit::UIFontWeight::regular);
}

std::shared_ptr<UIKit::UILabel> fileCellLabel(double added) {
    return DefaultLayoutHelper::wrappingLabel(fileCellFont(added));
}

// Gives null when the bundle has no such image, which leaves the image view empty.
std::shared_ptr<UIKit::UIImage> fileCellIcon(std::string_view name) {
    auto image = UIKit::UIImage::named(name, frameworkBundle());
    return image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

// These are added to the preferred text size and are not font sizes by themselves.
constexpr double fileNamePoints = 14;
constexpr double fileSizePoints = 12;

}  // namespace

MediaModernFileCell::MediaModernFileCell(UIKit::UITableViewCellStyle style,
                                         const std::string& reuseIdentifier, bool withSize)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_mediaBackGroundView(cardView(FormMediaColorConstants::mediaModernBorderColor(), 5)),
      m_mediaImageView(UIKit::UIView::make<UIKit::UIImageView>()),
      m_fileNameLabel(fileCellLabel(fileNamePoints)),
      m_removeButton(MediaModernButtonHelper::removeButton(MediaFieldCell::removeButtonTapped,
                                                           FormColorConstants::arrowTintColor())) {
    FieldContextMenuTarget::install(*this, *m_mediaBackGroundView);
    m_mediaImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_mediaImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    // The icon's only fixed dimension. The row constraints make it square and keep 20 points above
    // and below, so the card is at least 112 points high.
    m_mediaImageView->widthAnchor().constraintEqualToConstant(72)->setActive(true);
    if (withSize) {
        m_textContentView = UIKit::UIView::make<UIKit::UIView>();
        m_textContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_mediaSizeLabel = fileCellLabel(fileSizePoints);
        m_mediaSizeLabel->setTextColor(FormMediaColorConstants::videoModernSizeColor());
    }
    configureMediaContentView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

MediaModernFileCell::~MediaModernFileCell() = default;

// The remove button is a sibling of the card and is added after it, so it lies on top and receives
// its own touches; the loader comes later still and draws over the button. This order is why
// placeCard is not used here.
void MediaModernFileCell::configureMediaContentView() {
    const auto& content = m_mediaContentView;
    const auto& box = m_mediaBackGroundView;
    const auto& icon = m_mediaImageView;
    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    const auto& remove = m_removeButton;
    content->addSubview(box);
    content->addSubview(error);
    content->addSubview(remove);
    content->addSubview(loader);
    content->addSubview(toolTip);
    // The text block: the name alone, or the name over the size.
    const std::shared_ptr<UIKit::UIView> text = m_textContentView ? m_textContentView : m_fileNameLabel;
    box->addSubview(icon);
    box->addSubview(text);
    box->addSubview(m_progressView);

    makeAccessoryConstraints();

    // The card is passed as the shown view too, so the error label and the tooltip align with the
    // card itself.
    auto layout = modernCardConstraints(*box, *remove, 15, *box);
    const auto row = modernFileRowConstraints(*box, *icon, *text);
    layout.insert(layout.end(), row.begin(), row.end());
    // Without a size the name label is the text block, and the row constraints already place it.
    // With one, both labels must be in the block before the activation below, since their
    // constraints refer to it.
    if (m_textContentView) {
        m_textContentView->addSubview(m_mediaSizeLabel);
        m_textContentView->addSubview(m_fileNameLabel);
        const auto lines = nameOverLineConstraints(*text, *m_fileNameLabel, *m_mediaSizeLabel);
        layout.insert(layout.end(), lines.begin(), lines.end());
    }
    UIKit::NSLayoutConstraint::activate(layout);
}

UIKit::UIView* MediaModernFileCell::dimmedView() const {
    return m_mediaImageView.get();
}

void MediaModernFileCell::updateSemanticContent() {
    MediaFieldCell::updateSemanticContent();
    m_fileNameLabel->setTextAlignment(leftAlignment());
    if (m_mediaSizeLabel) m_mediaSizeLabel->setTextAlignment(leftAlignment());
}

// The card is the anchor, and reportOutput clears any error first.
void MediaModernFileCell::focusEnabled() {
    reportOutput(MediaOutputType::view, m_mediaBackGroundView);
}

// The labels got their fonts at construction, so they are set again here to follow a text size
// changed since then.
void MediaModernFileCell::finishFileReload(const MediaFieldViewModelProtocol* media) {
    m_fileNameLabel->setFont(fileCellFont(fileNamePoints));
    if (m_mediaSizeLabel) m_mediaSizeLabel->setFont(fileCellFont(fileSizePoints));
    finishReload(media, *m_mediaBackGroundView);
}

MediaModernUnknownCell::MediaModernUnknownCell(UIKit::UITableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : MediaModernFileCell(style, reuseIdentifier, false) {
    // The icon is the same for every value, so it is set once and reload changes only the name.
    m_mediaImageView->setImage(fileCellIcon("ic_filetype_unknown"));
}

MediaModernUnknownCell::~MediaModernUnknownCell() = default;

void MediaModernUnknownCell::reload() {
    const auto* media = mediaViewModel();
    // Without a media view model the text becomes empty, so a reused cell does not keep the last
    // file's name.
    m_fileNameLabel->setText(fileName(media).value_or(""));
    finishFileReload(media);
}

// Passing true creates the size label, which reload uses without a null test.
MediaModernFileUploadCell::MediaModernFileUploadCell(UIKit::UITableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : MediaModernFileCell(style, reuseIdentifier, true) {}

MediaModernFileUploadCell::~MediaModernFileUploadCell() = default;

void MediaModernFileUploadCell::reload() {
    const auto* file = viewModel().as<FileUploadViewModel>();
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the method.
    const auto& data = file ? file->data : std::nullopt;
    m_fileNameLabel->setText(data ? data->fileNameWithExtension : std::string());
    // Data can be present without its bytes; the name and icon then show while the size stays
    // empty.
    m_mediaSizeLabel->setText(data && data->data ? sizeString(*data->data) : std::string());
    // With no data the icon is cleared, so a reused cell does not show the previous file's type.
    m_mediaImageView->setImage(data ? fileCellIcon(clipIcon(data->fileType)) : nullptr);
    finishFileReload(file);
}

}  // namespace plexora
