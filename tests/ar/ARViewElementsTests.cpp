// The AR screens' smaller pieces on their own: the banner and the toast,
// the marker node's fitting, the inline holder and the model library's
// layout and set header.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARListCollectionViewFlowLayout.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARHolderView.h"
#include "Form/AugmentedReality/ARView/Views/ARMarkerNode.h"
#include "Utilities/Translator.h"

#include "ARKit/ARAnchor.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/CALayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arelements {

using namespace artest;
using plexora::ARBanner;
using plexora::KQLocalizedString;

class ARPiecesTest : public ARFixture {
protected:
    std::shared_ptr<UIKit::UIView> container(UIKit::CGFloat width) {
        auto view = UIKit::UIView::make(UIKit::CGRect{0, 0, width, 600});
        root->view()->addSubview(view);
        driver->pump();
        return view;
    }
};

TEST_F(ARPiecesTest, TheBannerCardIsFixedWidthOnlyWhereItFitsWithItsMargins) {
    struct Case {
        UIKit::CGFloat width;
        UIKit::CGFloat card;
    } cases[] = {{320, 300}, {414, 394}, {415, 394}, {700, 394}};
    for (const auto& c : cases) {
        auto banner = UIKit::UIView::make<ARBanner>();
        auto holder = container(c.width);
        banner->configure(*holder);
        banner->show("Seat", false);
        driver->pump();
        EXPECT_DOUBLE_EQ(banner->bannerView().frame().size.width, c.card) << c.width;
        EXPECT_DOUBLE_EQ(banner->bannerView().frame().origin.x, (c.width - c.card) / 2) << c.width;
        holder->removeFromSuperview();
    }
}

TEST_F(ARPiecesTest, TheBannerSlidesUpStaysAndHidesByTimerTapOrCall) {
    auto banner = UIKit::UIView::make<ARBanner>();
    auto holder = container(390);
    banner->configure(*holder);
    EXPECT_TRUE(banner->isHidden());
    EXPECT_GE(banner->frame().origin.y, 600) << "waits below the bottom edge";
    auto other = container(200);
    banner->configure(*other);
    EXPECT_EQ(banner->superview(), holder.get()) << "placed once";
    other->removeFromSuperview();

    banner->show("Seat", true, 3);
    advance(2);
    banner->show("Leg", true, 3);
    advance(2);
    EXPECT_TRUE(banner->isShown()) << "a new show starts the timer again";
    EXPECT_EQ(banner->textLabel().text(), "Leg");
    EXPECT_LT(banner->frame().origin.y + banner->frame().size.height, 601);
    advance(1.5);
    EXPECT_FALSE(banner->isShown());
    EXPECT_TRUE(banner->isHidden());

    banner->show("Seat", true);
    advance(60);
    EXPECT_TRUE(banner->isShown()) << "no timer, no end";
    auto tapped = driver->tap(*banner);
    ASSERT_TRUE(tapped) << tapped.message();
    advance(1);
    EXPECT_TRUE(banner->isHidden());

    // A show during the hide's slide wins.
    banner->show("Seat", true);
    advance(1);
    banner->hide(true);
    banner->hide(true);
    banner->show("Arm", true);
    advance(1);
    EXPECT_FALSE(banner->isHidden());

    banner->remove();
    EXPECT_FALSE(banner->superview());
    auto next = container(390);
    banner->configure(*next);
    EXPECT_EQ(banner->superview(), next.get());
    EXPECT_TRUE(banner->isHidden());
}

TEST_F(ARPiecesTest, TheToastGoesOverTheWindowDarkAndHidesItselfAfterItsTime) {
    auto& toast = plexora::ARToast::sharedBanner();
    toast.remove();
    toast.darker();
    plexora::ARToast::showToast(KQLocalizedString("ar.form.ios.version.restriction"), true, 3,
                                root->view().get());
    advance(1);
    EXPECT_EQ(toast.superview(), window.get());
    EXPECT_EQ(toast.textLabel().textColor(), UIKit::UIColor::white());
    EXPECT_TRUE(toast.isShown());
    advance(2.5);
    EXPECT_FALSE(toast.isShown());
    toast.remove();
}

