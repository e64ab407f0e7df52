#pragma once
// The row of the offline application and form lists: a title, an optional
// subtitle and a count badge at the trailing edge (hidden for no count).

#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

// A label in a rounded border that is never narrower than it is high.
class CustomBadge final : public UIKit::UILabel {
public:
    CustomBadge();
    ~CustomBadge() override;

    UIKit::CGSize insets() const { return m_insets; }
    void setInsets(UIKit::CGSize insets) { m_insets = insets; }
    // Negative: half the height.
    UIKit::CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(UIKit::CGFloat radius) { m_cornerRadius = radius; }
    UIKit::CGFloat borderWidth() const { return m_borderWidth; }
    void setBorderWidth(UIKit::CGFloat width) { m_borderWidth = width; }
    UIKit::CGFloat borderHeight() const { return m_borderHeight; }

    UIKit::CGRect textRect(UIKit::CGRect bounds, int numberOfLines) const override;
    UIKit::CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;
    std::string className() const override { return "CustomBadge"; }

private:
    UIKit::CGSize m_insets{2, 2};
    UIKit::CGFloat m_cornerRadius = -1;
    UIKit::CGFloat m_borderWidth = 1;
    UIKit::CGFloat m_borderHeight = 1;
};

class OfflineAppListTableCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "OfflineAppListTableCell";

    struct ViewModel {
        ViewModel(std::string title, std::string subtitle, std::string badge, bool showSubtitle,
                  bool showBadge);
        std::string title;
        std::string subtitle;
        std::string badge;
        bool showSubtitle;
        // Only with a badge text other than "" and "0".
        bool showBadge;
    };
    struct ViewFactory {
        static std::shared_ptr<CustomBadge> badge();
    };

    OfflineAppListTableCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~OfflineAppListTableCell() override;

    CustomBadge& badge() const { return *m_badge; }
    void setViewModel(const ViewModel& viewModel);
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override { return "OfflineAppListTableCell"; }

private:
    void refreshFonts();

    std::shared_ptr<CustomBadge> m_badge;
};

}  // namespace plexora
