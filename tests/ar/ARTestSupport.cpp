#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationController.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewHeaderManager.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "ToolBar/CustomToolBarItem.h"
#include "ToolBar/CustomToolBarView.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

namespace artest {

void RecordingHost::arViewControllerDidSelectModel(plexora::ARViewController&, const rr::ARModel& model,
                                                   const std::vector<rr::ARTag>& annotation) {
    calls.push_back("select " + model.name + " with " + std::to_string(annotation.size()) + " tags");
    selectedModel = model;
    selectedTags = annotation;
}

void RecordingHost::arViewControllerDownloadAssetForModel(plexora::ARViewController&,
                                                          const rr::ARModel& model,
                                                          DataCompletion completion) {
    calls.push_back("asset " + model.name);
    if (!completion) return;
    if (assetFails) return completion(Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
    completion(Foundation::Data::fromString("glb"));
}

void RecordingHost::arViewControllerDownloadMarkers(plexora::ARViewController&,
                                                    MarkersCompletion completion) {
    calls.push_back("markers");
    if (!completion) return;
    if (markersFail)
        return completion(Base::makeUnexpected(Base::makeError<Base::GenericError>("no markers")));
    completion(markers);
}

void RecordingHost::arViewControllerDetailsForModel(plexora::ARViewController&, const rr::ARModel& model,
                                                    DetailsCompletion completion) {
    calls.push_back("details " + model.name);
    if (!completion) return;
    if (detailsFail) return completion(Base::makeUnexpected(Base::makeError<Base::GenericError>("no tags")));
    completion(plexora::ARModelTagsAndDetails{tags, details});
}

Foundation::Data markerPicture(double width, double height) {
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 1;
    auto image =
        UIKit::UIGraphicsImageRenderer(UIKit::CGSize{width, height}, format).image([&](UIKit::CGContext& c) {
            c.setFillColor(UIKit::UIColor::white());
            c.fill({0, 0, width, height});
            // A checkerboard in the top left quarter gives the camera edges to find.
            c.setFillColor(UIKit::UIColor::black());
            for (double y = 0; y < height / 2; y += 8)
                for (double x = (int(y / 8) % 2) * 8; x < width / 2; x += 16) c.fill({x, y, 8, 8});
        });
    return *UIKit::jpegData(*image, 0.9);
}

Foundation::Data plainPicture(double width, double height, UIKit::UIColor colour) {
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 1;
    auto image =
        UIKit::UIGraphicsImageRenderer(UIKit::CGSize{width, height}, format).image([&](UIKit::CGContext& c) {
            c.setFillColor(colour);
            c.fill({0, 0, width, height});
        });
    return *UIKit::jpegData(*image, 0.9);
}

std::shared_ptr<plexora::DraggableViewController> editorSheet(const UIKit::UIViewController& presenter) {
    auto sheet =
        std::dynamic_pointer_cast<plexora::DraggableViewController>(presenter.presentedViewController());
    return sheet && editorIn(*sheet) ? sheet : nullptr;
}

std::shared_ptr<plexora::ARAddAnnotationController> editorIn(const plexora::DraggableViewController& sheet) {
    for (const auto& child : sheet.children())
        if (auto frame = std::dynamic_pointer_cast<plexora::ChoiceSelectionNavigationController>(child))
            return std::dynamic_pointer_cast<plexora::ARAddAnnotationController>(frame->rootViewController());
    return nullptr;
}

rr::ARTag tagAt(std::string id, std::string title, double x, double y, double z, std::string text) {
    rr::ARTag tag{std::move(id), std::move(text), x, y, z};
    tag.title = std::move(title);
    return tag;
}

void ARFixture::SetUp() {
    AppFixture::SetUp();
    // A chair 1 wide, 1 high and 1 deep, standing on its origin.
    cacheModel(caches() / "ar", chair.fileURL, {{-0.5F, 0, -0.5F}, {0.5F, 1, 0.5F}});
    const auto size = UIKit::PlatformSettings::current().mainScreenSize;
    window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, size));
    window->makeKeyAndVisible();
    root = UIKit::UIViewController::make();
    window->setRootViewController(root);
    driver = std::make_unique<UIKit::TestDriver>(window);
    driver->pump();
}

void ARFixture::TearDown() {
    driver.reset();
    root.reset();
    window.reset();
    AppFixture::TearDown();
}

std::shared_ptr<plexora::ARViewController> ARFixture::open(std::vector<rr::ARSet> sets,
                                                           std::optional<rr::ARModel> model,
                                                           plexora::ARViewMode mode, bool annotate) {
    auto viewer = UIKit::UIViewController::make<plexora::ARViewController>(std::move(sets), std::move(model),
                                                                           mode, annotate, host);
    viewer->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    root->present(viewer, false);
    driver->pump();
    advance(1);
    return viewer;
}

void ARFixture::tapBesideTheSheet(const UIKit::UIViewController& presenter) {
    auto sheet = editorSheet(presenter);
    ASSERT_TRUE(sheet) << "no editor sheet";
    ASSERT_TRUE(driver->tapAt(*sheet->view(), {20, 60}));
    advance(1);
}

std::vector<std::string> ARFixture::footerItems(plexora::ARViewController& viewer) {
    std::vector<std::string> shown;
    auto& footer = viewer.dataSource().footerManager();
    if (!footer.isShown()) return shown;
    for (const auto& item : footer.toolBarView().items) {
        using Type = plexora::CustomToolBarItem::Type;
        switch (item->type) {
            case Type::title:
                shown.push_back(item->title);
                break;
            case Type::flexibleSpace:
            case Type::fixedSpace:
                shown.emplace_back("space");
                break;
            case Type::separator:
                shown.emplace_back("separator");
                break;
            case Type::image:
                shown.push_back((item->image ? item->image->name() : std::string("?")) +
                                (item->isEnabled ? "" : "(off)"));
                break;
        }
    }
    return shown;
}

std::vector<plexora::ARViewNavigationButton> ARFixture::headerButtons(plexora::ARViewController& viewer) {
    return viewer.dataSource().headerManager().navigationButtons();
}

std::vector<rr::ARSet> ARFixture::markerSets() const {
    auto standing = chair;
    standing.markerFilePaths = {"markers/chair.jpg"};
    return {rr::ARSet{"Showroom", {standing}, "s1", "marker"}};
}

}  // namespace artest
