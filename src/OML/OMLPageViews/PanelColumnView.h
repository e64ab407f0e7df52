#pragma once
// One column of a panel: one leaf element (text, button, image or blank) or
// rows of its own, inside the column's insets and alignment, with its
// border, background colour, background picture and tap action.

#include "OML/OMLPageViews/PageParentView.h"
#include "OML/OMLPageViews/PanelBackgroundImageView.h"

#include "Base/HeapOptional.h"
#include "OMLKit/PagePanel.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>

namespace plexora {

class PanelColumnView : public PageParentView, public PanelBackgroundImageFetchingDelegate {
public:
    // Built through PageParentView::make, which configures it.
    PanelColumnView(OMLKit::PanelColumn panelColumn, bool shouldDownloadImage,
                    std::weak_ptr<PageDelegate> pageDelegate);
    // A column of a model the caller holds: shared, not copied.
    PanelColumnView(std::shared_ptr<const OMLKit::PanelColumn> panelColumn, bool shouldDownloadImage,
                    std::weak_ptr<PageDelegate> pageDelegate);
    ~PanelColumnView() override;

    const OMLKit::PanelColumn& panelColumn() const { return *m_panelColumn; }
    bool shouldDownloadImage() const { return m_shouldDownloadImage; }
    // The background picture given by address.
    const std::shared_ptr<UIKit::UIImageView>& bgImageView();
    const std::shared_ptr<PanelBackgroundImageView>& panelBGImgView();
    const std::shared_ptr<UIKit::UIStackView>& panelColumnView();
    // The leaf element's view, if the column holds one.
    const std::shared_ptr<UIKit::UIView>& elementView() const { return m_elementView; }
    // The background for custom record layouts: hex or rgb text, following
    // light and dark appearance; clear when neither parses. Made once.
    const UIKit::UIColor& dynamicBgColor();
    void contentViewTapped(UIKit::UIGestureRecognizer& sender);

    void configure() override;
    std::string identifier() const override { return m_panelColumn->identifier; }
    void update(const OMLKit::XMLNode& node) override;
    void hideContent() override;
    void showContent() override;
    std::string className() const override { return "PanelColumnView"; }

    // --- PanelBackgroundImageFetchingDelegate -------------------------------------------
    void fetchImageWithFileName(const std::string& fileName,
                                RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;
    void fetchImage(const std::string& url,
                    RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;

private:
    std::shared_ptr<UIKit::UIView> makeElementView(const OMLKit::PanelColumnViewProperties& element);
    void configurePanelBGImage();

    std::shared_ptr<const OMLKit::PanelColumn> m_panelColumn;
    bool m_shouldDownloadImage;
    std::shared_ptr<UIKit::UIImageView> m_bgImageView;
    std::shared_ptr<PanelBackgroundImageView> m_panelBGImgView;
    std::shared_ptr<UIKit::UIStackView> m_panelColumnView;
    std::shared_ptr<UIKit::UIView> m_elementView;
    std::shared_ptr<UIKit::UIGestureRecognizer> m_tap;
    // Read by record layouts only: kept apart.
    Base::HeapOptional<UIKit::UIColor> m_dynamicBgColor;
};

}  // namespace plexora
