// The model alone on screen as a person meets it: where the camera starts
// and where reset takes it, tags that keep their size as the camera zooms,
// taps and long presses on tags and on the model in each mode, and the
// scene moving up out of the editor sheet's way.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/ARObjectViewController.h"
#include "Form/AugmentedReality/ARView/ARTagEditing.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationController.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARPopView.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Utilities/Translator.h"

#include "SceneKit/SCNNode.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UILabel.h"

#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arobjectviewer {

using namespace artest;
using plexora::ARObjectViewController;
using plexora::ARPopView;
using plexora::ARViewMode;
using plexora::KQLocalizedString;
using SceneKit::SCNVector3;
using ::testing::ElementsAre;

class ARObjectViewerTest : public ARFixture {
protected:
    void SetUp() override {
        ARFixture::SetUp();
        // A box 1.75 wide and 1 high and deep, centred on its origin.
        cacheModel(caches() / "ar", "models/box.glb", {{-0.875F, -0.5F, -0.5F}, {0.875F, 0.5F, 0.5F}});
        chair.fileURL = "models/box.glb";
    }
    ARObjectViewController& start(ARViewMode mode = ARViewMode::write, bool annotate = true) {
        viewer = openModel(mode, annotate);
        for (const auto& c : viewer->children())
            if (auto found = std::dynamic_pointer_cast<ARObjectViewController>(c)) object = found;
        EXPECT_TRUE(object);
        driver->pump();
        return *object;
    }
    UIKit::CGPoint onScreen(SCNVector3 p) {
        const auto world = object->sceneView().scene()->rootNode()->convertPosition(p, nullptr);
        const auto s = object->sceneView().projectPoint(world);
        return {s.x, s.y};
    }
    std::shared_ptr<SceneKit::SCNNode> camera() { return object->sceneView().pointOfView(); }
    static bool near(SCNVector3 a, SCNVector3 b, float within = 1e-4F) { return (a - b).length() < within; }

    std::shared_ptr<plexora::ARViewController> viewer;
    std::shared_ptr<ARObjectViewController> object;
};

