#pragma once
// The button of a bar button item: 30 points square for an image, as wide
// as its title otherwise (semibold for a done item), half transparent when
// disabled, with the item's badge at the top right of its image or title.

#include "Extensions/TintButton.h"
#include "UIKit/Forward.h"

#include <memory>
#include <vector>

namespace plexora {

class ChoiceSelectionBarButtonItem;
class UIBadge;

class ChoiceSelectionBarButton : public TintButton {
public:
    static constexpr UIKit::CGFloat side = 30;

    // Takes the item's content, badge, action and enabled state once.
    explicit ChoiceSelectionBarButton(const std::shared_ptr<ChoiceSelectionBarButtonItem>& item);
    ~ChoiceSelectionBarButton() override;

    std::shared_ptr<ChoiceSelectionBarButtonItem> item() const { return m_item.lock(); }
    UIBadge& badge() { return *m_badge; }
    // The badge shows the text; the empty text hides it.
    void showBadge(const std::string& text);

    void setEnabled(bool enabled) override;
    void setImage(std::shared_ptr<UIKit::UIImage> image,
                  UIKit::UIControlState state = UIKit::UIControlState::normal);
    void setTitle(std::optional<std::string> title,
                  UIKit::UIControlState state = UIKit::UIControlState::normal);
    std::string className() const override { return "ChoiceSelectionBarButton"; }

private:
    void configureDefaults();
    void reload();
    void pinBadge(std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>& kept, UIKit::UIView& to);

    std::weak_ptr<ChoiceSelectionBarButtonItem> m_item;
    std::shared_ptr<UIBadge> m_badge;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_imageViewBadgeConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_titleLabelBadgeConstraints;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_widthConstraint;
};

}  // namespace plexora
