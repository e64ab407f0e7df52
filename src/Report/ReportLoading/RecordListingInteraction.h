#pragma once
// Gestures on record rows become record actions: a tap chooses the row's
// configured tap action (or the more menu when several apply), a long press
// and the overflow button the more menu, a swipe button its own action.

#include "Report/ReportLoading/ReportPresenterProtocol.h"

namespace plexora {

class RecordListingInteractionProtocol {
public:
    virtual ~RecordListingInteractionProtocol();
    virtual void didInteract(const ReportInteraction& interaction) = 0;
};

class RecordListingInteraction : public virtual ReportPresenterProperties,
                                 public ReportActionChooserProtocol,
                                 public RecordListingInteractionProtocol {
public:
    void didInteract(const ReportInteraction& interaction) override;
    // The record shown in a row, or none.
    virtual std::optional<RIRavaRodidirov::Reports::Record> record(const Foundation::IndexPath& indexPath) const = 0;

private:
    void didTapRow(const Foundation::IndexPath& indexPath, const std::shared_ptr<UIKit::UITableViewCell>& cell);
};

}  // namespace plexora
