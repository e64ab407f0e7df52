#pragma once
// The compact bar's title: a title, an optional subtitle below it and, when
// the title can be tapped, an arrow after it.

#include "Dispatcher/PageComponentBarItems.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace plexora {

class PageComponentTitleView final : public UIKit::UIView {
public:
    explicit PageComponentTitleView(std::optional<PageComponentTitleItem> titleItem);
    ~PageComponentTitleView() override;

    const std::optional<PageComponentTitleItem>& titleItem() const { return m_titleItem; }
    // Drops the old item's tap action before it takes the new item's.
    void update(std::optional<PageComponentTitleItem> titleItem);

    const std::shared_ptr<UIKit::UILabel>& textLabel();
    const std::shared_ptr<UIKit::UILabel>& subTextLabel();
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView();
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();

private:
    void configure();

    std::optional<PageComponentTitleItem> m_titleItem;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UILabel> m_subTextLabel;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    std::optional<int> m_tapAction;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_arrowImageViewWidthConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_interimPaddingConstraint;
};

}  // namespace plexora
