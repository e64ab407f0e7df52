#include "OML/OMLPageViews/PageListView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

PageListView::PageListView(OMLKit::PageList pageList, std::weak_ptr<PageDelegate> delegate)
    : PageParentView(std::move(delegate)), m_pageList(std::move(pageList)) {}

PageListView::~PageListView() = default;

void PageListView::configure() {
    removeController();
    PageParentView::configure();
    setBackgroundColor(hexString("#efefef", 1));
    auto delegate = pageDelegate();
    auto parent = delegate ? delegate->parentController() : nullptr;
    if (!parent) return;
    auto grid = UIKit::UIViewController::make<ListGridViewController>(
        m_pageList, std::static_pointer_cast<ListGridViewControllerDelegate>(sharedAs<PageListView>()));
    parent->addChild(grid);
    const auto& content = grid->view();
    addSubview(content);
    content->setClipsToBounds(true);
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    grid->didMove(parent.get());
    m_heightConstraint = content->heightAnchor().constraintEqualToConstant(initialHeight);
    activateConstraints({
        {m_heightConstraint},
        edgesEqual(*content, *this),
    });
    m_listGridViewController = std::move(grid);
}

std::string PageListView::identifier() const {
    return m_pageList.identifier();
}

void PageListView::update(const OMLKit::XMLNode& node) {
    const auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (const auto* list = parsed ? std::get_if<OMLKit::PageList>(&*parsed) : nullptr) m_pageList = *list;
}

void PageListView::hideContent() {
    if (m_listGridViewController) m_listGridViewController->view()->setHidden(true);
}

void PageListView::showContent() {
    if (m_listGridViewController) m_listGridViewController->view()->setHidden(false);
}

void PageListView::removeController() {
    if (auto grid = std::exchange(m_listGridViewController, nullptr)) {
        grid->willMove(nullptr);
        grid->removeFromParent();
        grid->view()->removeFromSuperview();
    }
}

void PageListView::didMoveToSuperview() {
    PageParentView::didMoveToSuperview();
    if (!superview()) removeController();
}

void PageListView::contentHeightDidChange(UIKit::CGFloat height) {
    if (m_heightConstraint) m_heightConstraint->setConstant(height);
}

}  // namespace plexora
