#include "OML/OMLPageViews/PageColumnView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "OML/ARViewer/PageARViewerView.h"
#include "OML/OMLPageViews/PageChartView.h"
#include "OML/OMLPageViews/PageDSPView.h"
#include "OML/OMLPageViews/PageEmbedView.h"
#include "OML/OMLPageViews/PageFormView.h"
#include "OML/OMLPageViews/PageGaugeView.h"
#include "OML/OMLPageViews/PageListView.h"
#include "OML/OMLPageViews/PagePanelView.h"
#include "OML/OMLPageViews/PageParentView.h"
#include "OML/OMLPageViews/PageReportView.h"
#include "OML/OMLPageViews/PageRowView.h"
#include "OML/OMLPageViews/PageViewHelper.h"
#include "OML/OMLPageViews/PanelRowView.h"
#include "OML/Search/PageSearchBarView.h"
#include "OML/Widget/PageWidgetView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIStackView.h"

namespace plexora {

PageColumnView::PageColumnView(OMLKit::PageColumn pageColumn, bool isCardLayout,
                               std::weak_ptr<PageDelegate> delegate)
    : PageColumnView(std::make_shared<const OMLKit::PageColumn>(std::move(pageColumn)), isCardLayout,
                     std::move(delegate)) {}

PageColumnView::PageColumnView(std::shared_ptr<const OMLKit::PageColumn> pageColumn, bool isCardLayout,
                               std::weak_ptr<PageDelegate> delegate)
    : m_pageColumn(std::move(pageColumn)),
      m_pageDelegate(std::move(delegate)),
      m_isCardLayout(isCardLayout) {}

PageColumnView::~PageColumnView() = default;

const std::shared_ptr<UIKit::UIView>& PageColumnView::titleView() {
    if (!m_titleView) {
        const auto& component = m_pageColumn->component;
        m_titleView = PageViewHelper::titleView(component ? component->title : std::nullopt);
    }
    return m_titleView;
}

std::shared_ptr<UIKit::UIView> PageColumnView::makeElementView(
    const OMLKit::PageColumnComponentProperties& component) {
    using Kind = OMLKit::PageComponentKind;
    switch (component.kind) {
        case Kind::snippet:
            if (const auto* snippet = component.as<OMLKit::PageDSP>())
                return PageParentView::make<PageDSPView>(*snippet, m_pageDelegate);
            return nullptr;
        case Kind::panel:
            if (const auto* panel = component.as<OMLKit::PagePanel>()) {
                std::shared_ptr<const OMLKit::PagePanel> shared(m_pageColumn, panel);
                // Only a relationship refreshes a panel (a loader over it, or new markup).
                const auto page = m_pageDelegate.lock();
                const bool refreshed =
                    !panel->identifier().empty() && page && page->hasRelationship(panel->identifier());
                if (!refreshed && PagePanelView::holdsOneRowAlone(*panel))
                    return PagePanelView::rowInPlaceOfPanel(std::move(shared), true, m_pageDelegate);
                return PageParentView::make<PagePanelView>(std::move(shared), true, m_pageDelegate);
            }
            return nullptr;
        case Kind::form:
            if (const auto* form = component.as<OMLKit::PageForm>())
                return UIView::make<PageFormView>(*form, m_pageDelegate);
            return nullptr;
        case Kind::report:
            if (const auto* report = component.as<OMLKit::PageReport>())
                return UIView::make<PageReportView>(*report, m_pageDelegate, m_pageColumn->isSingleComponent);
            return nullptr;
        case Kind::chart:
            if (const auto* chart = component.as<OMLKit::PageChart>())
                return UIView::make<PageChartView>(*chart, m_pageDelegate);
            return nullptr;
        case Kind::gauge:
            if (const auto* gauge = component.as<OMLKit::PageGauge>())
                return UIView::make<PageGaugeView>(*gauge, m_pageDelegate);
            return nullptr;
        case Kind::widget:
            if (const auto* widget = component.as<OMLKit::PageWidget>())
                return PageParentView::make<PageWidgetView>(*widget, m_pageDelegate);
            return nullptr;
        case Kind::embed:
            if (const auto* embed = component.as<OMLKit::PageEmbed>()) {
                auto page = m_pageDelegate.lock();
                const auto application = page ? page->parentApplication() : nullptr;
                if (auto info = embeddedComponentInfo(*embed, page ? page->pageComponent() : nullptr,
                                                      application.get())) {
                    std::optional<OMLKit::ComponentHeightProperty> height;
                    if (embed->height) height = OMLKit::ComponentHeightProperty::fixed(*embed->height);
                    return UIView::make<PageComponentView>(
                        *info, std::nullopt, std::weak_ptr<PageComponentDelegate>(page),
                        page ? page->pageRouter() : nullptr, height, m_pageColumn->isSingleComponent, 0);
                }
                return PageParentView::make<PageEmbedView>(*embed, m_pageDelegate);
            }
            return nullptr;
        case Kind::arViewer:
            if (const auto* viewer = component.as<OMLKit::PageARViewer>())
                return PageParentView::make<PageARViewerView>(*viewer, m_pageDelegate);
            return nullptr;
        case Kind::searchBar:
            if (const auto* searchBar = component.as<OMLKit::PageSearchBar>())
                return PageParentView::make<PageSearchBarView>(*searchBar, m_pageDelegate);
            return nullptr;
        case Kind::list:
            if (const auto* list = component.as<OMLKit::PageList>())
                return PageParentView::make<PageListView>(*list, m_pageDelegate);
            return nullptr;
    }
    return nullptr;
}

void PageColumnView::configure() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    if (!m_pageColumn->rows && m_pageColumn->component)
        m_elementView = makeElementView(*m_pageColumn->component);
    if (m_pageColumn->bgColor) setBackgroundColor(hexString(*m_pageColumn->bgColor, 1));

