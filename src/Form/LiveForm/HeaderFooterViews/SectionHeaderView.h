#pragma once
// The header of a form section: its title over a thin line, restyled for the
// two layouts: compact (smaller regular title, line shown) and regular
// (larger bold title, wider margins, no line).

#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/SectionFieldViewModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <optional>

namespace plexora {

class FormViewDelegate;

struct SectionHeaderViewHelper {
    // Bold, content-size step + 18 + 5 points in regular mode; regular
    // weight, step + 9 + 5 in compact mode.
    static UIKit::UIFont titleFont(FormViewMode mode);
};

class SectionHeaderView : public UIKit::UITableViewHeaderFooterView {
public:
    explicit SectionHeaderView(std::string reuseIdentifier);
    ~SectionHeaderView() override;

    const std::shared_ptr<UIKit::UILabel>& titleLabel();
    const std::shared_ptr<UIKit::UIView>& separator();
    const std::optional<SectionFieldViewModel>& viewModel() const { return m_viewModel; }
    std::shared_ptr<FormViewDelegate> viewDelegate() const { return m_viewDelegate.lock(); }
    void setViewDelegate(std::weak_ptr<FormViewDelegate> delegate) { m_viewDelegate = std::move(delegate); }

    // Shows a section (or none) in a mode; the source view is not used.
    void reload(const std::optional<SectionFieldViewModel>& viewModel, FormViewMode viewMode,
                const std::shared_ptr<UIKit::UIView>& sourceView);
    // The delegate's mode's fonts, colours, margins and line.
    void reloadViewMode();
    std::string className() const override;

private:
    void configureView();

    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::optional<SectionFieldViewModel> m_viewModel;
    std::weak_ptr<FormViewDelegate> m_viewDelegate;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_titleLabelLeadingAnchor;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_titleLabelTrailingAnchorAnchor;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_titleLabelBottomAnchorAnchor;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_titleLabelTopAnchorAnchor;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_separatorWidthConstraint;
};

}  // namespace plexora
