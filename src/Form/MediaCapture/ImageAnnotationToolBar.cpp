#include "Form/MediaCapture/ImageAnnotationToolBar.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/MediaCapture/Resizable.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

#include <tuple>

namespace plexora {

using Kind = ImageAnnotationType::Kind;

ImageAnnotationToolBarDelegate::~ImageAnnotationToolBarDelegate() = default;

std::shared_ptr<ImageAnnotationToolBar> ImageAnnotationToolBar::make(UIKit::CGRect frame) {
    auto bar = std::make_shared<ImageAnnotationToolBar>(frame);
    bar->configure();
    return bar;
}

ImageAnnotationToolBar::ImageAnnotationToolBar(UIKit::CGRect frame) : UIView(frame) {}

ImageAnnotationToolBar::~ImageAnnotationToolBar() = default;

void ImageAnnotationToolBar::configure() {
    setBackgroundColor(FormMediaColorConstants::imageAnnotationTabBackgroundColor());
    setTranslatesAutoresizingMaskIntoConstraints(false);
    std::weak_ptr<ImageAnnotationButtonDelegate> self =
        std::static_pointer_cast<ImageAnnotationToolBar>(sharedView());
    m_shapesButton = ImageAnnotationButton::make(ImageAnnotationType::shapes(Shape::square), self);
    m_linesButton = ImageAnnotationButton::make(ImageAnnotationType::lines(Line::plain), self);
    m_textButton = ImageAnnotationButton::make(ImageAnnotationType::text(), self);
    m_colorButton = ImageAnnotationButton::make(ImageAnnotationType::lineColor(LineColor::black), self);
    m_fontSizeButton = ImageAnnotationButton::make(ImageAnnotationType::textSize(TextSize::mini), self);
    m_lineWidthButton = ImageAnnotationButton::make(ImageAnnotationType::lineWidth(LineWidth::medium), self);
    m_deleteButton = ImageAnnotationButton::make(ImageAnnotationType::delete_(), self);
    // The buttons show icons: an identifier tells each apart for scripts, a label names it to a
    // screen reader.
    const std::tuple<ImageAnnotationButton*, const char*, const char*> names[] = {
        {m_shapesButton.get(), "annotation_shapes", "annotation.label.shapes"},
        {m_linesButton.get(), "annotation_lines", "annotation.label.lines"},
        {m_textButton.get(), "annotation_text", "annotation.label.text"},
        {m_colorButton.get(), "annotation_color", "annotation.label.colour"},
        {m_fontSizeButton.get(), "annotation_text_size", "annotation.label.textsize"},
        {m_lineWidthButton.get(), "annotation_line_width", "annotation.label.linewidth"},
        {m_deleteButton.get(), "annotation_delete", "ui.label.delete"}};
    for (const auto& [button, identifier, label] : names) {
        button->setAccessibilityIdentifier(identifier);
        button->setAccessibilityLabel(KQLocalizedString(label));
    }

    m_annotationStackView = UIKit::UIView::make<UIKit::UIStackView>();
    m_annotationStackView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    m_annotationStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_propertiesStackView = UIKit::UIView::make<UIKit::UIStackView>();
    m_propertiesStackView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    m_propertiesStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_propertiesStackView->setHidden(true);
    m_dynamicPropertyView = UIKit::UIView::make();
    m_dynamicPropertyView->setTranslatesAutoresizingMaskIntoConstraints(false);

    for (const auto& button : {m_shapesButton, m_linesButton, m_textButton})
        m_annotationStackView->addArrangedSubview(button);
    m_propertiesStackView->addArrangedSubview(m_colorButton);
    m_propertiesStackView->addArrangedSubview(m_dynamicPropertyView);
    m_propertiesStackView->addArrangedSubview(m_deleteButton);
    for (const auto& button : {m_fontSizeButton, m_lineWidthButton}) {
        m_dynamicPropertyView->addSubview(button);
        activateConstraints({edgesEqual(*button, *m_dynamicPropertyView)});
    }
    addSubview(m_annotationStackView);
    addSubview(m_propertiesStackView);
    const auto guide = safeAreaLayoutGuide();
    activateConstraints(
        {{m_annotationStackView->leadingAnchor().constraintEqualTo(guide->leadingAnchor())},
         verticalEdgesEqual(*m_annotationStackView, *this),
         {m_annotationStackView->heightAnchor().constraintEqualTo(heightAnchor()),
          m_propertiesStackView->leadingAnchor().constraintGreaterThanOrEqualTo(
              m_annotationStackView->trailingAnchor())},
         verticalEdgesEqual(*m_propertiesStackView, *m_annotationStackView),
         {m_propertiesStackView->trailingAnchor().constraintEqualTo(guide->trailingAnchor())}});
}

void ImageAnnotationToolBar::install(UIKit::UIView& view) {
    view.addSubview(sharedView());
    const auto guide = view.safeAreaLayoutGuide();
    activateConstraints(
        {horizontalEdgesEqual(*this, *guide), {topAnchor().constraintEqualTo(guide->topAnchor())}});
    for (const auto& button : {m_shapesButton, m_linesButton, m_textButton, m_colorButton, m_fontSizeButton,
                               m_lineWidthButton, m_deleteButton})
        button->installDropDown(view);
}

void ImageAnnotationToolBar::showProperties(const ImageAnnotationType& type) {
    if (type.kind != Kind::shapes && type.kind != Kind::lines && type.kind != Kind::text) return;
    m_propertiesStackView->setHidden(false);
    const bool text = type.kind == Kind::text;
    m_fontSizeButton->setHidden(!text);
    m_lineWidthButton->setHidden(text);
}

void ImageAnnotationToolBar::hideProperties() {
    m_propertiesStackView->setHidden(true);
}

void ImageAnnotationToolBar::hideDropDowns() {
    if (m_previousSelectedButton) m_previousSelectedButton->setSelected(false);
    m_previousSelectedButton = nullptr;
}

void ImageAnnotationToolBar::reloadProperties(const Resizable& resizable) {
    m_fontSizeButton->setType(ImageAnnotationType::textSize(resizable.fontSize()));
    m_lineWidthButton->setType(ImageAnnotationType::lineWidth(resizable.lineWidth()));
    m_colorButton->setType(ImageAnnotationType::lineColor(resizable.lineColor()));
}

void ImageAnnotationToolBar::buttonTapped(ImageAnnotationButton& button) {
    if (m_previousSelectedButton) m_previousSelectedButton->setSelected(false);
    m_previousSelectedButton = &button;
    const auto type = button.type();
    if (type.kind != Kind::text && type.kind != Kind::delete_) return;
    showProperties(type);
    if (auto owner = delegate.lock()) owner->apply(type);
}

void ImageAnnotationToolBar::subTypeSelected(ImageAnnotationButton& button) {
    button.setSelected(false);
    if (auto owner = delegate.lock()) owner->apply(button.type());
}

}  // namespace plexora
