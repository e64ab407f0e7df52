#pragma once
// The compact bar an embedded component shows above its screen in place of
// the system bar: a title (with subtitle and tap arrow) on the leading side,
// a scrolling row of buttons with badges on the trailing side, a hairline at
// the bottom. With nothing to show it hides and takes no height.

#include "Dispatcher/PageComponentBarItems.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class PageComponentBarButton;
class PageComponentBarButtonView;
class PageComponentTitleView;

class PageComponentNavigationBar final : public UIKit::UIView {
public:
    PageComponentNavigationBar();
    ~PageComponentNavigationBar() override;

    // Each replaces one list, rebuilds the row from both, then shows or hides the bar.
    void updateLeftBarButtons(std::vector<PageComponentBarButtonItem> items);
    void updateRightBarButtons(std::vector<PageComponentBarButtonItem> items);
    void updateBarButtons(std::vector<PageComponentBarButtonItem> left,
                          std::vector<PageComponentBarButtonItem> right);
    void updateTitleItem(std::optional<PageComponentTitleItem> item);
    std::shared_ptr<PageComponentBarButton> getButton(const PageComponentBarButtonItem& item);
    bool shouldShowSeperator() const;
    void setSeperatorHidden(bool hidden);
    // Shown when there are buttons or a title.
    void update();
    // Re-reads the buttons' items in place.
    void refresh();

    const std::shared_ptr<PageComponentTitleView>& titleView();
    const std::shared_ptr<PageComponentBarButtonView>& barButtonView();
    const std::shared_ptr<UIKit::UIView>& separator();

private:
    void configure();
    std::optional<std::vector<PageComponentBarButtonItem>> rowItems() const;
    const std::shared_ptr<UIKit::UIView>& backgroundView();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& backgroundViewBottomConstraint();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& hideConstraint();

    std::vector<PageComponentBarButtonItem> m_leftBarButtons;
    std::vector<PageComponentBarButtonItem> m_rightBarButtons;
    std::optional<PageComponentTitleItem> m_titleItem;
    std::shared_ptr<PageComponentTitleView> m_titleView;
    std::shared_ptr<PageComponentBarButtonView> m_barButtonView;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UIView> m_backgroundView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_backgroundViewBottomConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hideConstraint;
};

}  // namespace plexora
