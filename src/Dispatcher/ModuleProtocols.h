#pragma once
// The delegate and router protocols that the dispatcher hands to the modules
// it builds. Each belongs to the module that defines its calls; until those
// modules exist only the parts the dispatcher and the entry points rely on
// are declared here.

#include "Alert/URLRouterProtocol.h"
#include "Dispatcher/PageComponentBarItems.h"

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
    // Redraws the bar's buttons (their enabled state changed).
    virtual void refresh() {}
    virtual void titleViewSeperator(bool) {}
};

// What a form module accepts from the screen that opens it.
class FormModuleDelegate {
public:
    virtual ~FormModuleDelegate();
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
