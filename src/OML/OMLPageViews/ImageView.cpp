#include "OML/OMLPageViews/ImageView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Gauge/UIColor+GetColorFrom.h"
#include "OML/OMLPageViews/UIFont+PageFonts.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "Foundation/URL.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

ImageView::ImageView(OMLKit::ImageProperties imageProperties, bool shouldDownloadImage,
                     std::weak_ptr<PageDelegate> pageDelegate)
    : BaseView(BaseViewHandler{imageProperties, imageProperties}, std::move(pageDelegate),
               Options{.shouldDownloadImage = shouldDownloadImage,
                       .shouldImposeHighPriorityOnTrailingConstraints = true}),
      m_imageProperties(std::move(imageProperties)) {}

ImageView::~ImageView() = default;

const std::shared_ptr<UIKit::UIImageView>& ImageView::imageView() {
    if (!m_imageView) {
        m_imageView = UIView::make<UIKit::UIImageView>();
        m_imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_imageView->setUserInteractionEnabled(true);
        m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
        m_imageView->setClipsToBounds(true);
    }
    return m_imageView;
}

const std::shared_ptr<UIKit::UILabel>& ImageView::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIView::make<UIKit::UILabel>();
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_textLabel;
}

std::shared_ptr<UIKit::UIView> ImageView::contentView() {
    if (m_imageProperties.imageType == OMLKit::ImageType::icon) return textLabel();
    return imageView();
}

const UIKit::UIColor& ImageView::dynamicTextColor() {
    if (!m_dynamicTextColor)
        m_dynamicTextColor = dynamicPageColor(m_imageProperties.color).value_or(UIKit::UIColor::clear());
    return *m_dynamicTextColor;
}

void ImageView::setImage(std::shared_ptr<UIKit::UIImage> image) {
    imageView()->setImage(image ? std::move(image)
                                : UIKit::UIImage::named("ic_image_template", frameworkBundle()));
    contentView()->setHidden(false);
    activityIndicator().stopAnimating();
}

void ImageView::configure() {
    BaseView::configure();
    auto content = contentView();
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> sizes;
    if (m_imageProperties.width.isPoints())
        sizes.push_back(content->widthAnchor().constraintEqualToConstant(m_imageProperties.width.value));
    if (m_imageProperties.height.isPoints())
        sizes.push_back(content->heightAnchor().constraintEqualToConstant(m_imageProperties.height.value));
    for (const auto& size : sizes) size->setPriority(UIKit::LayoutPriority::defaultHigh);
    UIKit::NSLayoutConstraint::activate(sizes);

    if (m_imageProperties.imageType == OMLKit::ImageType::icon) {
        textLabel()->setFont(pageFont(m_imageProperties));
        textLabel()->setTextAlignment(UIKit::NSTextAlignment::center);
        textLabel()->setTextColor(getColorFrom(m_imageProperties.color));
        textLabel()->setText(exactUnicodeString(m_imageProperties.value));
        return;
    }
    download();
}

void ImageView::download() {
    const auto& value = m_imageProperties.value;
    if (!shouldDownloadImage() || value.empty()) return;
    const bool byFileName = m_imageProperties.imageType == OMLKit::ImageType::file;
    if (!byFileName && !Foundation::URL::make(value)) return;
    contentView()->setHidden(true);
    activityIndicator().startAnimating();
    auto delegate = pageDelegate();
    if (!delegate) return;
    auto done = Base::weakCallback(std::weak_ptr<ImageView>(sharedAs<ImageView>()),
                                   [](ImageView& view, RIRavaRodidirov::Result<Foundation::Data> result) {
                                       view.contentView()->setHidden(false);
                                       view.activityIndicator().stopAnimating();
                                       view.setImage(result ? UIKit::imageWithData(*result) : nullptr);
                                   });
    if (byFileName) {
        delegate->downloadImageForFileName(value, std::move(done));
    } else {
        delegate->downloadImage(value, std::move(done));
    }
}

void ImageView::update(const OMLKit::XMLNode& node) {
    auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (!parsed) return;
    if (auto* image = std::get_if<OMLKit::ImageProperties>(&*parsed)) {
        m_imageProperties = std::move(*image);
        setBaseViewHandler(BaseViewHandler{m_imageProperties, m_imageProperties});
    }
}

}  // namespace plexora
