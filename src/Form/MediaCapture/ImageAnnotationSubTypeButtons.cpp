#include "Form/MediaCapture/ImageAnnotationSubTypeButtons.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include <string>

namespace plexora {

namespace {

// Zero frame, Auto Layout, as high as wide.
void makeSquare(UIKit::UIButton& button) {
    button.setTranslatesAutoresizingMaskIntoConstraints(false);
    button.heightAnchor().constraintEqualTo(button.widthAnchor())->setActive(true);
}

std::shared_ptr<UIKit::UIView> centredView(UIKit::UIView& in, UIKit::CGFloat side) {
    auto view = UIKit::UIView::make();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setUserInteractionEnabled(false);
    in.addSubview(view);
    activateConstraints({centersEqual(*view, in), sizeEqualToConstant(*view, {side, side})});
    return view;
}

// The names a screen reader says for a colour and a width, which the buttons show only drawn.
const char* colourKey(LineColor colour) {
    switch (colour) {
        case LineColor::red:
            return "annotation.label.red";
        case LineColor::green:
            return "annotation.label.green";
        case LineColor::blue:
            return "annotation.label.blue";
        case LineColor::yellow:
            return "annotation.label.yellow";
        case LineColor::black:
            return "annotation.label.black";
    }
    return "annotation.label.colour";
}

const char* widthKey(LineWidth width) {
    switch (width) {
        case LineWidth::small:
            return "annotation.label.thin";
        case LineWidth::medium:
            return "annotation.label.medium";
        case LineWidth::large:
            return "annotation.label.thick";
    }
    return "annotation.label.linewidth";
}

}  // namespace

ShapeButton::ShapeButton(Shape value) : UIButton(UIKit::CGRect{}), shape(value) {
    makeSquare(*this);
    setImage(plexora::image(shape), UIKit::UIControlState::normal);
    setAccessibilityIdentifier(shape == Shape::square ? "annotation_square" : "annotation_circle");
    setAccessibilityLabel(
        KQLocalizedString(shape == Shape::square ? "annotation.label.square" : "annotation.label.circle"));
}
ShapeButton::~ShapeButton() = default;

LineButton::LineButton(Line value) : UIButton(UIKit::CGRect{}), line(value) {
    makeSquare(*this);
    setImage(plexora::image(line), UIKit::UIControlState::normal);
    setAccessibilityIdentifier(line == Line::plain ? "annotation_line" : "annotation_arrow");
    setAccessibilityLabel(
        KQLocalizedString(line == Line::plain ? "annotation.label.line" : "ui.label.arrow"));
}
LineButton::~LineButton() = default;

LineColorButton::LineColorButton(LineColor value) : UIButton(UIKit::CGRect{}), lineColor(value) {
    makeSquare(*this);
    borderView();
    colorView();
    setAccessibilityIdentifier("annotation_color_" + std::string(rawValue(lineColor)).substr(1));
    setAccessibilityLabel(KQLocalizedString(colourKey(lineColor)));
}
LineColorButton::~LineColorButton() = default;

const std::shared_ptr<UIKit::UIView>& LineColorButton::borderView() {
    if (!m_borderView) {
        m_borderView = centredView(*this, 30);
        m_borderView->layer().setCornerRadius(15);
        m_borderView->layer().setBorderColor(tintColor());
        m_borderView->layer().setBorderWidth(0);
    }
    return m_borderView;
}

const std::shared_ptr<UIKit::UIView>& LineColorButton::colorView() {
    if (!m_colorView) {
        m_colorView = centredView(*borderView(), 25);
        m_colorView->layer().setCornerRadius(12.5);
        m_colorView->setBackgroundColor(color(lineColor));
    }
    return m_colorView;
}

void LineColorButton::setSelected(bool selected) {
    UIButton::setSelected(selected);
    borderView()->layer().setBorderWidth(selected ? 0.5 : 0);
}

LineWidthButton::LineWidthButton(LineWidth value) : UIButton(UIKit::CGRect{}), lineWidth(value) {
    makeSquare(*this);
    line();
    setAccessibilityIdentifier("annotation_width_" + std::to_string(rawValue(lineWidth)));
    setAccessibilityLabel(KQLocalizedString(widthKey(lineWidth)));
}
LineWidthButton::~LineWidthButton() = default;

const std::shared_ptr<UIKit::UIView>& LineWidthButton::line() {
    if (!m_line) {
        m_line = UIKit::UIView::make();
        m_line->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_line->setUserInteractionEnabled(false);
        m_line->setBackgroundColor(FormMediaColorConstants::imageAnnotationLineColor());
        addSubview(m_line);
        activateConstraints({centersEqual(*m_line, *this),
                             {m_line->widthAnchor().constraintEqualTo(widthAnchor(), 1, -20),
                              m_line->heightAnchor().constraintEqualToConstant(rawValue(lineWidth))}});
    }
    return m_line;
}

void LineWidthButton::setSelected(bool selected) {
    UIButton::setSelected(selected);
    line()->setBackgroundColor(selected ? FormMediaColorConstants::imageAnnotationLineSelectedColor()
                                        : FormMediaColorConstants::imageAnnotationLineColor());
}

TextSizeButton::TextSizeButton(TextSize value) : UIButton(UIKit::CGRect{}), textSize(value) {
    makeSquare(*this);
    setTitle(std::to_string(rawValue(textSize)), UIKit::UIControlState::normal);
    setTitleColor(FormMediaColorConstants::imageAnnotationTextSizeColor(), UIKit::UIControlState::normal);
    setTitleColor(tintColor(), UIKit::UIControlState::selected);
}
TextSizeButton::~TextSizeButton() = default;

void TextSizeButton::tintColorDidChange() {
    UIButton::tintColorDidChange();
    setTitleColor(tintColor(), UIKit::UIControlState::selected);
}

}  // namespace plexora
