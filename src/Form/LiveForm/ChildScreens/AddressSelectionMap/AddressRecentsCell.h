#pragma once
// A row of the address picker for the map-centre address or a recent one:
// the address text, a use button (or a spinner while the centre is looked
// up) and a separator of its own above.

#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class AddressRecentsCell;

class AddressRecentsCellDelegate {
public:
    virtual ~AddressRecentsCellDelegate();
    virtual void addressRecentsCell(AddressRecentsCell& cell, const Foundation::IndexPath& indexPath) = 0;
};

class AddressRecentsCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "AddressRecentsCell";

    AddressRecentsCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~AddressRecentsCell() override;

    void setDelegate(std::weak_ptr<AddressRecentsCellDelegate> delegate) { m_delegate = std::move(delegate); }
    void setIndexPath(std::optional<Foundation::IndexPath> indexPath) { m_indexPath = indexPath; }

    const std::shared_ptr<UIKit::UILabel>& addressLabel();
    const std::shared_ptr<UIKit::UIButton>& useButton();

    void reloadFont();
    // The spinner over the use button while the place is looked up.
    void setLoading(bool loading);
    void setSeparatorHidden(bool hidden);
    void setUseButtonHidden(bool hidden);
    void setAddress(const std::string& address);
    void useButtonTapped();

    void tintColorDidChange() override;
    std::string className() const override { return "AddressRecentsCell"; }

private:
    void configure();
    void applyTint();

    std::weak_ptr<AddressRecentsCellDelegate> m_delegate;
    std::optional<Foundation::IndexPath> m_indexPath;
    std::shared_ptr<UIKit::UILabel> m_addressLabel;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UIButton> m_useButton;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_indicator;
    bool m_configured = false;
};

}  // namespace plexora
