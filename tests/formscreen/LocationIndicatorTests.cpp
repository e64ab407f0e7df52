// The location indicator under an address's boxes, as a person reads and
// taps it on a phone and on a wide form: the coordinates or the prompt, the
// hint, the map button or the loader in its place, the greyed look, and the
// tap that opens the location adjuster.

#include "FormScreenFixture.h"

#include "Extensions/TintButton.h"
#include "Form/Cells/CompositeCells/CompositeCell.h"
#include "Form/Cells/CompositeCells/LocationIndicator.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ChildScreens/AddressLocationModifier/AddressLocationModifierController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Placeholder/PlaceholderViewController.h"
#include "Utilities/Translator.h"

#include "DynamicFont/SystemPreferedTextSize.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "MapKit/MKMapView.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace locationindicator {

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;
namespace rr = RIRavaRodidirov;
using Info = plexora::LocationIndicatorInfo;
using Content = Info::ContentType;

struct RecordingIndicatorDelegate final : plexora::LocationIndicatorDelegate {
    std::vector<UIKit::UIView*> anchors;
    UIKit::NSTextAlignment leftAlignment() const override { return UIKit::NSTextAlignment::right; }
    void modifyLocationTapped(const Info&, UIKit::UIView& view) override { anchors.push_back(&view); }
};

std::string text(const UIKit::UILabel& label) {
    return label.text();
}