TEST_F(ARObjectViewerTest, TheCameraStartsAtTheSavedPlaceOrOffTheCornerAndResetFliesBack) {
    struct Case {
        const char* name;
        std::optional<rr::ARModelDetails> details;
        SCNVector3 home;
    } cases[] = {
        {"no saved camera", std::nullopt, {1.75F, 1.75F, 1.75F}},
        {"the saved camera", rr::ARModelDetails{"Oak", rr::ARPosition{0, 0, 4}}, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->details = c.details;
        auto& viewer3d = start();
        EXPECT_NEAR(viewer3d.scaledTagWidth(), 0.1, 1e-6) << "about 1/17.5 of the model's width";
        EXPECT_TRUE(near(camera()->position(), c.home));
        const auto size = viewer3d.sceneView().bounds().size;
        const auto centre = onScreen({0, 0, 0});
        EXPECT_NEAR(centre.x, size.width / 2, 0.5) << "it looks at the model's centre";
        EXPECT_NEAR(centre.y, size.height / 2, 0.5);

        camera()->setPosition({3, 0, 0});
        camera()->camera->fieldOfView = 20;
        ARPopView::shared().show({10, 10}, 0, viewer3d.sceneView(), "Note", false);
        viewer3d.resetPosition();
        EXPECT_FALSE(ARPopView::shared().superview()) << "the note card goes";
        EXPECT_TRUE(near(camera()->position(), c.home));
        EXPECT_EQ(camera()->camera->fieldOfView, 60);
        const auto now = camera()->transform(), home = *viewer3d.pointOfViewOriginalTransform();
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(now.m[column][row], home.m[column][row], 1e-5);
        root->dismiss(false);
        advance(1);
        object.reset();
    }
}

TEST_F(ARObjectViewerTest, TagsScaleWithTheFieldOfViewOnEveryFrame) {
    host->tags = {tagAt("t1", "1", 0, 0.5, 0, "Seat"), tagAt("t2", "2", 0.5, 0.5, 0)};
    auto& viewer3d = start();
    ASSERT_EQ(viewer3d.tagNodes().size(), 2u);
    struct Case {
        double fieldOfView;
        float scale;
    } cases[] = {{30, 0.5F}, {60, 1}, {90, 1.5F}};
    for (const auto& c : cases) {
        camera()->camera->fieldOfView = c.fieldOfView;
        viewer3d.sceneView().renderFrame(0);
        for (const auto& node : viewer3d.tagNodes()) EXPECT_EQ(node->scale(), (SCNVector3{c.scale, c.scale, c.scale}));
    }
    camera()->camera.reset();
    viewer3d.updateScale();
    EXPECT_EQ(viewer3d.tagNodes()[0]->scale(), (SCNVector3{1, 1, 1})) << "no camera, no scaling";
}

TEST_F(ARObjectViewerTest, InReadModeATapFliesToTheTagAndThenShowsItsNote) {
    auto seat = tagAt("t1", "1", 0, 0.5, 0, "Worn seam");
    seat.camera = {{0, 3, 0.1}};
    auto leg = tagAt("t2", "2", 0.875, 0, 0);
    leg.camera = {{3, 0, 0}};
    auto back = tagAt("t3", "3", 0, 0, -0.5, "Behind");
    back.camera = {{0, 0, -3}};
    host->tags = {seat, leg, back};
    auto& viewer3d = start(ARViewMode::read, false);
    const auto& recognizers = viewer3d.sceneView().gestureRecognizers();
    EXPECT_TRUE(std::none_of(recognizers.begin(), recognizers.end(), [](const auto& r) {
        return std::dynamic_pointer_cast<UIKit::UILongPressGestureRecognizer>(r) != nullptr;
    })) << "no long press in read mode";

    struct Case {
        const char* name;
        rr::ARTag tag;
        bool noted;
    } cases[] = {{"a note", seat, true}, {"no note", leg, false}, {"behind the model", back, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewer3d.resetPosition();
        advance(2);
        ASSERT_TRUE(driver->tapAt(viewer3d.sceneView(), onScreen(plexora::scenePosition(c.tag.geometry().position))));
        EXPECT_TRUE(near(camera()->position(), plexora::scenePosition(c.tag.camera.position)));
        EXPECT_FALSE(ARPopView::shared().superview()) << "the note waits for the flight";
        advance(1.6);
        driver->pump();
        EXPECT_EQ(bool(ARPopView::shared().superview()), c.noted);
        if (c.noted) {
            EXPECT_EQ(ARPopView::shared().text(), c.tag.text);
        }
        EXPECT_FALSE(viewer->presentedViewController()) << "no menu in read mode";
    }
}

TEST_F(ARObjectViewerTest, InWriteModeATapOffersEditRemoveAndCancel) {
    host->tags = {tagAt("t1", "1", 0, 0.5, 0, "Seat")};
    auto& viewer3d = start();
    ASSERT_TRUE(driver->tapAt(viewer3d.sceneView(), onScreen({0, 0.5F, 0})));
    advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_THAT(alert->actions, ElementsAre(KQLocalizedString("ui.label.edit"), KQLocalizedString("ui.label.remove"),
                                            KQLocalizedString("ui.label.cancel")));
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.edit")));
    advance(1);
    auto sheet = editorSheet(*viewer);
    ASSERT_TRUE(sheet);
    auto editor = editorIn(*sheet);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->tag().id, "t1");
    EXPECT_FALSE(editor->placeholderNode()) << "an existing tag has its own node";
    EXPECT_EQ(sheet->preferredContentSize().width, 375);
    ASSERT_TRUE(driver->typeInto("ar.annotation.description", " worn"));
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    editor.reset();
    sheet.reset();
    auto& tags = viewer->dataSource().tagManager();
    ASSERT_EQ(tags.tags().size(), 1u);
    EXPECT_EQ(tags.tags()[0].text, "Seat worn");
    EXPECT_EQ(viewer3d.tagNodes()[0]->tag()->text, "Seat worn");

    ASSERT_TRUE(driver->tapAt(viewer3d.sceneView(), onScreen({0, 0.5F, 0})));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.remove")));
    advance(1);
    EXPECT_TRUE(tags.tags().empty());
    EXPECT_TRUE(viewer3d.tagNodes().empty());
    viewer3d.removeTag(tagAt("none", "9", 0, 0, 0));
    EXPECT_TRUE(viewer3d.tagNodes().empty());
}

TEST_F(ARObjectViewerTest, ALongPressAddsTheNextNumberAndDragsATagOverTheModel) {
    host->tags = {tagAt("t1", "1", 0, 0.5, 0), tagAt("t3", "3", 0.5, 0.5, 0), tagAt("tx", "x", 0, 0, 0.5)};
    auto& viewer3d = start();
    auto* rootNode = viewer3d.sceneView().scene()->rootNode().get();
    const auto badges = [&] {
        return std::count_if(rootNode->childNodes().begin(), rootNode->childNodes().end(),
                             [](const auto& n) { return dynamic_cast<plexora::ARTagNode*>(n.get()) != nullptr; });
    };
    ASSERT_TRUE(driver->longPress(viewer3d.sceneView(), onScreen({-0.5F, 0.5F, 0.2F})));
    advance(1);
    auto sheet = editorSheet(*viewer);
    ASSERT_TRUE(sheet);
    auto editor = editorIn(*sheet);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->tag().title, "4");
    EXPECT_EQ(editor->tag().text, "");
    EXPECT_NEAR(editor->tag().x, -0.5, 0.01);
    EXPECT_NEAR(editor->tag().y, 0.5, 0.01);
    EXPECT_TRUE(near(plexora::scenePosition(editor->tag().camera.position), camera()->position()));
    ASSERT_TRUE(editor->placeholderNode());
    EXPECT_EQ(badges(), 4) << "the placeholder shows";
    EXPECT_EQ(viewer3d.tagNodes().size(), 3u) << "but is not one of the tags";
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    editor.reset();
    sheet.reset();
    advance(1);
    auto& tags = viewer->dataSource().tagManager();
    ASSERT_EQ(tags.tags().size(), 4u);
    EXPECT_EQ(viewer3d.tagNodes().size(), 4u);
    EXPECT_EQ(badges(), 4) << "the placeholder went with the editor";

    // A drag slides the tag over the model's surface, skipping tag hits.
    ASSERT_TRUE(driver->longPress(viewer3d.sceneView(), onScreen({0, 0.5F, 0}),
                                  {onScreen({0.25F, 0.5F, 0}), onScreen({0.5F, 0.5F, 0.1F})}));
    advance(1);
    EXPECT_FALSE(viewer->presentedViewController()) << "moving opens no editor";
    EXPECT_NEAR(tags.tags()[0].x, 0.5, 0.01);
    EXPECT_NEAR(tags.tags()[0].z, 0.1, 0.01);
    EXPECT_NEAR(tags.tags()[0].y, 0.5, 0.01) << "on the top face, not on the tag under the finger";
    tags.undo();
    EXPECT_DOUBLE_EQ(tags.tags()[0].x, 0);
    EXPECT_NEAR(viewer3d.tagNodes()[0]->position().x, 0, 1e-5);
}

