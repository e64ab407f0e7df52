#pragma once
// Rounded card corners over a cell's content view: four 10-point views at
// its corners, each painted in the grouped background outside a quarter
// circle. A reused cell keeps its four (found again by tag); each display
// shows only those its place in the section needs.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class CornerView final : public UIKit::UIView {
public:
    // Tags 1 to 4, in this order.
    enum class LayoutType { topLeft = 0, topRight = 1, bottomLeft = 2, bottomRight = 3 };
    static constexpr UIKit::CGFloat side = 10;

    CornerView();
    ~CornerView() override;
    std::string className() const override { return "CornerView"; }
    const std::shared_ptr<UIKit::CAShapeLayer>& maskLayer() const { return m_maskLayer; }
    void updateView(LayoutType position);

private:
    std::shared_ptr<UIKit::CAShapeLayer> m_maskLayer;
};

class CornerViewConstructor {
public:
    enum class CornerSide { left, right };
    enum class CornerEdge { top, bottom };

    // The content view carries its four corner views afterwards, all hidden (alpha 0).
    explicit CornerViewConstructor(UIKit::UIView& contentView);

    CornerView& topLeft() const { return *m_topLeft; }
    CornerView& topRight() const { return *m_topRight; }
    CornerView& bottomLeft() const { return *m_bottomLeft; }
    CornerView& bottomRight() const { return *m_bottomRight; }
    // Shows the corners of row `row` of a section of `rowCount` rows.
    void showCorners(long row, long rowCount) const;

private:
    void configureView();
    bool assignCornerSubview();
    void activateConstrinat(CornerView& view, CornerSide side, CornerEdge edge);

    std::shared_ptr<CornerView> m_topLeft;
    std::shared_ptr<CornerView> m_topRight;
    std::shared_ptr<CornerView> m_bottomLeft;
    std::shared_ptr<CornerView> m_bottomRight;
    UIKit::UIView& m_contentView;
};

}  // namespace plexora
