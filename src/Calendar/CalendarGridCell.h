#pragma once
// What the month, week and day cells of the group grid share: the weak
// delegate and the view model the grid sets, and the hosted module's view,
// built once on first use with the delegate of that moment and pinned to
// the cell's safe area. Reuse for another group only feeds the module a new
// model.

#include "Calendar/CalendarGridProtocols.h"

#include "UIKit/UICollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CalendarGridCell : public UIKit::UICollectionViewCell, public CalendarGridCellProtocol {
public:
    explicit CalendarGridCell(std::string reuseIdentifier);
    ~CalendarGridCell() override;

    const std::optional<CalendarViewModel>& viewModel() const override { return m_viewModel; }
    void setViewModel(std::optional<CalendarViewModel> viewModel) override;
    std::shared_ptr<CalendarChildViewDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CalendarChildViewDelegate> delegate) override { m_delegate = std::move(delegate); }

protected:
    // Builds the module's view (once) and adds it to the cell.
    void hostOnce();
    // The module's view, made from a placeholder model and the delegate.
    virtual std::shared_ptr<UIKit::UIView> makeHostedView(const std::shared_ptr<CalendarChildViewDelegate>& delegate) = 0;
    // Shows the current model in the built module.
    virtual void showViewModel() = 0;

private:
    std::optional<CalendarViewModel> m_viewModel;
    std::weak_ptr<CalendarChildViewDelegate> m_delegate;
    bool m_hosted = false;
};

// The typed model of a cell: the one set when it is of the kind, else the
// placeholder period of the kind.
template <class Model>
Model calendarGridModel(const std::optional<CalendarViewModel>& viewModel, Model (*placeholder)()) {
    if (viewModel) {
        if (const auto* typed = std::get_if<Model>(&*viewModel)) return *typed;
    }
    return placeholder();
}

}  // namespace plexora
