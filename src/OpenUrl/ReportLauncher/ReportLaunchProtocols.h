#pragma once
// The report launcher's module: a screen for a report whose kind (list,
// calendar, kanban or map) is not known on the device. It fetches the
// report's view and puts the real report screen in its own place.

#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ReportLaunchPresenterProtocol;

class ReportLauncherViewProtocol : public ContentLoadingProtocol, public ErrorHandlingProtocol {
public:
    ~ReportLauncherViewProtocol() override;
    virtual std::shared_ptr<ReportLaunchPresenterProtocol> presenter() const = 0;
    virtual void setPresenter(std::shared_ptr<ReportLaunchPresenterProtocol> presenter) = 0;
};

class ReportLaunchPresenterProtocol {
public:
    virtual ~ReportLaunchPresenterProtocol();
    virtual void setView(std::weak_ptr<ReportLauncherViewProtocol> view) = 0;
    // The screen has loaded: show the loader and fetch.
    virtual void viewDidLoad() = 0;
    virtual std::optional<std::string> screenTitle() const = 0;
};

class ReportLaunchInteractorOutputProtocol {
public:
    virtual ~ReportLaunchInteractorOutputProtocol();
    virtual void didFetch(const RIRavaRodidirov::ComponentData& componentData) = 0;
    virtual void didFailToFetch(const Base::Error& error) = 0;
};

class ReportLaunchInteractorInputProtocol {
public:
    virtual ~ReportLaunchInteractorInputProtocol();
    virtual void setInteractorOutput(std::weak_ptr<ReportLaunchInteractorOutputProtocol> output) = 0;
    virtual void fetchReport() = 0;
    virtual std::string componentLinkName() const = 0;
};

class ReportLaunchRouterProtocol {
public:
    virtual ~ReportLaunchRouterProtocol();
    virtual void pushRespective(const RIRavaRodidirov::ComponentData& componentData) = 0;
};

}  // namespace plexora
