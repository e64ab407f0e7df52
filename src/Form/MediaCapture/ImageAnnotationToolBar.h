#pragma once
// The annotation screen's tool bar across the top of its safe area: the
// shape, line and text tools on the leading side and, once a mark is
// selected or the text tool used, the colour, the text size or line width
// and delete on the trailing side. Every choice reaches the screen through
// `apply(property)`.

#include "Form/MediaCapture/ImageAnnotationButton.h"
#include "Form/MediaCapture/ImageAnnotationType.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class Resizable;

class ImageAnnotationToolBarDelegate {
public:
    virtual ~ImageAnnotationToolBarDelegate();
    virtual void apply(const ImageAnnotationType& property) = 0;
};

class ImageAnnotationToolBar final : public UIKit::UIView, public ImageAnnotationButtonDelegate {
public:
    static std::shared_ptr<ImageAnnotationToolBar> make(UIKit::CGRect frame);
    explicit ImageAnnotationToolBar(UIKit::CGRect frame);
    ~ImageAnnotationToolBar() override;

    std::weak_ptr<ImageAnnotationToolBarDelegate> delegate;

    const std::shared_ptr<ImageAnnotationButton>& shapesButton() const { return m_shapesButton; }
    const std::shared_ptr<ImageAnnotationButton>& linesButton() const { return m_linesButton; }
    const std::shared_ptr<ImageAnnotationButton>& textButton() const { return m_textButton; }
    const std::shared_ptr<ImageAnnotationButton>& colorButton() const { return m_colorButton; }
    const std::shared_ptr<ImageAnnotationButton>& fontSizeButton() const { return m_fontSizeButton; }
    const std::shared_ptr<ImageAnnotationButton>& lineWidthButton() const { return m_lineWidthButton; }
    const std::shared_ptr<ImageAnnotationButton>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<UIKit::UIStackView>& propertiesStackView() const { return m_propertiesStackView; }
    ImageAnnotationButton* previousSelectedButton() const { return m_previousSelectedButton; }

    // Pinned to the top of the view's safe area, with the drop-downs behind it.
    void install(UIKit::UIView& view);
    void showProperties(const ImageAnnotationType& type);
    void hideProperties();
    void hideDropDowns();
    void reloadProperties(const Resizable& resizable);

    void buttonTapped(ImageAnnotationButton& button) override;
    void subTypeSelected(ImageAnnotationButton& button) override;
    std::string className() const override { return "ImageAnnotationToolBar"; }

private:
    void configure();
    std::shared_ptr<ImageAnnotationButton> m_shapesButton, m_linesButton, m_textButton, m_colorButton,
        m_fontSizeButton, m_lineWidthButton, m_deleteButton;
    ImageAnnotationButton* m_previousSelectedButton = nullptr;
    std::shared_ptr<UIKit::UIStackView> m_annotationStackView;
    std::shared_ptr<UIKit::UIStackView> m_propertiesStackView;
    std::shared_ptr<UIKit::UIView> m_dynamicPropertyView;
};

}  // namespace plexora
