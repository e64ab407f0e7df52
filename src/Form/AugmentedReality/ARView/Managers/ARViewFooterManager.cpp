#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/ARObjectViewController.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "ToolBar/CustomToolBarItem.h"
#include "ToolBar/CustomToolBarView.h"
#include "Utilities/Translator.h"

#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

namespace plexora {

using UIKit::NSLayoutConstraint;

ARViewFooterManager::ARViewFooterManager() : m_toolBarView(UIKit::UIView::make<CustomToolBarView>()) {
    m_toolBarView->setTranslatesAutoresizingMaskIntoConstraints(false);
}

ARViewFooterManager::~ARViewFooterManager() = default;

ARHelpView& ARViewFooterManager::helpView() {
    if (!m_helpView) {
        m_helpView = UIKit::UIView::make<ARHelpView>();
        m_helpView->setHidden(true);
        m_helpView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_helpView;
}

void ARViewFooterManager::configure(std::weak_ptr<ARViewDataSource> dataSource,
                                    std::weak_ptr<UIKit::UIViewController> viewController) {
    m_dataSource = std::move(dataSource);
    m_viewController = std::move(viewController);
    auto controller = m_viewController.lock();
    if (!controller) return;
    auto& view = *controller->view();
    auto& help = helpView();
    view.addSubview(help.sharedView());
    view.addSubview(m_toolBarView);
    m_showConstraint = m_toolBarView->bottomAnchor().constraintEqualTo(view.bottomAnchor());
    m_showConstraint->setActive(true);
    m_hideConstraint = m_toolBarView->topAnchor().constraintEqualTo(view.bottomAnchor());
    const auto safe = view.safeAreaLayoutGuide();
    activateConstraints(
        {{help.trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -15),
          help.bottomAnchor().constraintEqualTo(m_toolBarView->safeAreaLayoutGuide()->topAnchor(), -15),
          help.leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 15),
          help.topAnchor().constraintGreaterThanOrEqualTo(safe->topAnchor(), 15)},
         horizontalEdgesEqual(*m_toolBarView, view)});
}

void ARViewFooterManager::setFooterButtons(std::vector<ARViewFooterButton> buttons) {
    m_footerButtons = std::move(buttons);
    configureButtons();
}

void ARViewFooterManager::configureButtons() {
    if (m_footerButtons.empty()) {
        hide(true);
        return;
    }
    show(true);
    const auto has = [this](ARViewFooterButton b) {
        return std::find(m_footerButtons.begin(), m_footerButtons.end(), b) != m_footerButtons.end();
    };
    auto source = m_dataSource.lock();
    auto self = shared_from_this();
    std::vector<std::shared_ptr<CustomToolBarItem>> items;
    if (has(ARViewFooterButton::title)) {
        auto title = std::make_shared<CustomToolBarItem>(CustomToolBarItem::Type::title);
        if (source && source->model()) title->title = source->model()->name;
        title->tintColor = ColorConstants::label();
        items.push_back(title);
    }
    items.push_back(CustomToolBarItem::flexibleSpace());
    const auto imageItem = [&](SharedAssets asset, void (ARViewFooterManager::*action)(), bool enabled,
                               const char* nameKey) {
        auto item = CustomToolBarItem::withImage(templateImage(asset), self, action);
        item->width = 54;
        item->isEnabled = enabled;
        // A picture alone: a screen reader speaks its name.
        item->accessibilityLabel = KQLocalizedString(nameKey);
        items.push_back(item);
        return item;
    };
    if (has(ARViewFooterButton::undo))
        imageItem(SharedAssets::icArUndo, &ARViewFooterManager::undo,
                  source && source->tagManager().canUndo(), "ui.label.undo");
    if (has(ARViewFooterButton::redo))
        imageItem(SharedAssets::icArRedo, &ARViewFooterManager::redo,
                  source && source->tagManager().canRedo(), "ui.label.redo");
    if (has(ARViewFooterButton::reset)) {
        if (has(ARViewFooterButton::redo)) items.push_back(CustomToolBarItem::separator());
        imageItem(SharedAssets::icArReset, &ARViewFooterManager::reset, true, "ui.label.reset");
    }
    if (has(ARViewFooterButton::help)) {
        auto help = imageItem(SharedAssets::icArHelp, &ARViewFooterManager::help, true, "ui.label.help");
        help->width = 50;
        if (source) helpView().reload(source->visual(), source->tracking(), source->viewMode());
    }
    m_toolBarView->items = std::move(items);
    m_toolBarView->reload();
}

void ARViewFooterManager::show(bool animated) {
    if (m_hideConstraint) m_hideConstraint->setActive(false);
    if (m_showConstraint) m_showConstraint->setActive(true);
    m_toolBarView->setHidden(false);
    if (!animated) return;
    std::weak_ptr<UIKit::UIView> bar = m_toolBarView;
    UIKit::UIView::animate(0.3, [bar] {
        if (auto view = bar.lock(); view && view->superview()) view->superview()->layoutIfNeeded();
    });
}

void ARViewFooterManager::hide(bool animated) {
    if (m_showConstraint) m_showConstraint->setActive(false);
    if (m_hideConstraint) m_hideConstraint->setActive(true);
    if (!animated) {
        m_toolBarView->setHidden(true);
        return;
    }
    std::weak_ptr<UIKit::UIView> bar = m_toolBarView;
    UIKit::UIView::animate(
        0.3,
        [bar] {
            if (auto view = bar.lock(); view && view->superview()) view->superview()->layoutIfNeeded();
        },
        [bar, this_ = weak_from_this()](bool) {
            auto self = this_.lock();
            auto view = bar.lock();
            // A show that came meanwhile keeps the bar.
            if (self && view && !self->isShown()) view->setHidden(true);
        });
}

void ARViewFooterManager::undo() {
    auto source = m_dataSource.lock();
    if (!source || !source->tagManager().canUndo()) return;
    source->tagManager().undoManager().undo();
    source->reloadFooterButtons();
}

void ARViewFooterManager::redo() {
    auto source = m_dataSource.lock();
    if (!source || !source->tagManager().canRedo()) return;
    source->tagManager().undoManager().redo();
    source->reloadFooterButtons();
}

void ARViewFooterManager::reset() {
    auto source = m_dataSource.lock();
    if (!source || source->visual() != ARVisual::object) return;
    if (auto viewer = source->objectViewController()) viewer->resetPosition();
}

void ARViewFooterManager::help() {
    auto& panel = helpView();
    if (panel.isHidden())
        panel.expand();
    else
        panel.collapse();
}

}  // namespace plexora
