/*
 * Lets the user switch between regular and subfield search with a segmented control. configure
 * selects the segment for the model's current mode, and a change by the user is turned back into a
 * mode and sent to the delegate. Segment 0 is regular search and 1 is subfield search in both
 * directions.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchModeSelectionCell.h"

#include "Extensions/UIView+Layout.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UISegmentedControl.h"

namespace plexora {

using namespace UIKit;

IPadSearchModeSelectionCell::IPadSearchModeSelectionCell(UITableViewCellStyle style,
                                                         std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_modeSegment(UIView::make<UISegmentedControl>(
          std::vector<std::string>{KQLocalizedString("recordlisting.customsearch.searchmode.regular"),
                                   KQLocalizedString("recordlisting.customsearch.searchmode.subfield")})) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    m_modeSegment->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(m_modeSegment);
    activateConstraints({edgesEqual(*m_modeSegment, content, {0, 15, 10, 15})});
}

IPadSearchModeSelectionCell::~IPadSearchModeSelectionCell() = default;

void IPadSearchModeSelectionCell::configure(const std::shared_ptr<ViewModel>& model) {
    // The target is added on the first call, once the cell has a shared owner, and not again on
    // reuse.
    if (!m_wired) {
        m_modeSegment->addTarget(std::static_pointer_cast<IPadSearchModeSelectionCell>(sharedView()),
                                 &IPadSearchModeSelectionCell::modeChanged, UIControlEvents::valueChanged);
        m_wired = true;
    }
    m_model = model;
    if (model)
        m_modeSegment->setSelectedSegmentIndex(model->currentMode == SearchMode::regularSearch ? 0 : 1);
}

void IPadSearchModeSelectionCell::modeChanged(UIControl&) {
    const auto mode =
        m_modeSegment->selectedSegmentIndex() == 1 ? SearchMode::subfieldSearch : SearchMode::regularSearch;
    // The model is not changed here, unlike in the decision cell; the receiver has to store the
    // mode, or the next configure selects the old segment again.
    if (auto target = delegate.lock()) target->modeSelectionCell(*this, mode);
}

}  // namespace plexora
