#pragma once
// The protocols between the parts of the selection list module and the one
// through which it hands the result back to whoever opened it.

#include "Form/SelectionList/SelectionConfiguration.h"

#include "Foundation/IndexPath.h"

#include <any>
#include <functional>
#include <memory>

namespace plexora {

class SelectionModel;
struct SelectionDataSource;
class SelectionPresenterProtocol;
class SelectionInteractorOutputProtocol;

class SelectionViewProtocol {
public:
    using Completion = std::function<void()>;
    virtual ~SelectionViewProtocol();
    virtual std::shared_ptr<SelectionPresenterProtocol> presenter() const = 0;
    virtual void setPresenter(std::shared_ptr<SelectionPresenterProtocol> presenter) = 0;
    // Stores without reloading.
    virtual void updateView(const SelectionDataSource& dataSource) = 0;
    // Stores, reconfigures and reloads.
    virtual void refreshView(const SelectionDataSource& dataSource) = 0;
    virtual void enableApplyButton(bool enabled) = 0;
    virtual void dismiss(bool animated, Completion completion) = 0;
};

class SelectionPresenterProtocol {
public:
    virtual ~SelectionPresenterProtocol();
    virtual const SelectionConfiguration& configuration() const = 0;
    virtual void setConfiguration(SelectionConfiguration configuration) = 0;
    virtual void load() = 0;
    virtual void select(bool selected, const Foundation::IndexPath& indexPath) = 0;
    virtual void deselect(const Foundation::IndexPath& indexPath) = 0;
    virtual void apply() = 0;
};

class SelectionInteractorInputProtocol {
public:
    virtual ~SelectionInteractorInputProtocol();
    virtual std::shared_ptr<SelectionInteractorOutputProtocol> presenter() const = 0;
    virtual void setPresenter(std::weak_ptr<SelectionInteractorOutputProtocol> presenter) = 0;
    // Hands the working model to the presenter.
    virtual void loadModel() = 0;
    virtual void deselect(const Foundation::IndexPath& indexPath) = 0;
    // Changes the working model; the change is reported.
    virtual void modify(const std::function<void(SelectionModel&)>& change) = 0;
    virtual const SelectionModel& model() const = 0;
};

class SelectionInteractorOutputProtocol {
public:
    virtual ~SelectionInteractorOutputProtocol();
    virtual void dataLoaded(const SelectionModel& model) = 0;
    virtual void dataModified(const SelectionModel& model) = 0;
    virtual void modelChanged(const SelectionModel& from, const SelectionModel& newModel, bool changed) = 0;
};

class SelectionRouterProtocol {
public:
    virtual ~SelectionRouterProtocol();
};

class SelectionModuleDelegate {
public:
    virtual ~SelectionModuleDelegate();
    // The final model and the source value the list was opened for.
    virtual void didApply(const SelectionModel& model, const std::any& source) = 0;
};

}  // namespace plexora