    // A panel drawn as its one row is a stack already, which places its own
    // columns: it is the content itself, as a stack of it alone would size
    // and place it, one view and its layout state less a panel. A column
    // that may be squeezed keeps the stack (see setHeightHeld).
    std::shared_ptr<UIKit::UIView> content;
    if (!m_heightHeld && dynamic_cast<PanelRowView*>(m_elementView.get())) {
        content = m_elementView;
    } else {
        auto stack = PageViewHelper::stackView(UIKit::NSLayoutConstraintAxis::vertical,
                                               UIKit::UIStackViewAlignment::fill, m_isCardLayout ? 10 : 0);
        if (m_pageColumn->rows) {
            for (const auto& row : *m_pageColumn->rows)
                stack->addArrangedSubview(PageParentView::make<PageRowView>(
                    std::shared_ptr<const OMLKit::PageRow>(m_pageColumn, &row), false, m_pageDelegate,
                    m_heightHeld));
        } else if (m_elementView) {
            stack->addArrangedSubview(m_elementView);
        }
        content = std::move(stack);
    }

    // Elsewhere the content draws the border itself: a container would
    // cost every panel a view and four constraints more.
    std::shared_ptr<UIKit::UIView> wrapper;
    if (m_isCardLayout) {
        wrapper = PageViewHelper::shadowView(PageViewHelper::cornerRadiusView(content));
    } else if (m_heightHeld) {
        wrapper = PageViewHelper::borderView(content);
    } else {
        PageViewHelper::bordered(*content);
        wrapper = content;
    }
    const auto& component = m_pageColumn->component;
    const bool hasTitleText = component && component->title && component->title->text;
    // A title no other column lines up with, in a column nothing squeezes, is
    // its label alone, placed as its strip would place it.
    const bool labelAlone = hasTitleText && !m_titleShared && !m_heightHeld;
    if (labelAlone && !m_titleView) m_titleView = PageViewHelper::titleLabel(*component->title);
    const auto& title = titleView();
    addSubview(title);
    addSubview(wrapper);
    const double inset = labelAlone ? 10 : 0;
    if (labelAlone)
        m_titleViewHeightAnchor.reset();
    else
        m_titleViewHeightAnchor = title->heightAnchor();

    auto constraints = joinedConstraints({
        horizontalEdgesEqual(*title, *this),
        {title->topAnchor().constraintEqualTo(topAnchor(), inset),
         wrapper->topAnchor().constraintEqualTo(title->bottomAnchor(), inset)},
        horizontalEdgesEqual(*wrapper, *this),
        {wrapper->bottomAnchor().constraintEqualTo(bottomAnchor())},
    });
    if (m_pageColumn->isSingleComponent && !hasTitleText)
        constraints.push_back(title->heightAnchor().constraintEqualToConstant(0));
    UIKit::NSLayoutConstraint::activate(constraints);
}

}  // namespace plexora
