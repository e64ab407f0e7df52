// An AR field's manager as a person uses it: the model library for an
// empty field, the edit and remove sheet for a chosen model, the viewer's
// choice and requests reaching the form for the field the viewer was
// opened for, the removal confirmation, the long-press menu, and a system
// too old for the viewer.

#include "FormScreenFixture.h"
#include "support/ARModelFiles.h"

#include "Form/AugmentedReality/ARListCompositionalCollectionViewController.h"
#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/Data.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIViewController.h"

#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arfieldmanager {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string t(const char* key) {
    return KQLocalizedString(key);
}

class RecordingARDelegate : public plexora::FormARPickerManagerDelegate {
public:
    plexora::FormViewMode viewMode() const override { return mode; }
    void deleteARModel(const plexora::ARViewModel& field) override {
        calls.push_back("delete " + field.linkName());
    }
    void didSelect(const rr::ARModel& model, const std::vector<rr::ARTag>& tags,
                   const plexora::ARViewModel& field) override {
        calls.push_back("select " + model.name + " with " + std::to_string(tags.size()) + " tags for " +
                        field.linkName());
    }
    void fetchARSets(const plexora::ARViewModel& field, Interactor::ARSetsCompletion completion) override {
        calls.push_back("sets for " + field.linkName());
        completion(std::vector<rr::ARSet>{{"Furniture", {chair, {"2", "Table", "", "", std::nullopt}}}});
    }
    void downloadARMarkers(const plexora::ARViewModel& field,
                           Interactor::ARMarkersCompletion completion) override {
        calls.push_back("markers for " + field.linkName());
        if (completion) completion(std::map<std::string, Foundation::Data>{});
    }
    void downloadARAsset(const rr::ARModel& model, const plexora::ARViewModel& field,
                         Interactor::ARDataCompletion completion) override {
        calls.push_back("asset " + model.name + " for " + field.linkName());
        if (completion) completion(Foundation::Data::fromString("usdz"));
    }
    void downloadAnnotation(const rr::ARModel& model, const plexora::ARViewModel& field,
                            TagsCompletion completion) override {
        calls.push_back("tags " + model.name + " for " + field.linkName());
        if (!completion) return;
        if (tagsFail)
            completion(Base::makeUnexpected(Base::makeError<Base::GenericError>("no tags")));
        else
            completion(std::vector<rr::ARTag>{{"t1", "Seat", 0, 0.4, 0}});
    }
    void downloadThumbnail(const rr::ARModel& model, const plexora::ARViewModel&,
                           Interactor::ARDataCompletion completion) override {
        calls.push_back("thumbnail " + model.name);
        if (completion) completion(Foundation::Data::fromString("png"));
    }
    void showARLimitationBanner() override { calls.push_back("banner"); }

    rr::ARModel chair{"1", "Chair", "chair.usdz", "", rr::ARModelDetails{"Oak, 1920s"}};
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    bool tagsFail = false;
    std::vector<std::string> calls;
};

class ARFieldManagerTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        // The viewer reads the model from the core's AR cache.
        artest::cacheModel(
            std::filesystem::temp_directory_path() / ("plx-ar-field-" + std::to_string(::getpid())),
            recorder->chair.fileURL, {{-0.5F, 0, -0.5F}, {0.5F, 1, 0.5F}});
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        anchor = UIKit::UIView::make(UIKit::CGRect{10, 10, 200, 44});
        root->view()->addSubview(anchor);
        manager.viewController = root;
        manager.referenceView = anchor;
        manager.delegate = recorder;
        field("showroom_model", true);
    }
    void field(const std::string& linkName, bool withModel) {
        rr::FieldBase base;
        base.linkName = linkName;
        base.displayName = "Showroom model";
        base.description = {rr::DescriptionType::toolTip, "Pick the piece on display"};
        plexora::ARViewModel viewModel{rr::ARField(base)};
        viewModel.shouldAnnotate = true;
        if (withModel) viewModel.model = recorder->chair;
        manager.viewModel = plexora::FieldViewModel(viewModel);
    }
    std::shared_ptr<plexora::ARViewController> viewer() {
        advance(1);
        for (auto screen = root->presentedViewController(); screen;
             screen = screen->presentedViewController())
            if (auto found = std::dynamic_pointer_cast<plexora::ARViewController>(screen)) return found;
        return nullptr;
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<UIKit::UIView> anchor;
    std::shared_ptr<RecordingARDelegate> recorder = std::make_shared<RecordingARDelegate>();
    plexora::FormARPickerManager manager;
};

TEST_F(ARFieldManagerTest, AnEmptyFieldOpensTheLibraryWhoseModelIsChosenInItsViewer) {
    field("showroom_model", false);
    manager.present();
    advance(1);
    EXPECT_FALSE(driver->alert());
    ASSERT_TRUE(std::dynamic_pointer_cast<plexora::DraggableViewController>(root->presentedViewController()));
    EXPECT_TRUE(driver->findView("Chair")) << "the library lists the field's models";
    EXPECT_THAT(recorder->calls,
                ElementsAre("sets for showroom_model", "thumbnail Chair", "thumbnail Table"));
    ASSERT_TRUE(driver->tapText("Chair")) << driver->dump();
    auto shown = viewer();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->viewMode(), plexora::ARViewMode::write);
    EXPECT_TRUE(shown->shouldAnnotate());
    EXPECT_EQ(shown->tags().size(), 1u) << "the stored tags are shown";
    ASSERT_TRUE(artest::arDoneButton(*driver));
    ASSERT_TRUE(driver->tap(*artest::arDoneButton(*driver)));
    advance(1);
    EXPECT_THAT(recorder->calls,
                ElementsAre("sets for showroom_model", "thumbnail Chair", "thumbnail Table",
                            "asset Chair for showroom_model", "tags Chair for showroom_model",
                            "select Chair with 1 tags for showroom_model"));
    EXPECT_FALSE(root->presentedViewController()) << "viewer and library closed";
}

