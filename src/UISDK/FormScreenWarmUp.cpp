#include "UISDK/FormScreenWarmUp.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

#include <algorithm>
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

// Form screens made in the process, the warm-up's own among them.
std::atomic<unsigned> g_formScreensMade{0};

// How much taller the off-screen window grows a piece: a row or two.
constexpr double kWarmUpGrowth = 80;

// The off-screen form between its pieces: each piece makes and measures
// what a little more of the window shows. Main thread.
class FormScreenWarmUp {
public:
    // The next piece; false once there is none (the form laid out whole and
    // let go, or it could not be made).
    bool runPiece() {
        switch (m_stage) {
            case Stage::build:
                return build();
            case Stage::show:
                return show();
            case Stage::grow:
                return grow();
            case Stage::room:
                // First: the form's row solvers, and those of a form the host
                // opens before it ends, find the room a screen before would
                // have left them.
                m_stage = Stage::done;
                if (!ModuleRegistry::isRegistered(ScreenModule::form)) return false;
                UIKit::keepLayoutRoom();
                m_stage = Stage::build;
                return true;
            case Stage::done:
                return false;
        }
        return false;
    }
    bool laidOut() const { return m_laidOut; }
    // Whether a form screen other than this one was made since it began.
    bool overtaken() const { return g_formScreensMade.load(std::memory_order_relaxed) != m_screensMade; }
    // Whether it holds a form screen of its own (none while making it).
    bool holdsScreen() const { return m_screen != nullptr; }
    // Lets the form go unfinished, and all that holds it.
    void abandon() {
        if (m_window) m_window->setRootViewController(nullptr);
        m_window.reset();
        m_navigation.reset();
        m_screen.reset();
        m_stage = Stage::done;
    }

private:
    enum class Stage { room, build, show, grow, done };

    bool build() {
        m_stage = Stage::done;
        if (!ModuleRegistry::isRegistered(ScreenModule::form)) return false;
        auto form = RIRavaRodidirov::FormDocument::parse(kWarmUpForm);
        if (!form) return false;
        FormModuleArguments arguments;
        arguments.form = std::make_shared<const RIRavaRodidirov::Form>(std::move(*form));
        m_screen = ModuleRegistry::build(ScreenModule::form, arguments);
        m_screensMade = g_formScreensMade.load(std::memory_order_relaxed);
        if (!m_screen) return false;
        m_navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
        m_navigation->setViewControllers({m_screen}, false);
        // Laid out first a point tall: its first layout in the navigation's
        // view would otherwise make a whole screen of rows in one piece.
        m_bounds = UIKit::UIScreen::main().bounds();
        m_fullHeight = m_bounds.size.height * 3;
        m_bounds.size.height = 1;
        m_screen->view()->setFrame(m_bounds);
        m_screen->view()->layoutIfNeeded();
        m_stage = Stage::show;
        return true;
    }

    // As wide as the screen and, by the last piece, tall enough for every row
    // and the footer, so each is made and measured as a first screen would;
    // never key nor shown: the host's windows keep their order and focus.
    bool show() {
        m_window = std::make_shared<UIKit::UIWindow>(m_bounds);
        m_window->setRootViewController(m_navigation);
        m_window->layoutNow();
        m_stage = Stage::grow;
        return true;
    }

    bool grow() {
        m_bounds.size.height = std::min(m_fullHeight, m_bounds.size.height + kWarmUpGrowth);
        m_window->setFrame(m_bounds);
        m_window->layoutNow();
        if (m_bounds.size.height < m_fullHeight) return true;
        m_laidOut = m_screen->isViewLoaded() && m_screen->view()->window() == m_window.get();
        m_window->setRootViewController(nullptr);
        m_window.reset();
        m_navigation.reset();
        m_screen.reset();
        m_stage = Stage::done;
        return false;
    }

    Stage m_stage = Stage::room;
    std::shared_ptr<UIKit::UIViewController> m_screen;
    std::shared_ptr<UIKit::UINavigationController> m_navigation;
    std::shared_ptr<UIKit::UIWindow> m_window;
    UIKit::CGRect m_bounds;
    double m_fullHeight = 0;
    unsigned m_screensMade = g_formScreensMade.load(std::memory_order_relaxed);
    bool m_laidOut = false;
};

std::shared_ptr<FormScreenWarmUp>& warmUpUnderWay() {
    // Kept for the process: an exit from another thread may come while a piece runs.
    static auto& underWay = *new std::shared_ptr<FormScreenWarmUp>();
    return underWay;
}

// Runs one piece and posts the next behind what the main queue holds by
// then (a tap among it), until the form is done or a host's form is made.
void runWarmUpPiece(const std::shared_ptr<FormScreenWarmUp>& warmUp) {
    if (warmUp->overtaken()) {
        warmUp->abandon();
    } else if (warmUp->runPiece()) {
        Dispatch::workAheadStepDone();
        Dispatch::DispatchQueue::main().async([warmUp] { runWarmUpPiece(warmUp); });
        return;
    }
    Dispatch::workAheadStepDone();
    if (warmUpUnderWay() == warmUp) warmUpUnderWay().reset();
}

}  // namespace

void noteFormScreenMade() {
    g_formScreensMade.fetch_add(1, std::memory_order_relaxed);
    // Another form is being made: the half-made one goes now, not at its next
    // piece, so that the memory and solvers it held serve that form's first
    // layout instead of fresh pages.
    auto& warmUp = warmUpUnderWay();
    if (warmUp && warmUp->holdsScreen()) {
        warmUp->abandon();
        warmUp.reset();
    }
}

bool warmUpFormScreenUnlessOpened() {
    if (g_formScreensMade.load(std::memory_order_relaxed) != 0) return false;
    return warmUpFormScreenInPieces();
}

bool warmUpFormScreenInPieces() {
    if (warmUpUnderWay()) return false;
    auto warmUp = std::make_shared<FormScreenWarmUp>();
    warmUpUnderWay() = warmUp;
    runWarmUpPiece(warmUp);
    return true;
}

bool formScreenWarmUpUnderWay() {
    return warmUpUnderWay() != nullptr;
}

std::string_view warmUpFormDocument() {
    return kWarmUpForm;
}

bool warmUpFormScreen() {
    FormScreenWarmUp warmUp;
    while (warmUp.runPiece()) {
    }
    return warmUp.laidOut();
}

}  // namespace plexora
