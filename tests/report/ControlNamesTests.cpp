// Controls drawn as a picture alone carry the name a screen reader speaks:
// each built as its screen builds it, its label read as a person hears it.

#include "Calendar/CalendarBottomBar.h"
#include "Calendar/CalendarHeaderBar.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Form/AugmentedReality/ARView/Views/ARViewButton.h"
#include "Form/Cells/CompositeCells/LocationIndicator.h"
#include "Form/Cells/MediaCells/MediaModernButtonHelper.h"
#include "Form/MediaCapture/ResizableArrow.h"
#include "OML/Charts/ChartView.h"
#include "PluginController/Views/NetworkFailureViewController.h"
#include "ToolBar/CustomToolBarItem.h"
#include "ToolBar/CustomToolBarView.h"
#include "Utilities/PlexoraIcon.h"
#include "support/AppFixture.h"

#include "Foundation/Date.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace plexora;

class ControlNamesTest : public AppFixture {};

// The first button under a view, depth first.
const UIKit::UIButton* firstButton(const UIKit::UIView& view) {
    if (const auto* button = dynamic_cast<const UIKit::UIButton*>(&view)) return button;
    for (const auto& sub : view.subviews())
        if (const auto* found = firstButton(*sub)) return found;
    return nullptr;
}

TEST_F(ControlNamesTest, PictureOnlyControlsAreNamedForAScreenReader) {
    const auto header = UIKit::UIView::make<CalendarHeaderBar>(Foundation::Date::now(), true, true,
                                                               std::weak_ptr<CalendarPresenterProtocol>());
    const auto footer = UIKit::UIView::make<CalendarBottomBar>(
        std::vector<CalendarViewType>{CalendarViewType::Month}, CalendarViewType::Month, true,
        std::weak_ptr<CalendarPresenterProtocol>(), 2);
    const auto offline = UIKit::UIViewController::make<NetworkFailureViewController>();
    const auto pageItems = printAndPdfItems(true, true);
    const auto location = UIKit::UIView::make<LocationIndicator>(FormViewMode::compact);
    const auto remove = MediaModernButtonHelper::removeButton(nullptr, std::nullopt);
    auto help = std::make_shared<CustomToolBarItem>(CustomToolBarItem::Type::image);
    help->image = UIKit::UIImage::named("ic_ar_help", frameworkBundle());
    help->accessibilityLabel = "Help";
    const auto arButton = [](ARViewNavigationButton type) { return UIKit::UIView::make<ARViewButton>(type); };
    const auto arrow = ResizableArrow::make({0, 0, 120, 40});
    const auto chart =
        UIKit::UIView::make<ChartView>(std::string(), false, std::weak_ptr<ChartViewDelegate>());
    const auto bar = UIKit::UIView::make<CustomToolBarView>();
    bar->items = {help};
    bar->reload();
    const struct {
        const char* control;
        std::function<std::string()> label;
        const char* spoken;
    } cases[] = {
        {"the calendar's back arrow", [&] { return header->backwardNavigationBtn()->accessibilityLabel(); },
         "Previous"},
        {"the calendar's forward arrow", [&] { return header->forwardNavigationBtn()->accessibilityLabel(); },
         "Next"},
        {"the calendar's filter icon", [&] { return footer->filterButton()->accessibilityLabel(); },
         "Filter"},
        {"the offline screen's reload button", [&] { return offline->networkButton().accessibilityLabel(); },
         "Reload"},
        {"the page's print item", [&] { return pageItems.print->accessibilityLabel(); }, "Print"},
        {"the page's PDF item", [&] { return pageItems.pdf->accessibilityLabel(); }, "Save as PDF"},
        {"a media field's remove button", [&] { return remove->accessibilityLabel(); }, "Remove"},
        {"an address field's location button",
         [&] { return location->locationButton()->accessibilityLabel(); }, "My Location"},
        {"a tool bar's picture item",
         [&] {
             const auto* button = firstButton(*bar);
             return button ? button->accessibilityLabel() : std::string("(no button)");
         },
         "Help"},
        {"the AR view's close button",
         [&] { return arButton(ARViewNavigationButton::close)->accessibilityLabel(); }, "Close"},
        {"the AR view's expand button",
         [&] { return arButton(ARViewNavigationButton::expand)->accessibilityLabel(); }, "Expand"},
        {"the AR view's collapse button",
         [&] { return arButton(ARViewNavigationButton::collapse)->accessibilityLabel(); }, "Collapse"},
        {"a photo annotation's arrow", [&] { return arrow->accessibilityLabel(); }, "Arrow"},
        {"a page's chart", [&] { return chart->accessibilityLabel(); }, "Chart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(c.label(), c.spoken);
    }
}

}  // namespace
