#pragma once
// A listed row's thumbnail and text side by side. Without a picture the
// thumbnail takes no room and the text starts at the view's leading edge.

#include "UIKit/Forward.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SubFormImageLabelView final : public UIKit::UIView {
public:
    explicit SubFormImageLabelView(UIKit::CGRect frame = {});
    ~SubFormImageLabelView() override;
    std::string className() const override;

    void setImage(std::shared_ptr<UIKit::UIImage> image);
    void setTitle(const std::optional<std::string>& title);

    const std::shared_ptr<UIKit::UIImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UIKit::UILabel>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::vector<UIKit::NSLayoutConstraint::Pointer> m_imageShowConstraints;
    std::vector<UIKit::NSLayoutConstraint::Pointer> m_imageHideConstraints;
};

}  // namespace plexora
