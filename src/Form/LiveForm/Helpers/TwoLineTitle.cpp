/*
 * Puts a title on a screen's navigation bar, as plain text or, given a subtitle, as two centred
 * labels stacked in a title view.
 */
#include "Form/LiveForm/Helpers/TwoLineTitle.h"

#include "SectionList/Utils/FontManager.h"

#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <vector>

namespace plexora {

void setTwoLineTitle(UIKit::UIViewController& screen, const std::string& title,
                     const std::optional<std::string>& subTitle) {
    // Set in both cases, since a title view replaces the text in the bar but not the screen's own
    // title.
    screen.setTitle(title);
    if (!subTitle) {
        // Clears the stack an earlier call with a subtitle may have left, which would otherwise
        // keep covering the plain title.
        screen.navigationItem().setTitleView(nullptr);
        return;
    }
    auto titleLabel = UIKit::UIView::make<UIKit::UILabel>();
    titleLabel->setText(title);
    titleLabel->setFont(FontManager::shared().customFont(17, UIKit::UIFontWeight::semibold));
    auto subTitleLabel = UIKit::UIView::make<UIKit::UILabel>();
    subTitleLabel->setText(*subTitle);
    subTitleLabel->setFont(FontManager::shared().customFont(12, UIKit::UIFontWeight::regular));
    auto stack = UIKit::UIView::make<UIKit::UIStackView>(
        std::vector<std::shared_ptr<UIKit::UIView>>{titleLabel, subTitleLabel});
    stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    stack->setAlignment(UIKit::UIStackViewAlignment::center);
    screen.navigationItem().setTitleView(stack);
}

}  // namespace plexora