TEST_F(ARObjectViewerTest, ATagTypedInTheEditorIsSavedEditedAndUndoneAndAClosedEditorChangesNothing) {
    host->tags = {tagAt("t1", "1", 0, 0.5, 0, "Seat")};
    auto& viewer3d = start();
    auto& tags = viewer->dataSource().tagManager();
    const auto titleField = [&]() -> UIKit::UIView& { return *driver->findTextInput("ar.annotation.title"); };
    const auto save = [&] {
        ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
        advance(1);
        driver->pump();
    };

    // A new tag: its number replaced by a typed one, and a note.
    ASSERT_TRUE(driver->longPress(viewer3d.sceneView(), onScreen({-0.5F, 0.5F, 0.2F})));
    advance(1);
    ASSERT_TRUE(editorSheet(*viewer));
    ASSERT_TRUE(driver->clearText(titleField()));
    ASSERT_TRUE(driver->typeInto(titleField(), "12"));
    ASSERT_TRUE(driver->typeInto("ar.annotation.description", "Armrest"));
    save();
    EXPECT_FALSE(editorSheet(*viewer));
    ASSERT_EQ(tags.tags().size(), 2u);
    EXPECT_EQ(tags.tags()[1].title, "12");
    EXPECT_EQ(tags.tags()[1].text, "Armrest");
    ASSERT_EQ(viewer3d.tagNodes().size(), 2u);
    EXPECT_EQ(viewer3d.tagNodes()[1]->tag()->title, "12") << "the badge shows the typed number";
    EXPECT_EQ(tags.nextTagNumber(), 13);

    // The existing tag edited through the menu: one undo step puts it back.
    ASSERT_TRUE(driver->tapAt(viewer3d.sceneView(), onScreen({0, 0.5F, 0})));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.edit")));
    advance(1);
    ASSERT_TRUE(driver->clearText(titleField()));
    ASSERT_TRUE(driver->typeInto(titleField(), "9"));
    save();
    EXPECT_EQ(tags.tags()[0].title, "9");
    EXPECT_EQ(tags.tags()[0].text, "Seat");
    EXPECT_EQ(viewer3d.tagNodes()[0]->tag()->title, "9");

    // Closed without Save: neither a new tag nor an edit leaves a trace.
    ASSERT_TRUE(driver->longPress(viewer3d.sceneView(), onScreen({0.5F, 0.5F, -0.2F})));
    advance(1);
    ASSERT_TRUE(driver->typeInto("ar.annotation.description", "Never saved"));
    tapBesideTheSheet(*viewer);
    ASSERT_TRUE(driver->tapAt(viewer3d.sceneView(), onScreen({0, 0.5F, 0})));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.edit")));
    advance(1);
    ASSERT_TRUE(driver->typeInto("ar.annotation.description", " gone"));
    tapBesideTheSheet(*viewer);
    EXPECT_FALSE(editorSheet(*viewer));
    EXPECT_EQ(tags.tags().size(), 2u);
    EXPECT_EQ(tags.tags()[0].text, "Seat");
    auto* rootNode = viewer3d.sceneView().scene()->rootNode().get();
    EXPECT_EQ(
        std::count_if(rootNode->childNodes().begin(), rootNode->childNodes().end(),
                      [](const auto& n) { return dynamic_cast<plexora::ARTagNode*>(n.get()) != nullptr; }),
        2)
        << "the unsaved tag's badge is gone";

    tags.undo();
    EXPECT_EQ(tags.tags()[0].title, "1") << "the last undo step is the saved edit";
    EXPECT_EQ(viewer3d.tagNodes()[0]->tag()->title, "1");
    tags.undo();
    EXPECT_EQ(tags.tags().size(), 1u);
    EXPECT_EQ(viewer3d.tagNodes().size(), 1u);
    tags.redo();
    ASSERT_EQ(tags.tags().size(), 2u);
    EXPECT_EQ(tags.tags()[1].title, "12");
}

