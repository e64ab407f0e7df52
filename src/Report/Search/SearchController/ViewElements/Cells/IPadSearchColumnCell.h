#pragma once
// A column's row on the tablet search: its name, with a tick while it takes
// part in the search and a circle otherwise.

#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "Foundation/IndexPath.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include "UIKit/Forward.h"

namespace plexora {

class IPadSearchColumnCell final : public UIKit::UITableViewCell {
public:
    using ViewModel = IPadSearchColumnCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchColumnCell";

    IPadSearchColumnCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchColumnCell() override;

    void configureWithModel(const std::shared_ptr<ViewModel>& model, const Foundation::IndexPath& indexPath);
    const std::shared_ptr<ViewModel>& model() const { return m_model; }
    const std::optional<Foundation::IndexPath>& indexPath() const { return m_indexPath; }
    const std::shared_ptr<UIKit::UIImageView>& selectionView();

private:
    void selectCell();
    void deselecteCell();

    std::shared_ptr<ViewModel> m_model;
    std::optional<Foundation::IndexPath> m_indexPath;
    std::shared_ptr<UIKit::UIImageView> m_selectionView;
};

}  // namespace plexora
