#include "UISDK/FormScreenWarmUp.h"

#include "Html/View/BundledWebScript.h"
#include "Html/View/HtmlSanitizer.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

#include <atomic>
#include <memory>

namespace plexora {

namespace {

// The kinds most forms open with, one row each, the most common first, in
// the shapes they take by default (a name or address of every part), an
// address that captures its place and a link with its title and name; no
// kind that reaches the network, a web view, a map or a media library. The
// buttons give it the footer forms show. A phone number comes without a
// calling code and with codes of one, two and three digits: the code's width
// is held as it comes in, before the row's other sizes, so a row whose code
// is as wide as none of the start's is solved from its start.
constexpr const char* kWarmUpForm = R"({"linkName": "warm_up", "displayName": "Warm up", "fields": [
{"type": "section", "linkName": "part", "displayName": "Details"},
{"type": "name", "linkName": "name", "displayName": "Name", "subFields": [
  {"type": "prefix", "linkName": "prefix", "displayName": "Prefix",
   "choices": [{"key": "mr", "value": "Mr."}, {"key": "ms", "value": "Ms."}]},
  {"type": "firstName", "linkName": "first_name", "displayName": "First name"},
  {"type": "lastName", "linkName": "last_name", "displayName": "Last name"},
  {"type": "suffix", "linkName": "suffix", "displayName": "Suffix"}]},
{"type": "email", "linkName": "email", "displayName": "E-mail"},
{"type": "phoneNumber", "linkName": "phone", "displayName": "Phone"},
{"type": "phoneNumber", "linkName": "phone_1", "displayName": "Phone", "region": "US"},
{"type": "phoneNumber", "linkName": "phone_2", "displayName": "Phone", "region": "GB"},
{"type": "phoneNumber", "linkName": "phone_3", "displayName": "Phone", "region": "AE"},
{"type": "address", "linkName": "address", "displayName": "Address", "subFields": [
  {"type": "addressLine1", "linkName": "address_line_1", "displayName": "Address line 1"},
  {"type": "addressLine2", "linkName": "address_line_2", "displayName": "Address line 2"},
  {"type": "districtCity", "linkName": "city", "displayName": "City"},
  {"type": "state", "linkName": "state", "displayName": "State"},
  {"type": "postalCode", "linkName": "postal_code", "displayName": "Postal code"},
  {"type": "country", "linkName": "country", "displayName": "Country",
   "choices": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]}]},
{"type": "url", "linkName": "website", "displayName": "Website"},
{"type": "address", "linkName": "site", "displayName": "Site", "captureLocation": true, "showMap": true,
 "locationEnabled": true, "latitude": 1.5, "longitude": 2.5, "subFields": [
  {"type": "addressLine1", "linkName": "site_line_1", "displayName": "Address line 1"},
  {"type": "addressLine2", "linkName": "site_line_2", "displayName": "Address line 2"},
  {"type": "districtCity", "linkName": "site_city", "displayName": "City"},
  {"type": "state", "linkName": "site_state", "displayName": "State"},
  {"type": "postalCode", "linkName": "site_postal_code", "displayName": "Postal code"},
  {"type": "country", "linkName": "site_country", "displayName": "Country",
   "choices": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]}]},
{"type": "url", "linkName": "link", "displayName": "Link", "url": "https://example.com",
 "titleRequired": true, "linkNameRequired": true, "title": "Home"},
{"type": "singleLine", "linkName": "title", "displayName": "Title"},
{"type": "multiLine", "linkName": "notes", "displayName": "Notes"},
{"type": "number", "linkName": "count", "displayName": "Count"},
{"type": "decimal", "linkName": "amount", "displayName": "Amount", "decimalLength": 2},
{"type": "date", "linkName": "day", "displayName": "Date"},
{"type": "time", "linkName": "slot", "displayName": "Time"},
{"type": "dropdown", "linkName": "pick", "displayName": "Pick",
 "choices": [{"key": "low", "value": "Low"}, {"key": "high", "value": "High"}]},
{"type": "multiselect", "linkName": "picks", "displayName": "Picks",
 "choices": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]},
{"type": "radio", "linkName": "kind", "displayName": "Kind",
 "choices": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]},
{"type": "decisionBox", "linkName": "agree", "displayName": "Agree", "value": false}
], "buttons": [{"type": "submit", "linkName": "submit", "displayName": "Submit"},
               {"type": "reset", "linkName": "reset", "displayName": "Reset"}]})";

}  // namespace

namespace {

std::atomic<bool> g_formScreenMade{false};

}  // namespace

void noteFormScreenMade() {
    g_formScreenMade.store(true, std::memory_order_relaxed);
}

bool warmUpFormScreenUnlessOpened() {
    if (g_formScreenMade.load(std::memory_order_relaxed)) return false;
    return warmUpFormScreen();
}

std::string_view warmUpFormDocument() {
    return kWarmUpForm;
}

bool warmUpFormScreen() {
    if (!ModuleRegistry::isRegistered(ScreenModule::form)) return false;
    auto form = RIRavaRodidirov::FormDocument::parse(kWarmUpForm);
    if (!form) return false;
    FormModuleArguments arguments;
    arguments.form = std::make_shared<const RIRavaRodidirov::Form>(std::move(*form));
    auto screen = ModuleRegistry::build(ScreenModule::form, arguments);
    if (!screen) return false;
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    navigation->setViewControllers({screen}, false);
    // As wide as the screen and tall enough for every row and the footer,
    // so each is made and measured as a first screen would; never key nor
    // shown: the host's windows keep their order and focus.
    UIKit::CGRect bounds = UIKit::UIScreen::main().bounds();
    bounds.size.height *= 3;
    auto window = std::make_shared<UIKit::UIWindow>(bounds);
    window->setRootViewController(navigation);
    window->layoutNow();
    const bool laidOut = screen->isViewLoaded() && screen->view()->window() == window.get();
    window->setRootViewController(nullptr);
    // The scripts every web view's page is given (the purifier and its
    // policy, the bridge), read from the bundle and joined once, without
    // making a web view.
    (void)HtmlSanitizer::bundledSecurityScript();
    (void)bundledWebScript("JavaScriptBridge");
    // The first screen's row solvers find the room a screen before would
    // have left them.
    UIKit::keepLayoutRoom();
    return laidOut;
}

}  // namespace plexora
