/*
 * Shows a report action as a button in the value column and passes a tap on to the row's delegate.
 * The base class drives it through the hooks: the button is placed during construction, then given
 * its title, enabled state and colours on each configure(). The tap reads the model at that
 * moment, so a reused cell acts on the row it currently shows.
 */
#include "Report/DetailView/DetailViewCell/DetailViewButtonCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellDelegate.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

namespace {

// A light grey, about 0.86 in each channel, used for both title and border.
UIColor disabledActionColor() {
    return UIColor(220.0 / 255, 220.0 / 255, 220.0 / 255, 1);
}

}  // namespace

std::shared_ptr<UIButton> DetailViewButtonCell::ViewFactory::button() {
    auto button = UIButton::button(UIButtonType::system);
    button->layer().setCornerRadius(5);
    button->layer().setBorderWidth(1);
    button->setContentEdgeInsets({5, 10, 5, 10});
    // Zero means no line limit, so a long action name can wrap.
    if (auto* label = button->titleLabel()) label->setNumberOfLines(0);
    return button;
}

DetailViewButtonCell::DetailViewButtonCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewBaseCell(style, std::move(reuseIdentifier)), m_buttonView(ViewFactory::button()) {
    // Must stay in the constructor's body: it calls viewForValueView(), which uses the button made
    // in the initialiser list.
    installValueView();
}

DetailViewButtonCell::~DetailViewButtonCell() = default;

std::string DetailViewButtonCell::className() const {
    return "DetailViewButtonCell";
}

std::shared_ptr<UIView> DetailViewButtonCell::viewForValueView() {
    m_buttonView->layer().setBorderColor(tintColor());
    auto container = UIView::make<UIView>();
    container->addSubview(m_buttonView);
    m_buttonView->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (auto* label = m_buttonView->titleLabel()) label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The button starts at the leading edge and may end before the trailing one, so it needn't
    // stretch across the column; the container takes its height from it.
    activateConstraints(
        {verticalEdgesEqual(*m_buttonView, *container),
         {m_buttonView->leadingAnchor().constraintEqualTo(container->leadingAnchor()),
          m_buttonView->trailingAnchor().constraintLessThanOrEqualTo(container->trailingAnchor())}});
    return container;
}

void DetailViewButtonCell::configureValueView(const DetailViewCellModel& model) {
    if (!m_targetSet) {
        // The cell is shared only once it is made: the target joins on first use.
        m_targetSet = true;
        std::weak_ptr<DetailViewButtonCell> weak =
            std::static_pointer_cast<DetailViewButtonCell>(shared_from_this());
        m_buttonView->addHandler(
            Base::weakCallback(weak, [](DetailViewButtonCell& cell) { cell.buttonActionInitiated(); }),
            UIControlEvents::touchUpInside);
    }
    const auto* action = model.state.get<DetailViewCellState::RecordAction>();
    // The base class calls this hook for field values too, hence the check for an action.
    if (!action || !model.record) return;
    m_buttonView->setTitle(action->action.displayName);
    // Enabled is set before the colours are refreshed, because tintColorDidChange() chooses them
    // by that state.
    m_buttonView->setEnabled(RR::Reports::canPerform(*model.record, action->action));
    tintColorDidChange();
}

// Runs on a tint change and also from configureValueView(). The border belongs to the layer and
// has no per-state colour as the title does, so it has to be set by hand in both branches.
void DetailViewButtonCell::tintColorDidChange() {
    DetailViewBaseCell::tintColorDidChange();
    if (!m_buttonView) return;
    if (m_buttonView->isEnabled()) {
        m_buttonView->setTitleColor(tintColor(), UIControlState::normal);
        m_buttonView->layer().setBorderColor(tintColor());
    } else {
        m_buttonView->setTitleColor(disabledActionColor(), UIControlState::disabled);
        m_buttonView->layer().setBorderColor(disabledActionColor());
    }
}

// Ignores the flag: the button uses the preferred text size plus 14 points on tablet and phone
// alike.
void DetailViewButtonCell::refreshValueViewFontForiPadUI(bool) {
    if (auto* label = m_buttonView->titleLabel()) label->setFont(detailFont(9, UIFontWeight::regular));
}

// Does nothing without a model, an action, a record or a living delegate. The action and the
// record come from the same model, so they always belong together.
void DetailViewButtonCell::buttonActionInitiated() {
    const auto& shown = model();
    const auto* action = shown ? shown->state.get<DetailViewCellState::RecordAction>() : nullptr;
    if (!action || !shown->record) return;
    if (auto screen = delegate()) screen->performAction(action->action, *shown->record);
}

}  // namespace plexora
