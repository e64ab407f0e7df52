#pragma once
// The bar of action buttons under a record summary: a hairline on top, then
// the buttons side by side in equal widths, on the report footer's colour.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

class TintButton;

class DetailViewSummaryFooterView final : public UIKit::UIView {
public:
    struct ViewFactory {
        // A footer button: the custom font at 15 points, semibold, with
        // title insets of 5 points above and below and 7.5 at the sides.
        static std::shared_ptr<TintButton> button();
    };

    DetailViewSummaryFooterView();
    ~DetailViewSummaryFooterView() override;

    // Replaces the buttons by the given views, in order.
    void setViews(const std::vector<std::shared_ptr<UIKit::UIView>>& views);
    UIKit::UIStackView& stackView() const { return *m_stackView; }
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
};

}  // namespace plexora
