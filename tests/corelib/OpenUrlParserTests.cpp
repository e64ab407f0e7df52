/*
 * Checks how a URL text, together with a window and a current application, turns into an
 * OpenUrlTask. The first test runs a table of texts through the parse helper and compares the tag,
 * the application and the link name of each result. The second looks at the details a classified
 * task carries, and the third at which window wins when a default is also given. Where the window
 * arrives as text, the parser is built directly instead of through the helper.
 */
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <gtest/gtest.h>

using namespace RIRavaRodidirov;
using Tag = OpenUrlType::Tag;

namespace {

// A text that starts with # names no application and takes this one, while /acme/crm/ or the full
// server address brings its own. The app ends with the call, and the task is read after that.
OpenUrlTask parse(const std::string& url, WindowType window = WindowType::sameWindow(),
                  std::optional<WindowType> defaultWindow = std::nullopt) {
    const Application app = Application::minimal("plexora_demo", "field_service");
    return OpenUrlParser(url, window, app, "https://plexora.local", std::nullopt, defaultWindow, false,
                         EnvironmentInfo{Environment::development, "u1"})
        .parse();
}

}  // namespace

TEST(OpenUrlParserTest, ClassifiesUrlTexts) {
    // An empty owner and app mean that no application is expected. The link is compared only where
    // the type yields a ComponentInfo, so it goes unread on other rows.
    struct Case {
        const char* url;
        Tag tag;
        const char* owner;
        const char* app;
        const char* link;
    };
    // What follows the link name decides the tag: #Report:All_Work_Orders is a component, /1001
    // after it makes a record summary, and /edit/1001 after a form makes a record edit. Under
    // #Print the same /1001 gives recordPrint. The %23Form%3A row shows that an escaped text is
    // not decoded before matching.
    const Case cases[] = {
        {"#Form:Add_Work_Order", Tag::component, "plexora_demo", "field_service", "Add_Work_Order"},
        {"#Report:All_Work_Orders?status=open", Tag::component, "plexora_demo", "field_service", "All_Work_Orders"},
        {"/acme/crm/#Page:Home", Tag::component, "acme", "crm", "Home"},
        {"https://plexora.local/acme/crm/#Section:Sales", Tag::component, "acme", "crm", "Sales"},
        {"https://plexora.local/acme/crm", Tag::application, "acme", "crm", ""},
        {"/acme/crm/", Tag::application, "acme", "crm", ""},
        {"#Form:Add_Work_Order/edit/1001", Tag::recordEdit, "plexora_demo", "field_service", "Add_Work_Order"},
        {"#Report:All_Work_Orders/1001", Tag::recordSummary, "plexora_demo", "field_service", "All_Work_Orders"},
        {"#Print:All_Work_Orders", Tag::componentPrint, "plexora_demo", "field_service", "All_Work_Orders"},
        {"#Print:All_Work_Orders/1001", Tag::recordPrint, "plexora_demo", "field_service", "All_Work_Orders"},
        {"#Script:closepopup", Tag::script, "plexora_demo", "field_service", ""},
        {"#File:https://files.example.com/a.pdf", Tag::fileDownload, "plexora_demo", "field_service", ""},
        {"https://www.example.com/page", Tag::unclassified, "", "", ""},
        {"mailto:someone@example.com", Tag::unclassified, "", "", ""},
        {"%23Form%3AAdd_Work_Order", Tag::unclassified, "", "", ""},
        {"#Form:", Tag::unclassified, "", "", ""},
        {"#Unknown:thing", Tag::unclassified, "", "", ""},
        {"/only-one-segment/#Form:x", Tag::unclassified, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto task = parse(c.url);
        EXPECT_EQ(task.type.tag(), c.tag) << c.url;
        // The text is kept as given, for unclassified URLs too.
        EXPECT_EQ(task.urlString, c.url);
        const auto app = task.type.applicationInfo();
        EXPECT_EQ(app.appOwner, c.owner) << c.url;
        EXPECT_EQ(app.appLinkName, c.app) << c.url;
        if (const auto* info = task.type.as<ComponentInfo>()) {
            EXPECT_EQ(info->componentLinkName, c.link) << c.url;
        }
    }
}

TEST(OpenUrlParserTest, ComponentInfoCarriesQueryPredictionAndEnvironment) {
    const auto task = parse("#Approval:pending?a=1+2");
    const auto* info = task.type.as<ComponentInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->predictedComponentType, PredictedComponentType::approval);
    // The plus sign stays a plus and is not turned into a space.
    EXPECT_EQ(info->queryString, "a=1+2");
    EXPECT_EQ(info->environmentInfo, (EnvironmentInfo{Environment::development, "u1"}));
    // A number after #Script: becomes the raw script type, where the table above uses a name.
    EXPECT_EQ(raw(parse("#Script:3").type.as<ScriptInfo>()->type), 3);
    EXPECT_EQ(parse("#Form:Add_Work_Order/edit/1001").type.as<RecordEditInfo>()->recordID, "1001");
}

TEST(OpenUrlParserTest, WindowTypeFallsBackToTheDefaultOnlyWhenUnspecified) {
    EXPECT_EQ(parse("#Form:x", WindowType(), WindowType::newWindow()).windowType.kind(), WindowType::Kind::newWindow);
    EXPECT_EQ(parse("#Form:x", WindowType::popupWindow(), WindowType::newWindow()).windowType.kind(),
              WindowType::Kind::popupWindow);
    const Application app = Application::minimal("o", "a");
    // No server address, default window or environment is needed for a text that starts with #.
    const auto task = OpenUrlParser("#Form:x", "new window", app, "", std::nullopt, std::nullopt, false, std::nullopt).parse();
    EXPECT_EQ(task.windowType, WindowType::newWindow());
    EXPECT_EQ(WindowType("iframe", "frame1", "").iframeName(), "frame1");
    // An unknown text is no error; it counts as unspecified.
    EXPECT_EQ(WindowType("nonsense", "", "").kind(), WindowType::Kind::unspecifiedWindow);
    // The parent window and the pop-up window are one window, under either text.
    for (const char* text : {"parent window", "Parent Window", "parent", "popup window", "popup"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WindowType(text, "", "").kind(), WindowType::Kind::parentWindow);
        // The default is a new window on purpose: a text read as unspecified would come out as
        // newWindow and fail here.
        EXPECT_EQ(OpenUrlParser("#Form:x", text, app, "", std::nullopt, WindowType::newWindow(), false,
                                std::nullopt)
                      .parse()
                      .windowType,
                  WindowType::parentWindow());
    }
}
