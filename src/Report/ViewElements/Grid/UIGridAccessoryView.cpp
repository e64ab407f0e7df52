/*
 * Stacks a toolbar and six state-dependent parts over the same area, and setState unhides the one
 * that matches the state. Button taps go to the weakly held delegate, which also supplies the
 * theme. Colours depend on three inputs: the theme, which counts only while a navigation bar is
 * set, the inherited tint and the selected flag. updateColors recomputes them all, while
 * setSelected repaints just the row parts and the bar.
 */
#include "Report/ViewElements/Grid/UIGridAccessoryView.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIToolbar.h"

namespace plexora {

using namespace UIKit;

UIGridAccessoryViewDelegate::~UIGridAccessoryViewDelegate() = default;

namespace {

// White stands in when the colour table has no background entry.
UIColor backgroundColour() {
    return ColorConstants::background().value_or(UIColor::white());
}

// An icon button, named by `labelKey` for those who cannot see the icon.
std::shared_ptr<UIButton> assetButton(SharedAssets asset, const char* labelKey) {
    auto button = UIView::make<UIButton>(UIButtonType::custom);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->setAccessibilityLabel(KQLocalizedString(labelKey));
    button->setImage(templateImage(asset), UIControlState::normal);
    button->setTitleEdgeInsets(UIEdgeInsets{4.5, 15, 4.5, 15});
    // Buttons start hidden and wait for setState to reveal the one in use.
    button->setHidden(true);
    return button;
}

// A zero-size picture set as a bar's background and shadow replaces the system's own, so neither
// is drawn.
std::shared_ptr<UIImage> emptyImage() {
    return std::make_shared<UIImage>(CGSize(0, 0), 1);
}

}  // namespace

UIGridAccessoryView::UIGridAccessoryView(CGRect frame)
    : UIView(frame),
      m_bgBar(UIView::make<UIToolbar>()),
      m_emptyView(UIView::make()),
      m_overflowButton(assetButton(SharedAssets::icMoreHorizontal, "ui.label.more")),
      m_eyeButton(assetButton(SharedAssets::icIpadShowHide, "report.label.showhide")),
      m_selectionView(UIView::make<UIImageView>()),
      m_selectAllButton(assetButton(SharedAssets::icInlineChoiceCircle, "export.selectall")),
      m_deSelectAllButton(assetButton(SharedAssets::icInlineChoiceTick, "ui.label.deselect.all")) {
    // Calls the base directly, past this class's override, which would drop a fully transparent
    // colour.
    UIView::setBackgroundColor(backgroundColour());
    m_emptyView->setHidden(true);
    // The check box is only a picture: hit testing skips it, so it takes no taps of its own.
    m_selectionView->setUserInteractionEnabled(false);
    m_selectionView->setClipsToBounds(true);
    m_selectionView->setContentMode(UIViewContentMode::center);
    m_selectionView->setHidden(true);

    // The buttons live and die with the accessory, so they may call it back directly.
    m_overflowButton->addHandler(
        [this](UIControl& button) {
            // The owner is locked at tap time and held for the call, so it cannot be destroyed
            // while it handles the tap.
            auto owner = delegate();
            if (owner && button.superview()) owner->didTapOverflow(*button.superview());
        },
        UIControlEvents::touchUpInside);
    m_eyeButton->addHandler(
        [this](UIControl& button) {
            if (auto owner = delegate()) owner->didTapShowHide(static_cast<UIButton&>(button));
        },
        UIControlEvents::touchUpInside);
    m_selectAllButton->addHandler(
        [this](UIControl& button) {
            if (auto owner = delegate()) owner->didTapSelect(static_cast<UIButton&>(button));
        },
        UIControlEvents::touchUpInside);
    m_deSelectAllButton->addHandler(
        [this](UIControl& button) {
            if (auto owner = delegate()) owner->didTapDeselect(static_cast<UIButton&>(button));
        },
        UIControlEvents::touchUpInside);

    // The order is back to front: the toolbar goes in first and stays behind the others, and
    // setState never hides it. Each part is added before it is pinned, since fillSuperView needs a
    // superview to pin to.
    for (const std::shared_ptr<UIView>& part :
         {std::shared_ptr<UIView>(m_bgBar), m_emptyView, std::shared_ptr<UIView>(m_overflowButton),
          std::shared_ptr<UIView>(m_eyeButton), std::shared_ptr<UIView>(m_selectAllButton),
          std::shared_ptr<UIView>(m_deSelectAllButton), std::shared_ptr<UIView>(m_selectionView)}) {
        addSubview(part);
        fillSuperView(*part);
    }
}

UIGridAccessoryView::~UIGridAccessoryView() = default;

std::string UIGridAccessoryView::className() const {
    return "UIGridAccessoryView";
}

// Each part's visibility is worked out from the new state alone, so no earlier state has to be
// undone. Going from overflow to selection, for example, hides the overflow button and shows the
// check box in one pass. Which picture the check box carries is up to setSelected, not to this
// method.
void UIGridAccessoryView::setState(State state) {
    m_state = state;
    m_emptyView->setHidden(state != State::empty);
    m_selectionView->setHidden(state != State::selection);
    m_overflowButton->setHidden(state != State::overflow);
    m_eyeButton->setHidden(state != State::showHide);
    m_selectAllButton->setHidden(state != State::selectAll);
    m_deSelectAllButton->setHidden(state != State::deselctAll);
}

void UIGridAccessoryView::setBackgroundColor(std::optional<UIColor> color) {
    // A fully transparent colour keeps the one before.
    if (color && color->alphaComponent() == 0) return;
    // No colour at all does pass through and clears the background; only an alpha of exactly 0 is
    // turned away.
    UIView::setBackgroundColor(std::move(color));
}

void UIGridAccessoryView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    // setDelegate and setNavigationBar only store their argument. Set before the accessory joins a
    // superview, they are picked up here; set later, they show in full only after a tint change or
    // a call to updateColors.
    updateColors();
}

