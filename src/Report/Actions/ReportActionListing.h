#pragma once
// A record listing whose rows' gestures run as report actions: the action a
// tap, long press, overflow button or swipe chooses goes to the action
// presenter, as on every report screen that lists records.

#include "Report/Actions/ReportActionPresenter.h"
#include "Report/ReportLoading/RecordListingInteraction.h"

namespace plexora {

class ReportActionListing : public RecordListingInteraction, public ReportActionPresenter {
public:
    void didChoose(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                   const RIRavaRodidirov::Reports::Record& record) override;
    void didChoose(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                   const RIRavaRodidirov::Reports::Record& record,
                   const std::shared_ptr<UIKit::UIView>& sourceView) override;
};

}  // namespace plexora
