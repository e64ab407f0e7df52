/*
 * Shows a column's title with a selection mark as the accessory view. configureWithModel stores
 * the model and index path, fills in the text and picks one of two looks. Both looks set the font
 * and the mark, so a reused cell carries neither over from its previous row.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchColumnCell.h"

#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"

#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

IPadSearchColumnCell::IPadSearchColumnCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    IPadSearchViewFactory::pinnedTextLabel(*this, {15, 15, 15, 15});
    setAccessoryView(selectionView());
}

IPadSearchColumnCell::~IPadSearchColumnCell() = default;

const std::shared_ptr<UIImageView>& IPadSearchColumnCell::selectionView() {
    // Created on first use; the constructor already asks for it, so later calls return the same
    // view.
    if (!m_selectionView) m_selectionView = IPadSearchViewFactory::selectionMark();
    return m_selectionView;
}

void IPadSearchColumnCell::configureWithModel(const std::shared_ptr<ViewModel>& model,
                                              const Foundation::IndexPath& indexPath) {
    m_indexPath = indexPath;
    m_model = model;
    // A null model is stored along with the new index path, but the old title and mark stay on
    // screen.
    if (!model) return;
    textLabel()->setText(model->title);
    // Named whole even where the list shows only a sliver of the row.
    setAccessibilityLabel(model->title);
    if (model->isSelected) {
        selectCell();
    } else {
        deselecteCell();
    }
}

void IPadSearchColumnCell::selectCell() {
    textLabel()->setFont(IPadSearchViewFactory::font(16, true));
    IPadSearchViewFactory::showSelection(*selectionView(), true);
}

void IPadSearchColumnCell::deselecteCell() {
    textLabel()->setFont(IPadSearchViewFactory::font(16));
    IPadSearchViewFactory::showSelection(*selectionView(), false);
}

}  // namespace plexora
