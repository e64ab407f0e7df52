// The form module as its callers get it: the entry builds the real screen,
// the screen loads the sample forms and shows their rows on a phone and a
// tablet, and a dismissed module frees all five of its objects.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Column/SectionColumnViewCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace formscreen;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class ModuleTest : public FormScreenFixture {};

class SilentLookupPicker : public plexora::LookUpFormModuleDelegate {
public:
    void submitted(const RIRavaRodidirov::Choice&, const RIRavaRodidirov::LookUpAPIConfiguration&) override {}
    void dismissedLookup(const RIRavaRodidirov::Choice&,
                         const RIRavaRodidirov::LookUpAPIConfiguration&) override {}
};

// Weak references to every object of a module.
struct ModuleObjects {
    std::weak_ptr<UIKit::UIViewController> screen;
    std::weak_ptr<plexora::FormPresenterProtocol> presenter;
    std::weak_ptr<plexora::FormInteractorInputProtocol> interactor;
    std::weak_ptr<plexora::FormRouterProtocol> router;
    std::weak_ptr<plexora::FormDataSource> dataSource;

    explicit ModuleObjects(const std::shared_ptr<plexora::FormViewController>& formScreen)
        : screen(formScreen) {
        auto formPresenter = std::dynamic_pointer_cast<plexora::FormPresenter>(formScreen->presenter());
        presenter = formPresenter;
        interactor = formPresenter->interactor();
        router = formPresenter->router();
        dataSource = formPresenter->dataSource();
    }
    bool allFreed() const {
        return screen.expired() && presenter.expired() && interactor.expired() && router.expired() &&
               dataSource.expired();
    }
};

TEST_F(ModuleTest, TheFormEntryShowsTheSampleFormsRowsOnAPhone) {
    auto screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Every Field");
    const auto shown = texts();
    // Field titles with the mandatory mark, values, section headers.
    EXPECT_THAT(shown, Contains("Customer name *"));
    EXPECT_THAT(shown, Contains("Contact"));
    EXPECT_THAT(shown, Contains("Asha"));
    EXPECT_THAT(shown, Contains("Verma"));
    EXPECT_THAT(shown, Contains("E-mail"));
    EXPECT_EQ(screen->viewMode(), plexora::FormViewMode::compact);
    // Each row is the class its field kind names, or stands in for it.
    EXPECT_THAT(driver->dump(), HasSubstr("CompositeCell (0,"));
    EXPECT_THAT(driver->dump(), HasSubstr("PhoneCell (0,"));
    EXPECT_THAT(driver->dump(), HasSubstr("EmailCell (0,"));

    // The footer's buttons come into view at the end of the form.
    scrollToEnd(*screen->tableView());
    EXPECT_THAT(texts(), Contains("Submit"));
    EXPECT_THAT(texts(), Contains("Reset"));
}

TEST_F(ModuleTest, TheWorkOrderFormShowsItsFieldsAndFooter) {
    auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Add Work Order");
    EXPECT_THAT(texts(), Contains("Technician"));
    EXPECT_THAT(texts(), Contains("Problem"));
}

TEST_F(ModuleTest, OnATabletEachSectionIsOneRowOfColumns) {
    useTablet();
    auto screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->viewMode(), plexora::FormViewMode::regular);
    auto& table = *screen->tableView();
    ASSERT_GT(table.numberOfSections(), 1);
    for (long section = 0; section < table.numberOfSections(); ++section)
        EXPECT_EQ(table.numberOfRows(section), 1);
    EXPECT_THAT(driver->dump(), HasSubstr("SectionColumnViewCell"));
    EXPECT_THAT(texts(), Contains("Customer name *"));
    // Section cells are kept per section, reused on later asks.
    const auto kept = screen->staticCells().size();
    EXPECT_GT(kept, 0u);
    auto first = screen->cellForRow(Foundation::IndexPath(0, 0));
    EXPECT_EQ(first, screen->cellForRow(Foundation::IndexPath(5, 0)));
    // A section past the last is answered with none, and nothing else changes.
    EXPECT_EQ(screen->cellForRow(Foundation::IndexPath(0, table.numberOfSections() + 3)), nullptr);
    EXPECT_EQ(screen->staticCells().size(), kept);
}

TEST_F(ModuleTest, ARowEditorReportingToTheFormIsHostedByTheFormScreenLoadedOrNot) {
    // Before its form has loaded.
    auto loading =
        std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            sampleComponent("field_catalog", "every_field"), plexora::FormRouter::ModuleOptions{}));
    loading->loadViewIfNeeded();
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(loading->presenter());
    const plexora::SubFormDelegate& owner = *presenter;
    EXPECT_EQ(owner.parentViewController(), loading);

    auto shown = openForm("field_catalog", "every_field", "Every Field");
    const plexora::SubFormDelegate& shownOwner =
        *std::dynamic_pointer_cast<plexora::FormPresenter>(shown->presenter());
    EXPECT_EQ(shownOwner.parentViewController(), shown);
}

TEST_F(ModuleTest, LeavingTheFormFreesTheWholeModule) {
    ModuleObjects objects(openForm("field_catalog", "every_field", "Every Field"));
    ASSERT_FALSE(objects.allFreed());
    ASSERT_TRUE(tapLeftBarButton());
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(objects.allFreed());
}

TEST_F(ModuleTest, AModuleReleasedWhileItLoadsOrAfterASubmitIsFreed) {
    // Released before the fetch answers: the answer finds nobody.
    {
        auto screen =
            std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
                sampleComponent("field_catalog", "every_field"), plexora::FormRouter::ModuleOptions{}));
        screen->loadViewIfNeeded();
        ModuleObjects objects(screen);
        screen.reset();
        settle();
        EXPECT_TRUE(objects.allFreed());
    }
    // Released once a submission has succeeded and the loader has ended.
    auto screen = openForm("field_catalog", "every_field", "Every Field");
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    ModuleObjects objects(screen);
    presenter->formSubmitted(RIRavaRodidirov::SubmitResponse{RIRavaRodidirov::SuccessResponse{}});
    presenter.reset();
    screen.reset();
    advance(3);
    settle();
    navigation->setViewControllers({}, false);
    settle();
    EXPECT_TRUE(objects.allFreed());
}

TEST_F(ModuleTest, EachBuilderTitlesAndWiresItsModule) {
    plexora::FormRouter::ModuleOptions options;
    auto fromComponent = std::dynamic_pointer_cast<plexora::FormViewController>(
        plexora::FormRouter::createFormModule(sampleComponent("field_service", "Add_Work_Order"), options));
    EXPECT_EQ(fromComponent->title(), "Add_Work_Order");

    auto fromForm = std::dynamic_pointer_cast<plexora::FormViewController>(
        plexora::FormRouter::createFormModule(textForm({"a"}), options));
    EXPECT_EQ(fromForm->title(), "Order");

    RIRavaRodidirov::LookUpAPIConfiguration lookup;
    lookup.referenceAppLinkName = "field_service";
    lookup.referenceFormLinkName = "Add_Work_Order";
    auto picker = std::make_shared<SilentLookupPicker>();
    auto addForm = std::dynamic_pointer_cast<plexora::FormViewController>(
        plexora::FormRouter::createFormModule(lookup, plexora::FormUIMode::normal, picker, {}, {}));
    EXPECT_EQ(addForm->title(), "");
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(addForm->presenter());
    EXPECT_EQ(presenter->lookUpDelegate(), picker);
    EXPECT_EQ(presenter->delegate(), nullptr);
    EXPECT_EQ(presenter->formAccessType(), RIRavaRodidirov::FormAccessType::lookupAddForm);
}

}  // namespace
