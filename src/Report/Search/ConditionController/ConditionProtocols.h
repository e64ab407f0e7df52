#pragma once
// The condition module's parts: the screen the presenter refreshes, the
// presenter the screen calls, and the router that opens the operator list.

#include "Report/Search/ConditionController/DataSource/ConditionDataSource.h"

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class SelectionModel;
struct SelectionConfiguration;
class SelectionModuleDelegate;

class ConditionViewProtocol {
public:
    virtual ~ConditionViewProtocol();
    // With reload every row is redrawn; without, only trailing sections come
    // or go.
    virtual void refreshView(const ConditionDataSource& model, bool reload) = 0;
    virtual const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton() = 0;
};

class ConditionPresenterProtocol {
public:
    virtual ~ConditionPresenterProtocol();
    virtual void viewDidLoad() = 0;
    virtual void presentOperatorPressed() = 0;
    virtual void didSelectOperator(RIRavaRodidirov::SearchOperator op) = 0;
    virtual void addValue() = 0;
    virtual void modifyValue(const std::string& text, std::size_t index) = 0;
    virtual void removeValue(std::size_t index) = 0;
    virtual void removeCondition() = 0;
    // False when a value was refused: the screen stays, saying why.
    virtual bool doneButtonPressed() = 0;
};

class ConditionRouterProtocol {
public:
    virtual ~ConditionRouterProtocol();
    virtual void presentOperatorSelectionController(const SelectionModel& model,
                                                    const SelectionConfiguration& configuration,
                                                    std::weak_ptr<SelectionModuleDelegate> delegate) = 0;
};

}  // namespace plexora
