// A firm press and a long press on media and AR fields: which manager is
// asked for the preview or the menu, what it is pointed at, and what a
// commit presents over the form.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"

#include "UIKit/UIContextMenuInteraction.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace previews {

using namespace formscreen;

constexpr const char* kPreviewFields = R"({"type": "image", "linkName": "photo", "displayName": "Photo"},
    {"type": "image", "linkName": "receipt", "displayName": "Receipt"},
    {"type": "fileUpload", "linkName": "doc", "displayName": "Doc"},
    {"type": "video", "linkName": "clip", "displayName": "Clip"},
    {"type": "ar", "linkName": "pump", "displayName": "Pump"},
    {"type": "singleLine", "linkName": "note", "displayName": "Note"})";

class PreviewTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = std::make_shared<UIKit::UIViewController>();
        showOnStack(screen);
        router->setViewController(screen);
        presenter = std::make_shared<plexora::FormPresenter>(view, interactor, router,
                                                             plexora::FormPresenter::Options{});
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [)" +
            std::string(kPreviewFields) + "]}");
        interactor->current = form;
        presenter->loadView(form, {});
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    std::shared_ptr<UIKit::UIViewController> presented() {
        driver->pump();
        return navigation->presentedViewController();
    }

    std::shared_ptr<UIKit::UIViewController> screen;
    std::shared_ptr<plexora::FormRouter> router = std::make_shared<plexora::FormRouter>();
    std::shared_ptr<FakeInteractor> interactor = std::make_shared<FakeInteractor>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    std::shared_ptr<plexora::FormPresenter> presenter;
};

TEST_F(PreviewTest, APeekPointsTheFieldsManagerAtItAndAnARFieldOrAPlainFieldHasNone) {
    EXPECT_FALSE(presenter->fieldEditor()->previewviewingController(field("doc")));
    const auto& files = router->fileManager();
    EXPECT_EQ(files.viewModel->linkName(), "doc");
    EXPECT_EQ(files.viewController.lock(), screen);
    EXPECT_EQ(files.delegate.lock(),
              std::dynamic_pointer_cast<plexora::FormFileUploadManagerDelegate>(presenter->fieldEditor()));
    EXPECT_TRUE(files.referenceView.expired());  // a peek anchors nothing

    EXPECT_FALSE(presenter->fieldEditor()->previewviewingController(field("pump")));
    EXPECT_FALSE(presenter->fieldEditor()->previewviewingController(field("note")));
    EXPECT_FALSE(router->arManager().viewModel);

    // A long press anchors the menu on the cell; an AR field has a menu.
    auto anchor = UIKit::UIView::make(UIKit::CGRect{0, 0, 10, 10});
    presenter->fieldEditor()->contextMenuInteraction(nullptr, {1, 1}, field("pump"), anchor);
    EXPECT_EQ(router->arManager().viewModel->linkName(), "pump");
    EXPECT_EQ(router->arManager().referenceView.lock(), anchor);

    // Another delegate leaves no trace of the last field's.
    router->contextMenuInteraction(nullptr, {1, 1}, field("doc"), nullptr, anchor);
    EXPECT_TRUE(router->fileManager().delegate.expired());
}

TEST_F(PreviewTest, APopPresentsTheFilesPreviewAndNothingForOtherKinds) {
    auto preview = std::make_shared<UIKit::UIViewController>();
    presenter->fieldEditor()->commitPreviewviewingController(preview, field("note"));
    presenter->fieldEditor()->commitPreviewviewingController(preview, field("pump"));
    EXPECT_FALSE(presented());
    presenter->fieldEditor()->commitPreviewviewingController(preview, field("clip"));
    EXPECT_EQ(presented(), preview);
}

TEST_F(PreviewTest, APopActsOnThePoppedPictureNotOnTheLastOnePeeked) {
    auto photo = field("photo");
    photo.mutateAs<plexora::ImageViewModel>()->dataState = plexora::MediaDataState::image;
    presenter->fieldEditor()->previewviewingController(photo);
    presenter->fieldEditor()->previewviewingController(field("receipt"));  // still empty
    auto preview = std::make_shared<UIKit::UIViewController>();
    presenter->fieldEditor()->commitPreviewviewingController(preview, photo);
    EXPECT_EQ(presented(), preview);
    EXPECT_EQ(router->imageManager().viewModel->linkName(), "photo");
}

TEST_F(PreviewTest, AMenusPreviewOpensOnlyOnceTheCommitAnimationHasEnded) {
    auto preview = std::make_shared<UIKit::UIViewController>();
    auto wrapped = std::make_shared<UIKit::UINavigationController>(preview);
    wrapped->setNavigationBarHidden(true, false);
    auto animator = std::make_shared<UIKit::UIContextMenuInteractionCommitAnimating>(wrapped);
    presenter->fieldEditor()->commitContextConfiguration(nullptr, animator, field("pump"));
    EXPECT_FALSE(presented());
    animator->finishAnimation();
    EXPECT_EQ(presented(), wrapped);
    EXPECT_FALSE(wrapped->isNavigationBarHidden());
    EXPECT_EQ(router->arManager().viewModel->linkName(), "pump");
}

TEST_F(PreviewTest, AMenuCommitWithoutAPreviewOrForAPlainFieldOpensNothing) {
    auto bare = std::make_shared<UIKit::UIContextMenuInteractionCommitAnimating>(nullptr);
    presenter->fieldEditor()->commitContextConfiguration(nullptr, bare, field("doc"));
    bare->finishAnimation();
    auto plain = std::make_shared<UIKit::UIContextMenuInteractionCommitAnimating>(
        std::make_shared<UIKit::UIViewController>());
    presenter->fieldEditor()->commitContextConfiguration(nullptr, plain, field("note"));
    plain->finishAnimation();
    EXPECT_FALSE(presented());
}

}  // namespace previews