TEST_F(ARPiecesTest, TheMarkerNodeFitsTheModelToTheImageWidthAndCentresIt) {
    auto reference = std::make_shared<ARKit::ARReferenceImage>(
        UIKit::UIGraphicsImageRenderer(UIKit::CGSize{40, 20}).image([](UIKit::CGContext&) {}),
        ARKit::CGImagePropertyOrientation::up, 0.2);
    auto marker =
        std::make_shared<plexora::ARMarkerNode>(ARKit::ARImageAnchor(SceneKit::SCNMatrix4(), reference));
    auto* plane = dynamic_cast<SceneKit::SCNPlane*>(marker->geometry.get());
    ASSERT_TRUE(plane);
    EXPECT_DOUBLE_EQ(plane->width(), 0.2);
    EXPECT_DOUBLE_EQ(plane->height(), 0.1);
    EXPECT_EQ(plane->firstMaterial().diffuse.color()->alphaComponent(), 0) << "the plane itself never shows";
    EXPECT_FLOAT_EQ(marker->eulerAngles().x, -1.5707963F);

    auto model = std::make_shared<SceneKit::SCNNode>(
        std::make_shared<SceneKit::SCNGeometry>(SceneKit::SCNBoundingBox{{1, 0, 0}, {3, 4, 1}}));
    marker->setObjectNode(model);
    EXPECT_FLOAT_EQ(model->scale().x, 0.1F);
    EXPECT_FLOAT_EQ(model->scale().z, 0.1F);
    EXPECT_EQ(model->pivot().translationPart(), (SceneKit::SCNVector3{2, 2, 0}));
    EXPECT_EQ(model->parent(), marker.get());
    marker->setObjectNode(model);
    EXPECT_EQ(marker->childNodes().size(), 1u) << "set again: removed and added back";
    marker->setObjectNode(nullptr);
    EXPECT_TRUE(marker->childNodes().empty());
}

class RecordingHolderDelegate final : public plexora::ARHolderViewDelegate {
public:
    void enabledCamera(plexora::ARHolderView& holder) override { tapped.push_back(&holder); }
    std::vector<plexora::ARHolderView*> tapped;
};

TEST_F(ARPiecesTest, TheHolderShowsItsPromptUntilEnabledAndRunsTheViewerInsideItself) {
    auto pageDelegate = std::make_shared<RecordingHolderDelegate>();
    plexora::ARHolderView::Settings settings;
    settings.viewMode = plexora::ARViewMode::write;
    settings.delegate = host;
    settings.holderDelegate = pageDelegate;
    settings.embeddedViewController = root;
    auto holder = UIKit::UIView::make<plexora::ARHolderView>(chair, std::vector<rr::ARSet>{}, settings);
    holder->setFrame({0, 80, 390, 300});
    root->view()->addSubview(holder);
    advance(1);
    EXPECT_TRUE(driver->isVisible(holder->openCameraView()));
    EXPECT_THAT(driver->visibleTexts(), ::testing::Contains(KQLocalizedString("ar.opencamera")));
    EXPECT_TRUE(host->calls.empty()) << "nothing asked before the page enables it";
    auto& button = holder->openCameraView().button();
    EXPECT_DOUBLE_EQ(button.layer().cornerRadius(), button.frame().size.height / 2);

    ASSERT_TRUE(driver->tapText(KQLocalizedString("ar.opencamera")));
    EXPECT_THAT(pageDelegate->tapped, ::testing::ElementsAre(holder.get()));
    EXPECT_FALSE(holder->controller()) << "the holder does not enable itself";

    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                           UIKit::AuthorizationStatus::restricted);
    holder->enable();
    advance(1);
    EXPECT_FALSE(holder->controller());
    EXPECT_FALSE(holder->openCameraView().isHidden()) << "refused: back to the prompt";

    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                           UIKit::AuthorizationStatus::authorized);
    holder->enable();
    advance(1);
    ASSERT_TRUE(holder->controller());
    EXPECT_FALSE(holder->controller()->shouldAnnotate()) << "never annotates inline";
    EXPECT_EQ(holder->controller()->parent(), root);
    EXPECT_TRUE(holder->controller()->view()->isDescendant(holder.get()));
    EXPECT_THAT(host->calls, ::testing::ElementsAre("asset Chair", "details Chair"));

    std::weak_ptr<plexora::ARViewController> viewer = holder->controller();
    holder->disable();
    advance(1);
    EXPECT_TRUE(viewer.expired());
    EXPECT_FALSE(holder->openCameraView().isHidden());
}

