#pragma once
// The host's own screens, shown until the library's shell and component
// screens exist: a plain list of the application's sections, the components
// of one section, and one component's details. Host code only, coloured
// with the application's theme; the library's entry points replace it.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"
#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace samplehost {

// The host's texts go through the bundles' strings: the host's own table
// first, then the framework's; a text with no key shows as it is.
std::string localized(const std::string& text);

// The bar colours an application's theme gives.
struct HostTheme {
    UIKit::UIColor barColor;
    UIKit::UIColor barTextColor;
    UIKit::UIColor accentColor;

    static HostTheme from(const RIRavaRodidirov::ThemeInfo& theme);
};

// One tappable line of a list: a title with a smaller detail below.
class HostRowView : public UIKit::UIControl {
public:
    HostRowView(const std::string& title, const std::string& detail);
    ~HostRowView() override;

    UIKit::UILabel& titleLabel() const { return *m_title; }
    UIKit::UILabel& detailLabel() const { return *m_detail; }
    void layoutSubviews() override;
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UILabel> m_title;
    std::shared_ptr<UIKit::UILabel> m_detail;
};

class HostListController : public UIKit::UIViewController {
public:
    struct Row {
        std::string title;
        std::string detail;
        std::string identifier;
        std::function<void(HostListController&)> action;
    };

    HostListController(std::string title, std::vector<Row> rows, HostTheme theme);
    ~HostListController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override;

    static constexpr double rowHeight = 56;

private:
    void layoutRows(UIKit::UIView& view);

    std::vector<Row> m_rows;
    HostTheme m_theme;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::vector<std::shared_ptr<HostRowView>> m_rowViews;
};

// A component's details: what the library will show for it once its
// screens exist.
class HostComponentController : public UIKit::UIViewController {
public:
    HostComponentController(RIRavaRodidirov::Component component, HostTheme theme);
    ~HostComponentController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override;
    const RIRavaRodidirov::Component& component() const { return m_component; }

private:
    RIRavaRodidirov::Component m_component;
    HostTheme m_theme;
    std::vector<std::shared_ptr<UIKit::UILabel>> m_labels;
};

// The sections screen of an application, its rows opening each section (at
// once: a script step after a tap sees the screen it opened).
std::shared_ptr<HostListController> makeSectionsScreen(const RIRavaRodidirov::SectionList& list);
// The library's screen of a component the library builds (report listings);
// else the host's own page naming the component.
std::shared_ptr<UIKit::UIViewController> makeComponentScreen(const RIRavaRodidirov::SectionList& list,
                                                             const RIRavaRodidirov::Component& component);
// The name a person reads for a component type ("Form", "Report", …).
std::string componentTypeName(RIRavaRodidirov::ComponentType type);

}  // namespace samplehost
