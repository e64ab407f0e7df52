/*
 * Finds, stores and applies the reading direction of a screen. actualLanguageLayout() searches the
 * carriers and mostly writes a hit back through setLanguageLayout(), so the next search ends at
 * the controller's own carrier. reloadLanguageLayout() turns the answer into one of the two apply
 * steps. These change the appearance proxy as well as the controller's view, so a reload on one
 * screen also reaches views shown later on others.
 */
#include "PluginController/LanguageLayoutProtocol.h"

#include "PluginController/InstanceCarrierProtocol.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using RIRavaRodidirov::Language;
using UIKit::UISemanticContentAttribute;
using UIKit::UIUserInterfaceLayoutDirection;
using UIKit::UIView;

void setLanguageLayout(UIKit::UIViewController& controller, Language::Layout layout) {
    // Storing on the navigation controller too lets the other screens of its stack find the value
    // through their parent.
    if (auto navigation = controller.navigationController()) setLanguageLayout(*navigation, layout);
    holder(controller).setLanguageLayout(layout);
}

std::optional<Language::Layout> actualLanguageLayout(UIKit::UIViewController& controller) {
    if (auto own = holder(controller).languageLayout()) return own;

    UIKit::UIViewController* top = &controller;
    for (auto ancestor = controller.parent(); ancestor; ancestor = ancestor->parent()) {
        top = ancestor.get();
        // This runs the whole search for the ancestor, its children and presenter included, so a
        // sibling's layout is found before this controller's own children are looked at.
        if (auto found = actualLanguageLayout(*ancestor)) {
            setLanguageLayout(controller, *found);
            return found;
        }
    }

    // Copied: reading a child's carrier may not change the list, but a
    // setter below may reach a navigation controller that owns it.
    auto children = controller.children();
    for (const auto& child : children) {
        // Only the child's carrier is read: a full search on the child would come back here
        // through its parent and never end.
        if (auto found = holder(*child).languageLayout()) {
            setLanguageLayout(controller, *found);
            return found;
        }
    }

    if (auto presenter = top->presentingViewController()) {
        if (auto found = actualLanguageLayout(*presenter)) {
            setLanguageLayout(controller, *found);
            return found;
        }
        if (auto tabs = std::dynamic_pointer_cast<UIKit::UITabBarController>(presenter)) {
            // The tab bar's own search read just the carriers of its direct children; asking the
            // selected screen also reaches that screen's children.
            if (auto selected = tabs->selectedViewController()) return actualLanguageLayout(*selected);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void reloadLanguageLayout(UIKit::UIViewController& controller) {
    // An empty result compares unequal to rightToLeft, so an unknown layout takes the other
    // branch.
    if (actualLanguageLayout(controller) == Language::Layout::rightToLeft) {
        applyRightToLeftLayout(controller);
    } else {
        applyLeftToRightLayout(controller);
    }
}

namespace {

// Directions are compared, not attributes, because an unspecified attribute also resolves to a
// direction; a view that already resolves to right to left needs no forcing.
UIUserInterfaceLayoutDirection resolved(UISemanticContentAttribute attribute) {
    return UIView::userInterfaceLayoutDirection(attribute);
}

bool applicationIsLeftToRight() {
    return UIKit::PlatformSettings::current().layoutDirection == UIUserInterfaceLayoutDirection::leftToRight;
}

}  // namespace

void applyRightToLeftLayout(UIKit::UIViewController& controller) {
    const auto& proxy = UIView::appearance();
    if (resolved(proxy.semanticContentAttribute()) == UIUserInterfaceLayoutDirection::leftToRight) {
        proxy.setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    }
    auto& view = *controller.view();
    if (resolved(view.semanticContentAttribute()) == UIUserInterfaceLayoutDirection::leftToRight) {
        view.setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    }
}

void applyLeftToRightLayout(UIKit::UIViewController& controller) {
    const auto& proxy = UIView::appearance();
    // In an application that itself runs right to left, unspecified would resolve to right to left
    // again, so a reset would gain nothing.
    if (resolved(proxy.semanticContentAttribute()) == UIUserInterfaceLayoutDirection::rightToLeft &&
        applicationIsLeftToRight()) {
        proxy.setSemanticContentAttribute(UISemanticContentAttribute::unspecified);
    }
    auto& view = *controller.view();
    if (resolved(view.semanticContentAttribute()) == UIUserInterfaceLayoutDirection::rightToLeft &&
        applicationIsLeftToRight()) {
        view.setSemanticContentAttribute(UISemanticContentAttribute::unspecified);
    }
}

}  // namespace plexora
