/*
 * Shows one annotation choice as an icon, a coloured dot or a number, and ties it to a lazily made
 * drop-down list. A tap goes through tapped() to setSelected(), which opens or closes the list; a
 * chosen entry comes back through didSelect(), which stores it in m_type and then tells the
 * delegate. The subviews are built on first use from m_type and the tint, so later changes have to
 * be pushed into those that already exist.
 */
#include "Form/MediaCapture/ImageAnnotationButton.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <string>

namespace plexora {

using Kind = ImageAnnotationType::Kind;

ImageAnnotationButtonDelegate::~ImageAnnotationButtonDelegate() = default;

std::shared_ptr<ImageAnnotationButton> ImageAnnotationButton::make(
    const ImageAnnotationType& type, std::weak_ptr<ImageAnnotationButtonDelegate> buttonDelegate) {
    // The set-up runs after construction because configure() asks for a shared pointer to the
    // button, and none exists while the constructor is still running. A button built without
    // make() would have no size, target or content.
    auto button = std::make_shared<ImageAnnotationButton>(type, std::move(buttonDelegate));
    button->configure();
    return button;
}

ImageAnnotationButton::ImageAnnotationButton(const ImageAnnotationType& type,
                                             std::weak_ptr<ImageAnnotationButtonDelegate> buttonDelegate)
    : UIButton(UIKit::CGRect{}), delegate(std::move(buttonDelegate)), m_type(type) {}

ImageAnnotationButton::~ImageAnnotationButton() = default;

const std::shared_ptr<ImageAnnotationDropDown>& ImageAnnotationButton::dropDown() {
    if (!m_dropDown) m_dropDown = ImageAnnotationDropDown::make(m_type);
    return m_dropDown;
}

const std::shared_ptr<UIKit::UIView>& ImageAnnotationButton::borderView() {
    if (!m_borderView) {
        m_borderView = UIKit::UIView::make();
        m_borderView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // With interaction off, a touch on the ring passes through to the button, which would
        // otherwise not see the tap. The other subviews do the same.
        m_borderView->setUserInteractionEnabled(false);
        // Half of the 30 point side given in configure() makes the ring a circle; the dot's 12.5
        // is likewise half of 25. Change the radius and the size together.
        m_borderView->layer().setCornerRadius(15);
        m_borderView->layer().setBorderWidth(0.5);
        m_borderView->layer().setBorderColor(tintColor());
    }
    return m_borderView;
}

const std::shared_ptr<UIKit::UIView>& ImageAnnotationButton::colorView() {
    if (!m_colorView) {
        m_colorView = UIKit::UIView::make();
        m_colorView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_colorView->setUserInteractionEnabled(false);
        m_colorView->layer().setCornerRadius(12.5);
        m_colorView->setBackgroundColor(color(m_type.color));
    }
    return m_colorView;
}

const std::shared_ptr<UIKit::UIImageView>& ImageAnnotationButton::arrowImageView() {
    if (!m_arrowImageView) {
        auto arrow = UIKit::UIImage::named("ic_annotate_drop_down", frameworkBundle());
        // A template image is painted in the tint colour, so the arrow follows a tint change by
        // itself and needs no line in tintColorDidChange(). If the picture is not found the view
        // is made without one.
        m_arrowImageView = UIKit::UIView::make<UIKit::UIImageView>(
            arrow ? arrow->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
        m_arrowImageView->setContentMode(UIKit::UIViewContentMode::center);
        m_arrowImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_arrowImageView->setUserInteractionEnabled(false);
    }
    return m_arrowImageView;
}

const std::shared_ptr<UIKit::UILabel>& ImageAnnotationButton::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_textLabel->setText(std::to_string(rawValue(m_type.size)));
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_textLabel->setTextColor(tintColor());
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setUserInteractionEnabled(false);
    }
    return m_textLabel;
}

