#pragma once
// One transition of a record's blueprint: an outlined, rounded box with the
// transition's name. A completed transition carries a check and takes no
// tap; an open one is taken by a tap and, when it explains itself, carries
// an information button that shows the explanation instead.

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <vector>

namespace plexora {

class TintButton;

class TransitionButtonDelegate {
public:
    virtual ~TransitionButtonDelegate();
    virtual void didSelectTransition(const RIRavaRodidirov::Reports::Transition& transition) = 0;
    virtual void showTooltip(const std::string& message, UIKit::UIButton& sender) = 0;
};

// The class keeps the name it is known by elsewhere.
class TranisitionButton : public UIKit::UIView {
public:
    TranisitionButton(RIRavaRodidirov::Reports::Transition transition,
                      std::shared_ptr<UIKit::UIView> parentView);
    ~TranisitionButton() override;

    std::shared_ptr<TransitionButtonDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TransitionButtonDelegate> delegate) { m_delegate = std::move(delegate); }

    const RIRavaRodidirov::Reports::Transition& transition() const { return m_transition; }
    UIKit::UILabel& titleLabel() const { return *m_titleLabel; }
    // Present only on a completed transition.
    UIKit::UIImageView* completedImageView() const;
    // Present only on an open transition with a tooltip text.
    TintButton* tooltipButton() const;

    void tintColorDidChange() override;
    std::string className() const override;

    // Press feedback; the points are the touches in this view's coordinates.
    void touchesBegan(const std::vector<UIKit::CGPoint>& touches);
    void touchesMoved(const std::vector<UIKit::CGPoint>& touches);
    void touchesEnded(const std::vector<UIKit::CGPoint>& touches);
    void touchesCancelled(const std::vector<UIKit::CGPoint>& touches);

    void didTapButton();
    void tooltipTapped();

private:
    void setupViews();
    void setupContraints();
    UIKit::UIColor titleColor() const;

    RIRavaRodidirov::Reports::Transition m_transition;
    // Kept for the strip that hosts the buttons; the button never reads it.
    std::weak_ptr<UIKit::UIView> m_parentView;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIImageView> m_completedImageView;
    std::shared_ptr<TintButton> m_tooltipButton;
    std::weak_ptr<TransitionButtonDelegate> m_delegate;
};

}  // namespace plexora