TEST_F(ARObjectViewerTest, OnATabletTheEditorPointsAtTheTagAndItsClosingFliesTheCameraHome) {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    ASSERT_TRUE(driver->resizeWindow({1180, 820}));
    auto& viewer3d = start();
    const auto home = camera()->position();
    ASSERT_TRUE(driver->longPress(viewer3d.sceneView(), onScreen({-0.5F, 0.5F, 0.2F})));
    advance(1);
    auto sheet = editorSheet(*viewer);
    ASSERT_TRUE(sheet);
    auto popover = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(sheet->presentationController());
    ASSERT_TRUE(popover) << "a pop-over in a regular-width window";
    EXPECT_EQ(popover->sourceView().get(), &viewer3d.sceneView());
    const auto point = onScreen({-0.5F, 0.5F, 0.2F});
    EXPECT_NEAR(popover->sourceRect().origin.x, point.x, 0.5);
    EXPECT_NEAR(popover->sourceRect().origin.y, point.y, 0.5);
    EXPECT_EQ(popover->sourceRect().size, (UIKit::CGSize{1, 1}));
    EXPECT_EQ(popover->permittedArrowDirections(),
              UIKit::UIPopoverArrowDirection::up | UIKit::UIPopoverArrowDirection::down);
    EXPECT_THAT(driver->visibleTexts(), ::testing::Contains(KQLocalizedString("ar.annotation.notes")))
        << "the pop-over keeps the editor's title";
    sheet.reset();
    popover.reset();

    // The person turns the camera, then saves: the closing report flies it home.
    camera()->setPosition(home + SCNVector3{1, 0, 0});
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(2);
    EXPECT_FALSE(editorSheet(*viewer));
    EXPECT_TRUE(near(camera()->position(), home)) << "back at the home pose";
    EXPECT_FALSE(viewer3d.translated()) << "a pop-over never shifts the scene";
    EXPECT_EQ(viewer->dataSource().tagManager().tags().size(), 1u);
}