TEST_F(ARPiecesTest, TheLibraryGridAndHeadersFollowTheWidthAndTheSizeClass) {
    struct Case {
        UIKit::CGFloat width;
        std::optional<UIKit::UIUserInterfaceSizeClass> sizeClass;
        UIKit::CGSize item;
    } cases[] = {
        {375, std::nullopt, {105, 129}},
        {768, std::nullopt, {(768 - 30 - 30) / 3.0, (768 - 30 - 30) / 3.0 + 24}},
        {375, UIKit::UIUserInterfaceSizeClass::compact, {105, 129}},
        {375, UIKit::UIUserInterfaceSizeClass::regular, {115, 139}},
        {500, UIKit::UIUserInterfaceSizeClass::compact, {115, 139}},
    };
    for (const auto& c : cases) {
        auto layout = std::make_shared<plexora::ARListCollectionViewFlowLayout>();
        layout->horizontalSizeClass = c.sizeClass;
        auto collection =
            UIKit::UIView::make<UIKit::UICollectionView>(UIKit::CGRect{0, 0, c.width, 600}, layout);
        layout->prepare();
        EXPECT_NEAR(layout->itemSize().width, c.item.width, 1e-9) << c.width;
        EXPECT_NEAR(layout->itemSize().height, c.item.height, 1e-9) << c.width;
        EXPECT_DOUBLE_EQ(layout->headerReferenceSize().height, 46);
        EXPECT_TRUE(layout->shouldInvalidateLayout({0, 0, c.width, 10}));
    }
}

class RecordingSetsDelegate final : public plexora::ARListCollectionViewHeaderDelegate {
public:
    void expand(const rr::ARSet& set) override { calls.push_back("expand " + set.name); }
    void collapse(const rr::ARSet& set) override { calls.push_back("collapse " + set.name); }
    std::vector<std::string> calls;
};

TEST_F(ARPiecesTest, ASetHeaderTogglesItsArrowAndAsksToOpenOrCloseTheSet) {
    auto sets = std::make_shared<RecordingSetsDelegate>();
    auto header = UIKit::UIView::make<plexora::ARListCollectionViewHeader>();
    header->setFrame({0, 100, 390, 46});
    root->view()->addSubview(header);
    driver->pump();
    ASSERT_TRUE(driver->tap(header->button()));
    EXPECT_FALSE(header->button().isSelected()) << "no set: taps are ignored";

    header->reload(rr::ARSet{"Showroom chairs and their matching tables", {}}, sets, true, false);
    driver->pump();
    EXPECT_FALSE(header->button().isSelected()) << "collapsed shows the down arrow";
    EXPECT_EQ(header->titleLabel().text(), "Showroom chairs and their matching tables");
    ASSERT_TRUE(driver->tap(header->button()));
    EXPECT_TRUE(header->button().isSelected());
    ASSERT_TRUE(driver->tap(header->button()));
    EXPECT_THAT(sets->calls, ::testing::ElementsAre("expand Showroom chairs and their matching tables",
                                                    "collapse Showroom chairs and their matching tables"));
    EXPECT_GE(header->button().frame().origin.x,
              header->titleLabel().frame().origin.x + header->titleLabel().frame().size.width + 5 - 1e-9);
    EXPECT_FALSE(header->separator().isHidden());

    UIKit::UIView::appearance().setSemanticContentAttribute(
        UIKit::UISemanticContentAttribute::forceRightToLeft);
    header->reload(rr::ARSet{"Tables", {}}, sets, false, true);
    EXPECT_EQ(header->titleLabel().textAlignment(), UIKit::NSTextAlignment::right);
    EXPECT_TRUE(header->separator().isHidden());
    UIKit::UIView::appearance().setSemanticContentAttribute(UIKit::UISemanticContentAttribute::unspecified);
}

