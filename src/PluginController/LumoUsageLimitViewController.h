#pragma once
// The information sheet shown when the assistant's usage limit is reached.
// Its height follows the model: 260 points under 100 per cent, else 200.

#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/LumoUsageLimitModel.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <string>

namespace UIKit {
class NSAttributedString;
class UIColor;
class UIFont;
class UILabel;
}  // namespace UIKit

namespace plexora {

class LumoUsageLimitViewController : public ParentViewController {
public:
    explicit LumoUsageLimitViewController(RIRavaRodidirov::LumoUsageLimitModel model);
    ~LumoUsageLimitViewController() override;

    static constexpr UIKit::CGFloat titleFontSize = 16.0;

    // Answers to the bottom sheet.
    UIKit::CGFloat nominalHeight() const;
    UIKit::CGFloat minimumHeight() const { return m_minimumHeight; }
    bool shouldExpandOnKeyboardPresentation() const { return false; }
    bool nominalHeightComparesToMaximumPossibleHeight() const { return false; }

    const RIRavaRodidirov::LumoUsageLimitModel& lumoUsageModel() const { return m_model; }
    UIKit::UILabel& infoLabel();
    UIKit::UILabel& contactInfoLabel();

    // Skips the parent screens' view-loaded steps on purpose: the sheet
    // styles itself.
    void viewDidLoad() override;
    // Closes the whole sheet.
    void donePressed();

    // The text in `font`, its first occurrence of `boldString` in bold and
    // `textColor`; unchanged when the bold part does not occur.
    static UIKit::NSAttributedString attributedText(const std::string& string, const std::string& boldString,
                                                    const UIKit::UIFont& font, const UIKit::UIColor& textColor);

private:
    void addInformationLables();

    UIKit::CGFloat m_minimumHeight = 0;
    RIRavaRodidirov::LumoUsageLimitModel m_model;
    std::shared_ptr<UIKit::UILabel> m_infoLabel;
    std::shared_ptr<UIKit::UILabel> m_contactInfoLabel;
};

}  // namespace plexora
