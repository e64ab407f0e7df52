#pragma once
// A collection cell that hosts one custom record layout, filling the cell.

#include "UIKit/UICollectionViewCell.h"

#include <memory>

namespace plexora {

class ReportLayoutView;

class ReportLayoutCell : public UIKit::UICollectionViewCell {
public:
    explicit ReportLayoutCell(std::string reuseIdentifier = {});
    ~ReportLayoutCell() override;

    const std::shared_ptr<ReportLayoutView>& panelView() const { return m_panelView; }
    // A layout view moves into the cell's content and fills it; none only
    // drops the reference.
    void setPanelView(std::shared_ptr<ReportLayoutView> view);

private:
    std::shared_ptr<ReportLayoutView> m_panelView;
};

}  // namespace plexora
