#pragma once
// The hint that child screens of a form show just under their navigation
// bar: a speech bubble with an arrow pointing up at the bar (or down, above
// its anchor), fading in, staying for a while and fading out. One instance
// serves the whole process and moves to whichever screen shows it; a screen
// tells whether it shows by whether it has a superview. Main thread only.

#include "ToolTip/PopUpType.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class Pop : public UIKit::UIView {
public:
    // bottom: the bubble below its anchor, the arrow on top pointing up;
    // top: above it, the arrow below pointing down.
    enum class Position { bottom, top };

    static constexpr double animationDuration = 0.2;

    Pop(PopUpAppearanceType type, std::optional<std::string> text, Position position);
    ~Pop() override;

    // Made on first use: the custom look, no text, below its anchor.
    static const std::shared_ptr<Pop>& shared();

    // The text, the look and the layout of the bubble.
    void configure(PopUpAppearanceType type, std::optional<std::string> text);
    // Fades in; with a duration, hides after that many seconds (a new show
    // cancels the earlier timer).
    void show(std::optional<double> duration);
    // Fades out, then leaves its superview.
    void hide();
    // Stops the auto-hide timer.
    void invalidateTimer();

    PopUpAppearanceType type() const { return m_type; }
    Position position() const { return m_position; }
    const std::shared_ptr<UIKit::UILabel>& textLabel();
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView();
    const std::shared_ptr<UIKit::UIView>& backGround();

    void tintColorDidChange() override;
    std::string className() const override;

private:
    void applyLook();

    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIView> m_backGround;
    PopUpAppearanceType m_type;
    Position m_position;
    std::shared_ptr<Foundation::Timer> m_timer;
    bool m_laidOut = false;
    // Counts the shows, so that a fade-out overtaken by a later show leaves
    // the hint where that show put it.
    unsigned m_shows = 0;
};

}  // namespace plexora
