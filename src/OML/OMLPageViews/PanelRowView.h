#pragma once
// One row of a panel: its columns side by side, by points, by a share of the
// row, or sharing what is left; of a fixed, automatic or full height.

#include "OML/PageDelegate.h"

#include "OMLKit/PagePanel.h"
#include "UIKit/UIStackView.h"

#include <memory>
#include <vector>

namespace plexora {

// The row lays its columns out itself: a page of many panels keeps no
// wrapper view and no edge constraints a row.
class PanelRowView : public UIKit::UIStackView {
public:
    PanelRowView(OMLKit::PanelRow panelRow, bool shouldDownloadImage,
                 std::weak_ptr<PageDelegate> pageDelegate);
    // A row of a model the caller holds: shared, not copied, so nested
    // panels hold their markup once however deep they go.
    PanelRowView(std::shared_ptr<const OMLKit::PanelRow> panelRow, bool shouldDownloadImage,
                 std::weak_ptr<PageDelegate> pageDelegate);
    ~PanelRowView() override;

    const OMLKit::PanelRow& panelRow() const { return *m_panelRow; }
    std::shared_ptr<PageDelegate> pageDelegate() const { return m_pageDelegate.lock(); }
    bool shouldDownloadImage() const { return m_shouldDownloadImage; }
    void configure();
    std::string className() const override { return "PanelRowView"; }

private:
    std::shared_ptr<const OMLKit::PanelRow> m_panelRow;
    std::weak_ptr<PageDelegate> m_pageDelegate;
    bool m_shouldDownloadImage;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_constraints;
};

}  // namespace plexora
