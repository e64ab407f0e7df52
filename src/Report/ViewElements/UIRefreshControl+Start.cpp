/*
 * Shows a refresh begun by code: with a 60-point control, an offset of 0 becomes -60 before
 * refreshing starts.
 */
#include "Report/ViewElements/UIRefreshControl+Start.h"

#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"

namespace plexora {

void beginRefreshingInView(UIKit::UIRefreshControl& control, UIKit::UIScrollView& scroller) {
    scroller.setContentOffset({0, scroller.contentOffset().y - control.frame().height()}, true);
    control.beginRefreshing();
}

}  // namespace plexora
