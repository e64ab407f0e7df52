/*
 * Runs a row with an optional page settings entry, a password entry and an icon over its lower
 * corner. The parts are made in the constructor but put in place by the first configue, and later
 * calls change only the icon's image and which entries the stack holds. Each tap first ends
 * editing on the screen and then calls the callback for the part tapped.
 */
#include "Report/ExportSettings/ExportPassWordAndPageSettingCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/SingleLableView.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

ExportPassWordAndPageSettingCell::ExportPassWordAndPageSettingCell(UITableViewCellStyle style,
                                                                   std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)),
      verticalStackView(UIView::make<UIStackView>()),
      iconView(UIView::make<UIImageView>()),
      separatorLine(exportSeparatorLine()),
      pageSetting(UIView::make<SingleLableView>()),
      passwordSetting(UIView::make<SingleLableView>()) {}

ExportPassWordAndPageSettingCell::~ExportPassWordAndPageSettingCell() = default;

void ExportPassWordAndPageSettingCell::configue(bool shouldShowPageSettings,
                                                std::shared_ptr<UIImage> selectImage) {
    iconView->setImage(std::move(selectImage));
    setupView(shouldShowPageSettings);
}

void ExportPassWordAndPageSettingCell::setupView(bool shouldShowPageSettings) {
    auto& stack = *verticalStackView;
    auto& content = contentView();
    // Done once per cell, since a table configures a reused cell many times. Repeating it would
    // add another recognizer to each part, and one tap would then run its callback several times.
    if (!m_laidOut) {
        m_laidOut = true;
        stack.setAxis(NSLayoutConstraintAxis::vertical);
        stack.setSpacing(2);
        content.addSubview(verticalStackView);
        fillSuperView(stack);
        iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // An image view ignores touches by default, so without this the icon's tap would never
        // arrive.
        iconView->setUserInteractionEnabled(true);
        // Added after the stack so that it lies on top and gets the touches where the two overlap.
        content.addSubview(iconView);
        // The icon is 20 points square, 16 above the bottom and 15 in from the trailing edge. Tied
        // to the bottom, it stays beside the password entry, the last in the stack, with or
        // without page settings.
        activateConstraints({sizeEqualToConstant(*iconView, {20, 20}),
                             {iconView->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -16),
                              iconView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15)}});
        pageSetting->titleLabel->setText(KQLocalizedString("export.pagesettings"));
        passwordSetting->titleLabel->setText(KQLocalizedString("export.passwordsetting"));
        pageSetting->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) {
                // Editing ends before the callback runs, so the keyboard is asked to leave before
                // another screen opens.
                endViewEditing();
                pushToPageVc(*pageSetting);
            }));
        passwordSetting->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) {
                endViewEditing();
                pushToPasswordVc(*passwordSetting);
            }));
        iconView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) {
            endViewEditing();
            doIconAction(*iconView, contentView());
        }));
        // Colours the titles and the icon at first setup, without waiting for the tint to change.
        tintColorDidChange();
    }
    // All three parts are taken out and added again, so the order is the same whatever the last
    // setup was: page settings, line, password. Going from hidden to shown would otherwise put the
    // page entry below the password.
    for (const auto& view : {std::static_pointer_cast<UIView>(pageSetting), separatorLine,
                             std::static_pointer_cast<UIView>(passwordSetting)}) {
        stack.removeArrangedSubview(view.get());
        view->removeFromSuperview();
    }
    // The line goes in only with the page entry, as a lone password entry has nothing to be
    // divided from.
    if (shouldShowPageSettings) {
        stack.addArrangedSubview(pageSetting);
        stack.addArrangedSubview(separatorLine);
    }
    stack.addArrangedSubview(passwordSetting);
}

void ExportPassWordAndPageSettingCell::tintColorDidChange() {
    ExportBaseCell::tintColorDidChange();
    pageSetting->titleLabel->setTextColor(tintColor());
    passwordSetting->titleLabel->setTextColor(tintColor());
    iconView->setTintColor(tintColor());
}

}  // namespace plexora
