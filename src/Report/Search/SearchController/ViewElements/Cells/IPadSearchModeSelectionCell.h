/*
 * Declares the cell that pairs a segmented control with a mode selection row model. The row model
 * is held by shared pointer and the delegate by weak pointer, so the cell can keep its row alive
 * but not the screen that listens to it.
 */
#pragma once
// Whether a composite column is searched as a whole or part by part.

#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"
#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include "UIKit/Forward.h"

namespace plexora {

class IPadSearchModeSelectionCell final : public UIKit::UITableViewCell {
public:
    using ViewModel = IPadSearchModeSelectionCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchModeSelectionCell";

    IPadSearchModeSelectionCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchModeSelectionCell() override;

    // Lock it before each use; the delegate may be gone while the cell still exists.
    std::weak_ptr<IPadSearchModeSelectionCellDelegate> delegate;

    void configure(const std::shared_ptr<ViewModel>& model);
    void modeChanged(UIKit::UIControl& sender);
    const std::shared_ptr<UIKit::UISegmentedControl>& modeSegment() const { return m_modeSegment; }

private:
    std::shared_ptr<UIKit::UISegmentedControl> m_modeSegment;
    std::shared_ptr<ViewModel> m_model;
    bool m_wired = false;
};

}  // namespace plexora
