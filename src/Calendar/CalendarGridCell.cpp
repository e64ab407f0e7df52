/*
 * Stores the new model first, then builds the hosted view if needed, then lets the subclass show
 * the model, which it reads from the stored one.
 */
#include "Calendar/CalendarGridCell.h"

#include "Calendar/CalendarProtocols.h"
#include "Extensions/UIView+Layout.h"

namespace plexora {

CalendarGridCell::CalendarGridCell(std::string reuseIdentifier) : UICollectionViewCell(std::move(reuseIdentifier)) {}

CalendarGridCell::~CalendarGridCell() = default;

void CalendarGridCell::setViewModel(std::optional<CalendarViewModel> viewModel) {
    m_viewModel = std::move(viewModel);
    hostOnce();
    showViewModel();
}

void CalendarGridCell::hostOnce() {
    if (m_hosted) return;
    // Set before building, so a null view is not tried again.
    m_hosted = true;
    auto hosted = makeHostedView(m_delegate.lock());
    if (!hosted) return;
    addSubview(hosted);
    fillSafeArea(*hosted);
}

}  // namespace plexora
