#pragma once
// The information sheet shown when the assistant's usage limit is reached.
// Its height follows the model: 260 points under 100 per cent, else 200.
// Inside a navigation controller it styles that bar (background, hairline,
// title font) and puts Done at its right; the model's message is the first
// line and its address a link that opens in an in-app browser.

#include "Parent/ParentViewController.h"

#include "Foundation/Forward.h"
#include "RIRavaRodidirov/LumoUsageLimitModel.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <string>

#include <functional>

namespace plexora {

class LumoUsageLimitViewController : public ParentViewController {
public:
    explicit LumoUsageLimitViewController(RIRavaRodidirov::LumoUsageLimitModel model);
    ~LumoUsageLimitViewController() override;

    static constexpr UIKit::CGFloat titleFontSize = 16.0;

    // The bottom sheet's height.
    UIKit::CGFloat nominalHeight() const;

    UIKit::UILabel& infoLabel();
    UIKit::UILabel& contactInfoLabel();
    // The model's address as a tappable link; hidden when it is not a URL.
    UIKit::UIButton& linkButton();

    // The navigation controller the sheet is wrapped in; kept weakly.
    std::shared_ptr<UIKit::UINavigationController> choiceSelectionNavigationController() const {
        return m_choiceSelectionNavigationController.lock();
    }
    void setChoiceSelectionNavigationController(std::weak_ptr<UIKit::UINavigationController> navigation) {
        m_choiceSelectionNavigationController = std::move(navigation);
    }
    // Also retitles the wrapping bar at once.
    void setTitle(std::string title) override;

    // Skips the parent screens' view-loaded steps on purpose: the sheet
    // styles itself.
    void viewDidLoad() override;
    // Closes the whole sheet.
    void donePressed();
    // Opens the model's address in an in-app browser over the full screen;
    // nothing for an address that is not a URL.
    void clickHereTapped();

    // Makes the in-app browser for an address; the web module installs
    // its own. Unset: a plain screen titled with the address.
    using BrowserFactory = std::function<std::shared_ptr<UIKit::UIViewController>(const Foundation::URL&)>;
    static void setBrowserFactory(BrowserFactory factory);

    // The text in `font`, its first occurrence of `boldString` in bold and
    // `textColor`; unchanged when the bold part does not occur.
    static UIKit::NSAttributedString attributedText(const std::string& string, const std::string& boldString,
                                                    const UIKit::UIFont& font, const UIKit::UIColor& textColor);

private:
    void addInformationLables();
    void configureNavigationBar();
    void addNavigationBarSeperator();

    RIRavaRodidirov::LumoUsageLimitModel m_model;
    std::shared_ptr<UIKit::UILabel> m_infoLabel;
    std::shared_ptr<UIKit::UILabel> m_contactInfoLabel;
    std::shared_ptr<UIKit::UIButton> m_linkButton;
    std::shared_ptr<UIKit::UIView> m_navigationBarSeparator;
    std::weak_ptr<UIKit::UINavigationController> m_choiceSelectionNavigationController;
};

}  // namespace plexora
