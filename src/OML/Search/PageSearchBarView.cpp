/*
 * Builds the search bar element of a page and passes its events on to the page. The views nest as
 * container, padding holder and search box, with an optional background picture behind them in the
 * container. Accessors create their view on first use and, except for the background, attach it to
 * its parent, so asking for an inner view also builds the outer ones. The configure method drops
 * these views, builds them again and then adds the constraints. Searches, taps and image requests
 * go to the page delegate, which is looked up on each call and may be gone.
 */
#include "OML/Search/PageSearchBarView.h"

#include "Extensions/UIView+Layout.h"
#include "Gauge/UIColor+GetColorFrom.h"
#include "OML/Search/SearchViewUIConstant.h"

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

PageSearchBarView::PageSearchBarView(OMLKit::PageSearchBar pageSearchBar,
                                     std::weak_ptr<PageDelegate> delegate)
    : PageParentView(std::move(delegate)), m_pageSearchBar(std::move(pageSearchBar)) {}

PageSearchBarView::~PageSearchBarView() = default;

// Created once and then cached until configure resets it. It must be a subview before
// fillSuperView ties it to this view's edges.
const std::shared_ptr<UIKit::UIView>& PageSearchBarView::containerView() {
    if (!m_containerView) {
        m_containerView = UIView::make();
        m_containerView->setBackgroundColor(getColorFrom(m_pageSearchBar.bgColor));
        m_containerView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_containerView->setClipsToBounds(true);
        addSubview(m_containerView);
        fillSuperView(*m_containerView);
    }
    return m_containerView;
}

const std::shared_ptr<UIKit::UIView>& PageSearchBarView::paddingHolderView() {
    if (!m_paddingHolderView) {
        m_paddingHolderView = UIView::make();
        m_paddingHolderView->setBackgroundColor(UIKit::UIColor::clear());
        m_paddingHolderView->setClipsToBounds(false);
        m_paddingHolderView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Calling containerView() here creates the parent if needed, so the accessors work in
        // whatever order they are called.
        containerView()->addSubview(m_paddingHolderView);
        const auto& padding = m_pageSearchBar.padding;
        fillSuperView(*m_paddingHolderView, {padding.top, padding.left, padding.bottom, padding.right});
    }
    return m_paddingHolderView;
}

// Unlike the other accessors this one does not attach the view; configurePanelBGImage does that,
// and calls it only when the model has a background image.
const std::shared_ptr<PanelBackgroundImageView>& PageSearchBarView::panelBGImgView() {
    if (!m_panelBGImgView) {
        m_panelBGImgView = UIView::make<PanelBackgroundImageView>(m_pageSearchBar.backgroundImage);
        m_panelBGImgView->setClipsToBounds(true);
        m_panelBGImgView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_panelBGImgView->setImageFetchingDelegate(sharedAs<PageSearchBarView>());
    }
    return m_panelBGImgView;
}

