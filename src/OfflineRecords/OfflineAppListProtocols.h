#pragma once
// The pieces of the offline entries module that its screens share: what the
// application list shows, the module's protocols, the screens' cache and the
// form list's row.

#include "PluginController/Views/OfflineEntriesActions.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/OfflineEntries.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

// The application list with each application's number of stored entries.
struct OfflineAppList {
    RIRavaRodidirov::AppList appList;
    std::map<std::string, int> recordCount;

    // The owner name, "-", the link name.
    static std::string applicationKey(const RIRavaRodidirov::Application& application);
    int recordCountFor(const RIRavaRodidirov::Application& application) const;
    int totalEntriesCount() const;
};

// One row of the form list.
struct OfflineForm {
    RIRavaRodidirov::FormInfo formInfo;
    int recordCount = 0;
};

class OfflinePresenterDelegate {
public:
    virtual ~OfflinePresenterDelegate();
    virtual void viewDidLoad() = 0;
    virtual void refreshAndDismissIfNeeded(bool dismiss) = 0;
};

class OfflineAppListViewHandling {
public:
    virtual ~OfflineAppListViewHandling();
    virtual void reload(const OfflineAppList& appList) = 0;
    virtual void close() = 0;
    // The list could not be read: what failed, over the screen.
    virtual void showFailure(const std::string& message) = 0;
};

class OfflineAppListInteractorInputDelegate {
public:
    virtual ~OfflineAppListInteractorInputDelegate();
    virtual Promises::Promise<std::optional<RIRavaRodidirov::AppList>> fetchOfflineAppList() = 0;
};

class OfflineAppListRouterDelegate {
public:
    virtual ~OfflineAppListRouterDelegate();
};

// What the offline screens may keep between visits; nothing fills it yet.
class OfflineDBCache {
public:
    OfflineDBCache();
    ~OfflineDBCache();

private:
    std::optional<RIRavaRodidirov::AppList> m_appList;
    std::optional<std::vector<OfflineForm>> m_offlineForms;
    std::optional<std::map<std::string, std::vector<RIRavaRodidirov::OfflineRecord>>> m_recordsDict;
};

}  // namespace plexora
