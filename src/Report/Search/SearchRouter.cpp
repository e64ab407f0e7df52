/*
 * Creates the search screen for the device at hand and carries its outcome back to the caller.
 * createModule picks the tablet or the general controller, which works on its own copy of the
 * model; apply() passes that copy to the delegate and closes the screen. The close button only
 * dismisses, so the delegate hears nothing.
 */
#include "Report/Search/SearchRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Utilities/Translator.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIView.h"

#include <utility>

namespace plexora {

// The delegate is held weakly, so an open screen does not keep its receiver alive.
SearchViewController::SearchViewController(SearchModel searchModel,
                                           std::weak_ptr<SearchModuleDelegate> delegate,
                                           std::optional<RIRavaRodidirov::Column> superColumn,
                                           RIRavaRodidirov::ColumnAccessType accessType)
    : m_searchModel(std::move(searchModel)),
      m_delegate(std::move(delegate)),
      m_superColumn(std::move(superColumn)),
      m_accessType(accessType) {}

SearchViewController::~SearchViewController() = default;

void SearchViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setTitle(KQLocalizedString("ui.label.search"));
    // One line per column that can be searched.
    auto list =
        UIKit::UIView::make<UIKit::UIStackView>(UIKit::CGRect{{16, 16}, {view()->bounds().width() - 32, 0}});
    list->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    // The labels are made once, when the view loads; later changes to searchModel() do not alter
    // them.
    for (const auto& column : m_searchModel.columns) {
        auto label = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
        label->setText(column.displayName);
        list->addArrangedSubview(label);
    }
    view()->addSubview(list);
}

// The screen closes even if the delegate is already gone. The delegate gets a reference to this
// screen's own model, so it must copy what it wants to keep.
void SearchViewController::apply() {
    if (auto delegate = m_delegate.lock()) delegate->didApply(m_searchModel);
    dismiss(true);
}

IPadSearchViewController::~IPadSearchViewController() = default;

// Made on the first call and then kept, so later calls return the same button.
const std::shared_ptr<UIKit::UIBarButtonItem>& IPadSearchViewController::applyButton() {
    if (!m_applyButton) {
        // The controller owns the button and the button holds this action, so a strong capture
        // would form a cycle and neither would be freed. If the controller is gone when the action
        // runs, nothing happens.
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        m_applyButton = UIKit::UIBarButtonItem::withTitle(
            KQLocalizedString("ui.label.apply"), UIKit::UIBarButtonItemStyle::done,
            [weak](UIKit::UIBarButtonItem&) {
                if (auto self = std::dynamic_pointer_cast<IPadSearchViewController>(weak.lock()))
                    self->apply();
            });
    }
    return m_applyButton;
}

void IPadSearchViewController::closeButtonTapped() {
    dismiss(true);
}

// The caller's model is copied, so edits on the screen reach the caller only through didApply.
std::shared_ptr<SearchViewController> SearchRouter::createModule(
    const SearchModel& searchModel, std::weak_ptr<SearchModuleDelegate> delegate,
    std::optional<RIRavaRodidirov::Column> superColumn, RIRavaRodidirov::ColumnAccessType accessType) {
    if (isPadIdiom())
        return UIKit::UIViewController::make<IPadSearchViewController>(searchModel, std::move(delegate),
                                                                       std::move(superColumn), accessType);
    return UIKit::UIViewController::make<SearchViewController>(searchModel, std::move(delegate),
                                                               std::move(superColumn), accessType);
}

}  // namespace plexora