void UIGridAccessoryView::tintColorDidChange() {
    UIView::tintColorDidChange();
    updateColors();
}

// Gives nothing when the navigation bar or the delegate is gone, or when the delegate has no
// theme. Callers treat all three cases alike and fall back to the plain background and the
// inherited tint.
std::optional<RIRavaRodidirov::ThemeInfo> UIGridAccessoryView::colouringTheme() const {
    auto owner = delegate();
    if (!navigationBar() || !owner) return std::nullopt;
    return owner->theme();
}

void UIGridAccessoryView::colourBar() {
    // Held for the whole method, so the bar whose translucency is read below cannot go away in
    // between.
    const auto bar = navigationBar();
    const auto theme = colouringTheme();
    if (theme && bar) {
        // Only a solid theme colours the bar; any other theme keeps the plain background but still
        // copies the navigation bar's translucency.
        m_bgBar->setBarTintColor(theme->isSolidTheme() ? getThemeColour(*theme, false) : backgroundColour());
        m_bgBar->setTranslucent(bar->isTranslucent());
    } else {
        m_bgBar->setBarTintColor(backgroundColour());
        m_bgBar->setTranslucent(false);
    }
}

// Repaints the parts used in rows from the stored flag, because no row view is at hand here to
// take a colour from. A selected row gets the tint at 30 percent opacity. The eye and the two
// select-all buttons belong to the column header and are left alone.
void UIGridAccessoryView::colourSelectionBackgrounds() {
    const UIColor colour = m_isSelected ? tintColor().withAlphaComponent(0.3) : backgroundColour();
    m_emptyView->setBackgroundColor(colour);
    m_overflowButton->setBackgroundColor(colour);
    m_selectionView->setBackgroundColor(colour);
}

void UIGridAccessoryView::updateColors() {
    m_bgBar->setShadowImage(emptyImage(), UIBarPosition::any);
    m_bgBar->setBackgroundImage(emptyImage(), UIBarPosition::any, UIBarMetrics::default_);
    colourBar();
    // The tints go to the child controls, not to the accessory, so setting them does not call
    // tintColorDidChange on it and start this again.
    if (const auto theme = colouringTheme()) {
        if (theme->isSolidTheme()) {
            // On a solid theme the bar itself has the theme colour, so all five controls share the
            // tint meant to go on top of it.
            const UIColor solid = getSolidThemeTintColor(*theme);
            for (UIView* control :
                 {static_cast<UIView*>(m_overflowButton.get()), static_cast<UIView*>(m_eyeButton.get()),
                  static_cast<UIView*>(m_selectionView.get()), static_cast<UIView*>(m_selectAllButton.get()),
                  static_cast<UIView*>(m_deSelectAllButton.get())}) {
                control->setTintColor(solid);
            }
        } else {
            const auto colour = getThemeColour(*theme, false);
            m_overflowButton->setTintColor(colour);
            m_eyeButton->setTintColor(colour);
            m_selectionView->setTintColor(colour);
            // The unchecked box stays a half-transparent black on a theme that is not solid; only
            // its checked counterpart takes a theme colour.
            m_selectAllButton->setTintColor(UIColor(0, 0, 0, 0.5));
            // The namespace is spelled out because the view's own tintColor member would otherwise
            // hide the free function.
            m_deSelectAllButton->setTintColor(plexora::tintColor(theme->themeColour));
        }
    } else {
        // Without theme colouring the controls inherit the accessory's tint.
        for (UIView* control :
             {static_cast<UIView*>(m_overflowButton.get()), static_cast<UIView*>(m_eyeButton.get()),
              static_cast<UIView*>(m_selectAllButton.get()), static_cast<UIView*>(m_deSelectAllButton.get()),
              static_cast<UIView*>(m_selectionView.get())}) {
            control->setTintColor(std::nullopt);
        }
    }
    colourSelectionBackgrounds();
}

void UIGridAccessoryView::setSelected(bool selected, const UIView* with) {
    m_isSelected = selected;
    if (selected) {
        for (UIView* view :
             {static_cast<UIView*>(m_emptyView.get()), static_cast<UIView*>(m_overflowButton.get()),
              static_cast<UIView*>(m_selectionView.get())}) {
            // Without a view the backgrounds are cleared and the toolbar behind shows through. The
            // pointer is read here and not kept.
            view->setBackgroundColor(with ? with->backgroundColor() : std::nullopt);
        }
        // Being a template image, the tick is drawn in the tint that updateColors gave the check
        // box.
        m_selectionView->setImage(templateImage(SharedAssets::icInlineChoiceTick));
    } else {
        m_emptyView->setBackgroundColor(backgroundColour());
        m_overflowButton->setBackgroundColor(backgroundColour());
        m_selectionView->setBackgroundColor(backgroundColour());
        // Every row shown asks again: the circle is drawn once per accessory.
        if (!m_circleImage)
            m_circleImage = UIImage::named(rawValue(SharedAssets::icInlineChoiceCircle), frameworkBundle());
        m_selectionView->setImage(m_circleImage);
    }
    // The bar is refreshed as well, but the control tints stay as updateColors last left them.
    colourBar();
}

}  // namespace plexora
