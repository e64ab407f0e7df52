/*
 * Offers true and false as a segmented control and maps its segments to search operators and back.
 * configure selects the segment for the model's operator and takes over the column's own wording
 * if it has an alias. A change by the user is written to the model first and then reported to the
 * delegate. Segment 0 stands for true and 1 for false throughout, so titles, selection and mapping
 * must keep that order.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchDecisionCell.h"

#include "Extensions/UIView+Layout.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UISegmentedControl.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

IPadSearchDecisionCell::IPadSearchDecisionCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_decisionSegment(UIView::make<UISegmentedControl>(
          std::vector<std::string>{KQLocalizedString("recordlisting.customsearch.label.true"),
                                   KQLocalizedString("recordlisting.customsearch.label.false")})) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    m_decisionSegment->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(m_decisionSegment);
    // No trailing constraint is given here, so the control is not stretched to the right-hand or
    // far edge of the row.
    activateConstraints(
        {verticalEdgesEqual(*m_decisionSegment, content, 0, 15),
         {m_decisionSegment->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15)}});
}

IPadSearchDecisionCell::~IPadSearchDecisionCell() = default;

void IPadSearchDecisionCell::configure(const std::shared_ptr<ViewModel>& model) {
    // Registering the target needs a shared owner, so it waits for the first configure and is done
    // once.
    if (!m_wired) {
        m_decisionSegment->addTarget(std::static_pointer_cast<IPadSearchDecisionCell>(sharedView()),
                                     &IPadSearchDecisionCell::decisionValueChanged,
                                     UIControlEvents::valueChanged);
        m_wired = true;
    }
    m_model = model;
    if (!model) return;
    if (model->alias) {
        m_decisionSegment->setTitle(model->alias->trueText, 0);
        m_decisionSegment->setTitle(model->alias->falseText, 1);
    }
    const int raw = RR::rawValue(model->currentOperator);
    // An operator other than isTrue and isFalse gives -1, which clears the selection; this also
    // removes the choice a reused cell showed before.
    m_decisionSegment->setSelectedSegmentIndex(raw == RR::Operators::isTrue    ? 0
                                               : raw == RR::Operators::isFalse ? 1
                                                                               : -1);
}

void IPadSearchDecisionCell::decisionValueChanged(UIControl&) {
    const int segment = m_decisionSegment->selectedSegmentIndex();
    // The reverse mapping: segment 1 gives isFalse, and no selection gives noOperator.
    const auto op = RR::searchOperator(segment == 0   ? RR::Operators::isTrue
                                       : segment == 1 ? RR::Operators::isFalse
                                                      : RR::Operators::noOperator);
    // Stored before the report, so the delegate finds the model up to date and a later configure
    // selects the same segment.
    if (m_model) m_model->currentOperator = op;
    if (auto target = delegate.lock()) target->searchDecisionCell(*this, op);
}

}  // namespace plexora
