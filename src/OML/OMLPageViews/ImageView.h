#pragma once
// A panel's image element: an icon glyph drawn in the icon font, or a
// picture downloaded through the page (an application file by name, or an
// address), with the template picture when the download fails.

#include "OML/OMLPageViews/BaseView.h"

#include "UIKit/UIColor.h"

#include <memory>
#include <optional>

namespace plexora {

class ImageView : public BaseView {
public:
    // Built through PageParentView::make, which configures it.
    ImageView(OMLKit::ImageProperties imageProperties, bool shouldDownloadImage,
              std::weak_ptr<PageDelegate> pageDelegate);
    ~ImageView() override;

    const OMLKit::ImageProperties& imageProperties() const { return m_imageProperties; }
    const std::shared_ptr<UIKit::UIImageView>& imageView();
    const std::shared_ptr<UIKit::UILabel>& textLabel();
    // The element's colour following light and dark appearance; clear when
    // its text is no colour. Made once.
    const UIKit::UIColor& dynamicTextColor();
    // The picture, or the template picture for none; shows the content.
    void setImage(std::shared_ptr<UIKit::UIImage> image);

    void configure() override;
    std::shared_ptr<UIKit::UIView> contentView() override;
    std::string identifier() const override { return m_imageProperties.identifier; }
    void update(const OMLKit::XMLNode& node) override;
    std::string className() const override { return "ImageView"; }

private:
    void download();

    OMLKit::ImageProperties m_imageProperties;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::optional<UIKit::UIColor> m_dynamicTextColor;
};

}  // namespace plexora
