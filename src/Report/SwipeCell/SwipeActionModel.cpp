/*
 * Builds the data behind one swipe button, either from parts given by the caller or from a report
 * action, and records which way was used so the cell knows whether to keep actionColor or blend
 * its own tint.
 */
#include "Report/SwipeCell/SwipeActionModel.h"

#include "Report/ReportUI.h"

#include "UIKit/UIImage.h"

namespace plexora {

SwipeActionModel::SwipeActionModel(std::string title_, std::shared_ptr<UIKit::UIImage> image_,
                                   UIKit::UIColor actionColor_, UIKit::UIColor tintColor_,
                                   std::optional<UIKit::UIFont> titleFont_)
    : title(std::move(title_)),
      titleFont(std::move(titleFont_)),
      image(std::move(image_)),
      actionColor(std::move(actionColor_)),
      tintColor(std::move(tintColor_)),
      action(ReportAction::more(0)),
      m_tintBased(false) {}

// Members initialise in declaration order, so title reads action_ before action moves from it.
SwipeActionModel::SwipeActionModel(ReportAction action_, std::optional<UIKit::UIFont> titleFont_)
    : title(action_.swipeTitle()),
      titleFont(std::move(titleFont_)),
      actionColor(ReportColor::QuickView::swipeBg()),
      tintColor(UIKit::UIColor::white()),
      action(std::move(action_)),
      m_tintBased(true) {}

}  // namespace plexora
