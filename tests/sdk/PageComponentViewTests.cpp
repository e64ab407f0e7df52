// A form embedded in a page element: a component naming a record opens that
// record's edit form, any other form a new record; either way the element is
// the form's module delegate and its handle on the page, the page hears
// "loaded" once, and the element's height follows the form unless the page
// fixes it.

#include "SDKFixture.h"

#include "Html/PageComponentView.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"

#include "RIRavaRodidirov/SectionList.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace {

using namespace plexora;
namespace RR = RIRavaRodidirov;

class Host final : public PageComponentDelegate {
public:
    std::shared_ptr<UIKit::UIViewController> parentController() override { return controller; }
    void didFinishLoad(PageComponentView&) override { ++finished; }
    void executeIframe(const std::vector<RR::OpenUrlTask>&) override {}
    bool isOnlyOneComponentPresent() override { return false; }

    std::shared_ptr<UIKit::UIViewController> controller = UIKit::UIViewController::make();
    int finished = 0;
};

class PageComponentViewTest : public SDKFixture {
protected:
    void SetUp() override {
        SDKFixture::SetUp();
        server->cached = RR::SectionList(
            application(),
            {RR::Section("Leads", "Leads", {}, false, {make("Add_Lead", RR::ComponentType::form)})},
            std::nullopt, false);
    }
    static RR::ComponentInfo leadForm(std::optional<RR::RecordInfo> record,
                                      std::optional<std::string> query) {
        RR::ComponentInfo info;
        info.appOwner = application().appOwnerName;
        info.applinkName = application().appLinkName;
        info.componentLinkName = "Add_Lead";
        info.type = RR::ComponentType::form;
        info.predictedComponentType = RR::PredictedComponentType::form;
        info.queryString = std::move(query);
        info.recordEditInfo = std::move(record);
        return info;
    }
    std::shared_ptr<PageComponentView> embed(const RR::ComponentInfo& info, std::optional<double> height) {
        auto view =
            UIKit::UIView::make<PageComponentView>(info, host, std::weak_ptr<URLRouterProtocol>(), height, 0);
        host->controller->view()->addSubview(view);
        settle();
        return view;
    }
    std::shared_ptr<const FormModuleArguments> formArguments(const PageComponentView& view) {
        EXPECT_TRUE(view.componentController()) << "no form mounted";
        if (!view.componentController()) return nullptr;
        return placeholder(view.componentController()).argumentsAs<FormModuleArguments>();
    }

    std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(PageComponentViewTest, ARecordOpensItsEditFormWithTheElementAsDelegate) {
    auto view =
        embed(leadForm(RR::RecordInfo{"42", "All_Leads"}, "name=Ann+Lee&city=K%C3%B6ln"), std::nullopt);
    auto arguments = formArguments(*view);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->accessType, RR::FormAccessType::editRecord);
    EXPECT_EQ(arguments->recordLinkId, "42");
    EXPECT_EQ(arguments->viewLinkName, "All_Leads");
    EXPECT_FALSE(arguments->bulkRecordLinkIds.has_value());
    EXPECT_FALSE(arguments->forceDismissalOnSubmit);
    EXPECT_EQ(arguments->mode, FormUIMode::compact);
    EXPECT_EQ(arguments->delegate.lock().get(), static_cast<FormModuleDelegate*>(view.get()));
    EXPECT_EQ(arguments->componentUIDelegate.lock().get(), static_cast<ComponentUIDelegate*>(view.get()));
    EXPECT_FALSE(arguments->sdkDelegate.lock());
    EXPECT_FALSE(arguments->parentRouter.lock());
    // "+" is a space once decoded and "%20" in the kept text.
    ASSERT_TRUE(arguments->embedProperties.has_value());
    EXPECT_EQ(arguments->embedProperties->paramString(), "name=Ann Lee&city=Köln");
    EXPECT_EQ(arguments->embedProperties->nonDecodedParamString(), "name=Ann%20Lee&city=K%C3%B6ln");
    // The record's query does not go on to the form.
    ASSERT_TRUE(arguments->component && arguments->component->openUrlInfo());
    EXPECT_FALSE(arguments->component->openUrlInfo()->queryString.has_value());
    // An edit form is reported loaded as it is mounted, and only once.
    EXPECT_EQ(host->finished, 1);
    view->formLoaded(nullptr);
    EXPECT_EQ(host->finished, 1);
    EXPECT_FALSE(view->dimissOnSubmit());
}

TEST_F(PageComponentViewTest, ANewRecordFormReportsLoadedWhenTheFormSaysSo) {
    auto view = embed(leadForm(std::nullopt, std::nullopt), std::nullopt);
    auto arguments = formArguments(*view);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->accessType, RR::FormAccessType::newRecord);
    EXPECT_FALSE(arguments->recordLinkId.has_value());
    EXPECT_EQ(arguments->mode, FormUIMode::compact);
    EXPECT_EQ(arguments->delegate.lock().get(), static_cast<FormModuleDelegate*>(view.get()));
    EXPECT_EQ(arguments->componentUIDelegate.lock().get(), static_cast<ComponentUIDelegate*>(view.get()));
    EXPECT_EQ(host->finished, 0) << "the form has not loaded yet";
    view->formLoaded(nullptr);
    view->formLoaded(nullptr);
    EXPECT_EQ(host->finished, 1);
}

TEST_F(PageComponentViewTest, TheFormsHeightCountsOnlyWithoutAFixedOne) {
    auto following = embed(leadForm(RR::RecordInfo{"42", "All_Leads"}, std::nullopt), std::nullopt);
    auto fixed = embed(leadForm(RR::RecordInfo{"42", "All_Leads"}, std::nullopt), 300.0);
    following->updateForm(812);
    fixed->updateForm(812);
    auto heightOf = [](const UIKit::UIView& view) {
        for (const auto& constraint : view.constraints()) {
            if (constraint->firstAttribute() == UIKit::NSLayoutAttribute::height && constraint->isActive())
                return constraint->constant();
        }
        return -1.0;
    };
    EXPECT_EQ(heightOf(*following), 812);
    EXPECT_EQ(heightOf(*fixed), 300);
}

// Nothing to mount into: the page still hears that the element has loaded.
TEST_F(PageComponentViewTest, WithoutAHostControllerNothingIsMountedAndThePageStillHearsLoaded) {
    host->controller.reset();
    auto view = UIKit::UIView::make<PageComponentView>(leadForm(std::nullopt, std::nullopt), host,
                                                       std::weak_ptr<URLRouterProtocol>(), std::nullopt, 0);
    auto superview = UIKit::UIView::make();
    superview->addSubview(view);
    settle();
    EXPECT_FALSE(view->componentController());
    EXPECT_EQ(host->finished, 1);
}

}  // namespace
