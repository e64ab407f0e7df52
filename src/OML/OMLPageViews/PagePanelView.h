#pragma once
// A markup page's panel element: its panel rows stacked without gaps on the
// panel's background (white when it names none). A panel of one row holds
// that row itself, as a stack of one would place it (unless a background
// picture in it sizes itself from a frame, or a column takes a share of it).

#include "OML/OMLPageViews/PageParentView.h"

#include "OMLKit/PagePanel.h"

#include <memory>

namespace plexora {

class PagePanelView : public PageParentView {
public:
    // Built through PageParentView::make, which configures it. Record
    // layouts and list cells pass no delegate.
    PagePanelView(OMLKit::PagePanel pagePanel, bool shouldDownloadImage,
                  std::weak_ptr<PageDelegate> delegate);
    // A panel of a page the caller holds: shared, not copied.
    PagePanelView(std::shared_ptr<const OMLKit::PagePanel> pagePanel, bool shouldDownloadImage,
                  std::weak_ptr<PageDelegate> delegate);
    ~PagePanelView() override;

    // Whether the panel holds its one row itself, pinned on every side,
    // rather than a stack of its rows.
    static bool holdsOneRowAlone(const OMLKit::PagePanel& panel);
    // The row of such a panel as it would lie in the panel: on the panel's
    // background, keeping the panel's room for a loader. A page's column
    // shows it in the panel's place when nothing refreshes the panel (no
    // relationship names it): a view and its six constraints less a panel.
    static std::shared_ptr<UIKit::UIView> rowInPlaceOfPanel(std::shared_ptr<const OMLKit::PagePanel> panel,
                                                            bool shouldDownloadImage,
                                                            std::weak_ptr<PageDelegate> delegate);

    const OMLKit::PagePanel& pagePanel() const { return *m_pagePanel; }
    bool shouldDownloadImage() const { return m_shouldDownloadImage; }
    // The stack of the rows; a panel of one row has none.
    const std::shared_ptr<UIKit::UIStackView>& panelView();

    void configure() override;
    std::string identifier() const override { return m_pagePanel->identifier(); }
    void update(const OMLKit::XMLNode& node) override;
    void hideContent() override;
    void showContent() override;
    std::string className() const override { return "PagePanelView"; }

private:
    // Shared with the row views, which read their part of it.
    std::shared_ptr<const OMLKit::PagePanel> m_pagePanel;
    bool m_shouldDownloadImage;
    std::shared_ptr<UIKit::UIStackView> m_panelView;
    // The one row's view when there is no stack.
    std::shared_ptr<UIKit::UIView> m_rowView;
};

}  // namespace plexora
