#pragma once
// A markup page's search bar element: the bar's background (a colour or a
// picture), its padding, and the search box placed inside by the bar's
// alignment. A submitted text runs the bar's search on the page; a tap on
// the bar ends text editing on the page.

#include "OML/OMLPageViews/PageParentView.h"
#include "OML/OMLPageViews/PanelBackgroundImageView.h"
#include "OML/Search/SearchBoxView.h"

#include "OMLKit/Page.h"

#include <memory>

namespace plexora {

class PageSearchBarView final : public PageParentView,
                                public SearchViewDelegate,
                                public PanelBackgroundImageFetchingDelegate {
public:
    PageSearchBarView(OMLKit::PageSearchBar pageSearchBar, std::weak_ptr<PageDelegate> delegate);
    ~PageSearchBarView() override;

    const OMLKit::PageSearchBar& pageSearchBar() const { return m_pageSearchBar; }
    const std::shared_ptr<UIKit::UIView>& containerView();
    const std::shared_ptr<UIKit::UIView>& paddingHolderView();
    const std::shared_ptr<PanelBackgroundImageView>& panelBGImgView();
    const std::shared_ptr<SearchBoxView>& searchBoxView();
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& keyboardResigningTapGestureRecognizer();

    // Builds the bar afresh from its model.
    void configure() override;
    std::string identifier() const override;
    void configureHorizontalAndVerticalAlignment();
    void configurePanelBGImage();
    void resignSearchKeyboard(UIKit::UIGestureRecognizer& recognizer);
    std::string className() const override { return "PageSearchBarView"; }

    // --- SearchViewDelegate ---------------------------------------------------------
    void searchBoxDidSubmit(const std::string& searchText) override;
    // --- PanelBackgroundImageFetchingDelegate -------------------------------------------
    void fetchImageWithFileName(const std::string& fileName,
                                RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;
    void fetchImage(const std::string& url,
                    RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;

private:
    OMLKit::PageSearchBar m_pageSearchBar;
    std::shared_ptr<UIKit::UIView> m_containerView;
    std::shared_ptr<UIKit::UIView> m_paddingHolderView;
    std::shared_ptr<PanelBackgroundImageView> m_panelBGImgView;
    std::shared_ptr<SearchBoxView> m_searchBoxView;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_keyboardResigningTapGestureRecognizer;
};

}  // namespace plexora
