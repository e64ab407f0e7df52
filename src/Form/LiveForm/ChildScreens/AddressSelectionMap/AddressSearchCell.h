#pragma once
// A search result row of the address picker: its text, or a spinner while
// the search is out.

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

class AddressSearchCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "AddressSearchCell";

    AddressSearchCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~AddressSearchCell() override;

    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator();
    void configure();
    void startAnimating();
    void stopAnimating();
    std::string className() const override { return "AddressSearchCell"; }

private:
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
};

}  // namespace plexora
