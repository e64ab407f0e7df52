#pragma once
// Holds the module together: turns the working model into rows for the
// view, decides when the apply button may be used, and on apply (or on the
// closing tap) dismisses the view and hands the model and the source back.

#include "Form/SelectionList/SelectionProtocols.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SelectionPresenter : public SelectionPresenterProtocol,
                           public SelectionInteractorOutputProtocol,
                           public std::enable_shared_from_this<SelectionPresenter> {
public:
    SelectionPresenter(std::any source, std::weak_ptr<SelectionViewProtocol> view,
                       std::shared_ptr<SelectionInteractorInputProtocol> interactor,
                       std::shared_ptr<SelectionRouterProtocol> router, SelectionConfiguration configuration,
                       std::optional<std::string> title);
    ~SelectionPresenter() override;

    std::shared_ptr<SelectionModuleDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SelectionModuleDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<SelectionInteractorInputProtocol>& interactor() const { return m_interactor; }
    void setInteractor(std::shared_ptr<SelectionInteractorInputProtocol> interactor) {
        m_interactor = std::move(interactor);
    }
    const SelectionModel& model() const { return *m_model; }

    const SelectionConfiguration& configuration() const override { return m_configuration; }
    void setConfiguration(SelectionConfiguration configuration) override {
        m_configuration = std::move(configuration);
    }
    void load() override;
    void select(bool selected, const Foundation::IndexPath& indexPath) override;
    void deselect(const Foundation::IndexPath& indexPath) override;
    void apply() override;

    void dataLoaded(const SelectionModel& model) override;
    void dataModified(const SelectionModel& model) override;
    void modelChanged(const SelectionModel& from, const SelectionModel& newModel, bool changed) override;

private:
    SelectionDataSource dataSource() const;
    // Dismisses the view, then tells the delegate.
    void finish();

    std::weak_ptr<SelectionModuleDelegate> m_delegate;
    std::any m_source;
    std::weak_ptr<SelectionViewProtocol> m_view;
    std::shared_ptr<SelectionInteractorInputProtocol> m_interactor;
    std::shared_ptr<SelectionRouterProtocol> m_router;
    std::unique_ptr<SelectionModel> m_model;
    std::optional<std::string> m_title;
    SelectionConfiguration m_configuration;
};

}  // namespace plexora