TEST(LocationIndicatorTest, EachStateShowsItsLineHintAndColoursInBothLayouts) {
    const auto enter = plexora::KQLocalizedString("form.address.message.entertoplot");
    const auto unable = plexora::KQLocalizedString("form.address.message.unabletofind");
    const auto adjust = plexora::KQLocalizedString("form.address.message.adjustlocation");
    const auto& warning = plexora::FormAddressColorConstants::locationModifierWarningFontColor();
    const auto& plain = plexora::FormColorConstants::textColor();
    const auto& info = plexora::FormColorConstants::infoDescriptionFontColor();
    const auto& placeholder = plexora::FormColorConstants::placeholderTextColor();
    struct Case {
        const char* name;
        plexora::FormViewMode mode;
        Info info;
        std::string location;
        std::string hint;
        plexora::FormColorConstants::Color locationColour;
        plexora::FormColorConstants::Color hintColour;
        double locationPoints;  // above the text-size step
        bool hintRoom;          // the wide layout leaves room for the hint
    };
    const auto compact = plexora::FormViewMode::compact;
    const auto regular = plexora::FormViewMode::regular;
    const Info found{Content::found, "12.971600, 77.594600", true, false};
    const Info fixed{Content::found, "12.971600, 77.594600", false, false};
    const Case cases[] = {
        {"phone, nothing typed",
         compact,
         {Content::empty, "", false, false},
         " ",
         enter,
         plain,
         info,
         14,
         false},
        {"phone, not found",
         compact,
         {Content::notFound, "", false, false},
         " ",
         unable,
         plain,
         warning,
         14,
         false},
        {"phone, found", compact, found, found.location, adjust, plain, info, 14, false},
        {"phone, found but fixed", compact, fixed, fixed.location, "", plain, info, 14, false},
        {"wide, nothing typed",
         regular,
         {Content::empty, "", false, false},
         enter,
         "",
         placeholder,
         info,
         14,
         false},
        {"wide, not found",
         regular,
         {Content::notFound, "", false, false},
         unable,
         "",
         warning,
         info,
         10,
         false},
        {"wide, found", regular, found, found.location, adjust, plain, info, 14, true},
        {"wide, found but fixed", regular, fixed, fixed.location, "", plain, info, 14, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto indicator = UIKit::UIView::make<plexora::LocationIndicator>(c.mode);
        indicator->reload(c.info, plexora::DisableMode::default_, {}, false);
        EXPECT_EQ(text(*indicator->locationLabel()), c.location);
        EXPECT_EQ(text(*indicator->hintLabel()), c.hint);
        EXPECT_EQ(indicator->locationLabel()->textColor(), c.locationColour);
        if (!c.hint.empty()) {
            EXPECT_EQ(indicator->hintLabel()->textColor(), c.hintColour);
        }
        EXPECT_NEAR(indicator->locationLabel()->font().pointSize(),
                    plexora::preferredTextSize() + c.locationPoints, 1e-6);
        if (c.mode == regular) {
            EXPECT_EQ(!indicator->hintLabelHideConstraint()->isActive(), c.hintRoom);
            EXPECT_EQ(indicator->hintLabelBottomConstraint()->constant(), c.hintRoom ? -15 : -10);
        } else {
            EXPECT_FALSE(indicator->hintLabelHideConstraint());
        }
        // Only a location that may be changed takes taps.
        EXPECT_EQ(indicator->locationButton()->isEnabled(), c.info.isModifyable);
        EXPECT_EQ(indicator->tapGesture()->isEnabled(), c.info.isModifyable);
        if (!c.info.isModifyable) {
            EXPECT_EQ(indicator->locationButton()->tintColor(),
                      plexora::FormAddressColorConstants::locationModifierButtonDisabledFontColor());
        }
        EXPECT_EQ(plexora::LocationIndicatorHelper::estimatedHeight(c.info, c.mode), c.mode == compact ? 49
                                                                                     : c.hintRoom      ? 35
                                                                                                       : 25);
    }
}

TEST(LocationIndicatorTest, TheLoaderTakesTheButtonsPlaceUntilTheLookupEnds) {
    auto indicator = UIKit::UIView::make<plexora::LocationIndicator>(plexora::FormViewMode::compact);
    EXPECT_FALSE(indicator->locationButton()->isHidden());
    EXPECT_TRUE(indicator->loaderImageView()->isHidden()) << "a fresh indicator shows the button, no loader";

    indicator->reload({Content::empty, "", false, true}, plexora::DisableMode::default_, {}, false);
    EXPECT_TRUE(indicator->locationButton()->isHidden());
    EXPECT_FALSE(indicator->loaderImageView()->isHidden());
    EXPECT_FALSE(indicator->loaderImageView()->layer().animationKeys().empty());

    indicator->reload({Content::found, "1.000000, 2.000000", true, false}, plexora::DisableMode::default_, {},
                      false);
    EXPECT_FALSE(indicator->locationButton()->isHidden());
    EXPECT_TRUE(indicator->loaderImageView()->isHidden());
    EXPECT_TRUE(indicator->loaderImageView()->layer().animationKeys().empty());
}

TEST(LocationIndicatorTest, ADisabledFieldGreysBothLinesAndTakesNoTaps) {
    for (const auto mode : {plexora::DisableMode::special, plexora::DisableMode::default_}) {
        SCOPED_TRACE(mode == plexora::DisableMode::special ? "special" : "default");
        const auto& grey = mode == plexora::DisableMode::special
                               ? plexora::FormColorConstants::specialDisabledTextColor()
                               : plexora::FormColorConstants::normalDisabledTextColor();
        auto delegate = std::make_shared<RecordingIndicatorDelegate>();
        auto indicator = UIKit::UIView::make<plexora::LocationIndicator>(plexora::FormViewMode::compact);
        indicator->reload({Content::found, "1.000000, 2.000000", true, false}, mode, delegate, true);
        EXPECT_EQ(indicator->locationLabel()->textColor(), grey);
        EXPECT_EQ(indicator->hintLabel()->textColor(), grey);
        EXPECT_EQ(indicator->locationButton()->tintColor(), grey)
            << "a changeable location's button greys alike";
        EXPECT_FALSE(indicator->isUserInteractionEnabled());
        EXPECT_FALSE(indicator->locationButton()->isEnabled());
        EXPECT_FALSE(indicator->tapGesture()->isEnabled());
    }
}

TEST(LocationIndicatorTest, HidingCollapsesItAndTapsReachTheDelegateWithTheirAnchor) {
    auto delegate = std::make_shared<RecordingIndicatorDelegate>();
    auto indicator = UIKit::UIView::make<plexora::LocationIndicator>(plexora::FormViewMode::compact);
    indicator->setHidden(true);
    EXPECT_TRUE(indicator->heightConstraint()->isActive());
    EXPECT_FALSE(indicator->hintLabelBottomConstraint()->isActive());
    indicator->setHidden(false);
    EXPECT_FALSE(indicator->heightConstraint()->isActive());
    EXPECT_TRUE(indicator->hintLabelBottomConstraint()->isActive());

    // Before any info, and without a delegate, a tap does nothing.
    indicator->buttonTapped(*indicator->locationButton());
    indicator->reload({Content::found, "1.000000, 2.000000", true, false}, plexora::DisableMode::default_, {},
                      false);
    indicator->buttonTapped(*indicator->locationButton());
    EXPECT_EQ(indicator->locationLabel()->textAlignment(), UIKit::NSTextAlignment::left);

    indicator->reload({Content::found, "1.000000, 2.000000", true, false}, plexora::DisableMode::default_,
                      delegate, false);
    EXPECT_EQ(indicator->locationLabel()->textAlignment(), UIKit::NSTextAlignment::right)
        << "the delegate gives the alignment";
    indicator->buttonTapped(*indicator->locationButton());
    indicator->viewTapped(*indicator->backGround());
    EXPECT_EQ(delegate->anchors, (std::vector<UIKit::UIView*>{indicator->locationButton().get(),
                                                              indicator->backGround().get()}));
}

class LocationIndicatorScreenTest : public FormScreenFixture {
protected:
    void open(bool tablet) {
        if (tablet) useTablet();
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
    }
    plexora::LocationIndicator* siteIndicator() {
        auto* view = driver->findView([](const UIKit::UIView& candidate) {
            const auto* cell = dynamic_cast<const plexora::CompositeCell*>(&candidate);
            return cell && cell->viewModel() && cell->viewModel()->linkName() == "site_address";
        });
        auto* cell = dynamic_cast<plexora::CompositeCell*>(view);
        return cell ? cell->locationIndicator().get() : nullptr;
    }
    void checkTheMapButtonOpensTheAdjuster(bool tablet) {
        open(tablet);
        auto* indicator = siteIndicator();
        if (!indicator) {
            ASSERT_TRUE(driver->scroll(*screen->tableView(), {0, 300}));
            indicator = siteIndicator();
        }
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->viewMode(),
                  tablet ? plexora::FormViewMode::regular : plexora::FormViewMode::compact);
        EXPECT_THAT(texts(), Contains("12.971600, 77.594600"));
        EXPECT_THAT(texts(), Contains(plexora::KQLocalizedString("form.address.message.adjustlocation")));
        ASSERT_TRUE(driver->tap(*indicator->locationButton()));
        driver->advance(1);
        auto child = std::dynamic_pointer_cast<plexora::AddressLocationModifierController>(
            driver->topViewController());
        ASSERT_TRUE(child);
        EXPECT_EQ(child->latitudeValueLabel()->text(), "12.971600");
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(LocationIndicatorScreenTest, OnAPhoneTheMapButtonOpensTheAdjuster) {
    checkTheMapButtonOpensTheAdjuster(false);
}

TEST_F(LocationIndicatorScreenTest, OnAWideFormTheMapButtonOpensTheAdjuster) {
    checkTheMapButtonOpensTheAdjuster(true);
}

// The row is not drawn afresh: its location line takes the new coordinates
// in place, on a phone and on a wide form.
TEST_F(LocationIndicatorScreenTest, CoordinatesSetOnTheAdjusterAreShownAtOnceAndHeldByTheForm) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "wide form" : "phone");
        checkTheMapButtonOpensTheAdjuster(tablet);
        auto adjuster =
            std::dynamic_pointer_cast<plexora::AddressLocationModifierController>(driver->topViewController());
        ASSERT_TRUE(adjuster);
        adjuster->mapView()->setCenterCoordinate({12.975, 77.6}, false);
        driver->pump();
        ASSERT_TRUE(driver->tap(*adjuster->updateLocationButton()));
        driver->advance(1);
        ASSERT_EQ(driver->topViewController(), screen);
        EXPECT_THAT(texts(), Contains("12.975000, 77.600000"));
        EXPECT_THAT(texts(), Not(Contains("12.971600, 77.594600")));
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto* address = dynamic_cast<const RIRavaRodidirov::AddressField*>(
            form->getField(RIRavaRodidirov::FieldAccessPath::field("site_address")).get());
        ASSERT_TRUE(address);
        EXPECT_EQ(address->latitude, std::optional<double>(12.975));
        EXPECT_EQ(address->longitude, std::optional<double>(77.6));
        navigation->setViewControllers({}, false);
        settle();
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    }
}

}  // namespace locationindicator
