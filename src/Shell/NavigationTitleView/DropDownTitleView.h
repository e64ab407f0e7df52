#pragma once
// A navigation title with a small arrow after it that opens and closes a
// drop-down list, and the protocols a screen adopts to host such titles.

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIStackView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class DropDownController;
class DropDownTitleView;

// The colour of title texts and arrows. Screens answer from their theme.
class TitleDelegate {
public:
    virtual ~TitleDelegate();
    virtual std::optional<UIKit::UIColor> titleTintColor();

protected:
    // The screen whose title this is; NavigationTitle<Screen> answers it.
    virtual UIKit::UIViewController& titleScreen() = 0;
};

// Opening the list: laid over the screen on a phone, a popover on a tablet.
// Screens take these operations unchanged.
class DropDownTitleDelegate : public TitleDelegate {
public:
    ~DropDownTitleDelegate() override;
    virtual void toggleDropDownController(const std::shared_ptr<DropDownController>& controller);
    virtual void previewDropDownControllerForiPad(const std::shared_ptr<DropDownController>& controller,
                                                  DropDownTitleView& dropDownTitleView);
    // The same rows as an action sheet; nothing without rows.
    void showToolbarActionSheet(const std::shared_ptr<DropDownController>& controller);
    // The screen's toolbar items and right bar items, which an open list disables.
    void setBarItemsEnabled(bool enabled);
};

class DropDownTitleView : public UIKit::UIStackView {
public:
    DropDownTitleView(std::shared_ptr<DropDownController> dropDownController, const std::optional<std::string>& text,
                      std::weak_ptr<DropDownTitleDelegate> delegate);
    ~DropDownTitleView() override;

    const std::shared_ptr<DropDownController>& dropDownController() const { return m_dropDownController; }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView();
    const std::shared_ptr<UIKit::UILabel>& titleLabel();
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();
    // A half turn each call; two calls bring the arrow back.
    void rotateArrow();
    double arrowAngle() const { return m_arrowAngle; }

    void layoutSubviews() override;
    void tintColorDidChange() override;
    std::string className() const override;

private:
    void titleTapped();

    std::shared_ptr<DropDownController> m_dropDownController;
    std::weak_ptr<DropDownTitleDelegate> m_delegate;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    double m_arrowAngle = 0;
};

}  // namespace plexora
