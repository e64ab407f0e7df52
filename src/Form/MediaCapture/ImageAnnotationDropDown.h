#pragma once
// The list of a tool's sub-choices that slides out from under the tool bar
// below its button, as wide as the button: one entry per value, each
// followed by a hairline, the chosen one marked. Closed it is 4 points
// high and hides behind the tool bar.

#include "Form/MediaCapture/ImageAnnotationType.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class ImageAnnotationDropDownDelegate {
public:
    virtual ~ImageAnnotationDropDownDelegate();
    virtual void didSelect(const ImageAnnotationType& subType) = 0;
    // The tool bar the list hides behind; none without one.
    virtual UIKit::UIView* anchorToolBar() const = 0;
};

class ImageAnnotationDropDown final : public UIKit::UIView {
public:
    static std::shared_ptr<ImageAnnotationDropDown> make(const ImageAnnotationType& type);
    explicit ImageAnnotationDropDown(const ImageAnnotationType& type);
    ~ImageAnnotationDropDown() override;

    ImageAnnotationType type;
    std::weak_ptr<ImageAnnotationDropDownDelegate> delegate;

    // Placed in `view` behind the tool bar, hanging below the anchor.
    void install(UIKit::UIView& view, UIKit::UIView& anchorReferenceView,
                 std::weak_ptr<ImageAnnotationDropDownDelegate> listDelegate);
    // Marks the entry of the type's value, and no other.
    void reload(const ImageAnnotationType& shown);
    void show();
    void hide();
    void subButtonTapped(UIKit::UIButton& sender);

    const std::shared_ptr<UIKit::UIStackView>& stackView();
    UIKit::UIButton* previousSelectedButton() const { return m_previousSelectedButton; }
    bool isShown() const;

    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override { return "ImageAnnotationDropDown"; }

private:
    void configure();
    void configureSelection(const ImageAnnotationType& shown);
    void layOutContainer();

    std::shared_ptr<UIKit::NSLayoutConstraint> m_showConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hideConstraint;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    UIKit::UIButton* m_previousSelectedButton = nullptr;
};

}  // namespace plexora