void ImageAnnotationButton::configure() {
    setBackgroundColor(FormMediaColorConstants::imageAnnotationTabBackgroundColor());
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // The height follows the width, so the one constant of 50 fixes both sides.
    UIKit::NSLayoutConstraint::activate(
        {widthAnchor().constraintEqualToConstant(side), heightAnchor().constraintEqualTo(widthAnchor())});
    addTarget(std::static_pointer_cast<ImageAnnotationButton>(sharedView()), &ImageAnnotationButton::tapped,
              UIKit::UIControlEvents::touchUpInside);
    switch (m_type.kind) {
        case Kind::textSize: {
            const auto& label = textLabel();
            const auto& arrow = arrowImageView();
            addSubview(label);
            addSubview(arrow);
            // Label and arrow share the 40 points left between the two margins of 5, the arrow
            // directly after the number.
            activateConstraints({{label->leadingAnchor().constraintEqualTo(leadingAnchor(), 5)},
                                 verticalEdgesEqual(*label, *this),
                                 {arrow->leadingAnchor().constraintEqualTo(label->trailingAnchor()),
                                  arrow->trailingAnchor().constraintEqualTo(trailingAnchor(), -5),
                                  arrow->centerYAnchor().constraintEqualTo(centerYAnchor())}});
            break;
        }
        case Kind::lineColor: {
            const auto& ring = borderView();
            const auto& dot = colorView();
            addSubview(ring);
            ring->addSubview(dot);
            activateConstraints({centersEqual(*ring, *this), sizeEqualToConstant(*ring, {30, 30}),
                                 centersEqual(*dot, *this), sizeEqualToConstant(*dot, {25, 25})});
            break;
        }
        default:
            setImage(m_type.image(), UIKit::UIControlState::normal);
    }
}

void ImageAnnotationButton::setType(const ImageAnnotationType& type) {
    m_type = type;
    showType();
}

void ImageAnnotationButton::showType() {
    // Only a view that has been built needs the new value; one built later reads m_type itself.
    // Kinds shown by an icon keep the picture set in configure().
    if (m_type.kind == Kind::lineColor && m_colorView) m_colorView->setBackgroundColor(color(m_type.color));
    if (m_type.kind == Kind::textSize && m_textLabel)
        m_textLabel->setText(std::to_string(rawValue(m_type.size)));
}

void ImageAnnotationButton::tintColorDidChange() {
    UIButton::tintColorDidChange();
    // The border and the text were given the tint as a fixed colour when they were made, so they
    // must be given the new one here. Views not yet built pick it up on creation.
    if (m_borderView) m_borderView->layer().setBorderColor(tintColor());
    if (m_textLabel) m_textLabel->setTextColor(tintColor());
}

void ImageAnnotationButton::installDropDown(UIKit::UIView& view) {
    dropDown()->install(view, *this, std::static_pointer_cast<ImageAnnotationButton>(sharedView()));
}

void ImageAnnotationButton::tapped() {
    // The delegate hears only of taps that open the list, and hears before the selection changes.
    // The state is read again for the toggle below, so a change made by the delegate in between
    // counts.
    if (!isSelected())
        if (auto owner = delegate.lock()) owner->buttonTapped(*this);
    setSelected(!isSelected());
}

void ImageAnnotationButton::setSelected(bool selected) {
    UIButton::setSelected(selected);
    const auto& list = dropDown();
    if (selected) {
        // The list is refilled at each opening, because m_type may have changed through setType()
        // since it was made or last shown.
        list->type = m_type;
        list->reload(m_type);
        list->show();
    } else {
        list->hide();
    }
}

void ImageAnnotationButton::didSelect(const ImageAnnotationType& subType) {
    // The value is stored first, so that the delegate finds the new choice in type().
    setType(subType);
    if (auto owner = delegate.lock()) owner->subTypeSelected(*this);
}

UIKit::UIView* ImageAnnotationButton::anchorToolBar() const {
    // Null when the delegate is gone or is not a view. The pointer keeps nothing alive, so it
    // should not be stored.
    return dynamic_cast<UIKit::UIView*>(delegate.lock().get());
}

}  // namespace plexora