TEST_F(ARObjectViewerTest, TheEditorSheetGrowingOverTheTagLiftsTheSceneAndItsClosingPutsItBack) {
    auto& viewer3d = start();
    const SCNVector3 low{0.5F, -0.5F, 0.5F};
    const auto limit = viewer3d.sceneView().convert(onScreen(low), viewer->view().get()).y + 35;
    const auto bottom = viewer->view()->frame().size.height;
    ASSERT_TRUE(driver->longPress(viewer3d.sceneView(), onScreen(low)));
    advance(1);
    auto sheet = editorSheet(*viewer);
    ASSERT_TRUE(sheet);
    ASSERT_LT(limit, bottom - sheet->height()) << "the resting sheet leaves the tag in view";
    EXPECT_FALSE(viewer3d.translated());

    // A long note grows the sheet over the tag: the scene moves up to keep it in view.
    ASSERT_TRUE(
        driver->typeInto("ar.annotation.description", "Scratch\nunder\nthe\nfront\nleft\nleg\nof\nthe\nbox"));
    advance(1);
    const auto top = bottom - sheet->height();
    ASSERT_GT(limit, top);
    ASSERT_TRUE(viewer3d.translated()) << "the sheet's height report lifts the scene";
    EXPECT_NEAR(*viewer3d.translated(), top - limit, 1);
    EXPECT_NEAR(viewer3d.sceneView().transform().ty, *viewer3d.translated(), 1e-6);
    sheet.reset();

    tapBesideTheSheet(*viewer);
    EXPECT_FALSE(editorSheet(*viewer));
    EXPECT_FALSE(viewer3d.translated()) << "the closing report (height 0) puts the scene back";
    EXPECT_NEAR(viewer3d.sceneView().transform().ty, 0, 1e-6);
}

TEST_F(ARObjectViewerTest, TheSceneMovesUpOnlyAsFarAsTheSheetWouldCoverTheTag) {
    auto& viewer3d = start();
    const auto tag = tagAt("t1", "1", 0, 0.5, 0);
    const auto point = viewer3d.sceneView().convert(onScreen({0, 0.5F, 0}), viewer->view().get());
    const auto bottom = viewer->view()->frame().size.height;
    const auto shift = [&] { return viewer3d.sceneView().transform().ty; };
    struct Case {
        const char* name;
        UIKit::CGFloat sheet;
        std::optional<UIKit::CGFloat> translated;
    } cases[] = {
        {"35 points above the sheet", bottom - point.y - 35, std::nullopt},
        {"20 points above the sheet", bottom - point.y - 20, -15},
        {"again: shifts do not add up", bottom - point.y - 20, -15},
        {"the sheet gone", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewer3d.transform(c.sheet, tag);
        advance(0.3);
        if (c.translated) {
            ASSERT_TRUE(viewer3d.translated());
            EXPECT_NEAR(*viewer3d.translated(), *c.translated, 1e-6);
        } else {
            EXPECT_FALSE(viewer3d.translated());
        }
        EXPECT_NEAR(shift(), c.translated.value_or(0), 1e-6);
    }
    viewer3d.transform(bottom - point.y - 20, tag);
    ASSERT_TRUE(driver->rotate());
    advance(1);
    EXPECT_FALSE(viewer3d.translated()) << "a size change puts the scene back";
    EXPECT_NEAR(shift(), 0, 1e-6);
}

}  // namespace arobjectviewer