const std::shared_ptr<SearchBoxView>& PageSearchBarView::searchBoxView() {
    if (!m_searchBoxView) {
        m_searchBoxView = SearchBoxView::withPageSearchBar(m_pageSearchBar);
        m_searchBoxView->setDelegate(sharedAs<PageSearchBarView>());
        m_searchBoxView->setBackgroundColor(UIKit::UIColor::clear());
        m_searchBoxView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Attached without any position; the constraints come from
        // configureHorizontalAndVerticalAlignment.
        paddingHolderView()->addSubview(m_searchBoxView);
    }
    return m_searchBoxView;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>&
PageSearchBarView::keyboardResigningTapGestureRecognizer() {
    if (!m_keyboardResigningTapGestureRecognizer) {
        m_keyboardResigningTapGestureRecognizer = std::make_shared<UIKit::UITapGestureRecognizer>();
        m_keyboardResigningTapGestureRecognizer->addTarget(sharedAs<PageSearchBarView>(),
                                                           &PageSearchBarView::resignSearchKeyboard);
    }
    return m_keyboardResigningTapGestureRecognizer;
}

void PageSearchBarView::configure() {
    PageParentView::configure();
    // A second build (a relationship refresh) starts from fresh views.
    if (m_keyboardResigningTapGestureRecognizer)
        removeGestureRecognizer(m_keyboardResigningTapGestureRecognizer.get());
    // The accessors test these pointers for null, so resetting them is what makes the calls below
    // build new views.
    m_containerView.reset();
    m_paddingHolderView.reset();
    m_panelBGImgView.reset();
    m_searchBoxView.reset();
    m_keyboardResigningTapGestureRecognizer.reset();

    containerView();
    paddingHolderView();
    searchBoxView();
    addGestureRecognizer(keyboardResigningTapGestureRecognizer());
    // Needs the box and the holder in one view tree, since constraints between views without a
    // common ancestor cannot be activated.
    configureHorizontalAndVerticalAlignment();
    configurePanelBGImage();
}

std::string PageSearchBarView::identifier() const {
    return m_pageSearchBar.identifier();
}

// Pins the search box inside the padding holder, one switch for each axis. No height is set here,
// so it has to come from the box itself.
void PageSearchBarView::configureHorizontalAndVerticalAlignment() {
    using H = OMLKit::PageSearchBar::HorizontalAlignment;
    using V = OMLKit::PageSearchBar::VerticalAlignment;
    auto& box = *searchBoxView();
    auto& holder = *paddingHolderView();
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> constraints;
    switch (m_pageSearchBar.horizontalAlignment) {
        // The width is fixed and the trailing edge stays free, leaving any spare room on the
        // right.
        case H::left:
            constraints.push_back(box.leadingAnchor().constraintEqualTo(holder.leadingAnchor()));
            constraints.push_back(
                box.widthAnchor().constraintEqualToConstant(SearchViewUIConstant::widthOfSearchBoxView));
            break;
        // Pinned on both sides, the box stretches over the whole width of the holder instead of
        // taking the fixed width. The centre constraint follows from the other two.
        case H::center:
            constraints.push_back(box.leadingAnchor().constraintEqualTo(holder.leadingAnchor()));
            constraints.push_back(box.trailingAnchor().constraintEqualTo(holder.trailingAnchor()));
            constraints.push_back(box.centerXAnchor().constraintEqualTo(holder.centerXAnchor()));
            break;
        case H::right:
            constraints.push_back(
                box.widthAnchor().constraintEqualToConstant(SearchViewUIConstant::widthOfSearchBoxView));
            constraints.push_back(box.trailingAnchor().constraintEqualTo(holder.trailingAnchor()));
            break;
    }
    // The inequalities keep the box within the holder on the sides it is not pinned to. In a
    // holder 100 high, a box 40 high spans 0 to 40 for top, 30 to 70 for center and 60 to 100 for
    // bottom.
    switch (m_pageSearchBar.verticalAlignment) {
        case V::top:
            constraints.push_back(box.topAnchor().constraintEqualTo(holder.topAnchor()));
            constraints.push_back(box.bottomAnchor().constraintLessThanOrEqualTo(holder.bottomAnchor()));
            break;
        case V::center:
            constraints.push_back(box.topAnchor().constraintGreaterThanOrEqualTo(holder.topAnchor()));
            constraints.push_back(box.bottomAnchor().constraintLessThanOrEqualTo(holder.bottomAnchor()));
            constraints.push_back(box.centerYAnchor().constraintEqualTo(holder.centerYAnchor()));
            break;
        case V::bottom:
            constraints.push_back(box.topAnchor().constraintGreaterThanOrEqualTo(holder.topAnchor()));
            constraints.push_back(box.bottomAnchor().constraintEqualTo(holder.bottomAnchor()));
            break;
    }
    UIKit::NSLayoutConstraint::activate(constraints);
}

void PageSearchBarView::configurePanelBGImage() {
    // This check has to come before the first use of panelBGImgView(), and it also covers the
    // dereference of backgroundImage further down.
    if (!m_pageSearchBar.backgroundImage) return;
    auto& background = *panelBGImgView();
    auto& container = *containerView();
    container.addSubview(panelBGImgView());
    // The padding holder was added earlier, so the picture would otherwise cover the search box.
    container.sendSubviewToBack(&background);
    fillSuperView(background);
    background.addSubview(background.imageView());
    if (const auto& overlay = m_pageSearchBar.backgroundImage->overlayColor) {
        background.overLayView()->setBackgroundColor(getColorFrom(*overlay));
        // The overlay colour has to lie above the picture to tint it; without a colour in the
        // model the overlay is left untouched.
        background.bringSubviewToFront(background.overLayView().get());
    }
    // Comes last, when the picture's view is in place. The background view has this view as its
    // fetching delegate, whose two fetch methods hand requests to the page.
    background.fetchImage();
}

// A tap on the bar ends editing in the page's text fields as a whole, not just in this search box.
void PageSearchBarView::resignSearchKeyboard(UIKit::UIGestureRecognizer&) {
    if (auto delegate = pageDelegate()) delegate->resignAllActiveTextFields();
}

// The bar's model goes along with the text, so the page can tell which search bar was used.
void PageSearchBarView::searchBoxDidSubmit(const std::string& searchText) {
    if (auto delegate = pageDelegate()) delegate->performSearch(m_pageSearchBar, searchText);
}

// When the page is gone the completion is dropped without being called, and the bar simply keeps
// its plain background. The same holds for fetchImage.
void PageSearchBarView::fetchImageWithFileName(
    const std::string& fileName, RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) {
    if (auto delegate = pageDelegate()) delegate->downloadImageForFileName(fileName, std::move(completion));
}

void PageSearchBarView::fetchImage(const std::string& url,
                                   RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) {
    if (auto delegate = pageDelegate()) delegate->downloadImage(url, std::move(completion));
}

}  // namespace plexora
