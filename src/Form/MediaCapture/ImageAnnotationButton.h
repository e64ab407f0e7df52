#pragma once
// A button of the annotation tool bar: the tool's icon, the colour's dot in
// a ring, or the text size as a number with a drop-down arrow. Tapping it
// opens its drop-down list of sub-choices; tapping it again closes it.
// Choosing an entry makes it the button's value and tells the tool bar.

#include "Form/MediaCapture/ImageAnnotationDropDown.h"
#include "Form/MediaCapture/ImageAnnotationType.h"

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <memory>

namespace plexora {

class ImageAnnotationButton;

class ImageAnnotationButtonDelegate {
public:
    virtual ~ImageAnnotationButtonDelegate();
    virtual void buttonTapped(ImageAnnotationButton& button) = 0;
    virtual void subTypeSelected(ImageAnnotationButton& button) = 0;
};

class ImageAnnotationButton final : public UIKit::UIButton, public ImageAnnotationDropDownDelegate {
public:
    static constexpr UIKit::CGFloat side = 50;
    static std::shared_ptr<ImageAnnotationButton> make(const ImageAnnotationType& type,
                                                       std::weak_ptr<ImageAnnotationButtonDelegate> delegate);
    ImageAnnotationButton(const ImageAnnotationType& type,
                          std::weak_ptr<ImageAnnotationButtonDelegate> delegate);
    ~ImageAnnotationButton() override;

    const ImageAnnotationType& type() const { return m_type; }
    void setType(const ImageAnnotationType& type);
    std::weak_ptr<ImageAnnotationButtonDelegate> delegate;

    const std::shared_ptr<ImageAnnotationDropDown>& dropDown();
    const std::shared_ptr<UIKit::UIView>& colorView();
    const std::shared_ptr<UIKit::UIView>& borderView();
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView();
    const std::shared_ptr<UIKit::UILabel>& textLabel();

    void installDropDown(UIKit::UIView& view);
    void tapped();
    // Selected, the drop-down opens for the button's value; deselected it closes.
    void setSelected(bool selected) override;
    void tintColorDidChange() override;

    void didSelect(const ImageAnnotationType& subType) override;
    UIKit::UIView* anchorToolBar() const override;
    std::string className() const override { return "ImageAnnotationButton"; }

private:
    void configure();
    void showType();

    ImageAnnotationType m_type;
    std::shared_ptr<ImageAnnotationDropDown> m_dropDown;
    std::shared_ptr<UIKit::UIView> m_colorView;
    std::shared_ptr<UIKit::UIView> m_borderView;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
};

}  // namespace plexora
