#include "HostScreens.h"

#include "Dispatcher/SectionListUtil.h"

#include "Base/WeakCallback.h"
#include "Foundation/Bundle.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIBarAppearance.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>
#include <array>

namespace samplehost {

using namespace UIKit;
using RIRavaRodidirov::Component;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::SectionList;
using RIRavaRodidirov::ThemeInfo;

namespace {

constexpr CGFloat kMargin = 16;

// The preset theme colours, by tag.
constexpr std::array<const char*, 9> kPresetColours = {
    "#1E6FD9", "#37474F", "#B7472A", "#1FB35B", "#F57C00", "#00897B", "#D81B60", "#EC407A", "#E53935",
};

std::shared_ptr<UILabel> makeLabel(const std::string& text, CGFloat size, const UIColor& colour) {
    auto label = UIView::make<UILabel>();
    label->setText(text);
    label->setFont(UIFont::systemFont(size));
    label->setTextColor(colour);
    return label;
}

// The theme on every item, so the bar shows it whichever screen is on top.
void applyTheme(UIViewController& controller, const HostTheme& theme) {
    UINavigationBarAppearance appearance;
    appearance.configureWithOpaqueBackground();
    appearance.backgroundColor = theme.barColor;
    appearance.titleTextAttributes[std::string(NSAttributedStringKey::foregroundColor)] = theme.barTextColor;
    controller.navigationItem().setStandardAppearance(appearance);
    controller.navigationItem().setScrollEdgeAppearance(appearance);
    controller.view()->setTintColor(theme.accentColor);
    controller.view()->setBackgroundColor(UIColor::systemBackground());
}

// The bar's buttons (the back button among them) in the theme's bar text
// colour while a host screen is on top: white on a solid bar, not the
// default blue. The library's screens style the bar themselves.
void tintBarButtons(UIViewController& controller, const std::optional<UIColor>& colour) {
    if (auto navigation = controller.navigationController()) navigation->navigationBar().setTintColor(colour);
}

// A view that hands its layout pass to a closure.
class HostContentView : public UIView {
public:
    explicit HostContentView(std::function<void(UIView&)> layout) : m_layout(std::move(layout)) {}
    ~HostContentView() override;
    void layoutSubviews() override {
        UIView::layoutSubviews();
        if (m_layout) m_layout(*this);
    }
    std::string className() const override { return "HostContentView"; }

private:
    std::function<void(UIView&)> m_layout;
};
HostContentView::~HostContentView() = default;

std::string countText(std::size_t count) {
    return std::to_string(count) + " " + localized(count == 1 ? "component" : "components");
}

}  // namespace

std::string localized(const std::string& text) {
    if (text.empty()) return text;
    // A missing key comes back as the key itself.
    const std::string own = Foundation::Bundle::main().localizedString(text, text);
    if (own != text) return own;
    return Foundation::Bundle::framework().localizedString(text, text);
}

HostTheme HostTheme::from(const ThemeInfo& theme) {
    const bool dark = UITraitCollection::current().userInterfaceStyle == UIUserInterfaceStyle::dark;
    const auto preset = std::size_t(theme.themeColour) < kPresetColours.size()
                            ? kPresetColours[std::size_t(theme.themeColour)]
                            : kPresetColours[0];
    UIColor colour = UIColor::hex(preset, UIColor::systemBlue());
    UIColor text = UIColor::white();
    if (theme.isCustomColorEnabled) {
        colour = UIColor::hex(dark ? theme.darkModeColor : theme.brandColor, colour);
        text = UIColor::hex(dark ? theme.darkModeFontColor : theme.brandModeFontColor, text);
    }
    if (!theme.isSolidTheme()) return HostTheme{UIColor::systemBackground(), colour, colour};
    return HostTheme{colour, text, colour};
}

// --- Rows ------------------------------------------------------------------------

HostRowView::HostRowView(const std::string& title, const std::string& detail) {
    m_title = makeLabel(title, 17, UIColor::label());
    m_detail = makeLabel(detail, 13, UIColor::secondaryLabel());
    addSubview(m_title);
    addSubview(m_detail);
}

HostRowView::~HostRowView() = default;

void HostRowView::layoutSubviews() {
    UIControl::layoutSubviews();
    const CGFloat width = bounds().width() - 2 * kMargin;
    m_title->setFrame({kMargin, 8, width, 22});
    m_detail->setFrame({kMargin, 32, width, 16});
}

std::string HostRowView::className() const {
    return "HostRowView";
}

// --- Lists -----------------------------------------------------------------------

HostListController::HostListController(std::string title, std::vector<Row> rows, HostTheme theme)
    : m_rows(std::move(rows)), m_theme(std::move(theme)) {
    setTitle(std::move(title));
}

HostListController::~HostListController() = default;

void HostListController::loadView() {
    setView(UIView::make<HostContentView>(
        Base::weakCallback(weakAs<HostListController>(), &HostListController::layoutRows)));
}

void HostListController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    tintBarButtons(*this, m_theme.barTextColor);
}

void HostListController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    tintBarButtons(*this, std::nullopt);
}

void HostListController::viewDidLoad() {
    UIViewController::viewDidLoad();
    applyTheme(*this, m_theme);
    m_scrollView = UIView::make<UIScrollView>();
    m_scrollView->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::never);
    view()->addSubview(m_scrollView);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        auto row = UIView::make<HostRowView>(m_rows[i].title, m_rows[i].detail);
        row->setAccessibilityIdentifier(m_rows[i].identifier);
        row->addHandler(Base::weakCallback(weakAs<HostListController>(),
                                           [i](HostListController& self) {
                                               if (self.m_rows[i].action) self.m_rows[i].action(self);
                                           }),
                        UIControlEvents::touchUpInside);
        m_scrollView->addSubview(row);
        m_rowViews.push_back(std::move(row));
    }
}

