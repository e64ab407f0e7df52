#pragma once
// The augmented-reality screens' one text banner, which the form screen also
// uses to say that its AR fields need a newer system.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace Foundation {
class Timer;
}
namespace UIKit {
class UILabel;
}

namespace plexora {

class ARBanner : public UIKit::UIView {
public:
    ARBanner();
    ~ARBanner() override;
    const std::shared_ptr<UIKit::UILabel>& textLabel();
    bool isDark() const { return m_dark; }
    // The dark style: light text on a dark strip.
    void darker();
    std::string className() const override;

private:
    bool m_dark = false;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    friend class ARToast;
    std::shared_ptr<Foundation::Timer> m_timer;
};

class ARToast {
public:
    ARToast() = delete;
    static ARBanner& sharedBanner();
    // Shows the text at the bottom of the source view; gone after the
    // interval when one is given.
    static void showToast(const std::string& text, bool animated, std::optional<double> autoDismissIn,
                          const std::shared_ptr<UIKit::UIView>& sourceView);
};

}  // namespace plexora
