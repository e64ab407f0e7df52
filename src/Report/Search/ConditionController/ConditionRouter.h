/*
 * Declares the module's one entry point, a static factory, and the router object that the
 * presenter keeps for later navigation.
 */
#pragma once
// Builds the condition module of one column (screen, presenter, router) and
// pushes the operator list onto the condition screen's navigation.

#include "Report/Search/ConditionController/ConditionModuleDelegate.h"
#include "Report/Search/ConditionController/ConditionProtocols.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ConditionRouter final : public ConditionRouterProtocol {
public:
    ~ConditionRouter() override;

    // The caller receives only the finished screen and has to keep the delegate alive itself,
    // since it is held weakly.
    static std::shared_ptr<UIKit::UIViewController> createModuleWithSearchColumn(
        const RIRavaRodidirov::SearchableColumn& searchColumn,
        const std::optional<RIRavaRodidirov::SearchableColumn>& superColumn,
        const std::optional<std::vector<RIRavaRodidirov::SearchOperator>>& overrideOperatorList,
        std::weak_ptr<ConditionModuleDelegate> delegate, RIRavaRodidirov::ColumnAccessType accessType);

    void presentOperatorSelectionController(const SelectionModel& model,
                                            const SelectionConfiguration& configuration,
                                            std::weak_ptr<SelectionModuleDelegate> delegate) override;

private:
    // Weak because the screen leads to the presenter and the presenter owns this router; a strong
    // pointer would close the circle.
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