TEST_F(ARPiecesTest, TheHelpCardFadesInToItsRowsAndFadesOutToNothing) {
    auto holder = container(390);
    auto help = UIKit::UIView::make<plexora::ARHelpView>();
    help->setTranslatesAutoresizingMaskIntoConstraints(false);
    holder->addSubview(help);
    UIKit::NSLayoutConstraint::activate({help->leadingAnchor().constraintEqualTo(holder->leadingAnchor(), 15),
                                         help->bottomAnchor().constraintEqualTo(holder->bottomAnchor(), -15),
                                         help->widthAnchor().constraintLessThanOrEqualToConstant(360)});
    auto other = UIKit::UIView::make(UIKit::CGRect{0, 0, 50, 50});
    holder->addSubview(other);
    help->reload(plexora::ARVisual::object, plexora::ARTracking::plane, plexora::ARViewMode::write);
    help->setHidden(true);
    driver->pump();
    EXPECT_EQ(help->frame().size, (UIKit::CGSize{0, 0})) << "collapsed to nothing at first";

    help->expand();
    EXPECT_FALSE(help->isHidden());
    EXPECT_EQ(holder->subviews().back().get(), help.get()) << "in front";
    advance(0.3);
    driver->pump();
    EXPECT_EQ(help->alpha(), 1);
    EXPECT_GT(help->frame().size.width, 40);
    EXPECT_GT(help->frame().size.height, 40);

    holder->bringSubviewToFront(other.get());
    help->collapse();
    EXPECT_EQ(holder->subviews().back().get(), help.get());
    EXPECT_FALSE(help->isHidden()) << "hidden only once faded";
    advance(0.3);
    driver->pump();
    EXPECT_TRUE(help->isHidden());
    EXPECT_EQ(help->alpha(), 0);
    EXPECT_EQ(help->frame().size, (UIKit::CGSize{0, 0}));
    help->collapse();
    advance(0.3);
    EXPECT_TRUE(help->isHidden()) << "collapsing a collapsed card leaves it hidden";
}

TEST_F(ARPiecesTest, AHelpRowWithALongSentenceGrowsInsteadOfCutting) {
    auto holder = container(200);
    const std::string sentence =
        "Press and hold on the model, then drag your finger to move the tag to a new place";
    auto row = UIKit::UIView::make<plexora::ARHelpRowView>(nullptr, sentence);
    auto single = UIKit::UIView::make<plexora::ARHelpRowView>(nullptr, "Pinch");
    for (const auto& r : {row, single}) {
        holder->addSubview(r);
        UIKit::NSLayoutConstraint::activate({r->leadingAnchor().constraintEqualTo(holder->leadingAnchor()),
                                             r->widthAnchor().constraintEqualToConstant(160)});
    }
    row->label().setPreferredMaxLayoutWidth(130);
    driver->pump();
    EXPECT_EQ(row->label().text(), sentence);
    EXPECT_GE(row->frame().size.height, 3 * single->frame().size.height) << "every line shows";
    EXPECT_EQ(row->label().numberOfLines(), 0);
    EXPECT_EQ(row->icon().frame().size.width, 20);
}

}  // namespace arelements
