/*
 * Declares the cell, whose one piece of state beyond its views and model is whether the control's
 * target is registered.
 */
#pragma once
// True or false for a decision column; neither segment while the column
// has no choice.

#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"
#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include "UIKit/Forward.h"

namespace plexora {

class IPadSearchDecisionCell final : public UIKit::UITableViewCell {
public:
    using ViewModel = IPadSearchDecisionCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchDecisionCell";

    IPadSearchDecisionCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchDecisionCell() override;

    std::weak_ptr<IPadSearchDecisionCellDelegate> delegate;

    // Stores the shared model, so later changes by the user are written into the caller's object.
    // A null model leaves the segments as they were, and a change is then reported without being
    // stored.
    void configure(const std::shared_ptr<ViewModel>& model);
    void decisionValueChanged(UIKit::UIControl& sender);
    const std::shared_ptr<UIKit::UISegmentedControl>& decisionSegment() const { return m_decisionSegment; }

private:
    std::shared_ptr<ViewModel> m_model;
    std::shared_ptr<UIKit::UISegmentedControl> m_decisionSegment;
    bool m_wired = false;
};

}  // namespace plexora
