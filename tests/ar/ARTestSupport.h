#pragma once
// What the AR screens' tests share: a host that records what the viewer
// asks and answers as the test says, a chair model whose file is in the
// core's AR cache, and a window that shows the viewer full screen.

#include "support/ARModelFiles.h"
#include "support/AppFixture.h"

#include "Form/AugmentedReality/ARView/ARViewController.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include "Foundation/Data.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {
class ARAddAnnotationController;
class DraggableViewController;
}  // namespace plexora

namespace artest {

namespace rr = RIRavaRodidirov;

class RecordingHost final : public plexora::ARViewControllerDelegate {
public:
    void arViewControllerDidSelectModel(plexora::ARViewController&, const rr::ARModel& model,
                                        const std::vector<rr::ARTag>& annotation) override;
    void arViewControllerDownloadAssetForModel(plexora::ARViewController&, const rr::ARModel& model,
                                               DataCompletion completion) override;
    void arViewControllerDownloadMarkers(plexora::ARViewController&, MarkersCompletion completion) override;
    void arViewControllerDetailsForModel(plexora::ARViewController&, const rr::ARModel& model,
                                         DetailsCompletion completion) override;

    std::vector<std::string> calls;
    bool assetFails = false;
    bool detailsFail = false;
    bool markersFail = false;
    std::vector<rr::ARTag> tags;
    std::optional<rr::ARModelDetails> details;
    std::map<std::string, Foundation::Data> markers;
    std::optional<rr::ARModel> selectedModel;
    std::vector<rr::ARTag> selectedTags;
};

// A marker picture of the given pixel size, as JPEG bytes: white with a
// checkerboard in its top left quarter.
Foundation::Data markerPicture(double width, double height);
// One colour all over, nothing to track.
Foundation::Data plainPicture(double width, double height, UIKit::UIColor colour);
// The sheet a screen presents the tag editor in, and the editor inside it
// (under the sheet's bar); null when there is none.
std::shared_ptr<plexora::DraggableViewController> editorSheet(const UIKit::UIViewController& presenter);
std::shared_ptr<plexora::ARAddAnnotationController> editorIn(const plexora::DraggableViewController& sheet);
rr::ARTag tagAt(std::string id, std::string title, double x, double y, double z, std::string text = {});

class ARFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The viewer presented full screen over a plain root screen.
    std::shared_ptr<plexora::ARViewController> open(std::vector<rr::ARSet> sets,
                                                    std::optional<rr::ARModel> model,
                                                    plexora::ARViewMode mode, bool annotate);
    std::shared_ptr<plexora::ARViewController> openModel(
        plexora::ARViewMode mode = plexora::ARViewMode::write, bool annotate = true) {
        return open({}, chair, mode, annotate);
    }
    // What the footer shows, left to right: the title's text, "space",
    // "separator", or an image item's asset name with "(off)" when disabled.
    std::vector<std::string> footerItems(plexora::ARViewController& viewer);
    std::vector<plexora::ARViewNavigationButton> headerButtons(plexora::ARViewController& viewer);
    // Closes the editor sheet the presenter shows without Save, as a tap
    // above the sheet does.
    void tapBesideTheSheet(const UIKit::UIViewController& presenter);
    // Marker sets whose chair stands on one marker image.
    std::vector<rr::ARSet> markerSets() const;

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    rr::ARModel chair{"7", "Chair", "models/chair.glb", "", std::nullopt};
    std::shared_ptr<UIKit::UIWindow> window;
    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
};

}  // namespace artest
