#pragma once
// The hint bubble of the table preview: it stands just outside one edge of
// a reference view (the preview's grid), names a swipe, and loops every two
// seconds: fades in, slides 20 points the way the finger should move, and
// fades out, until it is given the next hint or stopped.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plexora {

struct RichTextTableTooltipInfo {
    // The edge of the reference view the bubble stands at; the axis it slides on.
    enum class Type { right, left, top, bottom };
    Type type = Type::right;
    // True slides away from the start towards ±20, false slides back from there.
    bool reversed = false;
    // Already localised.
    std::string text;
    bool operator==(const RichTextTableTooltipInfo&) const = default;
};

class RichTextTableTooltip : public UIKit::UIView {
public:
    static constexpr const char* animationKey = "tooltip.group.animation";

    explicit RichTextTableTooltip(RichTextTableTooltipInfo info);
    ~RichTextTableTooltip() override;

    const RichTextTableTooltipInfo& info() const { return m_info; }
    // Takes the hint's text and starts the loop beside its edge.
    virtual void setInfo(RichTextTableTooltipInfo info);
    const std::shared_ptr<UIKit::UIView>& referenceView() const { return m_referenceView; }
    // Moves the bubble into the reference view's superview, beside it.
    virtual void setReferenceView(std::shared_ptr<UIKit::UIView> view);
    virtual bool isAnimating() const { return m_isAnimating; }
    const std::shared_ptr<UIKit::UILabel>& label() const { return m_label; }

    // Fades out and stays hidden in place.
    virtual void pauseAnimating(std::function<void()> completion = nullptr);
    // Fades out and leaves the view for good; at once when not animating.
    virtual void stopAnimating(std::function<void()> completion = nullptr);
    virtual void startAnimating();
    void reload();

    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override { return "RichTextTableTooltip"; }

private:
    struct FadeOptions {
        // Out of the superview at the end, instead of staying there hidden.
        bool leave = false;
    };
    void configureShadow();
    void configureConstraints();
    void fadeOut(double duration, FadeOptions options, std::function<void()> completion);

    std::shared_ptr<UIKit::UIView> m_holderView;
    std::shared_ptr<UIKit::UILabel> m_label;
    RichTextTableTooltipInfo m_info;
    std::shared_ptr<UIKit::UIView> m_referenceView;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_layoutConstraints;
    bool m_isAnimating = false;
};

}  // namespace plexora
