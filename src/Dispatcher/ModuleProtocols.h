#pragma once
// The delegate and router protocols that the dispatcher hands to the modules
// it builds. Each belongs to the module that defines its calls; until those
// modules exist only the parts the dispatcher and the entry points rely on
// are declared here.

#include "Alert/URLRouterProtocol.h"
#include "Dispatcher/PageComponentBarItems.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// The enclosing screen's delegate: an embedded screen updates its bar
// buttons, title and height through it.
class ComponentUIDelegate {
public:
    virtual ~ComponentUIDelegate();
    virtual void updateLeftBarButtons(std::vector<PageComponentBarButtonItem>) {}
    virtual void updateRightBarButtons(std::vector<PageComponentBarButtonItem>) {}
    virtual void updateTitleItem(std::optional<PageComponentTitleItem>) {}
    // The embedded report's content height, in points.
    virtual void updateReportHeight(double) {}
    // The embedded form's content height, in points.
    virtual void updateForm(double /*height*/) {}
    virtual bool isOnlyOneComponentPresent() const { return false; }
    // Redraws the bar's buttons (their enabled state changed).
    virtual void refresh() {}
    virtual void titleViewSeperator(bool) {}
    // An embedded markup page's content height, in points.
    virtual void updateOML(double /*height*/) {}
    // Tasks an embedded screen sends towards the iframes of the page around it.
    virtual void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& /*tasks*/) {}
};

// What an embedded screen answers the page that holds it.
class ComponentUIConfirmingProtocol {
public:
    virtual ~ComponentUIConfirmingProtocol();
    virtual void disableComponentScrolling() = 0;
    // By the page's height property type; only type 0 turns scrolling off.
    virtual bool shouldEnableComponentScrolling(int heightPropertyType) const = 0;
};

// What a form module accepts from the screen that opens it. The getters
// keep their names as the system spells them.
class FormModuleDelegate : public GeneralModuleDelegate {
public:
    ~FormModuleDelegate() override;
    // Whether the form closes after a successful submission.
    virtual bool dimissOnSubmit() const { return true; }
    // Whether formSubmissionCompleted waits until the form has closed.
    virtual bool fireSubmissonCompletedAfterDismissal() const { return false; }
    // The outcome of each load: no error after a successful display.
    virtual void formLoaded(const Base::Error& /*error*/) {}
    virtual void formSubmissionCompleted(bool /*executesTasksOnDismissal*/) {}
};

// What report, calendar, map, record-summary and kanban modules accept from
// the screen that opens them.
class ReportModuleDelegate {
public:
    virtual ~ReportModuleDelegate();
};

// Lets a report listing switch its report's push notifications in the shell.
class SectionListNotificationProtocol {
public:
    virtual ~SectionListNotificationProtocol();
    virtual void enableNotification(bool enabled, const std::string& componentLinkName) = 0;
};

}  // namespace plexora
