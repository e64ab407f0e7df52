#include "Form/RichTextEditor/RichTextInputViewParts.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "Parent/PresentationInfoProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

std::shared_ptr<UIKit::UIButton> makeRichTextPageButton(const std::string& titleKey) {
    auto button = std::make_shared<UIKit::UIButton>(UIKit::UIButtonType::custom);
    button->setTitle(KQLocalizedString(titleKey));
    button->setTitleColor(FormRichTextEditorColorConstants::colorPalleteDisabled(),
                          UIKit::UIControlState::normal);
    button->setTitleColor(ColorConstants::label(), UIKit::UIControlState::selected);
    if (auto* label = button->titleLabel())
        label->setFont(
            FontManager::shared().customFont(preferredTextSize() + 9 + 5, UIKit::UIFontWeight::medium));
    button->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    return button;
}

std::shared_ptr<UIKit::UIButton> makeKeyboardToggleButton() {
    auto button = std::make_shared<UIKit::UIButton>(UIKit::UIButtonType::custom);
    button->setTintColor(ColorConstants::black());
    button->setImage(templateImage(SharedAssets::icRteKeyboardToggle));
    if (auto* image = button->imageView()) image->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    return button;
}

std::shared_ptr<UIKit::UIView> makeKeyboardPanel() {
    auto panel = std::make_shared<UIKit::UIView>();
    panel->setBackgroundColor(FormRichTextEditorColorConstants::keyboardBackground());
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    return panel;
}

void placeKeyboardPanel(UIKit::UIView& root, const std::shared_ptr<UIKit::UIView>& panel, int taps,
                        const std::function<void()>& close) {
    auto cover = std::make_shared<UIKit::UIView>();
    cover->setUserInteractionEnabled(true);
    cover->setTranslatesAutoresizingMaskIntoConstraints(false);
    root.addSubview(cover);
    for (int i = 0; i < taps; ++i) {
        auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
        tap->addAction([close](UIKit::UIGestureRecognizer&) { close(); });
        cover->addGestureRecognizer(tap);
    }
    root.addSubview(panel);
    auto line = std::make_shared<UIKit::UIView>();
    line->setBackgroundColor(FormRichTextEditorColorConstants::keyboardSeparator());
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    panel->addSubview(line);
    activateConstraints({edgesEqual(*cover, root),
                         horizontalEdgesEqual(*panel, root),
                         {panel->bottomAnchor().constraintEqualTo(root.bottomAnchor()),
                          panel->heightAnchor().constraintEqualToConstant(280),
                          line->topAnchor().constraintEqualTo(panel->topAnchor())},
                         horizontalEdgesEqual(*line, *panel),
                         {line->heightAnchor().constraintEqualToConstant(1)}});
}

void placeDoneAndCancel(UIKit::UIViewController& screen, std::shared_ptr<UIKit::UIBarButtonItem> done,
                        std::shared_ptr<UIKit::UIBarButtonItem> cancel) {
    screen.navigationItem().setRightBarButtonItem(std::move(done));
    if (isPresented(screen)) screen.navigationItem().setLeftBarButtonItem(std::move(cancel));
}

}  // namespace plexora
