/*
 * Shows one shared hint under whichever navigation bar asks for it. Every way of showing it first
 * resets the hint, then moves it into a host view, and finally starts it with the wanted duration.
 * Since there is a single hint, showing it for one screen takes it away from the one before. The
 * tap helper reads the same shared hint to decide between hiding and showing.
 */
#include "PluginController/NavigationBarPopProtocol.h"

#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "ToolTip/Pop.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

NavigationBarPopProtocol::~NavigationBarPopProtocol() = default;

void NavigationBarPopProtocol::hidePop() {
    // The qualified name is needed: a plain hidePop() here would find this member first and
    // recurse without end.
    plexora::hidePop();
}

namespace {

// The shared hint, its timer stopped, transparent, with the new text.
const std::shared_ptr<Pop>& preparedPop(const std::optional<std::string>& text) {
    const auto& pop = Pop::shared();
    // A timer left from an earlier showing must not run on into the new one, and zero alpha keeps
    // the change of text and place out of sight until show runs.
    pop->invalidateTimer();
    pop->setAlpha(0);
    pop->configure(pop->type(), text);
    return pop;
}

// Moves the hint into `host`: within its safe area's sides and bottom,
// centred, its top `offset` points below `top`.
void place(Pop& pop, UIKit::UIView& host, const UIKit::NSLayoutYAxisAnchor& top, UIKit::CGFloat offset = 0) {
    // Leaving the old parent also drops the constraints that tied the hint to it, so repeated
    // showings don't pile up conflicting ones.
    pop.removeFromSuperview();
    pop.setTranslatesAutoresizingMaskIntoConstraints(false);
    host.addSubview(pop.sharedView());
    const auto guide = host.safeAreaLayoutGuide();
    // Sides and bottom are limits, not fixed edges, so a short text keeps its natural width in the
    // centre and a long one stops at the safe area.
    NSLayoutConstraint::activate({
        pop.leadingAnchor().constraintGreaterThanOrEqualTo(guide->leadingAnchor()),
        pop.trailingAnchor().constraintLessThanOrEqualTo(guide->trailingAnchor()),
        pop.centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
        pop.bottomAnchor().constraintLessThanOrEqualTo(guide->bottomAnchor()),
        pop.topAnchor().constraintEqualTo(top, offset),
    });
}

}  // namespace

void showPop(UIKit::UIViewController& screen, const std::optional<std::string>& text,
             std::optional<double> duration) {
    const auto& pop = preparedPop(text);
    const auto actual = actualTheme(screen);
    std::optional<UIKit::UIColor> tint;
    // The offline theme takes precedence, even when the screen has a theme of its own.
    if (shouldShowOfflineTheme(screen)) {
        tint = getThemeColour(offlineTheme(actual), false);
    } else if (actual) {
        tint = getThemeColour(*actual, false);
    }
    // Without a theme the hint takes the tint of the view it joins.
    pop->setTintColor(tint);
    auto navigation = screen.navigationController();
    // A navigation controller whose view isn't loaded counts as absent, and the hint then goes
    // into the screen's own view.
    if (navigation && navigation->isViewLoaded()) {
        auto& bar = navigation->navigationBar();
        // The negative offset lifts the hint into the bar: with the bar's bottom at 100, the
        // hint's top lies at 90.
        place(*pop, *navigation->view(), bar.bottomAnchor(), -10);
    } else {
        const auto& view = screen.view();
        place(*pop, *view, view->safeAreaLayoutGuide()->topAnchor());
        view->bringSubviewToFront(pop.get());
    }
    pop->show(duration);
}

void showChoiceSelectionPop(UIKit::UINavigationController* choiceSelectionNavigationController,
                            const std::optional<std::string>& text, std::optional<double> duration) {
    const auto& pop = preparedPop(text);
    // Without a controller the hint isn't moved, but it has already been made transparent and
    // given its text, so show must still run.
    if (choiceSelectionNavigationController) {
        auto& bar = choiceSelectionNavigationController->navigationBar();
        place(*pop, *choiceSelectionNavigationController->view(), bar.bottomAnchor());
    }
    pop->show(duration);
}

void showPopUnder(UIKit::UIView& host, UIKit::UIView& bar, const std::optional<std::string>& text,
                  std::optional<double> duration) {
    const auto& pop = preparedPop(text);
    place(*pop, host, bar.bottomAnchor());
    host.bringSubviewToFront(pop.get());
    pop->show(duration);
}

void hidePop() {
    Pop::shared()->hide();
}

void NavigationBarPopTap::install(UIKit::UIViewController& screen, std::function<void()> show) {
    if (auto navigation = screen.navigationController())
        install(navigation->navigationBar(), std::move(show));
}

void NavigationBarPopTap::install(UIKit::UIView& bar, std::function<void()> show) {
    // Later calls are ignored together with their callback, so the show given first must remain
    // usable for as long as the recogniser lives.
    if (m_tap) return;
    m_tap = std::make_shared<UIKit::UITapGestureRecognizer>(
        [show = std::move(show)](UIKit::UIGestureRecognizer&) {
            // Having a superview is the sign that the hint is up, whichever screen put it there.
            if (Pop::shared()->superview()) return hidePop();
            show();
        });
    bar.addGestureRecognizer(m_tap);
}

}  // namespace plexora