TEST_F(ARFieldManagerTest, TheSheetOffersEditRemoveCancelTitledByTheToolTipInCompactMode) {
    using Style = UIKit::UIAlertControllerStyle;
    using Mode = plexora::FormViewMode;
    struct Case {
        bool anchored;
        Mode mode;
        Style style;
        const char* title;
    } cases[] = {{true, Mode::compact, Style::actionSheet, "Pick the piece on display"},
                 {false, Mode::compact, Style::alert, "Pick the piece on display"},
                 {true, Mode::regular, Style::actionSheet, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode) * 2 + c.anchored);
        recorder->mode = c.mode;
        manager.referenceView = c.anchored ? anchor : nullptr;
        manager.present();
        advance(1);
        auto sheet = std::dynamic_pointer_cast<UIKit::UIAlertController>(root->presentedViewController());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->preferredStyle(), c.style);
        EXPECT_EQ(driver->alert()->title, c.title);
        EXPECT_THAT(driver->alert()->actions,
                    ElementsAre(t("ar.editmodel"), t("ar.removemodel"), t("ui.label.cancel")));
        ASSERT_TRUE(driver->tapAlertAction(t("ui.label.cancel")));
        advance(1);
    }
    EXPECT_THAT(recorder->calls, IsEmpty());
}

TEST_F(ARFieldManagerTest, RemovalAsksFirstAndRemovesTheFieldItWasAskedFor) {
    manager.present(plexora::AROutputType::delete_);
    advance(1);
    ASSERT_TRUE(driver->alert());
    EXPECT_EQ(driver->alert()->title, t("ar.remove.confirm"));
    EXPECT_THAT(driver->alert()->actions, ElementsAre(t("ar.removemodel"), t("ui.label.cancel")));
    field("warehouse_model", true);
    ASSERT_TRUE(driver->tapAlertAction(t("ar.removemodel")));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("delete showroom_model"));
}

TEST_F(ARFieldManagerTest, TheViewerReportsForTheFieldItWasOpenedForAndPassesTagFailuresOn) {
    manager.present(plexora::AROutputType::edit);
    auto shown = viewer();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->tags().size(), 1u);
    // The manager serves another field meanwhile.
    field("warehouse_model", true);
    shown->delegate()->arViewControllerDownloadMarkers(*shown, nullptr);
    EXPECT_EQ(recorder->calls.back(), "markers for showroom_model");
    std::optional<plexora::ARModelTagsAndDetails> details;
    shown->delegate()->arViewControllerDetailsForModel(*shown, recorder->chair, [&](auto answer) {
        if (answer) details = answer.value();
    });
    ASSERT_TRUE(details);
    EXPECT_EQ(details->tags.size(), 1u);
    EXPECT_EQ(details->modelDetails, (rr::ARModelDetails{"Oak, 1920s"})) << "the model's own details";
    recorder->tagsFail = true;
    std::optional<std::string> failure;
    shown->delegate()->arViewControllerDetailsForModel(*shown, recorder->chair, [&](auto answer) {
        if (!answer) failure = answer.error()->localizedDescription();
    });
    EXPECT_EQ(failure, "no tags");
    shown->dataSource().tagManager().addTag({"t2", "Leg", 0.1, 0, 0}, true);
    ASSERT_TRUE(artest::arDoneButton(*driver));
    ASSERT_TRUE(driver->tap(*artest::arDoneButton(*driver)));
    advance(1);
    EXPECT_EQ(recorder->calls.back(), "select Chair with 2 tags for showroom_model");
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(ARFieldManagerTest, TheLongPressMenuRemovesOnlyAndPreviewsTheViewer) {
    auto configuration = manager.contextMenuConfiguration();
    ASSERT_TRUE(configuration);
    auto menu = configuration->menu();
    ASSERT_TRUE(menu);
    EXPECT_THAT(menu->titles(), ElementsAre(t("ar.removemodel")));
    auto remove = menu->action(t("ar.removemodel"));
    EXPECT_EQ(remove->attributes, UIKit::UIMenuElementAttributes::destructive);
    ASSERT_TRUE(remove->image);
    EXPECT_EQ(remove->image->name(), "trash");
    auto preview = std::dynamic_pointer_cast<plexora::ARViewController>(configuration->preview());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->viewMode(), plexora::ARViewMode::write);
    std::vector<std::string> peeks;
    for (const auto& action : manager.previewActionItems()) peeks.push_back(action->title);
    EXPECT_THAT(peeks, ElementsAre(t("ar.editmodel"), t("ar.removemodel")));

    field("showroom_model", false);
    EXPECT_FALSE(manager.contextMenuConfiguration());
    EXPECT_FALSE(manager.menu());
    EXPECT_THAT(manager.previewActionItems(), IsEmpty());
}

TEST_F(ARFieldManagerTest, ASystemTooOldForTheViewerShowsTheBannerAndOffersNoEdit) {
    UIKit::PlatformSettings::setSystemVersion("11.2");
    manager.present(plexora::AROutputType::edit);
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_THAT(recorder->calls, ElementsAre("banner"));
    manager.present();
    advance(1);
    ASSERT_TRUE(driver->alert());
    EXPECT_THAT(driver->alert()->actions, ElementsAre(t("ar.removemodel"), t("ui.label.cancel")));
    ASSERT_TRUE(driver->tapAlertAction(t("ui.label.cancel")));
    auto configuration = manager.contextMenuConfiguration();
    ASSERT_TRUE(configuration);
    EXPECT_FALSE(configuration->preview());
}

}  // namespace arfieldmanager
