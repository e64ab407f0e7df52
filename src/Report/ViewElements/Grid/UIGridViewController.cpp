#include "Report/ViewElements/Grid/UIGridViewController.h"

#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"

namespace plexora {

using namespace UIKit;

UIGridViewController::UIGridViewController(UITableViewStyle style)
    : m_gridView(UIGridView::create(CGRect(), style)) {}

UIGridViewController::~UIGridViewController() = default;

std::string UIGridViewController::className() const {
    return "UIGridViewController";
}

void UIGridViewController::setGridRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    m_refreshControl = control;
    m_gridView->setRefreshControl(std::move(control));
}

void UIGridViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // The screen's own ground, white in light, under the cells' texts of either look.
    view()->setBackgroundColor(UIColor::systemBackground());
    // The grid takes whatever height its screen leaves it; its rows never size the screen's bars.
    view()->setContentHuggingPriority(LayoutPriority::fittingSizeLevel, NSLayoutConstraintAxis::vertical);
    view()->setContentCompressionResistancePriority(LayoutPriority::fittingSizeLevel,
                                                    NSLayoutConstraintAxis::vertical);
    setupGrid();
}

void UIGridViewController::setupGrid() {
    auto self = sharedAs<UIGridViewController>();
    m_gridView->setDelegate(std::static_pointer_cast<UIGridViewDelegate>(self));
    m_gridView->setDataSource(std::static_pointer_cast<UIGridViewDataSource>(self));
    std::shared_ptr<UINavigationBar> bar;
    if (auto navigation = navigationController()) {
        bar = std::static_pointer_cast<UINavigationBar>(navigation->navigationBar().sharedView());
    }
    m_gridView->setNavigationBar(bar);
    m_gridView->columnHeader().setNavigationBar(bar);
    m_gridView->columnHeader().accessoryView().updateColors();

    auto root = view();
    root->addSubview(m_gridView);
    m_gridView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto guide = root->safeAreaLayoutGuide();
    activateConstraints({edgesEqual(*m_gridView, *guide)});
    m_gridView->reloadData();
}

std::shared_ptr<UIView> UIGridViewController::viewForEntity(UIGridView&, const GridPath&) {
    return UIView::make();
}

CGFloat UIGridViewController::heightForHeader(UIGridView&, long) {
    return UITableView::automaticDimension;
}

CGFloat UIGridViewController::heightForRow(UIGridView&, const Foundation::IndexPath&) {
    return UITableView::automaticDimension;
}

std::optional<RIRavaRodidirov::ThemeInfo> UIGridViewController::getTheme() {
    auto screen = plexora::theme(*this);
    if (!screen) return std::nullopt;
    screen->style = screen->isSolidTheme() && m_supportFillTheme ? RIRavaRodidirov::ThemeInfo::Style::solid
                                                                 : RIRavaRodidirov::ThemeInfo::Style::light;
    return screen;
}

}  // namespace plexora
