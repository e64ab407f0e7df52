/*
 * Declares a view that holds its content view, two labels and a background through shared pointers
 * and overrides UIView's layout, fitting size and class name. The reuse identifier has no setter,
 * and prepareForReuse is virtual so that a subclass can reset its own state too.
 */
#pragma once
// A reusable section header or footer: a content view and a text label.

#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace UIKit {

// A forward declaration is enough here, since labels appear only behind pointers.
class UILabel;

class UITableViewHeaderFooterView : public UIView {
public:
    explicit UITableViewHeaderFooterView(std::string reuseIdentifier = {});
    ~UITableViewHeaderFooterView() override;

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    // Dereferences without a test, so m_contentView must be set before this is called.
    UIView& contentView() const { return *m_contentView; }
    const std::shared_ptr<UIView>& contentViewPtr() const { return m_contentView; }
    UILabel* textLabel();
    UILabel* detailTextLabel();
    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    virtual void prepareForReuse();
    void layoutSubviews() override;
    CGSize systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontal = LayoutPriority::fittingSizeLevel,
                                   UILayoutPriority vertical = LayoutPriority::fittingSizeLevel) override;
    std::string className() const override;

private:
    std::string m_reuseIdentifier;
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UILabel> m_textLabel, m_detailTextLabel;
    std::shared_ptr<UIView> m_backgroundView;
};

}  // namespace UIKit
