// Texts the document scanner and the rich text editor hand back: each
// replaces the field's value and goes through the value sequence.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

namespace returnedtexts {

using namespace formscreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rr = RIRavaRodidirov;

class ReturnedTextTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        view->log = engine->log;
        parts.interactor = engine;
        parts.view = view;
        parts.build();
        engine->current = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
                {"type": "multiLine", "linkName": "notes", "displayName": "Notes", "value": "old"},
                {"type": "richText", "linkName": "report", "displayName": "Report", "value": "<p>old</p>"}]})");
        parts.presenter->loadView(*engine->current, {});
        log().clear();
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return parts.presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }

    // The screen's redraws and the engine's work, in one log.
    CallLog& log() { return *engine->log; }

    std::shared_ptr<LoggingEngine> engine = std::make_shared<LoggingEngine>();
    std::shared_ptr<LoggingView> view = std::make_shared<LoggingView>();
    PresenterParts parts;
};

TEST_F(ReturnedTextTest, AScannedTextReplacesTheFieldsValue) {
    parts.presenter->scanned("Invoice 4471\nTotal 120.00", field("notes"));
    EXPECT_THAT(log(), ElementsAre("redraw animated", "write notes=Invoice 4471\nTotal 120.00",
                                   "onUserInput notes", "rule notes"));
    log().clear();
    parts.presenter->scanned("", field("notes"));
    EXPECT_THAT(log(), ElementsAre("redraw animated", "write notes=", "onUserInput notes", "rule notes"));
}

TEST_F(ReturnedTextTest, TheEditorsHtmlReachesTheFieldItsUserInfoNames) {
    auto& presenter = *parts.presenter;
    presenter.fieldEditor()->updateHtmlString("<p>x</p>", std::nullopt);
    presenter.fieldEditor()->updateHtmlString("<p>x</p>", plexora::ChildScreenUserInfo{});
    presenter.fieldEditor()->updateHtmlString(
        "<p>x</p>", plexora::ChildScreenUserInfo{{"report", std::string("not a field")}});
    EXPECT_THAT(log(), IsEmpty());

    presenter.fieldEditor()->updateHtmlString("<p>Pump <b>4</b> fixed</p>",
                                              plexora::ChildScreenUserInfo{{"report", field("report")}});
    EXPECT_THAT(log(), ElementsAre("redraw animated", "write report=<p>Pump <b>4</b> fixed</p>",
                                   "onUserInput report", "rule report"));
}

TEST_F(ReturnedTextTest, AFieldTheFormNoLongerHoldsIsStillWrittenAndRuled) {
    auto gone = field("notes");
    gone.mutateAs<plexora::FieldViewModelProtocol>()->fieldBase.linkName = "removed";
    parts.presenter->scanned("text", gone);
    EXPECT_THAT(log(), ElementsAre("write removed=text", "rule removed"));
}

}  // namespace returnedtexts
