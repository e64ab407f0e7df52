#pragma once
// How screens build the title area of their navigation bar: a title, an
// optional subtitle, a down arrow that makes the title tappable, or a
// drop-down title bound to a list; and the two-line page title.

#include "Shell/NavigationTitleView/DropDownTitleView.h"

#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// A label whose text follows the title colour of its screen.
class TintLabel : public UIKit::UILabel {
public:
    explicit TintLabel(std::weak_ptr<TitleDelegate> delegate = {}) : m_delegate(std::move(delegate)) {}
    ~TintLabel() override;
    void tintColorDidChange() override;
    std::string className() const override;

private:
    std::weak_ptr<TitleDelegate> m_delegate;
};

class NavigationTitleHelper {
public:
    NavigationTitleHelper() = delete;
    static std::shared_ptr<TintLabel> titleLabel(const std::weak_ptr<TitleDelegate>& delegate);
    static std::shared_ptr<TintLabel> subtitleLabel(const std::weak_ptr<TitleDelegate>& delegate);
    static std::shared_ptr<UIKit::UIImageView> arrowImageView(const std::weak_ptr<TitleDelegate>& delegate);
    static std::shared_ptr<UIKit::UILabel> pageLabel();
    static std::shared_ptr<UIKit::UILabel> pageSubtitleLabel();
};

class DownArrowSubtitleView : public UIKit::UIStackView {
public:
    DownArrowSubtitleView(const std::optional<std::string>& text, std::weak_ptr<TitleDelegate> delegate);
    ~DownArrowSubtitleView() override;
    const std::shared_ptr<TintLabel>& subtitleLabel() const { return m_subtitleLabel; }
    void tintColorDidChange() override;
    std::string className() const override;

private:
    std::weak_ptr<TitleDelegate> m_delegate;
    std::shared_ptr<TintLabel> m_subtitleLabel;
    std::shared_ptr<UIKit::UIImageView> m_downArrowImageView;
};

// Adopted by screens (as NavigationTitle<Screen>); every operation replaces the navigation item's title view.
class NavigationTitleProtocol : public DropDownTitleDelegate {
public:
    ~NavigationTitleProtocol() override;
    void setNavigationTitle(const std::string& title);
    void setNavigationTitle(const std::string& title, const std::optional<std::string>& subTitle,
                            const std::shared_ptr<DropDownController>& dropDownController = nullptr,
                            bool withDownArrow = false);
    void setNavigationPageTitle(const std::string& title, const std::optional<UIKit::NSAttributedString>& subTitle);
    // The tap on a title with a down arrow; nothing unless a screen gives it a meaning.
    virtual void titleViewTapped() {}

private:
    // Held as long as the screen is.
    std::weak_ptr<NavigationTitleProtocol> weakAdopter();
};

// Adopt as `public NavigationTitle<Screen>`: the mixin reaches its screen
// through the adopter's type.
template <class Adopter>
class NavigationTitle : public NavigationTitleProtocol {
protected:
    UIKit::UIViewController& titleScreen() final { return static_cast<Adopter&>(*this); }
};

}  // namespace plexora