void HostListController::layoutRows(UIView& view) {
    // The list starts under the bars and scrolls when it is taller than the screen.
    const UIEdgeInsets safe = view.safeAreaInsets();
    const CGFloat width = view.bounds().width();
    m_scrollView->setFrame(
        {0, safe.top, width, std::max<CGFloat>(0, view.bounds().height() - safe.top - safe.bottom)});
    CGFloat y = 0;
    for (auto& row : m_rowViews) {
        row->setFrame({0, y, width, rowHeight});
        y += rowHeight;
    }
    m_scrollView->setContentSize({width, y});
}

std::string HostListController::className() const {
    return "HostListController";
}

// --- One component -------------------------------------------------------------------

HostComponentController::HostComponentController(Component component, HostTheme theme)
    : m_component(std::move(component)), m_theme(std::move(theme)) {
    setTitle(localized(m_component.displayName()));
}

HostComponentController::~HostComponentController() = default;

void HostComponentController::loadView() {
    setView(UIView::make<HostContentView>(Base::weakCallback(
        weakAs<HostComponentController>(), [](HostComponentController& self, UIView& view) {
            CGFloat y = view.safeAreaInsets().top + kMargin;
            for (auto& label : self.m_labels) {
                label->setFrame({kMargin, y, view.bounds().width() - 2 * kMargin, 22});
                y += 30;
            }
        })));
}

void HostComponentController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    tintBarButtons(*this, m_theme.barTextColor);
}

void HostComponentController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    tintBarButtons(*this, std::nullopt);
}

void HostComponentController::viewDidLoad() {
    UIViewController::viewDidLoad();
    applyTheme(*this, m_theme);
    m_labels.push_back(makeLabel(localized(componentTypeName(m_component.type())), 17, UIColor::label()));
    m_labels.push_back(makeLabel(m_component.linkName(), 15, UIColor::secondaryLabel()));
    if (m_component.addRecordTitle()) {
        m_labels.push_back(
            makeLabel(localized(*m_component.addRecordTitle()), 15, UIColor::secondaryLabel()));
    }
    m_labels.push_back(
        makeLabel(localized("An empty component: there is nothing to show."), 13, UIColor::tertiaryLabel()));
    for (auto& label : m_labels) view()->addSubview(label);
}

std::string HostComponentController::className() const {
    return "HostComponentController";
}

// --- Screens of an application ---------------------------------------------------------

std::string componentTypeName(ComponentType type) {
    switch (type) {
        case ComponentType::form:
            return "Form";
        case ComponentType::report:
            return "Report";
        case ComponentType::calendar:
            return "Calendar";
        case ComponentType::page:
            return "Page";
        case ComponentType::htmlPage:
            return "HTML page";
        case ComponentType::recordSummary:
            return "Record summary";
        case ComponentType::spreadsheetReport:
            return "Spreadsheet report";
        case ComponentType::gridReport:
            return "Grid report";
        case ComponentType::pivotChart:
            return "Pivot chart";
        case ComponentType::pivotTable:
            return "Pivot table";
        case ComponentType::map:
            return "Map";
        case ComponentType::timeline:
            return "Timeline";
        case ComponentType::kanban:
            return "Kanban";
        case ComponentType::pendingApprovals:
            return "Pending approvals";
        case ComponentType::completedApprovals:
            return "Completed approvals";
        case ComponentType::reportLauncher:
            return "Report launcher";
        case ComponentType::empty:
            return "Empty";
    }
    return "Component";
}

std::shared_ptr<UIViewController> makeComponentScreen(const SectionList& list, const Component& component) {
    // The library builds every kind but the empty one: its own screen, as the launcher opens it.
    if (component.type() != ComponentType::empty) {
        return plexora::SectionListUtil::componentController(component, std::nullopt, {}, nullptr, nullptr,
                                                             nullptr);
    }
    return UIViewController::make<HostComponentController>(component, HostTheme::from(list.themeInfo()));
}

std::shared_ptr<HostListController> makeSectionsScreen(const SectionList& sectionList) {
    const HostTheme theme = HostTheme::from(sectionList.themeInfo());
    // One copy shared by every row's action.
    auto list = std::make_shared<const SectionList>(sectionList);
    std::vector<HostListController::Row> sectionRows;
    for (const auto& section : list->sections()) {
        if (section.isHidden) continue;
        std::vector<HostListController::Row> componentRows;
        for (const auto& component : section.components) {
            if (!component.isVisible()) continue;
            const std::string shown = component.viewProperty() && !component.viewProperty()->text.empty()
                                          ? component.viewProperty()->text
                                          : component.displayName();
            componentRows.push_back({localized(shown), localized(componentTypeName(component.type())),
                                     component.linkName(), [list, component](HostListController& from) {
                                         if (auto navigation = from.navigationController()) {
                                             navigation->pushViewController(
                                                 makeComponentScreen(*list, component), false);
                                         }
                                     }});
        }
        const std::size_t count = componentRows.size();
        const std::string title = localized(section.displayName);
        sectionRows.push_back(
            {title, countText(count), section.sectionLinkName,
             [title, theme, componentRows](HostListController& from) {
                 if (auto navigation = from.navigationController()) {
                     navigation->pushViewController(
                         UIViewController::make<HostListController>(title, componentRows, theme), false);
                 }
             }});
    }
    const auto& application = list->application();
    const std::string title = localized(application.appName.value_or(application.appLinkName));
    return UIViewController::make<HostListController>(title, std::move(sectionRows), theme);
}

}  // namespace samplehost
