#pragma once
// The bar across the top of the tablet report screen: a rounded strip of
// text buttons, either the report's custom filters (a chip with the report's
// own name, then one chip per filter, the one in force disabled as the
// selected look) or, while rows are being selected, one button per
// multi-record action. Hidden, the bar has zero height. The screen assigns
// the look; presses go back through a weak delegate.

#include "Report/ReportAction.h"

#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

class ReportHeaderViewDelegate {
public:
    virtual ~ReportHeaderViewDelegate();
    virtual std::optional<RIRavaRodidirov::ThemeInfo> getTheme() = 0;
    virtual void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) = 0;
    virtual void didRemoveCustomFilter() = 0;
    virtual void didPerform(const ReportAction& action, UIKit::UIButton& sender) = 0;
};

class ReportHeaderView : public UIKit::UIView {
public:
    struct CustomFilters {
        std::vector<RIRavaRodidirov::Reports::CustomFilter> filters;
        std::string reportName;
        std::optional<RIRavaRodidirov::Reports::CustomFilter> selectedFilter;
    };
    struct ReportActions {
        std::vector<ReportAction> actions;
    };
    struct Hidden {};
    using State = std::variant<CustomFilters, ReportActions, Hidden>;

    static constexpr long seperatorTag = 100;
    static constexpr UIKit::CGFloat filledHeight = 65;

    struct ViewFactory {
        static std::shared_ptr<UIKit::UIButton> customFilterButton();
        static std::shared_ptr<UIKit::UIButton> actionButton();
        static std::shared_ptr<UIKit::UIView> seperator();
    };

    explicit ReportHeaderView(UIKit::CGRect frame = {});
    ~ReportHeaderView() override;

    std::shared_ptr<ReportHeaderViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ReportHeaderViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<UIKit::UINavigationBar> navigationBar() const { return m_navigationBar.lock(); }
    void setNavigationBar(std::weak_ptr<UIKit::UINavigationBar> bar) { m_navigationBar = std::move(bar); }
    const State& state() const { return m_state; }
    UIKit::UIToolbar& toolBar() const { return *m_toolBar; }
    UIKit::UIView& contentView() const { return *m_contentView; }
    UIKit::UIScrollView& scrollView() const { return *m_scrollView; }
    UIKit::UIStackView& stackView() const { return *m_stackView; }
    UIKit::NSLayoutConstraint& heightConstraint() const { return *m_heightConstraint; }
    UIKit::NSLayoutConstraint& widthConstraint() const { return *m_widthConstraint; }
    // The row's buttons in order, separators left out.
    std::vector<std::shared_ptr<UIKit::UIButton>> buttons() const;

    void setState(State state);
    void setAllButtonsInStackViewEnabled(bool enabled);
    void tintColorDidChange() override;
    std::string className() const override;

    // Press handlers of the row's buttons.
    void didRemoveCustomFilter(UIKit::UIControl& sender);
    void didSelectCustomFilter(UIKit::UIControl& sender);
    void didPressAction(UIKit::UIControl& sender);

private:
    void setupViews();
    void setupConstraints();
    RIRavaRodidirov::ThemeInfo theme() const;
    UIKit::UIColor buttonTintColor(const RIRavaRodidirov::ThemeInfo& theme) const;
    UIKit::UIColor alphaTintColor(const RIRavaRodidirov::ThemeInfo& theme) const;
    std::optional<UIKit::UIColor> seperatorColor(const RIRavaRodidirov::ThemeInfo& theme) const;
    void applyCustomFilters(const CustomFilters& state, const RIRavaRodidirov::ThemeInfo& theme);
    void applyReportActions(const ReportActions& state, const RIRavaRodidirov::ThemeInfo& theme);
    void clearRow();
    void addToRow(const std::shared_ptr<UIKit::UIView>& view);
    void wire(UIKit::UIButton& button, void (ReportHeaderView::*action)(UIKit::UIControl&));
    void updateWidthConstraint();

    std::shared_ptr<UIKit::UIToolbar> m_toolBar;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    std::weak_ptr<ReportHeaderViewDelegate> m_delegate;
    std::weak_ptr<UIKit::UINavigationBar> m_navigationBar;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_widthConstraint;
    State m_state = Hidden{};
};

}  // namespace plexora
