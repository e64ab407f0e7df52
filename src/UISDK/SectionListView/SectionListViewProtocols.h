#pragma once
// The contracts inside the SDK section-list module: view, presenter,
// interactor (input and output) and router.

#include "Dispatcher/ModuleProtocols.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SectionListViewPresenterProtocol;
class SectionListViewInteractorInputProtocol;
class SectionListViewInteractorOutputProtocol;

class SectionListViewProtocol : public ContentLoadingProtocol, public ErrorHandlingProtocol {
public:
    ~SectionListViewProtocol() override;
    virtual std::shared_ptr<SectionListViewPresenterProtocol> presenter() const = 0;
    virtual void setPresenter(std::shared_ptr<SectionListViewPresenterProtocol> presenter) = 0;
    virtual void setScreenTitle(const std::optional<std::string>& title) = 0;
    // Builds the list's shell and embeds it over the whole screen.
    virtual void renderedSectionList(const RIRavaRodidirov::SectionList& sectionList) = 0;
};

class SectionListViewPresenterProtocol {
public:
    virtual ~SectionListViewPresenterProtocol();
    virtual std::shared_ptr<SectionListViewInteractorInputProtocol> interactor() const = 0;
    virtual void setInteractor(std::shared_ptr<SectionListViewInteractorInputProtocol> interactor) = 0;
    virtual void viewDidLoad() = 0;
    virtual void homeBarButtonAction() = 0;
    // The error view's reload: the loader again and a new fetch.
    virtual void reloadSectionList() = 0;
};

class SectionListViewInteractorInputProtocol {
public:
    virtual ~SectionListViewInteractorInputProtocol();
    virtual std::shared_ptr<SectionListViewInteractorOutputProtocol> interactorOutput() const = 0;
    virtual void setInteractorOutput(const std::shared_ptr<SectionListViewInteractorOutputProtocol>& output) = 0;
    virtual void fetchSectionList() = 0;
    virtual std::optional<std::string> appDisplayName() const = 0;
};

class SectionListViewInteractorOutputProtocol {
public:
    virtual ~SectionListViewInteractorOutputProtocol();
    virtual void didFetch(const RIRavaRodidirov::SectionList& sectionList) = 0;
    virtual void didFailToFetchSectionList(const Base::Error& error) = 0;
};

class SectionListRouterProtocol : public URLRouterProtocol {
public:
    ~SectionListRouterProtocol() override;
    virtual void dismissController() = 0;
};

}  // namespace plexora
