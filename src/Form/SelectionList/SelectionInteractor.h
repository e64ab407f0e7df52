#pragma once
// Keeps the model the list was opened with untouched and works on a copy;
// every change of the copy is reported to the presenter.

#include "Form/SelectionList/SelectionProtocols.h"

#include <memory>

namespace plexora {

class SelectionInteractor : public SelectionInteractorInputProtocol {
public:
    explicit SelectionInteractor(const SelectionModel& model);
    ~SelectionInteractor() override;

    std::shared_ptr<SelectionInteractorOutputProtocol> presenter() const override {
        return m_presenter.lock();
    }
    void setPresenter(std::weak_ptr<SelectionInteractorOutputProtocol> presenter) override {
        m_presenter = std::move(presenter);
    }
    void loadModel() override;
    void deselect(const Foundation::IndexPath& indexPath) override;
    void modify(const std::function<void(SelectionModel&)>& change) override;
    const SelectionModel& model() const override { return *m_model; }
    const SelectionModel& untouchedModel() const { return *m_untouchedModel; }

private:
    std::weak_ptr<SelectionInteractorOutputProtocol> m_presenter;
    std::unique_ptr<SelectionModel> m_untouchedModel;
    std::unique_ptr<SelectionModel> m_model;
};

}  // namespace plexora
